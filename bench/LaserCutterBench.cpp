// One LaserCutter frame while it cuts: the scripted player drags the tool
// over the wall (the ring burning its line every frame) to each activator,
// the scene starting again whenever the level ends. Headless (null
// renderer, as `heist --headless` runs) and rendered offscreen at 720 x 1280.
#include "content/HeistContent.h"
#include "content/minigames/LaserCutter/LaserCutterScriptedPlayer.h"
#include "content/minigames/LaserCutter/LaserCutterTemplates.h"
#include "engine/app/Host.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/render/Render.h"
#include "engine/render/Renderer.h"
#include "engine/time/Engine.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/LaserCutter/LaserCutterController.h"
#include "minigames/LaserCutter/LaserCutterMiniGameManager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

namespace LCC = heist::content::lasercutter;
namespace LC = MiniGame::LaserCutter_Minigame::LaserCutter_Scripts;

// Both benchmarks go through CuttingFrames and differ only in the render backend. Start resets the
// engine, opens the renderer, registers the content and loads a scene whose builder, BuildScene,
// leaves the new manager in g_game. Each timed iteration then lets the scripted player act and
// steps the engine by this delta, a sixtieth of a second. When a play is over the scene is loaded
// afresh with the timer paused, and Stop takes the setup down again at the end.
constexpr double FrameDelta = 1.0 / 60.0;

// BuildScene replaces this on each load, so the loop fetches the manager from here every iteration
// instead of keeping a pointer across a reload.
engine::Ref<LC::LaserCutterMiniGameManager> g_game;

void BuildScene() {
    engine::Ref<engine::GameObject> root =
        engine::Instantiate(engine::Template::Find(LCC::MiniGameTemplateName));
    // Stays null when the template yields no root or a root without the manager; Start tests for
    // that right after the load.
    g_game = root ? root->GetComponent<LC::LaserCutterMiniGameManager>() : nullptr;
    if (!g_game) return;
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = g_game.Get();
    // The level with the most activators: the longest cut.
    manipulator->_miniGameLevelIndex = 2;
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
    // CuttingFrames loads by the same name later, so the scene has to stay registered for the
    // whole run.
    engine::SceneManager::RegisterScene("LaserCutterBench", BuildScene);
    engine::SceneManager::LoadSceneNow("LaserCutterBench");
    if (!g_game) {
        state.SkipWithError("the LaserCutter template did not build");
        return false;
    }
    // Past the first frames' one-off work and the intro: the tool is out.
    engine::Engine::StepFrames(30, FrameDelta);
    return true;
}

void Stop() {
    // The reference is a global and outlives the benchmark, so it is dropped before the engine is
    // reset.
    g_game.Reset();
    engine::Renderer::Shutdown();
    engine::Engine::Reset();
    engine::Render::ResetSettings();
}

void CuttingFrames(benchmark::State& state, engine::RenderBackend backend) {
    if (!Start(state, backend)) return;
    std::unique_ptr<LCC::LaserCutterScriptedPlayer> player;
    uint64_t instance = 0;
    for (auto _ : state) {
        auto* game = g_game.Get();
        auto* controller = game ? game->_controller.Get() : nullptr;
        if (!game || !controller || controller->_finished) {
            state.PauseTiming();
            // The player was made from the game that the load is about to replace, so it goes
            // first.
            player.reset();
            engine::SceneManager::LoadSceneNow("LaserCutterBench");
            engine::Engine::StepFrames(30, FrameDelta);
            state.ResumeTiming();
            continue;
        }
        // A reload brings a manager with another id, so the next iteration makes a new player for
        // it; within one play the same player carries on.
        if (game->InstanceId() != instance) {
            instance = game->InstanceId();
            player = std::make_unique<LCC::LaserCutterScriptedPlayer>(*game);
        }
        // The player acts before the step, so its input is there for the frame being timed.
        player->Step();
        engine::Engine::Step(FrameDelta);
    }
    player.reset();
    Stop();
}

void BM_LaserCutterFrameHeadless(benchmark::State& state) {
    CuttingFrames(state, engine::RenderBackend::Null);
}
void BM_LaserCutterFrameOffscreen720x1280(benchmark::State& state) {
    CuttingFrames(state, engine::RenderBackend::Offscreen);
}

BENCHMARK(BM_LaserCutterFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LaserCutterFrameOffscreen720x1280)->Unit(benchmark::kMillisecond);

} // namespace
