/*
 * Runs a benchmark's whole life in one call: engine, settings and renderer are brought up, a scene
 * is registered and loaded, frames are timed, and everything is torn down. The scene builder
 * leaves the manager it finds in a static reference, which the timing loop reads back on each
 * iteration. When that manager is gone or `ended` accepts it, the scene is loaded again off the
 * clock and the builder supplies a new one.
 */
#pragma once
// One playing frame of a minigame's template, level 1, played by its winning
// script and restarted whenever it ends: the loop the minigame benchmarks
// share. `ended` tells when the running instance has its outcome; the
// player comes from the instance's kind, or from `content` for a minigame
// of no kind.
#include "content/HeistContent.h"
#include "content/MiniGameContent.h"
#include "engine/app/Host.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/log/Log.h"
#include "engine/render/Render.h"
#include "engine/render/Renderer.h"
#include "engine/time/Engine.h"
#include "game/MiniGames/MiniGameManager.h"
#include "game/MiniGames/Template/Manipulator.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

namespace heist::bench {

using MiniGameManager = GameMechBehaviours::MiniGames::MiniGameManager;

inline void PlayScriptedFrames(benchmark::State& state, engine::RenderBackend backend,
                               const std::string& templateName,
                               const std::function<bool(MiniGameManager&)>& ended,
                               const heist::content::MiniGameContent* content = nullptr) {
    constexpr double FrameDelta = 1.0 / 60.0;
    // Static because the scene builder below captures nothing, yet runs again on every reload, and
    // must reach both the template name and the place to leave the manager.
    static engine::Ref<MiniGameManager> game;
    static std::string name;
    name = templateName;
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
    const std::string scene = templateName + "Bench";
    engine::SceneManager::RegisterScene(scene, [] {
        engine::Ref<engine::GameObject> root = engine::Instantiate(engine::Template::Find(name));
        game = root ? root->GetComponent<MiniGameManager>() : nullptr;
        if (!game) return;
        auto* manipulator = engine::GameObject::Create("Manipulator")
                                ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
        manipulator->_manager = game.Get();
        manipulator->_miniGameLevelIndex = 0;
    });
    engine::SceneManager::LoadSceneNow(scene);
    if (!game) {
        state.SkipWithError(("the template " + templateName + " did not build").c_str());
        engine::Renderer::Shutdown();
        return;
    }
    std::unique_ptr<heist::content::ScriptedPlayer> player;
    uint64_t instance = 0;
    for (auto _ : state) {
        auto* g = game.Get();
        // The null test comes first, so `ended` always receives a live manager.
        if (!g || ended(*g)) {
            state.PauseTiming();
            // The player was made from a reference to the old manager, so it goes before the scene
            // is replaced.
            player.reset();
            engine::SceneManager::LoadSceneNow(scene);
            state.ResumeTiming();
            continue;
        }
        // A new id means a new manager, which needs its own player.
        if (g->InstanceId() != instance) {
            instance = g->InstanceId();
            auto* played = content ? content : heist::content::FindMiniGameContent(g->GameType());
            // With no content or no player factory the player stays null, and frames are still
            // stepped, without input.
            player = played && played->MakePlayer ? played->MakePlayer(*g, true) : nullptr;
        }
        if (player) player->Step();
        engine::Engine::Step(FrameDelta);
    }
    player.reset();
    game.Reset();
    engine::Renderer::Shutdown();
    engine::Engine::Reset();
    engine::Render::ResetSettings();
}

} // namespace heist::bench
