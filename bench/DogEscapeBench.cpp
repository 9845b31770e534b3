// One DogEscape frame while it plays: the scripted taps jump the obstacles
// of a track while the dog and the camera follow, the scene starting again
// whenever the level ends (the two tracks in turn). Headless (null
// renderer, as `heist --headless` runs) and rendered offscreen at 720 x 1280
// (llvmpipe on the CPU).
#include "content/HeistContent.h"
#include "content/minigames/DogEscape/DogEscapeScriptedPlayer.h"
#include "content/minigames/DogEscape/DogEscapeTemplates.h"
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
#include "minigames/DogEscape/DogEscapeMinigameManager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

namespace DE = MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts;
namespace DEC = heist::content::dogescape;

// Times single frames of a DogEscape level while a scripted player plays it. Start resets the
// engine, brings up the modules, renderer and content, and loads a scene; PlayingFrames then steps
// the player and the engine once per timed pass, and Stop takes everything down. The scene builder
// takes no arguments and returns nothing, so BuildScene hands its result over through g_game,
// which Start and the loop read after a load.
constexpr double FrameDelta = 1.0 / 60.0;

engine::Ref<DE::DogEscapeMinigameManager> g_game;
// Level index for the next scene built. Start sets it to 0 and BuildScene counts it up after use,
// so successive loads get 0, 1, 2 and so on.
int g_level = 0;

void BuildScene() {
    engine::GameObject* sunObject = engine::GameObject::Create("Sun");
    sunObject->GetTransform()->SetEulerAngles(engine::Vector3(50, -30, 0));
    auto* sun = sunObject->AddComponent<engine::Light>();
    sun->Shadows = engine::LightShadows::None;
    engine::RenderSettings::Sun = sun;
    engine::Ref<engine::GameObject> root =
        engine::Instantiate(engine::Template::Find(DEC::MiniGameTemplateName));
    g_game = root ? root->GetComponent<DE::DogEscapeMinigameManager>() : nullptr;
    // Leaving early keeps g_game null, which Start reports as an error.
    if (!g_game) return;
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = g_game.Get();
    manipulator->_miniGameLevelIndex = g_level++;
}

bool Start(benchmark::State& state, engine::RenderBackend backend) {
    engine::Log::SetLevel(engine::LogLevel::Error);
    engine::Engine::Reset();
    engine::Render::ResetSettings();
    engine::Host::InstallModules();
    auto r = engine::Renderer::Initialize(backend, 720, 1280);
    if (!r.Ok) {
        // After SkipWithError the caller must not enter the timing loop, hence the false that
        // makes PlayingFrames return at once.
        state.SkipWithError(r.Error.c_str());
        return false;
    }
    // Has to come before the scene load, because BuildScene looks the game's template up by name.
    heist::content::RegisterAll();
    g_level = 0;
    engine::SceneManager::RegisterScene("DogEscapeBench", BuildScene);
    engine::SceneManager::LoadSceneNow("DogEscapeBench");
    if (!g_game) {
        state.SkipWithError("the DogEscape template did not build");
        return false;
    }
    // Past the start clip: the run is on.
    engine::Engine::StepFrames(90, FrameDelta);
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
    std::unique_ptr<DEC::DogEscapeScriptedPlayer> player;
    uint64_t instance = 0;
    for (auto _ : state) {
        auto* game = g_game.Get();
        if (!game || game->IsFinished()) {
            state.PauseTiming();
            // The player was built on the old game, so it goes before the load replaces that game.
            // The load happens with the clock stopped.
            player.reset();
            engine::SceneManager::LoadSceneNow("DogEscapeBench");
            state.ResumeTiming();
            continue;
        }
        // A new id means a reload has put another game in g_game, and the player must be rebuilt
        // for it. Starting from 0 also gets the first player made, as long as a real id is never
        // 0.
        if (game->InstanceId() != instance) {
            instance = game->InstanceId();
            player = std::make_unique<DEC::DogEscapeScriptedPlayer>(*game, true);
        }
        player->Step();
        engine::Engine::Step(FrameDelta);
    }
    // Dropped before Stop, while the game it plays still exists.
    player.reset();
    Stop();
}

void BM_DogEscapeFrameHeadless(benchmark::State& state) {
    PlayingFrames(state, engine::RenderBackend::Null);
}
void BM_DogEscapeFrameOffscreen720x1280(benchmark::State& state) {
    PlayingFrames(state, engine::RenderBackend::Offscreen);
}

BENCHMARK(BM_DogEscapeFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DogEscapeFrameOffscreen720x1280)->Unit(benchmark::kMillisecond);

} // namespace
