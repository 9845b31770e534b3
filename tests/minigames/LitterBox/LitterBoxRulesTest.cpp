// The scoop's rules (the tilt, the clamped steps, the pulses, no input
// before the intro's end) and the bin's counting and the single finish.
#include "engine/math/Quaternion.h"
#include "tests/minigames/LitterBox/LitterBoxRig.h"

namespace heist::testing {
namespace {

using engine::Quaternion;
using engine::Vector3;

class LitterBoxRules : public LitterBoxRig {};

TEST_F(LitterBoxRules, TheTiltFollowsTheTargetsOffsetFromTheBoxCentre) {
    Start();
    struct Row {
        Vector3 target, previous, expected;
    };
    const Row rows[] = {
        {{1, 0, 0}, {}, {-35, 12.181f, 0}},          // the right edge
        {{-1, 0, 0}, {}, {35, 12.181f, 0}},          // the left edge
        {{0.5f, 0, 1}, {}, {-17.5f, 12.181f, -35}},  // the far edge
        {{-0.2f, 0, -1}, {}, {7, 12.181f, 35}},      // the near edge
        {{0, 0, 0}, {10, 0, -5}, {10, 12.181f, -5}}, // on the centre: the last tilt holds
        {{0, 0, 0.4f}, {10, 0, -5}, {10, 12.181f, -14}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.target.x << "," << row.target.z);
        Vector3 tilt = Scoop()->TiltFor(row.target, row.previous);
        EXPECT_NEAR(tilt.x, row.expected.x, 1e-4f);
        EXPECT_NEAR(tilt.y, row.expected.y, 1e-4f);
        EXPECT_NEAR(tilt.z, row.expected.z, 1e-4f);
    }
    // Played: dragged to the right edge after a press, the scoop itself tilts x to -35.
    Press();
    Drag(500, 0);
    Frame();
    Quaternion expected = Quaternion::Euler(-35, 12.181f, 0);
    EXPECT_GT(std::fabs(Quaternion::Dot(Scoop()->PoopScoop->GetTransform()->LocalRotation(), expected)),
              0.9999f);
}

TEST_F(LitterBoxRules, BeforeTheFirstPressTheScoopFollowsWithoutTilting) {
    Start();
    Drag(50, 0);
    Frames(30);
    EXPECT_NEAR(Scoop()->CharacterModel->GetTransform()->Position().x, 0.5f, 0.02f) << "it follows";
    EXPECT_EQ(Scoop()->PoopScoop->GetTransform()->LocalRotation(), Quaternion::Identity());
}

TEST_F(LitterBoxRules, DragsStepTheTargetInsideItsBox) {
    Start();
    Press();
    struct Row {
        float dx, dy;
        Vector3 expected;
    };
    // From the start at the centre, cumulative.
    const Row rows[] = {
        {10, 0, {0.1f, 0, 0}},      // 0.01 a pixel
        {0, 20, {0.1f, 0, 0.2f}},   // screen up is world +z
        {500, 0, {1, 0, 0.2f}},     // held at the edge
        {-30, -500, {0.7f, 0, -1}}, // and at the near edge
    };
    for (const Row& row : rows) {
        Drag(row.dx, row.dy);
        Vector3 p = Target()->Position();
        EXPECT_NEAR(p.x, row.expected.x, 1e-4f);
        EXPECT_NEAR(p.y, 0.0f, 1e-6f);
        EXPECT_NEAR(p.z, row.expected.z, 1e-4f);
        EXPECT_EQ(Scoop()->CharModelPos(), p);
    }
}

TEST_F(LitterBoxRules, PulsesEveryQuarterSecondWhileTheFingerLastMovedMoreThanAPixel) {
    Start();
    Press();
    engine::Haptics::ClearRecorded();
    Drag(5, 0);
    // Resting after a move: the pulses go on.
    Seconds(1.0 + Dt / 2);
    EXPECT_EQ(Count(engine::HapticOperation::PlayAdvanced), 4);
    // A drag of a pixel or less stops them until a larger move.
    Drag(1, -1);
    engine::Haptics::ClearRecorded();
    Seconds(1.0);
    EXPECT_EQ(Count(engine::HapticOperation::PlayAdvanced), 0);
    // The quarter second has long passed: a pulse at once, and the next a quarter second on.
    Drag(0, 3);
    Seconds(0.3);
    EXPECT_EQ(Count(engine::HapticOperation::PlayAdvanced), 2);
    Release();
    engine::Haptics::ClearRecorded();
    Seconds(1.0);
    EXPECT_EQ(Count(engine::HapticOperation::PlayAdvanced), 0) << "a release stops them";
}

TEST_F(LitterBoxRules, NoInputReachesTheScoopBeforeTheIntrosEndEvent) {
    Start(false);
    Press();
    Drag(40, 40);
    Frames(10);
    EXPECT_EQ(Target()->Position(), Vector3::Zero());
    EXPECT_FALSE(Scoop()->FirstTouch());
    EXPECT_EQ(Count(engine::HapticOperation::PlayPreset), 0);
    auto* animator = Intro()->GetComponent<engine::Animator>();
    EXPECT_TRUE(animator->Enabled()) << "the intro runs from its first frame";
    Intro()->OnAnimationEnd();
    EXPECT_FALSE(animator->Enabled());
    EXPECT_TRUE(Scoop()->Enabled());
    Frame();
    Drag(40, 0);
    EXPECT_NEAR(Target()->Position().x, 0.4f, 1e-4f);
}

TEST_F(LitterBoxRules, ALumpCountsOnceThroughItsLayerChange) {
    Start();
    auto* lump = Game()->_sands[0].Get();
    engine::Haptics::ClearRecorded();
    Drop(lump);
    EXPECT_EQ(lump->Layer(), LB::LitterSandBox::CountedLayer);
    EXPECT_EQ(Bin()->CollectedItem(), 1);
    EXPECT_EQ(Count(engine::HapticOperation::PlayAdvanced), 1);
    Drop(lump);
    EXPECT_EQ(Bin()->CollectedItem(), 1) << "back in the bin, it counts no more";
    engine::GameObject* sand = engine::GameObject::Create("Sand");
    sand->AddComponent<engine::BoxCollider>();
    Drop(sand);
    EXPECT_EQ(Bin()->CollectedItem(), 1) << "only lumps count";
}

TEST_F(LitterBoxRules, TheLastLumpFinishesOnceAndExtraLumpsChangeNothing) {
    Start();
    for (auto& lump : Game()->_sands)
        Drop(lump.Get());
    EXPECT_TRUE(Game()->IsGameFinished());
    EXPECT_TRUE(Game()->_cleanParticle->ActiveSelf());
    EXPECT_EQ(Scores, std::vector<int>{LB::LitterBoxMinigameManager::WinScore});
    // An extra lump, and a second finish call.
    engine::GameObject* extra = engine::GameObject::Create("Extra");
    extra->SetLayer(LB::LitterSandBox::LumpLayer);
    extra->AddComponent<engine::BoxCollider>();
    Drop(extra);
    EXPECT_EQ(Bin()->CollectedItem(), LitterBoxRigLumps + 1);
    Game()->FinishGame();
    EXPECT_EQ(Scores, std::vector<int>{LB::LitterBoxMinigameManager::WinScore});
    // The scoop is let go.
    Drag(60, 0);
    EXPECT_EQ(Target()->Position(), Vector3::Zero());
    Seconds(0.7);
    EXPECT_FALSE(FinishedWith.has_value());
    Seconds(0.1);
    ASSERT_TRUE(FinishedWith.has_value());
    EXPECT_TRUE(*FinishedWith);
}

} // namespace
} // namespace heist::testing
