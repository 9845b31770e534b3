// One SpectrumFixer frame while the radio is being tuned: both waves eased,
// smoothed and drawn, the knob turned by the level's scripted solution
// (restarting the level whenever it ends), headless (null renderer, as
// `heist --headless` runs) and rendered offscreen at 720 x 1280 (llvmpipe
// on the CPU).
#include "content/HeistContent.h"
#include "content/MiniGameContent.h"
#include "content/minigames/RadioFixer/RadioFixerTemplates.h"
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
#include "minigames/RadioFixer/RadioFixerMinigameManager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

namespace SF = MiniGame::SpectrumFixer_Minigame::SpectrumFixer_Scripts;
namespace SFC = heist::content::spectrumfixer;

// Both benchmarks share one loop, PlayingFrames, and differ only in the backend they pass. Start
// brings the engine and renderer up, registers the content and loads a scene whose builder fills
// g_game. Each timed iteration then steps the scripted player and the engine once, or reloads the
// scene when the level is over. Start has to succeed before the loop may run, and Stop takes the
// renderer and engine down again.
constexpr double FrameDelta = 1.0 / 60.0;
constexpr int Level = 1;

// Written again by BuildScene on each scene load, and null when the template yields no object or
// the object has no manager. The loop reads it afresh every iteration, so a reload reaches it
// without further wiring.
engine::Ref<SF::SpectrumFixerMinigameManager> g_game;

void BuildScene() {
    // The sun every scene of the game has.
    engine::GameObject* sunObject = engine::GameObject::Create("Sun");
    sunObject->GetTransform()->SetEulerAngles(engine::Vector3(50, -30, 0));
    engine::RenderSettings::Sun = sunObject->AddComponent<engine::Light>();
    engine::Ref<engine::GameObject> root =
        engine::Instantiate(engine::Template::Find(SFC::MiniGameTemplateName));
    g_game = root ? root->GetComponent<SF::SpectrumFixerMinigameManager>() : nullptr;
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
    // Content is registered before the load because BuildScene looks its template up by name.
    heist::content::RegisterAll();
    engine::SceneManager::RegisterScene("SpectrumFixerBench", BuildScene);
    engine::SceneManager::LoadSceneNow("SpectrumFixerBench");
    if (!g_game) {
        state.SkipWithError("the SpectrumFixer template did not build");
        return false;
    }
    // Ten untimed frames keep the work of the first frames out of the figures.
    engine::Engine::StepFrames(10, FrameDelta);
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
    const auto* content = heist::content::FindMiniGameContent(Managers::MiniGameTypes::SpectrumFixer);
    std::unique_ptr<heist::content::ScriptedPlayer> player;
    uint64_t instance = 0;
    for (auto _ : state) {
        auto* game = g_game.Get();
        if (!game || game->IsFinished()) {
            state.PauseTiming();
            // The player was made from the old manager, so it goes before the scene that holds
            // that manager is replaced.
            player.reset();
            engine::SceneManager::LoadSceneNow("SpectrumFixerBench");
            state.ResumeTiming();
            continue;
        }
        // After a reload the manager has a new id, which is the cue to make a player for it. Ids
        // are compared because a new object could land at the old address.
        if (game->InstanceId() != instance) {
            instance = game->InstanceId();
            player = content->MakePlayer(*game, true);
        }
        // The player acts before the step, so its input is there for the frame being timed.
        if (player) player->Step();
        engine::Engine::Step(FrameDelta);
    }
    player.reset();
    Stop();
}

void BM_SpectrumFixerFrameHeadless(benchmark::State& state) {
    PlayingFrames(state, engine::RenderBackend::Null);
}
void BM_SpectrumFixerFrameOffscreen720x1280(benchmark::State& state) {
    PlayingFrames(state, engine::RenderBackend::Offscreen);
}

BENCHMARK(BM_SpectrumFixerFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SpectrumFixerFrameOffscreen720x1280)->Unit(benchmark::kMillisecond);

} // namespace
