// One FingerPrint brushing frame: the scripted player rasters the brush over
// the first glass (painter, dust, change counter and upload at work), the
// scene starting again whenever that glass passes. Headless (null renderer,
// as `heist --headless` runs; goal under 100 us) and rendered offscreen at
// 720 x 1280 (llvmpipe on the CPU; goal under 8 ms).
#include "content/HeistContent.h"
#include "content/minigames/FingerPrint/FingerPrintScriptedPlayer.h"
#include "content/minigames/FingerPrint/FingerPrintTemplates.h"
#include "engine/app/Host.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/render/Render.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/time/Engine.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/FingerPrint/FingerPrint_Gameplay.h"
#include "minigames/FingerPrint/FingerPrint_MiniGameManager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

namespace FPC = heist::content::fingerprint;

// Times FingerPrint frames while the scripted player works on the first paint stage. Start
// prepares the engine and loads the scene, BuildScene puts the game in g_game, and BrushingFrames
// steps the player and then the engine on each playing pass. As soon as the gameplay is in another
// stage the scene is loaded afresh, so what is timed stays the brushing. Stop releases the game
// and resets the engine for the next benchmark.
constexpr double FrameDelta = 1.0 / 60.0;

engine::Ref<FingerPrint_MiniGameManager> g_game;

void BuildScene() {
    engine::Ref<engine::GameObject> root =
        engine::Instantiate(engine::Template::Find(FPC::MiniGameTemplateName));
    g_game = root ? root->GetComponent<FingerPrint_MiniGameManager>() : nullptr;
    if (!g_game) return;
    engine::GameObject* holder = engine::GameObject::Create("Manipulator");
    // The holder is inactive while the component is added and its manager set, so the manipulator
    // first becomes active with _manager in place. No level index is given, so it keeps its
    // default.
    holder->SetActive(false);
    auto* manipulator = holder->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = g_game.Get();
    holder->SetActive(true);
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
    engine::SceneManager::RegisterScene("FingerPrintBench", BuildScene);
    engine::SceneManager::LoadSceneNow("FingerPrintBench");
    if (!g_game) {
        state.SkipWithError("the FingerPrint template did not build");
        return false;
    }
    // Half a second of game time, untimed, before the first measured frame.
    engine::Engine::StepFrames(30, FrameDelta);
    return true;
}

void Stop() {
    g_game.Reset();
    engine::Renderer::Shutdown();
    engine::Engine::Reset();
    engine::Render::ResetSettings();
}

void BrushingFrames(benchmark::State& state, engine::RenderBackend backend) {
    if (!Start(state, backend)) return;
    std::unique_ptr<FPC::FingerPrintScriptedPlayer> player;
    uint64_t instance = 0;
    for (auto _ : state) {
        auto* game = g_game.Get();
        auto* gameplay = game ? game->_gameplay.Get() : nullptr;
        // Covers three cases at once: no game, a game without gameplay, and any stage other than
        // PaintStage1. Each leads to a reload instead of a step.
        if (!gameplay || gameplay->CurrentStage() != Stages::PaintStage1) {
            state.PauseTiming();
            // The player goes before the scene whose game it was built on.
            player.reset();
            engine::SceneManager::LoadSceneNow("FingerPrintBench");
            // Two untimed frames let the fresh scene run before its stage is read again; if it
            // were not yet PaintStage1, the next pass would simply reload.
            engine::Engine::StepFrames(2, FrameDelta);
            state.ResumeTiming();
            continue;
        }
        // Only a change of game makes a new player, so the brush path carries on from pass to
        // pass.
        if (game->InstanceId() != instance) {
            instance = game->InstanceId();
            player = std::make_unique<FPC::FingerPrintScriptedPlayer>(*game, false);
        }
        // The player acts first, so the engine step that follows already handles its input.
        player->Step();
        engine::Engine::Step(FrameDelta);
    }
    player.reset();
    Stop();
}

void BM_FingerPrintFrameHeadless(benchmark::State& state) {
    BrushingFrames(state, engine::RenderBackend::Null);
}
void BM_FingerPrintFrameOffscreen720x1280(benchmark::State& state) {
    BrushingFrames(state, engine::RenderBackend::Offscreen);
}

BENCHMARK(BM_FingerPrintFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FingerPrintFrameOffscreen720x1280)->Unit(benchmark::kMillisecond);

} // namespace
