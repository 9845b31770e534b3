// What a player sees when the last pipe turns: the 4x4 grid solved, every
// piece dark and the water running from the tap, on a 9:19.5 phone.
#include "content/HeistContent.h"
#include "content/minigames/WaterPipe/WaterPipeScriptedPlayer.h"
#include "content/minigames/WaterPipe/WaterPipeTemplates.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/WaterPipe/WaterPipeMinigameManager.h"
#include "tests/support/GameHarness.h"
#include "tests/support/PictureTest.h"

namespace heist::testing {
namespace {

namespace WPC = heist::content::waterpipe;
namespace WP = GameMechBehaviours::MiniGames::WaterPipe;

// Solves one grid with the scripted player and compares a single rendered frame with the stored
// picture. The scene is built from the real template, stepped without a renderer until the level
// reports itself completed, and then rendered offscreen. There is no fixture, so the test does its
// own setup and cleanup around the engine harness.
TEST(WaterPipePicture, TheSolvedGridWithTheWaterShowing) {
    GameConfig::ResetToDefaults();
    GameManager::ResetStaticState();
    auto h = std::make_unique<EngineHarness>();
    content::RegisterAll();
    engine::SceneManager::RegisterScene("WaterPipePicture", [] {
        engine::Ref<engine::GameObject> root =
            engine::Instantiate(engine::Template::Find(WPC::MiniGameTemplateName));
        auto* manipulator = engine::GameObject::Create("Manipulator")
                                ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
        manipulator->_manager = root->GetComponent<WP::WaterPipeMinigameManager>();
        // Levels count from zero, so this is the second grid, a 4x4.
        manipulator->_miniGameLevelIndex = 1;
    });
    engine::SceneManager::LoadSceneNow("WaterPipePicture");
    auto* game = engine::Scene::FindObjectOfType<WP::WaterPipeMinigameManager>(true);
    ASSERT_NE(game, nullptr);
    h->Frame();
    WPC::WaterPipeScriptedPlayer player(*game);
    ASSERT_TRUE(h->StepUntil(
        [&] {
            // Stops on the level's own completed flag and not on the Finished event, so the
            // picture belongs to the moment of solving.
            if (game->isLevelCompleted) return true;
            player.Step();
            return false;
        },
        20));
    // Ends the player's touch before the last 0.3 seconds run, so it is not held while the picture
    // is taken.
    player.Release();
    h->Seconds(0.3);
    auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, 360, 780);
    if (!started.Ok) GTEST_SKIP() << "picture test skipped, EGL offscreen did not start: " << started.Error;
    // Stepped after the renderer has its 360 by 780 size and before drawing, so the camera can fit
    // the new shape.
    h->Frame();
    engine::Renderer::RenderFrame();
    EXPECT_TRUE(MatchesGolden(engine::Renderer::CaptureFrame(), "tests/content/minigames/WaterPipe/golden",
                              "SolvedWithWater"));
    // The renderer goes first, then its settings, then the engine, and last the static game state.
    engine::Renderer::Shutdown();
    engine::Render::ResetSettings();
    h.reset();
    GameConfig::ResetToDefaults();
    GameManager::ResetStaticState();
}

} // namespace
} // namespace heist::testing
