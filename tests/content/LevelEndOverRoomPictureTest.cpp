// The level-end popup as a player sees it after DrawEscape: over the frozen
// last frame of the room (the minigame's own canvas left out), on a tall phone.
#include "content/Autoplay.h"
#include "engine/render/Render.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "game/Config/GameConfig.h"
#include "game/Managers/MiniGameSystemManager.h"
#include "screens/Managers/UIManager.h"
#include "tests/support/GameHarness.h"
#include "tests/support/PictureTest.h"

#include <gtest/gtest.h>

namespace heist::testing {
namespace {

class LevelEndOverRoom : public ::testing::Test {
protected:
    GameHarness H;
    void TearDown() override {
        if (engine::Renderer::IsInitialized()) engine::Renderer::Shutdown();
        engine::Render::ResetSettings();
        engine::Screen::SetResolution(720, 1280, false);
    }
};

TEST_F(LevelEndOverRoom, ThePopupStandsOverTheFrozenRoom) {
    engine::Render::ResetSettings();
    auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, 360, 780);
    if (!started.Ok) GTEST_SKIP() << "picture test skipped, EGL offscreen did not start: " << started.Error;
    engine::Screen::SetResolution(360, 780, false);
    ASSERT_TRUE(GameConfig::LevelOrderParser("\"Xa\",\"Ca\"")); // DrawEscape's first level first
    H.Boot();
    auto* running = Managers::MiniGameSystemManager::CurrentMiniGameManager();
    ASSERT_NE(running, nullptr);
    ASSERT_EQ(running->GameType(), Managers::MiniGameTypes::DrawEscape);
    content::Autoplay autoplay(0);
    ASSERT_TRUE(H.StepUntil(
        [&] {
            if (Managers::UIManager::ActivePopupType() == Managers::UIManager::PopupTypes::LevelEndPopup)
                return true;
            autoplay.Step();
            return false;
        },
        60.0));
    // The card is in; stop the game so the popup waits.
    H.Seconds(0.6);
    engine::Time::SetTimeScale(0);
    H.Seconds(0.4);
    engine::Renderer::RenderFrame();
    EXPECT_TRUE(
        MatchesGolden(engine::Renderer::CaptureFrame(), "tests/content/golden", "level_end_over_room"));
}

} // namespace
} // namespace heist::testing
