// A minigame played alone (`heist --minigame NAME`) has a host for the haptic
// timers, as the main scene has: its haptics play, none are dropped.
#include "content/MiniGameScene.h"
#include "engine/core/SceneManager.h"
#include "engine/extras/Haptics.h"
#include "engine/log/Log.h"
#include "game/Haptics/VibrationManager.h"
#include "game/Managers/AssetsManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace {

TEST(MiniGameSceneHaptics, HapticsPlayWhenAMinigameRunsAlone) {
    heist::testing::GameHarness h;
    heist::content::MiniGameRun run;
    run.Kind = Managers::MiniGameTypes::DrawEscape;
    run.Levels = {0};
    heist::content::PrepareMiniGameRun(run);
    engine::SceneManager::LoadSceneNow(heist::content::MiniGameSceneName);
    h.Frames(2);
    ASSERT_NE(Managers::AssetsManager::Instance(), nullptr);
    engine::Haptics::UseRecording();
    engine::Haptics::ClearRecorded();
    engine::LogCapture log;
    Managers::VibrationManager::Vibrate(HapticPattern::Success);
    h.Frames(2);
    EXPECT_FALSE(log.Contains("haptics are dropped"));
    EXPECT_FALSE(engine::Haptics::Recorded().empty());
}

} // namespace
