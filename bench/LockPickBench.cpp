// One LockPick frame while the lock is being picked (the scripted player
// drags and holds each pin; the pins follow, tint and pulse; the pick moves
// on), headless (null renderer, as `heist --headless` runs) and rendered
// offscreen at 720 x 1280 (llvmpipe on the CPU). The lock is rebuilt
// whenever a play ends, outside the timing.
#include "content/HeistContent.h"
#include "content/minigames/LockPick/LockPickScriptedPlayer.h"
#include "content/minigames/LockPick/LockPickTemplates.h"
#include "engine/app/Host.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/render/Light.h"
#include "engine/render/Render.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/time/Engine.h"
#include "game/Managers/AssetsManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/LockPick/LockPickMinigameManager.h"
#include "minigames/LockPick/LockPickingManager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

namespace LP = MiniGame::LockPick_Minigame::LockPick_Scripts;
namespace LPC = heist::content::lockpick;

// PlayingFrames carries both benchmarks, with the backend as the only difference. Start prepares
// the engine, renderer and content and loads the scene through BuildScene, which publishes the
// manager in g_game. From then on an iteration is one Step of the scripted player followed by one
// engine step of this length. A finished or missing lock sends the iteration to the reload branch
// instead, and Stop clears the global, the renderer and the engine once the loop ends.
constexpr double FrameDelta = 1.0 / 60.0;

// Shared between BuildScene, which sets it on every load, and the loop, which reads it anew each
// iteration because a reload changes it.
engine::Ref<LP::LockPickMinigameManager> g_game;

void BuildScene() {
    engine::GameObject* sunObject = engine::GameObject::Create("Sun");
    sunObject->GetTransform()->SetEulerAngles(engine::Vector3(50, -30, 0));
    engine::RenderSettings::Sun = sunObject->AddComponent<engine::Light>();
    // The assets manager is created and initialized before the template is instantiated, so it
    // already exists when the lock is built.
    engine::GameObject::Create("Assets")->AddComponent<Managers::AssetsManager>()->Initialize();
    engine::Ref<engine::GameObject> root =
        engine::Instantiate(engine::Template::Find(LPC::LockPickTemplateName));
    // A null here is the only sign of a failed build: BuildScene just returns, and Start turns the
    // null into a skipped benchmark.
    g_game = root ? root->GetComponent<LP::LockPickMinigameManager>() : nullptr;
    if (!g_game) return;
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = g_game.Get();
    manipulator->_miniGameLevelIndex = 0;
}

bool Start(benchmark::State& state, engine::RenderBackend backend) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    engine::Engine::Reset();
    engine::Render::ResetSettings();
    engine::Host::InstallModules();
    auto r = engine::Renderer::Initialize(backend, 720, 1280);
    // Without a renderer the benchmark is skipped with the reason, and the false return keeps
    // PlayingFrames out of its loop.
    if (!r.Ok) {
        state.SkipWithError(r.Error.c_str());
        return false;
    }
    heist::content::RegisterAll();
    engine::SceneManager::RegisterScene("LockPickBench", BuildScene);
    engine::SceneManager::LoadSceneNow("LockPickBench");
    if (!g_game) {
        state.SkipWithError("the LockPick template did not build");
        return false;
    }
    // Past the intro: the picking has started.
    engine::Engine::StepFrames(45, FrameDelta);
    return true;
}

void Stop() {
    g_game.Reset();
    engine::Renderer::Shutdown();
    engine::Engine::Reset();
    engine::Render::ResetSettings();
}

void PlayingFrames(benchmark::State& state, engine::RenderBackend backend) {
    if (!Start(state, backend)) return;
    std::unique_ptr<LPC::LockPickScriptedPlayer> player;
    uint64_t instance = 0;
    for (auto _ : state) {
        auto* game = g_game.Get();
        // Looked up every iteration from the current game, so it never refers to a lock from
        // before a reload.
        auto* picking =
            game ? game->GetGameObject()->GetComponentInChildren<LP::LockPickingManager>(true) : nullptr;
        // Once the last pin is set the lock only plays its finish: start it again.
        if (!game || !picking || game->IsFinished() || picking->Index() >= int(picking->Pins.size())) {
            // The timer is stopped around the rebuild and its 45 intro frames (45 / 60 = 0.75 s of
            // game time, as in Start), so that neither is counted as picking.
            state.PauseTiming();
            // Released before the load, since it was made from the game being replaced.
            player.reset();
            engine::SceneManager::LoadSceneNow("LockPickBench");
            engine::Engine::StepFrames(45, FrameDelta);
            state.ResumeTiming();
            continue;
        }
        // The id tells a rebuilt lock from the current one; a change means a new player is needed.
        if (game->InstanceId() != instance) {
            instance = game->InstanceId();
            player = std::make_unique<LPC::LockPickScriptedPlayer>(*game);
        }
        player->Step();
        engine::Engine::Step(FrameDelta);
    }
    // The player goes before Stop, which tears down the engine it works on.
    player.reset();
    Stop();
}

void BM_LockPickFrameHeadless(benchmark::State& state) {
    PlayingFrames(state, engine::RenderBackend::Null);
}
void BM_LockPickFrameOffscreen720x1280(benchmark::State& state) {
    PlayingFrames(state, engine::RenderBackend::Offscreen);
}

BENCHMARK(BM_LockPickFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LockPickFrameOffscreen720x1280)->Unit(benchmark::kMillisecond);

} // namespace
