// StealData and StealDiamonds: one playing frame of level 1 (the winning
// script holding and letting go, the owner turning, bars filling or diamonds
// flying, the level restarting whenever it ends) headless and offscreen at
// 720 x 1280.
#include "content/HeistContent.h"
#include "content/MiniGameContent.h"
#include "content/minigames/StealData/StealDataTemplates.h"
#include "engine/app/Host.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/render/Render.h"
#include "engine/render/Renderer.h"
#include "engine/time/Engine.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/StealData/StealData_Minigame.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

namespace SD = heist::content::stealdata;

constexpr double FrameDelta = 1.0 / 60.0;

engine::Ref<StealData_Minigame> g_game;
const char* g_template = SD::DataTemplateName;

void BuildScene() {
    engine::Ref<engine::GameObject> root = engine::Instantiate(engine::Template::Find(g_template));
    g_game = root ? root->GetComponent<StealData_Minigame>() : nullptr;
    if (!g_game) return;
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = g_game.Get();
    manipulator->_miniGameLevelIndex = 0;
}

bool Start(benchmark::State& state, engine::RenderBackend backend, const char* templateName) {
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
    g_template = templateName;
    engine::SceneManager::RegisterScene("StealDataBench", BuildScene);
    engine::SceneManager::LoadSceneNow("StealDataBench");
    if (!g_game) {
        state.SkipWithError("the StealData template did not build");
        return false;
    }
    return true;
}

void Stop() {
    g_game.Reset();
    engine::Renderer::Shutdown();
    engine::Engine::Reset();
    engine::Render::ResetSettings();
}

void PlayingFrames(benchmark::State& state, engine::RenderBackend backend, const char* templateName) {
    if (!Start(state, backend, templateName)) return;
    std::unique_ptr<heist::content::ScriptedPlayer> player;
    uint64_t instance = 0;
    for (auto _ : state) {
        auto* game = g_game.Get();
        if (!game || game->HasOutcome()) {
            state.PauseTiming();
            player.reset();
            engine::SceneManager::LoadSceneNow("StealDataBench");
            state.ResumeTiming();
            continue;
        }
        if (game->InstanceId() != instance) {
            instance = game->InstanceId();
            auto* content = heist::content::FindMiniGameContent(game->GameType());
            player = content ? content->MakePlayer(*game, true) : nullptr;
        }
        if (player) player->Step();
        engine::Engine::Step(FrameDelta);
    }
    player.reset();
    Stop();
}

void BM_StealDataFrameHeadless(benchmark::State& state) {
    PlayingFrames(state, engine::RenderBackend::Null, SD::DataTemplateName);
}
void BM_StealDataFrameOffscreen720x1280(benchmark::State& state) {
    PlayingFrames(state, engine::RenderBackend::Offscreen, SD::DataTemplateName);
}
void BM_StealDiamondsFrameHeadless(benchmark::State& state) {
    PlayingFrames(state, engine::RenderBackend::Null, SD::DiamondsTemplateName);
}
void BM_StealDiamondsFrameOffscreen720x1280(benchmark::State& state) {
    PlayingFrames(state, engine::RenderBackend::Offscreen, SD::DiamondsTemplateName);
}

BENCHMARK(BM_StealDataFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StealDataFrameOffscreen720x1280)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StealDiamondsFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StealDiamondsFrameOffscreen720x1280)->Unit(benchmark::kMillisecond);

} // namespace
