// One MoneyGun frame while the gun sprays: the showroom, its scripted player
// holding the trigger and aiming at each object in turn, the showroom built
// again whenever it is bought out; headless (null renderer, as `heist
// --headless` runs) and rendered offscreen at 720 x 1280 (llvmpipe on the CPU).
#include "content/HeistContent.h"
#include "content/minigames/MoneyGun/MoneyGunScriptedPlayer.h"
#include "content/minigames/MoneyGun/MoneyGunTemplates.h"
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
#include "minigames/MoneyGun/MoneyGunMinigameManager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

namespace MG = MiniGame::MoneyGun_Minigame::MoneyGun_Scripts;
namespace MGC = heist::content::moneygun;

// PlayingFrames does the whole job for both benchmarks: it sets up the engine and renderer, loads
// the scene built by BuildScene, runs the timed loop and tears everything down. In the loop the
// scripted player acts and the engine then advances by this delta. There are no warm-up frames, so
// timing starts with the first frame of the showroom, also after a reload.
constexpr double FrameDelta = 1.0 / 60.0;

// Set by BuildScene on every load; the loop reads it afresh each time, as the manager changes with
// the scene.
engine::Ref<MG::MoneyGunMinigameManager> g_game;

void BuildScene() {
    engine::GameObject* sunObject = engine::GameObject::Create("Sun");
    sunObject->GetTransform()->SetEulerAngles(engine::Vector3(40, -30, 0));
    engine::RenderSettings::Sun = sunObject->AddComponent<engine::Light>();
    engine::Ref<engine::GameObject> root =
        engine::Instantiate(engine::Template::Find(MGC::MiniGameTemplateName));
    // If the template gives no root or no manager this is null, and PlayingFrames skips the
    // benchmark after the load.
    g_game = root ? root->GetComponent<MG::MoneyGunMinigameManager>() : nullptr;
    if (!g_game) return;
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    // The manipulator gets the manager only after the null check above, so it is never created for
    // a showroom that failed to build.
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
    // Registration comes before the first load, and the reload in the loop relies on the same
    // name.
    engine::SceneManager::RegisterScene("MoneyGunBench", BuildScene);
    engine::SceneManager::LoadSceneNow("MoneyGunBench");
    if (!g_game) {
        state.SkipWithError("the MoneyGun template did not build");
        return;
    }
    std::unique_ptr<MGC::MoneyGunScriptedPlayer> player;
    uint64_t instance = 0;
    for (auto _ : state) {
        auto* game = g_game.Get();
        if (!game || game->IsFinished()) {
            state.PauseTiming();
            // The player belongs to the old showroom, so it is released before the load replaces
            // that.
            player.reset();
            engine::SceneManager::LoadSceneNow("MoneyGunBench");
            state.ResumeTiming();
            // The new manager is picked up at the top of the next iteration, where its changed id
            // leads to a new player.
            continue;
        }
        if (game->InstanceId() != instance) {
            instance = game->InstanceId();
            player = std::make_unique<MGC::MoneyGunScriptedPlayer>(*game);
        }
        if (player) player->Step();
        engine::Engine::Step(FrameDelta);
    }
    // Teardown runs from the inside out: the player, the reference to the game, the renderer, then
    // the engine and its render settings.
    player.reset();
    g_game.Reset();
    engine::Renderer::Shutdown();
    engine::Engine::Reset();
    engine::Render::ResetSettings();
}

void BM_MoneyGunFrameHeadless(benchmark::State& state) {
    PlayingFrames(state, engine::RenderBackend::Null);
}
void BM_MoneyGunFrameOffscreen720x1280(benchmark::State& state) {
    PlayingFrames(state, engine::RenderBackend::Offscreen);
}

BENCHMARK(BM_MoneyGunFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoneyGunFrameOffscreen720x1280)->Unit(benchmark::kMillisecond);

} // namespace
