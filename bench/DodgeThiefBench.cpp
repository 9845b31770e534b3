// One DodgeThief frame while playing: the second run (three laser
// obstacles, the vault), driven by its scripted player (the tap, the
// limb drags in slow motion, the solver on four limbs, the triggers),
// headless (null renderer, as `heist --headless` runs) and rendered
// offscreen at 720 x 1280. The level starts again whenever it ends.
#include "content/HeistContent.h"
#include "content/minigames/DodgeThief/DodgeThiefScriptedPlayer.h"
#include "content/minigames/DodgeThief/DodgeThiefTemplates.h"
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
#include "minigames/DodgeThief/DodgeThiefLevelManager.h"
#include "minigames/DodgeThief/DodgeThiefMinigameManager.h"
#include "minigames/DodgeThief/ThiefBodyController.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

namespace DT = MiniGame::DodgeThief_Minigame::DodgeThief_Scripts;
namespace DTC = heist::content::dodgethief;

// Game time advances by this fixed step however long a frame takes to compute, so a slow renderer
// does not change how the level plays.
constexpr double FrameDelta = 1.0 / 60.0;
constexpr const char* SceneName = "DodgeThiefBench";

// Set again by BuildRun at every scene load, and null when the template gave no run; PlayingFrames
// checks for that.
engine::Ref<DT::DodgeThiefMinigameManager> g_run;

// The scene's builder, run for the first load and again for each restart, so everything a run
// needs has to be made here.
void BuildRun() {
    engine::GameObject* sunObject = engine::GameObject::Create("Sun");
    sunObject->GetTransform()->SetEulerAngles(engine::Vector3(50, -30, 0));
    auto* sun = sunObject->AddComponent<engine::Light>();
    sun->Shadows = engine::LightShadows::Soft;
    engine::RenderSettings::Sun = sun;
    engine::GameObject::Create("AssetsManager")->AddComponent<Managers::AssetsManager>()->Initialize();
    engine::Ref<engine::GameObject> root = engine::Instantiate(engine::Template::Find(DTC::RunTemplateName));
    g_run = root ? root->GetComponent<DT::DodgeThiefMinigameManager>() : nullptr;
    if (!g_run) return;
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = g_run.Get();
    // Levels count from 0, so 1 selects the second run.
    manipulator->_miniGameLevelIndex = 1;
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
    engine::SceneManager::RegisterScene(SceneName, BuildRun);
    engine::SceneManager::LoadSceneNow(SceneName);
    if (!g_run) {
        state.SkipWithError("the DodgeThief template did not build");
        return;
    }
    std::unique_ptr<DTC::DodgeThiefScriptedPlayer> player;
    uint64_t instance = 0;
    for (auto _ : state) {
        auto* game = g_run.Get();
        auto* level = game ? game->CurrentLevel() : nullptr;
        // A run is over when its game is gone or finished, or when the thief is caught.
        if (!game || game->IsFinished() || (level && level->Thief() && level->Thief()->IsCaught)) {
            state.PauseTiming();
            // The scripted player was built on the old game, so it goes before the load replaces
            // that game. The pause keeps the rebuilding out of the frame time.
            player.reset();
            engine::SceneManager::LoadSceneNow(SceneName);
            state.ResumeTiming();
            continue;
        }
        // A reload brings a game with another id, which calls for a new player. Ids are compared
        // and not pointers, since a new game could land at the old address. Until the level
        // exists, frames step without a player.
        if (game->InstanceId() != instance && level) {
            instance = game->InstanceId();
            player = std::make_unique<DTC::DodgeThiefScriptedPlayer>(*game, true);
        }
        // The script acts before the engine steps, so its work is part of the measured frame.
        if (player) player->Step();
        engine::Engine::Step(FrameDelta);
    }
    // The player and the global reference are let go before Engine::Reset, so neither is left
    // pointing at the run while the engine is cleared.
    player.reset();
    g_run.Reset();
    engine::Renderer::Shutdown();
    engine::Engine::Reset();
    engine::Render::ResetSettings();
}

void BM_DodgeThiefFrameHeadless(benchmark::State& state) {
    PlayingFrames(state, engine::RenderBackend::Null);
}
void BM_DodgeThiefFrameOffscreen720x1280(benchmark::State& state) {
    PlayingFrames(state, engine::RenderBackend::Offscreen);
}

// Without manual time or a set iteration count, the library chooses how many frames to run and
// times the whole loop body except the paused reloads.
BENCHMARK(BM_DodgeThiefFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DodgeThiefFrameOffscreen720x1280)->Unit(benchmark::kMillisecond);

} // namespace
