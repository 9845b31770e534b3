// One DroneRobbery frame in flight: the room, its scripted player flying the
// stick over each object and out of the window, the room built again
// whenever the robbery is over; the drone's physics included; headless (null renderer, as `heist
// --headless` runs) and rendered offscreen at 720 x 1280 (llvmpipe on the CPU).
#include "content/HeistContent.h"
#include "content/minigames/DroneRobbery/DroneRobberyScriptedPlayer.h"
#include "content/minigames/DroneRobbery/DroneRobberyTemplates.h"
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
#include "minigames/DroneRobbery/DroneRobberyMinigameManager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

namespace DR = MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts;
namespace DRC = heist::content::dronerobbery;

constexpr double FrameDelta = 1.0 / 60.0;

engine::Ref<DR::DroneRobberyMinigameManager> g_game;

void BuildScene() {
    engine::GameObject* sunObject = engine::GameObject::Create("Sun");
    sunObject->GetTransform()->SetEulerAngles(engine::Vector3(40, -30, 0));
    engine::RenderSettings::Sun = sunObject->AddComponent<engine::Light>();
    engine::Ref<engine::GameObject> root =
        engine::Instantiate(engine::Template::Find(DRC::MiniGameTemplateName));
    g_game = root ? root->GetComponent<DR::DroneRobberyMinigameManager>() : nullptr;
    if (!g_game) return;
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = g_game.Get();
}

void PlayingFrames(benchmark::State& state, engine::RenderBackend backend) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    engine::Engine::Reset();
    engine::Render::ResetSettings();
    engine::Host::InstallModules();
    auto r = engine::Renderer::Initialize(backend, 720, 1280);
    if (!r.Ok) {
        state.SkipWithError(r.Error.c_str());
        return;
    }
    heist::content::RegisterAll();
    engine::SceneManager::RegisterScene("DroneRobberyBench", BuildScene);
    engine::SceneManager::LoadSceneNow("DroneRobberyBench");
    if (!g_game) {
        state.SkipWithError("the DroneRobbery template did not build");
        return;
    }
    std::unique_ptr<DRC::DroneRobberyScriptedPlayer> player;
    uint64_t instance = 0;
    for (auto _ : state) {
        auto* game = g_game.Get();
        if (!game || game->IsFinished()) {
            state.PauseTiming();
            player.reset();
            engine::SceneManager::LoadSceneNow("DroneRobberyBench");
            state.ResumeTiming();
            continue;
        }
        if (game->InstanceId() != instance) {
            instance = game->InstanceId();
            player = std::make_unique<DRC::DroneRobberyScriptedPlayer>(*game);
        }
        if (player) player->Step();
        engine::Engine::Step(FrameDelta);
    }
    player.reset();
    g_game.Reset();
    engine::Renderer::Shutdown();
    engine::Engine::Reset();
    engine::Render::ResetSettings();
}

void BM_DroneRobberyFrameHeadless(benchmark::State& state) {
    PlayingFrames(state, engine::RenderBackend::Null);
}
void BM_DroneRobberyFrameOffscreen720x1280(benchmark::State& state) {
    PlayingFrames(state, engine::RenderBackend::Offscreen);
}

BENCHMARK(BM_DroneRobberyFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DroneRobberyFrameOffscreen720x1280)->Unit(benchmark::kMillisecond);

} // namespace
