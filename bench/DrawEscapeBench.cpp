// One DrawEscape frame: the first room of "In disguise" (a key, a police
// with its radar, door sparks, the thief's and the police's animators),
// headless (null renderer, as `heist --headless` runs) and rendered
// offscreen at 720 x 1280 (llvmpipe on the CPU). The playing variant runs
// the level's scripted solution, drawing and walking included, restarting
// the level whenever it ends.
#include "content/HeistContent.h"
#include "content/minigames/DrawEscape/DrawEscapeScriptedPlayer.h"
#include "content/minigames/DrawEscape/DrawEscapeTemplates.h"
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
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/DrawEscape/DrawEscapeLevelManager.h"
#include "minigames/DrawEscape/DrawEscapeMinigameManager.h"
#include "minigames/DrawEscape/DrawEscapeThiefBehaviour.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

namespace DE = MiniGame::DrawEscape_Minigame::DrawEscape_Scripts;
namespace DEC = heist::content::drawescape;

// Times DrawEscape frames in two ways, each with and without real rendering. IdleFrames only steps
// the engine on a level nobody plays, while PlayingFrames also steps a scripted player and reloads
// the scene when a run is over. Both share Start, which prepares the engine and leaves the game in
// g_game through BuildScene, and Stop, which releases it all. The difference between the two shows
// what playing adds to a frame.
constexpr double FrameDelta = 1.0 / 60.0;
constexpr int Level = 1;

engine::Ref<DE::DrawEscapeMinigameManager> g_game;

// Builds the lit scene: a sun turned 50 degrees down and 30 to the side, the game from its
// template, and a manipulator that ties the game to the level index. It runs again on every load,
// so it must make everything the scene needs.
void BuildScene() {
    engine::GameObject* sunObject = engine::GameObject::Create("Sun");
    sunObject->GetTransform()->SetEulerAngles(engine::Vector3(50, -30, 0));
    auto* sun = sunObject->AddComponent<engine::Light>();
    // Soft shadows are part of what the offscreen variants measure.
    sun->Shadows = engine::LightShadows::Soft;
    engine::RenderSettings::Sun = sun;
    engine::Ref<engine::GameObject> root =
        engine::Instantiate(engine::Template::Find(DEC::MiniGameTemplateName));
    g_game = root ? root->GetComponent<DE::DrawEscapeMinigameManager>() : nullptr;
    if (!g_game) return;
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = g_game.Get();
    manipulator->_miniGameLevelIndex = Level;
}

// Returns false after reporting the error to the benchmark, and the callers then return without
// running their loop or Stop. On success the scene is loaded and has run for 30 frames, half a
// second of game time.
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
    engine::SceneManager::RegisterScene("DrawEscapeBench", BuildScene);
    engine::SceneManager::LoadSceneNow("DrawEscapeBench");
    if (!g_game) {
        state.SkipWithError("the DrawEscape template did not build");
        return false;
    }
    // Past the first frames' one-off work: starts, first uploads, the door hint.
    engine::Engine::StepFrames(30, FrameDelta);
    return true;
}

void Stop() {
    g_game.Reset();
    engine::Renderer::Shutdown();
    engine::Engine::Reset();
    engine::Render::ResetSettings();
}

// No player and no restart here: the level stays as Start left it apart from what its own updates
// do, so the passes measure the standing cost of the room.
void IdleFrames(benchmark::State& state, engine::RenderBackend backend) {
    if (!Start(state, backend)) return;
    for (auto _ : state)
        engine::Engine::Step(FrameDelta);
    Stop();
}

void PlayingFrames(benchmark::State& state, engine::RenderBackend backend) {
    if (!Start(state, backend)) return;
    std::unique_ptr<DEC::DrawEscapeScriptedPlayer> player;
    uint64_t instance = 0;
    for (auto _ : state) {
        auto* game = g_game.Get();
        // The order of the tests matters: the game is checked for null before it is asked
        // anything, and the level before its thief is read. A caught thief counts as an end of its
        // own, so the run restarts even when IsFinished is still false.
        if (!game || game->IsFinished() ||
            (game->CurrentLevel() && game->CurrentLevel()->ThiefBehaviour->IsCaught)) {
            state.PauseTiming();
            // Released before the load, since it was made from the game that is about to go.
            player.reset();
            engine::SceneManager::LoadSceneNow("DrawEscapeBench");
            state.ResumeTiming();
            continue;
        }
        // Runs on the first pass and on the pass after each reload; in between the id stays the
        // same and the player keeps its place in the script.
        if (game->InstanceId() != instance) {
            instance = game->InstanceId();
            player = std::make_unique<DEC::DrawEscapeScriptedPlayer>(*game, true);
        }
        player->Step();
        engine::Engine::Step(FrameDelta);
    }
    player.reset();
    Stop();
}

void BM_DrawEscapeFrameHeadless(benchmark::State& state) {
    IdleFrames(state, engine::RenderBackend::Null);
}
void BM_DrawEscapePlayingFrameHeadless(benchmark::State& state) {
    PlayingFrames(state, engine::RenderBackend::Null);
}
void BM_DrawEscapeFrameOffscreen720x1280(benchmark::State& state) {
    IdleFrames(state, engine::RenderBackend::Offscreen);
}
void BM_DrawEscapePlayingFrameOffscreen720x1280(benchmark::State& state) {
    PlayingFrames(state, engine::RenderBackend::Offscreen);
}

BENCHMARK(BM_DrawEscapeFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawEscapePlayingFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawEscapeFrameOffscreen720x1280)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawEscapePlayingFrameOffscreen720x1280)->Unit(benchmark::kMillisecond);

} // namespace
