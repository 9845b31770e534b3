// One RopeDrop frame while it plays: the scripted player holds and lifts
// as the first level's script says, the thief swings down the wall on his
// simulated rope, and the scene starts again whenever the level ends.
// Headless (null renderer, as `heist --headless` runs) and rendered
// offscreen at 720 x 1280 (llvmpipe on the CPU).
#include "content/HeistContent.h"
#include "content/minigames/RopeDrop/RopeDropScriptedPlayer.h"
#include "content/minigames/RopeDrop/RopeDropTemplates.h"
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
#include "minigames/RopeDrop/RopeDropMinigameManager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

namespace RDC = heist::content::ropedrop;

constexpr double FrameDelta = 1.0 / 60.0;

engine::Ref<RopeDrop::RopeDropMinigameManager> g_game;

void BuildScene() {
    engine::GameObject* sunObject = engine::GameObject::Create("Sun");
    sunObject->GetTransform()->SetEulerAngles(engine::Vector3(50, -30, 0));
    auto* sun = sunObject->AddComponent<engine::Light>();
    sun->Shadows = engine::LightShadows::None;
    engine::RenderSettings::Sun = sun;
    engine::Ref<engine::GameObject> root =
        engine::Instantiate(engine::Template::Find(RDC::MiniGameTemplateName));
    g_game = root ? root->GetComponent<RopeDrop::RopeDropMinigameManager>() : nullptr;
    if (!g_game) return;
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = g_game.Get();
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
    engine::SceneManager::RegisterScene("RopeDropBench", BuildScene);
    engine::SceneManager::LoadSceneNow("RopeDropBench");
    if (!g_game) {
        state.SkipWithError("the RopeDrop template did not build");
        return false;
    }
    // Past the first frames' one-off work: starts, first uploads.
    engine::Engine::StepFrames(30, FrameDelta);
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
    std::unique_ptr<RDC::RopeDropScriptedPlayer> player;
    uint64_t instance = 0;
    for (auto _ : state) {
        auto* game = g_game.Get();
        if (!game || game->IsFinished()) {
            state.PauseTiming();
            player.reset();
            engine::SceneManager::LoadSceneNow("RopeDropBench");
            state.ResumeTiming();
            continue;
        }
        if (game->InstanceId() != instance) {
            instance = game->InstanceId();
            player = std::make_unique<RDC::RopeDropScriptedPlayer>(*game, true);
        }
        player->Step();
        engine::Engine::Step(FrameDelta);
    }
    player.reset();
    Stop();
}

void BM_RopeDropFrameHeadless(benchmark::State& state) {
    PlayingFrames(state, engine::RenderBackend::Null);
}
void BM_RopeDropFrameOffscreen720x1280(benchmark::State& state) {
    PlayingFrames(state, engine::RenderBackend::Offscreen);
}

BENCHMARK(BM_RopeDropFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RopeDropFrameOffscreen720x1280)->Unit(benchmark::kMillisecond);

} // namespace
