// The box's authored scene: its lump list is exactly the lumps in the box,
// no animation pays on its own, the flags hold, it plays only under the
// harness, and the cleaner tips every lump into the bin in time.
#include "tests/content/minigames/LitterBox/LitterBoxContentFixture.h"

#include "content/MiniGameContent.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Scene.h"

#include <set>

namespace heist::testing {
namespace {

using LitterBoxContent = LitterBoxContentFixture;

TEST_F(LitterBoxContent, TheLumpListIsExactlyTheLumpsInsideTheWalledBox) {
    Start();
    ASSERT_EQ(Game()->TotalSands(), 5);
    std::set<engine::GameObject*> listed;
    for (auto& ref : Game()->_sands) {
        auto* lump = ref.Get();
        ASSERT_NE(lump, nullptr);
        EXPECT_TRUE(listed.insert(lump).second) << "listed twice: the count would never be reached";
        EXPECT_EQ(lump->Layer(), LB::LitterSandBox::LumpLayer);
        auto p = lump->GetTransform()->Position();
        EXPECT_GT(p.x, LBC::BoxMinX + LBC::LumpRadius);
        EXPECT_LT(p.x, LBC::BoxMaxX - LBC::LumpRadius);
        EXPECT_LT(std::fabs(p.z), LBC::BoxHalfDepth - LBC::LumpRadius);
        EXPECT_GT(p.y, LBC::SandTop) << "on the sand";
    }
    // Every layer-17 object of the scene is a listed lump: an extra one would never be counted.
    for (auto* t : engine::Scene::FindObjectsOfType<engine::Transform>(true)) {
        if (t->GetGameObject()->Layer() == LB::LitterSandBox::LumpLayer) {
            EXPECT_TRUE(listed.count(t->GetGameObject())) << t->GetGameObject()->Name;
        }
    }
}

TEST_F(LitterBoxContent, NoAnimationPaysAndTheFlagsAreOff) {
    Start();
    EXPECT_FALSE(Game()->HideRestartButton());
    EXPECT_FALSE(Game()->HasOwnRestartSystem());
    EXPECT_FALSE(Game()->HasOwnKeyCollectionImplementation());
    EXPECT_FALSE(Game()->IsMultitouchOn());
    // The finish pays the 100; a clip calling Score would pay it again.
    int controllers = 0;
    for (auto* animator : engine::Scene::FindObjectsOfType<engine::Animator>(true)) {
        auto controller = animator->Controller();
        if (!controller) continue;
        ++controllers;
        for (auto& layer : controller->Layers)
            for (auto& state : layer.States)
                for (auto& e : state.Clip ? state.Clip->Events : std::vector<engine::AnimationEvent>{})
                    EXPECT_NE(e.FunctionName, "Score") << "state " << state.Name << " pays on its own";
    }
    EXPECT_GE(controllers, 2) << "the intro and the hand";
}

TEST_F(LitterBoxContent, ItPlaysOnlyUnderTheHarness) {
    auto* content = content::FindHarnessMiniGameContent("LitterBox");
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(content->HarnessOnly);
    EXPECT_EQ(content->LevelCount, 1);
    EXPECT_FALSE(content::FindMiniGameKindNamed("LitterBox").has_value()) << "no kind, no level of the road";
    Start();
    EXPECT_EQ(content->MakePlayer(*Game(), false), nullptr) << "nothing to lose";
}

TEST_F(LitterBoxContent, NoDragMovesTheScoopBeforeTheIntroEnds) {
    Start();
    _player.reset();
    EXPECT_FALSE(Scoop()->Enabled());
    _engine->TouchDown();
    _engine->Frames(10);
    EXPECT_FALSE(Scoop()->FirstTouch());
    _engine->TouchUp();
    ASSERT_TRUE(PlayUntil([&] { return Scoop()->Enabled(); }, 3.0)) << "the intro's end event";
}

TEST_F(LitterBoxContent, TheCleanerTipsEveryLumpIntoTheBinInTime) {
    Start();
    ASSERT_TRUE(PlayUntil([&] { return FinishedWith.has_value(); }, 60.0)) << Counted() << " of 5 in the bin";
    EXPECT_TRUE(*FinishedWith);
    EXPECT_EQ(Scores, std::vector<int>{LB::LitterBoxMinigameManager::WinScore});
    EXPECT_EQ(Counted(), 5);
    EXPECT_TRUE(Game()->_cleanParticle->ActiveSelf());
}

} // namespace
} // namespace heist::testing
