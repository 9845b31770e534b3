// One WaterPipe frame while it plays: the scripted player taps the wrong
// pieces, they turn, the water shows, the scene starting again whenever
// the level ends. Headless (null
// renderer, as `heist --headless` runs) and rendered offscreen at 720 x 1280
// (llvmpipe on the CPU).
#include "content/HeistContent.h"
#include "content/minigames/WaterPipe/WaterPipeScriptedPlayer.h"
#include "content/minigames/WaterPipe/WaterPipeTemplates.h"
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
#include "minigames/WaterPipe/WaterPipeMinigameManager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

namespace KDC = heist::content::waterpipe;

constexpr double FrameDelta = 1.0 / 60.0;

// Set by BuildScene on each load and dropped in Stop before the renderer goes down. The loop
// fetches the pointer afresh every pass, since a reload replaces the manager.
engine::Ref<GameMechBehaviours::MiniGames::WaterPipe::WaterPipeMinigameManager> g_game;

void BuildScene() {
    engine::GameObject* sunObject = engine::GameObject::Create("Sun");
    sunObject->GetTransform()->SetEulerAngles(engine::Vector3(50, -30, 0));
    auto* sun = sunObject->AddComponent<engine::Light>();
    // With shadows off, the sun adds no shadow work to the offscreen frame being timed.
    sun->Shadows = engine::LightShadows::None;
    engine::RenderSettings::Sun = sun;
    engine::Ref<engine::GameObject> root =
        engine::Instantiate(engine::Template::Find(KDC::MiniGameTemplateName));
    // A failed instantiation and a template without the manager both end as null, which Start
    // reports.
    g_game = root ? root->GetComponent<GameMechBehaviours::MiniGames::WaterPipe::WaterPipeMinigameManager>()
                  : nullptr;
    if (!g_game) return;
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    // The manipulator is given a plain pointer, so it is created only after the manager is known
    // to exist.
    manipulator->_manager = g_game.Get();
}

// Brings everything up and plays 30 untimed frames, half a second of game time at 1/60 s each. On
// false the state already carries the error, and the caller must not enter the loop.
bool Start(benchmark::State& state, engine::RenderBackend backend) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    engine::Engine::Reset();
    engine::Render::ResetSettings();
    engine::Host::InstallModules();
    auto r = engine::Renderer::Initialize(backend, 720, 1280);
    if (!r.Ok) {
        // SkipWithError only marks the run as failed; it does not leave the function, so the
        // return has to follow it.
        state.SkipWithError(r.Error.c_str());
        return false;
    }
    heist::content::RegisterAll();
    engine::SceneManager::RegisterScene("WaterPipeBench", BuildScene);
    engine::SceneManager::LoadSceneNow("WaterPipeBench");
    if (!g_game) {
        state.SkipWithError("the WaterPipe template did not build");
        return false;
    }
    // Past the first frames' one-off work: starts, first uploads.
    engine::Engine::StepFrames(30, FrameDelta);
    return true;
}

// Expects the scripted player to be gone already, as that was built on the manager released here.
void Stop() {
    g_game.Reset();
    engine::Renderer::Shutdown();
    engine::Engine::Reset();
    engine::Render::ResetSettings();
}

void PlayingFrames(benchmark::State& state, engine::RenderBackend backend) {
    if (!Start(state, backend)) return;
    std::unique_ptr<KDC::WaterPipeScriptedPlayer> player;
    uint64_t instance = 0;
    for (auto _ : state) {
        auto* game = g_game.Get();
        // Covers both a manager that is gone and a level that has ended; either way the scene is
        // loaded again.
        if (!game || game->IsFinished()) {
            state.PauseTiming();
            player.reset();
            // Only the scene is rebuilt; renderer, modules and registered content stay up from
            // Start.
            engine::SceneManager::LoadSceneNow("WaterPipeBench");
            state.ResumeTiming();
            continue;
        }
        // A reload must bring a manager with a new id: the player was reset above, and this test
        // is what builds the next one before it is stepped.
        if (game->InstanceId() != instance) {
            instance = game->InstanceId();
            player = std::make_unique<KDC::WaterPipeScriptedPlayer>(*game);
        }
        // The player acts first, so its tap is there for the frame stepped right after it.
        player->Step();
        engine::Engine::Step(FrameDelta);
    }
    player.reset();
    Stop();
}

void BM_WaterPipeFrameHeadless(benchmark::State& state) {
    PlayingFrames(state, engine::RenderBackend::Null);
}
void BM_WaterPipeFrameOffscreen720x1280(benchmark::State& state) {
    PlayingFrames(state, engine::RenderBackend::Offscreen);
}

// The two runs report in different units, microseconds here and milliseconds for the rendered one,
// so compare them with care.
BENCHMARK(BM_WaterPipeFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WaterPipeFrameOffscreen720x1280)->Unit(benchmark::kMillisecond);

} // namespace
