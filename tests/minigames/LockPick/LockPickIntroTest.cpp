// How each lock's intro starts the picking: the pin-tumbler lock by the
// trigger "Intro_<level index>" (the raw index), the window by enabling its
// animator; a lock without its intro stays still and says why.
#include "engine/log/Log.h"
#include "tests/minigames/LockPick/LockPickRig.h"

namespace heist::testing {
namespace {

class LockPickIntro : public LockPickRigTest {};

TEST_P(LockPickIntro, TheIntroOfTheLevelStartsThePicking) {
    Start(AtLevel(1));
    ASSERT_TRUE(StepUntil([&] { return Picking()->HasStarted(); }, 1.0));
    EXPECT_EQ(Game()->LevelIndex(), 1);
    EXPECT_EQ(LP::LockPickMinigameManager::Instance(), Game());
    if (Window()) {
        EXPECT_TRUE(Game()->_animator->Enabled());
    }
}

TEST_P(LockPickIntro, ALevelIndexWithoutItsIntroLeavesTheLockStill) {
    engine::LogCapture logs;
    Start(AtLevel(7));
    bool started = StepUntil([&] { return Picking()->HasStarted(); }, 1.0);
    if (Window()) {
        EXPECT_TRUE(started) << "the window's intro does not use the level index";
        return;
    }
    EXPECT_FALSE(started);
    EXPECT_TRUE(logs.Contains("the lock animator has no trigger Intro_7", engine::LogLevel::Error));
    EXPECT_FALSE(_finished.has_value());
}

TEST_P(LockPickIntro, TheIntroTriggerTakesTheIndexUnreduced) {
    EXPECT_EQ(LP::LockPickMinigameManager::IntroTrigger(2), "Intro_2");
    EXPECT_EQ(LP::LockPickMinigameManager::IntroTrigger(37), "Intro_37");
}

INSTANTIATE_TEST_SUITE_P(BothLocks, LockPickIntro, ::testing::Bool(), VariantName);

} // namespace
} // namespace heist::testing
