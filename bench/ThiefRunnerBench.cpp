// One ThiefRunner frame on the third street: four officers, coins, the
// animators and the sensor, headless (null renderer, as `heist --headless`
// runs) and rendered offscreen at 720 x 1280 (llvmpipe on the CPU). The run
// plays the street's winning script and starts again whenever it ends.
#include "content/HeistContent.h"
#include "content/minigames/ThiefRunner/ThiefRunnerScriptedPlayer.h"
#include "content/minigames/ThiefRunner/ThiefRunnerTemplates.h"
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
#include "minigames/ThiefRunner/ThiefRunner_Gameplay.h"
#include "minigames/ThiefRunner/ThiefRunner_Manager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

namespace TRC = heist::content::thiefrunner;

constexpr double FrameDelta = 1.0 / 60.0;
// Zero-based: 2 is the third street.
constexpr int Street = 2;

// Holds the manager of the latest scene load, or null if that load could not build one.
engine::Ref<ThiefRunner_Manager> g_game;

// Builds the complete street anew on each load. The light is stored in RenderSettings as the sun
// and casts soft shadows, so the offscreen variant is set up with shadows as well as the street
// itself.
void BuildScene() {
    engine::GameObject* sunObject = engine::GameObject::Create("Sun");
    sunObject->GetTransform()->SetEulerAngles(engine::Vector3(50, -30, 0));
    auto* sun = sunObject->AddComponent<engine::Light>();
    sun->Shadows = engine::LightShadows::Soft;
    engine::RenderSettings::Sun = sun;
    engine::GameObject::Create("AssetsManager")->AddComponent<Managers::AssetsManager>()->Initialize();
    engine::Ref<engine::GameObject> root =
        engine::Instantiate(engine::Template::Find(TRC::MiniGameTemplateName));
    g_game = root ? root->GetComponent<ThiefRunner_Manager>() : nullptr;
    if (!g_game) return;
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    // The manager and street index are handed over while the scene is still being built, before
    // Start steps any frame.
    manipulator->_manager = g_game.Get();
    manipulator->_miniGameLevelIndex = Street;
}

// Brings up a clean engine, then the renderer, then the content, and loads the scene last because
// BuildScene looks up a template by name. On false the benchmark is already marked as skipped and
// no frame may be played.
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
    engine::SceneManager::RegisterScene("ThiefRunnerBench", BuildScene);
    engine::SceneManager::LoadSceneNow("ThiefRunnerBench");
    if (!g_game) {
        state.SkipWithError("the ThiefRunner template did not build");
        return false;
    }
    // Ten untimed frames, a sixth of a second of game time, let the street get going. The restart
    // in PlayingFrames repeats the same count, so both starts are alike.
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
    std::unique_ptr<TRC::ThiefRunnerScriptedPlayer> player;
    uint64_t instance = 0;
    for (auto _ : state) {
        auto* game = g_game.Get();
        // A decided run counts as ended even before the manager says it is finished. Gameplay()
        // can be null, so it is checked before IsDecided is asked.
        if (!game || game->IsFinished() || (game->Gameplay() && game->Gameplay()->IsDecided())) {
            state.PauseTiming();
            // Released before the load, since it was built on the manager being replaced.
            player.reset();
            engine::SceneManager::LoadSceneNow("ThiefRunnerBench");
            engine::Engine::StepFrames(10, FrameDelta);
            state.ResumeTiming();
            // Goes back to the top so that g_game is read again; the local pointer still names the
            // old manager.
            continue;
        }
        // True on the first played frame and after each restart, as long as ids are never 0 and
        // never repeat from one manager to the next. The unchecked player->Step() depends on that.
        if (game->InstanceId() != instance) {
            instance = game->InstanceId();
            player = std::make_unique<TRC::ThiefRunnerScriptedPlayer>(*game, true);
        }
        player->Step();
        engine::Engine::Step(FrameDelta);
    }
    // Keeps the teardown order: player first, then the manager reference, the renderer and the
    // engine.
    player.reset();
    Stop();
}

void BM_ThiefRunnerFrameHeadless(benchmark::State& state) {
    PlayingFrames(state, engine::RenderBackend::Null);
}
void BM_ThiefRunnerFrameOffscreen720x1280(benchmark::State& state) {
    PlayingFrames(state, engine::RenderBackend::Offscreen);
}

// The two variants differ only in back end and reporting unit, so the gap between their times is
// the cost of rendering offscreen.
BENCHMARK(BM_ThiefRunnerFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThiefRunnerFrameOffscreen720x1280)->Unit(benchmark::kMillisecond);

} // namespace
