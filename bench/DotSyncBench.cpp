// DotSync: one playing frame of "Corners and diagonals" (the scripted
// solution swiping, dots sliding with trails, the bag closing, the level
// restarting whenever it ends) headless and offscreen at 720 x 1280, and
// the cost of building that largest board once the camera has flown in.
#include "content/HeistContent.h"
#include "content/minigames/DotSync/DotSyncScriptedPlayer.h"
#include "content/minigames/DotSync/DotSyncTemplates.h"
#include "engine/app/Host.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/render/Render.h"
#include "engine/render/Renderer.h"
#include "engine/time/Engine.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/DotSync/DotSyncMinigame.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

namespace DSC = heist::content::dotsync;

// Measures two things on one DotSync level: a frame of scripted play, and the step that builds the
// board. Both go through Start, which sets up engine, renderer and content and loads the scene,
// and both end in Stop. BuildScene runs inside LoadSceneNow and leaves the new game in g_game, so
// a reload replaces that reference before the loop reads it again. Start steps no frames itself,
// since the two measurements need different starting points.
constexpr double FrameDelta = 1.0 / 60.0;
// The largest board: eight slots, diagonals, crossings.
constexpr int Level = 2;

engine::Ref<DotSync::DotSyncMinigame> g_game;

// Instantiates the game and gives it a manipulator that carries the level index. Without a game
// the manipulator is not made and g_game stays null for Start to test.
void BuildScene() {
    engine::Ref<engine::GameObject> root =
        engine::Instantiate(engine::Template::Find(DSC::MiniGameTemplateName));
    g_game = root ? root->GetComponent<DotSync::DotSyncMinigame>() : nullptr;
    if (!g_game) return;
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = g_game.Get();
    manipulator->_miniGameLevelIndex = Level;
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
    engine::SceneManager::RegisterScene("DotSyncBench", BuildScene);
    engine::SceneManager::LoadSceneNow("DotSyncBench");
    if (!g_game) {
        state.SkipWithError("the DotSync template did not build");
        return false;
    }
    return true;
}

// Undoes Start in reverse: the game reference first, then the renderer, then the engine and its
// render settings, so the next benchmark begins from a reset state.
void Stop() {
    g_game.Reset();
    engine::Renderer::Shutdown();
    engine::Engine::Reset();
    engine::Render::ResetSettings();
}

void PlayingFrames(benchmark::State& state, engine::RenderBackend backend) {
    if (!Start(state, backend)) return;
    // Past the camera's flight in: the board is up.
    engine::Engine::StepFrames(60, FrameDelta);
    std::unique_ptr<DSC::DotSyncScriptedPlayer> player;
    uint64_t instance = 0;
    for (auto _ : state) {
        auto* game = g_game.Get();
        if (!game || game->IsFinished()) {
            state.PauseTiming();
            player.reset();
            engine::SceneManager::LoadSceneNow("DotSyncBench");
            // The reloaded scene flies its camera in again, so the same 60 frames, one second of
            // game time, are stepped here with the clock stopped. Timed frames thus resume with
            // the board up.
            engine::Engine::StepFrames(60, FrameDelta);
            state.ResumeTiming();
            continue;
        }
        // Compares ids rather than addresses, as a new game could land where the old one was.
        if (game->InstanceId() != instance) {
            instance = game->InstanceId();
            player = std::make_unique<DSC::DotSyncScriptedPlayer>(*game);
        }
        player->Step();
        engine::Engine::Step(FrameDelta);
    }
    player.reset();
    Stop();
}

void BM_DotSyncFrameHeadless(benchmark::State& state) {
    PlayingFrames(state, engine::RenderBackend::Null);
}
void BM_DotSyncFrameOffscreen720x1280(benchmark::State& state) {
    PlayingFrames(state, engine::RenderBackend::Offscreen);
}

// From "CameraStartFinished" to the board shown: slots, dots, lines, crossings cut, tilt.
void BM_DotSyncBuildLargestBoard(benchmark::State& state) {
    if (!Start(state, engine::RenderBackend::Null)) return;
    for (auto _ : state) {
        // Each pass needs a board that is not built yet, so the scene is reloaded untimed.
        state.PauseTiming();
        engine::SceneManager::LoadSceneNow("DotSyncBench");
        // Fetched again on each pass because the load has just made a new game.
        auto* detector = g_game ? g_game->_cameraAnimDetector.Get() : nullptr;
        state.ResumeTiming();
        // Raises the camera clip's event by hand, so the build starts without stepping through the
        // flight in and only the work it sets off is timed.
        if (detector) detector->OnAnimEvent("CameraStartFinished");
        benchmark::DoNotOptimize(g_game->Lines().size());
    }
    Stop();
}

BENCHMARK(BM_DotSyncFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DotSyncFrameOffscreen720x1280)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DotSyncBuildLargestBoard)->Unit(benchmark::kMicrosecond);

} // namespace
