// One SafeExplode frame while it digs: the scripted player digs from the
// collected ball to the cup with 20 balls rolling on the slab, the scene
// starting again whenever the level ends. Headless (null renderer, as
// `heist --headless` runs) and rendered offscreen at 720 x 1280.
#include "content/HeistContent.h"
#include "content/minigames/SafeExplode/SafeExplodeScriptedPlayer.h"
#include "content/minigames/SafeExplode/SafeExplodeTemplates.h"
#include "engine/app/Host.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Render.h"
#include "engine/render/Renderer.h"
#include "engine/time/Engine.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/SafeExplode/Ball.h"
#include "minigames/SafeExplode/SafeExplodeController.h"
#include "minigames/SafeExplode/SafeExplodeMinigameManager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

namespace SEC = heist::content::safeexplode;
namespace SE = MiniGame::SafeExplode_Minigame::SafeExplode_Scripts;

// Times frames of a level that has been topped up with extra balls, through one loop shared by the
// headless and the offscreen benchmark. Start loads the scene, adds the balls and runs the opening
// frames before any timing. The loop then steps the scripted player and the engine, and when the
// controller reports the end it repeats the load, the balls and the opening frames with the clock
// paused. BuildScene passes the current manager to the loop through g_game.
constexpr double FrameDelta = 1.0 / 60.0;

// Replaced on every scene load; null means the template gave no usable manager, which Start
// reports as an error.
engine::Ref<SE::SafeExplodeMinigameManager> g_game;

void BuildScene() {
    engine::Ref<engine::GameObject> root =
        engine::Instantiate(engine::Template::Find(SEC::MiniGameTemplateName));
    g_game = root ? root->GetComponent<SE::SafeExplodeMinigameManager>() : nullptr;
    if (!g_game) return;
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = g_game.Get();
    manipulator->_miniGameLevelIndex = 0;
}

// Plain balls along the slab's top up to 20 in all.
void AddBalls() {
    // The scene must be loaded first, as the balls go into the controller's current level. Without
    // one, nothing is added.
    auto* level = SE::SafeExplodeController::CurrentLevel();
    if (!level) return;
    // Inactive balls count too, so the total of 20 includes those the level has not switched on
    // yet.
    int have = int(level->GetGameObject()->GetComponentsInChildren<SE::Ball>(true).size());
    for (int i = have; i < 20; ++i) {
        auto* go = engine::GameObject::Create("BenchBall", level->GetGameObject());
        // Slots are 0.23 apart and numbering starts at the balls already there. With 1 present, 19
        // are added, from x = -1.97 to x = 2.17.
        go->GetTransform()->SetPosition(engine::Vector3(-2.2f + 0.23f * float(i), 11.8f, 0));
        // Body and collider are added before Ball, so both already exist when that component
        // arrives.
        go->AddComponent<engine::Rigidbody2D>();
        go->AddComponent<engine::CircleCollider2D>()->SetRadius(SEC::BallRadius);
        go->AddComponent<SE::Ball>();
    }
}

bool Start(benchmark::State& state, engine::RenderBackend backend) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    engine::Engine::Reset();
    engine::Render::ResetSettings();
    engine::Host::InstallModules();
    auto r = engine::Renderer::Initialize(backend, 720, 1280);
    if (!r.Ok) {
        state.SkipWithError(r.Error.c_str());
        return false;
    }
    heist::content::RegisterAll();
    engine::SceneManager::RegisterScene("SafeExplodeBench", BuildScene);
    engine::SceneManager::LoadSceneNow("SafeExplodeBench");
    if (!g_game) {
        state.SkipWithError("the SafeExplode template did not build");
        return false;
    }
    AddBalls();
    // Past the first frames' one-off work and the start clip: digging is on.
    engine::Engine::StepFrames(40, FrameDelta);
    return true;
}

void Stop() {
    g_game.Reset();
    engine::Renderer::Shutdown();
    engine::Engine::Reset();
    engine::Render::ResetSettings();
}

void DiggingFrames(benchmark::State& state, engine::RenderBackend backend) {
    if (!Start(state, backend)) return;
    std::unique_ptr<SEC::SafeExplodeScriptedPlayer> player;
    uint64_t instance = 0;
    for (auto _ : state) {
        auto* game = g_game.Get();
        auto* controller = game ? game->_controller.Get() : nullptr;
        if (!game || !controller || controller->_finished) {
            state.PauseTiming();
            // Dropped before the load, since the player was built on the manager that is about to
            // be replaced.
            player.reset();
            engine::SceneManager::LoadSceneNow("SafeExplodeBench");
            // The reloaded level has only its own balls, so they are topped up again. The same 40
            // frames as in Start follow, so timing resumes at the same stage of play.
            AddBalls();
            engine::Engine::StepFrames(40, FrameDelta);
            state.ResumeTiming();
            continue;
        }
        // A new id means the scene was reloaded, so a player is built for the new manager. This
        // also replaces the one dropped in the restart branch, before Step is called on it.
        if (game->InstanceId() != instance) {
            instance = game->InstanceId();
            player = std::make_unique<SEC::SafeExplodeScriptedPlayer>(*game);
        }
        player->Step();
        engine::Engine::Step(FrameDelta);
    }
    // The player goes while its manager still exists; Stop then tears the engine down.
    player.reset();
    Stop();
}

void BM_SafeExplodeFrameHeadless(benchmark::State& state) {
    DiggingFrames(state, engine::RenderBackend::Null);
}
void BM_SafeExplodeFrameOffscreen720x1280(benchmark::State& state) {
    DiggingFrames(state, engine::RenderBackend::Offscreen);
}

BENCHMARK(BM_SafeExplodeFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SafeExplodeFrameOffscreen720x1280)->Unit(benchmark::kMillisecond);

} // namespace
