// One SandPaint frame while sand pours: the scripted player holds the spoon
// down and sweeps it over the level's first area, the tube's stream falling
// on it (particle collisions, splats on the paintable texture, the change
// counter measuring, the texture upload). The scene starts again once the
// area reports. The heart (level 1: one large area, the longest pour) and
// the house (level 3: three areas, the most layers over the picture).
// Headless (null renderer, as `heist --headless` runs) and rendered
// offscreen at 720 x 1280.
#include "content/HeistContent.h"
#include "content/MiniGameContent.h"
#include "content/minigames/SandPaint/SandPaintTemplates.h"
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
#include "minigames/SandPaint/ChangeCounterBehaviour.h"
#include "minigames/SandPaint/ObjectInitializer.h"
#include "minigames/SandPaint/SandPaintMinigameManager.h"
#include "minigames/SandPaint/SpoonController.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

namespace SP = MiniGame::SandPaint::Scripts;
namespace SPC = heist::content::sandpaint;

constexpr double FrameDelta = 1.0 / 60.0;
constexpr const char* SceneName = "SandPaintBench";

engine::Ref<SP::SandPaintMinigameManager> g_game;
int g_level = 0;

void BuildScene() {
    engine::GameObject* sunObject = engine::GameObject::Create("Sun");
    sunObject->GetTransform()->SetEulerAngles(engine::Vector3(50, -30, 0));
    engine::RenderSettings::Sun = sunObject->AddComponent<engine::Light>();
    engine::Ref<engine::GameObject> root = engine::Instantiate(engine::Template::Find(SPC::MiniGameName));
    g_game = root ? root->GetComponent<SP::SandPaintMinigameManager>() : nullptr;
    if (!g_game) return;
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = g_game.Get();
    manipulator->_miniGameLevelIndex = g_level;
}

bool FirstAreaDone() {
    auto* game = g_game.Get();
    auto* init = game ? game->ObjectInitializer.Get() : nullptr;
    if (!init || init->PaintableObjects.empty()) return true;
    auto* go = init->PaintableObjects.front().Object.Get();
    auto* watcher = go ? go->GetComponent<SP::ChangeCounterBehaviour>() : nullptr;
    return !watcher || !watcher->Enabled();
}

bool Pouring() {
    auto* game = g_game.Get();
    auto* spoon = game ? game->_controller.Get() : nullptr;
    return spoon && spoon->IsPouring();
}

// Loads the scene and plays it until the sand runs; false when it never does.
bool Restart(std::unique_ptr<heist::content::ScriptedPlayer>& player) {
    player.reset();
    engine::SceneManager::LoadSceneNow(SceneName);
    auto* content = heist::content::FindHarnessMiniGameContent(SPC::MiniGameName);
    if (!g_game || !content) return false;
    player = content->MakePlayer(*g_game, true);
    if (!player) return false;
    for (int i = 0; i < 120 && !Pouring(); ++i) {
        player->Step();
        engine::Engine::Step(FrameDelta);
    }
    return Pouring();
}

void PouringFrames(benchmark::State& state, engine::RenderBackend backend) {
    g_level = int(state.range(0));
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
    engine::SceneManager::RegisterScene(SceneName, BuildScene);
    std::unique_ptr<heist::content::ScriptedPlayer> player;
    if (!Restart(player)) {
        state.SkipWithError("the SandPaint level did not start pouring");
    } else {
        for (auto _ : state) {
            if (FirstAreaDone() || !Pouring()) {
                state.PauseTiming();
                bool again = Restart(player);
                state.ResumeTiming();
                if (!again) {
                    state.SkipWithError("the SandPaint level did not start pouring again");
                    break;
                }
            }
            player->Step();
            engine::Engine::Step(FrameDelta);
        }
    }
    player.reset();
    g_game.Reset();
    engine::Renderer::Shutdown();
    engine::Engine::Reset();
    engine::Render::ResetSettings();
}

void BM_SandPaintPouringFrameHeadless(benchmark::State& state) {
    PouringFrames(state, engine::RenderBackend::Null);
}
void BM_SandPaintPouringFrameOffscreen720x1280(benchmark::State& state) {
    PouringFrames(state, engine::RenderBackend::Offscreen);
}

// The argument is the level index.
BENCHMARK(BM_SandPaintPouringFrameHeadless)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SandPaintPouringFrameOffscreen720x1280)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
