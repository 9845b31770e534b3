// What a player sees, rendered offscreen and compared with the stored
// pictures a person has looked at: the box level on a 9:19.5 phone with
// two of its four joins made, and the van with its door still shut.
#include "content/minigames/CableConnection/CableConnectionScriptedPlayer.h"
#include "engine/render/Render.h"
#include "engine/render/Renderer.h"
#include "minigames/CableConnection/CableConnectionMinigameManager.h"
#include "tests/support/GameHarness.h"
#include "tests/support/PictureTest.h"

namespace heist::testing {
namespace {

constexpr const char* GoldenDir = "tests/content/minigames/CableConnection/golden";

void ExpectPicture(const std::function<void()>& frame, const std::string& name, int width, int height) {
    auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, width, height);
    if (!started.Ok) GTEST_SKIP() << "picture test skipped, EGL offscreen did not start: " << started.Error;
    frame();
    engine::Renderer::RenderFrame();
    EXPECT_TRUE(MatchesGolden(engine::Renderer::CaptureFrame(), GoldenDir, name));
    engine::Renderer::Shutdown();
}

::CableConnection::CableConnectionMinigameManager* Game() {
    return dynamic_cast<::CableConnection::CableConnectionMinigameManager*>(
        Managers::MiniGameSystemManager::CurrentMiniGameManager());
}

TEST(CableConnectionPicture, TheBoxWithTwoJoinsMadeOnATallPhone) {
    GameHarness h;
    ASSERT_TRUE(GameConfig::LevelOrderParser("\"Lb\""));
    h.Boot();
    auto* game = Game();
    ASSERT_NE(game, nullptr);
    content::cableconnection::CableConnectionScriptedPlayer player(*game);
    ASSERT_TRUE(h.StepUntil(
        [&] {
            player.Step();
            return game->Score() >= 2;
        },
        30.0));
    player.Release();
    h.Seconds(0.5);
    ExpectPicture([&] { h.Frame(); }, "BoxTwoJoinsTall", 360, 780);
    engine::Render::ResetSettings();
}

TEST(CableConnectionPicture, TheVanWaitsWithItsDoorShut) {
    GameHarness h;
    ASSERT_TRUE(GameConfig::LevelOrderParser("\"La\""));
    h.Boot();
    ASSERT_NE(Game(), nullptr);
    h.Seconds(1.2);
    ExpectPicture([&] { h.Frame(); }, "VanShut", 360, 640);
    engine::Render::ResetSettings();
}

} // namespace
} // namespace heist::testing
