// One StealthMaster frame in the second room (two officers patrolling with
// their cones, two coins, the thief's and the officers' animators), headless
// (null renderer, as `heist --headless` runs) and rendered offscreen at
// 720 x 1280 (llvmpipe on the CPU), while the scripted player steers the
// joystick along the room's route; the room restarts whenever it ends.
#include "content/HeistContent.h"
#include "content/minigames/StealthMaster/StealthMasterScriptedPlayer.h"
#include "content/minigames/StealthMaster/StealthMasterTemplates.h"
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
#include "minigames/StealthMaster/StealthMasterMiniGameManager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

namespace SM = MiniGame::StealthMaster_Minigame::StealthMaster_Scripts;
namespace SMC = heist::content::stealthmaster;

constexpr double FrameDelta = 1.0 / 60.0;
// Zero-based, so 1 picks the second room.
constexpr int Room = 1;

// Written by BuildScene on every load and read by the timing loop; null means that the template or
// its manager could not be found.
engine::Ref<SM::StealthMasterMiniGameManager> g_game;

// Runs on each scene load, so a restart gets a new sun, assets manager, game and manipulator. The
// assets manager is initialized before the template is instantiated.
void BuildScene() {
    engine::GameObject* sunObject = engine::GameObject::Create("Sun");
    sunObject->GetTransform()->SetEulerAngles(engine::Vector3(55, -25, 0));
    engine::RenderSettings::Sun = sunObject->AddComponent<engine::Light>();
    engine::GameObject::Create("Assets")->AddComponent<Managers::AssetsManager>()->Initialize();
    engine::Ref<engine::GameObject> root =
        engine::Instantiate(engine::Template::Find(SMC::MiniGameTemplateName));
    g_game = root ? root->GetComponent<SM::StealthMasterMiniGameManager>() : nullptr;
    // Leaves g_game null, which Start reports as a failed build.
    if (!g_game) return;
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = g_game.Get();
    manipulator->_miniGameLevelIndex = Room;
}

// Returns false once it has marked the benchmark as skipped, and the caller must then not enter
// the timing loop. The benchmark library may call a benchmark function several times with
// different iteration counts, so the engine and render settings are reset before anything is
// installed.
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
    engine::SceneManager::RegisterScene("StealthMasterBench", BuildScene);
    engine::SceneManager::LoadSceneNow("StealthMasterBench");
    if (!g_game) {
        state.SkipWithError("the StealthMaster template did not build");
        return false;
    }
    // Half a second of game time (30 / 60) passes before timing begins. A room reloaded later in
    // the run does not get these frames.
    engine::Engine::StepFrames(30, FrameDelta);
    return true;
}

// Drops the reference to the manager before the renderer and engine that it lived under are shut
// down.
void Stop() {
    g_game.Reset();
    engine::Renderer::Shutdown();
    engine::Engine::Reset();
    engine::Render::ResetSettings();
}

void PlayingFrames(benchmark::State& state, engine::RenderBackend backend) {
    if (!Start(state, backend)) return;
    std::unique_ptr<SMC::StealthMasterScriptedPlayer> player;
    uint64_t instance = 0;
    for (auto _ : state) {
        auto* game = g_game.Get();
        // The script running out also ends the room, even if the game has not finished. The player
        // is tested for null because none exists before the first frame or just after a restart.
        if (!game || game->IsFinished() || (player && player->Done())) {
            state.PauseTiming();
            player.reset();
            engine::SceneManager::LoadSceneNow("StealthMasterBench");
            state.ResumeTiming();
            continue;
        }
        if (game->InstanceId() != instance) {
            instance = game->InstanceId();
            // The Step below has no null check: it relies on a new manager's id differing from
            // both the starting 0 and the previous id.
            player = std::make_unique<SMC::StealthMasterScriptedPlayer>(*game, true);
        }
        player->Step();
        engine::Engine::Step(FrameDelta);
    }
    // The player refers to the running game, so it is released before Stop clears the scene.
    player.reset();
    Stop();
}

void BM_StealthMasterFrameHeadless(benchmark::State& state) {
    PlayingFrames(state, engine::RenderBackend::Null);
}
void BM_StealthMasterFrameOffscreen720x1280(benchmark::State& state) {
    PlayingFrames(state, engine::RenderBackend::Offscreen);
}

BENCHMARK(BM_StealthMasterFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StealthMasterFrameOffscreen720x1280)->Unit(benchmark::kMillisecond);

} // namespace
