// The reward features' harness over the booted main scene: each feature
// opens on the placeholder level past the first and its autoplay drives it
// to its end; and the saga map, while up, has the minigame runner put the
// level's overlays and the HUD aside, and back when it closes.
#include "content/RewardFeatureRun.h"
#include "content/screens/RewardFeatureContent.h"
#include "engine/time/Time.h"
#include "game/Config/GameConfig.h"
#include "screens/SagaMap/SagaMapManager.h"
#include "tests/content/screens/ScreenTestSupport.h"

#include <string>

namespace heist::testing {
namespace {

using content::RewardFeature;

// Runs each reward feature from opening to end with its autoplay, and checks what the saga map
// does to the level beneath it. A parameterised test steps the run and the game together until the
// run reports it is done, then checks its name, the level and the time scale. The saga map test
// does without autoplay: it opens the map, presses continue and compares the overlays and HUD
// before and after.
class RewardFeatureRunTest : public ScreensTest, public ::testing::WithParamInterface<RewardFeature> {
protected:
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }
};

TEST_P(RewardFeatureRunTest, TheAutoplayDrivesTheFeatureToItsEndOnALaterPlaceholderLevel) {
    H.Boot();
    content::RewardFeatureRun run(GetParam(), true, 10);
    std::string done;
    // Copies the name, since a string_view need not stay valid after the callback returns.
    run.OnDone = [&](std::string_view name, int) { done = std::string(name); };
    ASSERT_TRUE(H.StepUntil(
        [&] {
            // The run is advanced from inside the condition, so it moves on each time the
            // condition is checked while the game steps. A feature that gets stuck fails the test
            // after 60 seconds.
            run.Step();
            return run.IsDone();
        },
        60.0));
    EXPECT_EQ(done, content::NameOf(GetParam()));
    EXPECT_EQ(Managers::LevelManager::Session()->CurrentLevelIndex(), content::RewardFeatureLevelIndex());
    EXPECT_GE(content::RewardFeatureLevelIndex(), 1) << "never the first level";
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f) << "the game runs again";
}

// Each case is named after its feature, so a failure shows which one. GoogleTest accepts only
// letters, digits and underscores in these names.
INSTANTIATE_TEST_SUITE_P(Features, RewardFeatureRunTest,
                         ::testing::Values(RewardFeature::LevelCompletePopup, RewardFeature::ToolSet,
                                           RewardFeature::RegularRewardedPopup,
                                           RewardFeature::MysteryRewardedPopup, RewardFeature::SagaMap,
                                           RewardFeature::ScratchCard),
                         [](const auto& info) { return std::string(content::NameOf(info.param)); });

TEST(RewardFeatureNames, OnlyTheSixFeaturesAreFeatureNames) {
    for (const char* name : {"LevelCompletePopup", "ToolSet", "RegularRewardedPopup", "MysteryRewardedPopup",
                             "SagaMap", "ScratchCard"})
        EXPECT_TRUE(content::ParseRewardFeature(name)) << name;
    // Names must match in full and in case: sagamap differs only in its capitals, and Scratch is
    // just the start of a real name.
    for (const char* name : {"DrawEscape", "", "sagamap", "Scratch"})
        EXPECT_FALSE(content::ParseRewardFeature(name)) << name;
}

// A plain fixture, because TEST_F cannot supply the parameter that RewardFeatureRunTest asks for.
class SagaMapOverTheLevel : public ScreensTest {};

TEST_F(SagaMapOverTheLevel, TheRunnerPutsTheLevelsOverlaysAsideAndBringsThemBack) {
    H.Boot();
    // Opened by hand so that there is an overlay for the map to put aside and bring back.
    UI().OpenOverlay(OverlayTypes::KeySlotsRect3DOverlayUI);
    GameConfig::SetCanShowSagaMap(true);
    auto* map = content::screens::BuildSagaMap(UI().GetGameObject());
    map->Initialize();
    bool finished = false;
    map->CheckAndOpenSagaMap(5, [&] { finished = true; });
    // Checked without stepping a frame: the overlay and the HUD are put aside within the opening
    // call.
    EXPECT_FALSE(UIManager::IsOverlayOpen(OverlayTypes::KeySlotsRect3DOverlayUI));
    EXPECT_FALSE(Hud().IsOpen()) << "the HUD closes under the map";
    // The button appears only after the stage's animation, so pressing has to wait for it.
    ASSERT_TRUE(H.StepUntil([&] { return Shown(map->_tapToContinue); }, 3.0));
    map->_tapToContinue->Press();
    // The callback marks the end of the closing; by then the overlay, the HUD and the time scale
    // must be restored.
    ASSERT_TRUE(H.StepUntil([&] { return finished; }, 3.0));
    EXPECT_TRUE(UIManager::IsOverlayOpen(OverlayTypes::KeySlotsRect3DOverlayUI));
    EXPECT_TRUE(Hud().IsOpen());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

} // namespace
} // namespace heist::testing
