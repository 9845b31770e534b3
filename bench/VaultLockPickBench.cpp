// One VaultLockPick frame while the dial is being turned: the first vault,
// its scripted player turning to each digit, the level started again
// whenever it ends; headless (null renderer, as `heist --headless` runs) and
// rendered offscreen at 720 x 1280 (llvmpipe on the CPU).
#include "content/HeistContent.h"
#include "content/minigames/VaultLockPick/VaultLockPickScriptedPlayer.h"
#include "content/minigames/VaultLockPick/VaultLockPickTemplates.h"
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
#include "minigames/VaultLockPick/VaultLockPickMinigameManager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

namespace VL = MiniGame::VaultLockPick_Minigame::VaultLockPick_Scripts;
namespace VLC = heist::content::vaultlockpick;

// Each pass advances the game by the same 1/60 s, about 16.7 ms, however long the frame took to
// compute, so slow and fast machines play the same steps.
constexpr double FrameDelta = 1.0 / 60.0;

// The scene builder takes no arguments and returns nothing, so it hands the manager to the frame
// loop through this reference. Each scene load assigns it anew.
engine::Ref<VL::VaultLockPickMinigameManager> g_vault;

// Runs again on each load of the scene. When the template yields no manager, g_vault is left null
// and the benchmark is skipped with an error.
void BuildScene() {
    engine::GameObject* sunObject = engine::GameObject::Create("Sun");
    sunObject->GetTransform()->SetEulerAngles(engine::Vector3(40, -30, 0));
    engine::RenderSettings::Sun = sunObject->AddComponent<engine::Light>();
    engine::Ref<engine::GameObject> root =
        engine::Instantiate(engine::Template::Find(VLC::MiniGameTemplateName));
    g_vault = root ? root->GetComponent<VL::VaultLockPickMinigameManager>() : nullptr;
    if (!g_vault) return;
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = g_vault.Get();
}

// Engine, settings and modules are set up before the renderer, and content is registered before
// the scene loads, because BuildScene looks its template up by name.
void PlayingFrames(benchmark::State& state, engine::RenderBackend backend) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    // Both benchmarks run in one process on the same static engine state, so each starts by
    // clearing it.
    engine::Engine::Reset();
    engine::Render::ResetSettings();
    engine::Host::InstallModules();
    auto r = engine::Renderer::Initialize(backend, 720, 1280);
    if (!r.Ok) {
        state.SkipWithError(r.Error.c_str());
        return;
    }
    heist::content::RegisterAll();
    engine::SceneManager::RegisterScene("VaultLockPickBench", BuildScene);
    engine::SceneManager::LoadSceneNow("VaultLockPickBench");
    if (!g_vault) {
        state.SkipWithError("the VaultLockPick template did not build");
        return;
    }
    std::unique_ptr<VLC::VaultLockPickScriptedPlayer> player;
    // Id of the manager the player was built for; 0 means none yet.
    uint64_t instance = 0;
    for (auto _ : state) {
        auto* vault = g_vault.Get();
        if (!vault || vault->IsFinished()) {
            // Rebuilding the scene is kept off the clock. This pass steps no frame; the next one
            // picks up the new manager.
            state.PauseTiming();
            // The player was built on a reference to the old manager, so it goes before the load
            // replaces that manager.
            player.reset();
            engine::SceneManager::LoadSceneNow("VaultLockPickBench");
            state.ResumeTiming();
            continue;
        }
        // A player is made once per manager, and only when a level exists. Until then the engine
        // still steps, without input.
        if (vault->InstanceId() != instance && vault->CurrentLevel()) {
            instance = vault->InstanceId();
            player = std::make_unique<VLC::VaultLockPickScriptedPlayer>(*vault);
        }
        if (player) player->Step();
        engine::Engine::Step(FrameDelta);
    }
    // Teardown runs from user to used: the player, the manager reference, the renderer, then the
    // engine state.
    player.reset();
    g_vault.Reset();
    engine::Renderer::Shutdown();
    engine::Engine::Reset();
    engine::Render::ResetSettings();
}

void BM_VaultLockPickFrameHeadless(benchmark::State& state) {
    PlayingFrames(state, engine::RenderBackend::Null);
}
void BM_VaultLockPickFrameOffscreen720x1280(benchmark::State& state) {
    PlayingFrames(state, engine::RenderBackend::Offscreen);
}

BENCHMARK(BM_VaultLockPickFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VaultLockPickFrameOffscreen720x1280)->Unit(benchmark::kMillisecond);

} // namespace
