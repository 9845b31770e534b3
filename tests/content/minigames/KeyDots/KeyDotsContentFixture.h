/*
 * Start loads a scene built by BuildKeyDotsScene, subscribes to the manager's Finished and Scored
 * events and steps one frame. Play then alternates between testing the caller's predicate and
 * letting the scripted player take one step, until the predicate holds or the time runs out. The
 * outcome collects in _finished and Score. SetUp and TearDown both put the static game state back
 * to its defaults, so one test's settings do not reach the next.
 */
#pragma once
// KeyDots' own template under the minigame harness, headless on the stepped
// clock: a scene with the template and the Manipulator that activates it at
// a given level. The scripted player drags as a person would.
#include "content/HeistContent.h"
#include "content/minigames/KeyDots/KeyDotsScriptedPlayer.h"
#include "content/minigames/KeyDots/KeyDotsTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/KeyDots/KeyDots_Dots.h"
#include "minigames/KeyDots/KeyDots_Gameplay.h"
#include "minigames/KeyDots/KeyDots_Level.h"
#include "minigames/KeyDots/KeyDots_MinigameManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace heist::testing {

namespace KDC = heist::content::keydots;

// Instantiates the template and points a Manipulator at its manager and level. If the template or
// manager is missing, it returns early and Start's assertion reports it.
inline void BuildKeyDotsScene(int level) {
    engine::Ref<engine::GameObject> root =
        engine::Instantiate(engine::Template::Find(KDC::MiniGameTemplateName));
    auto* game = root ? root->GetComponent<KeyDots_MinigameManager>() : nullptr;
    if (!game) return;
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = game;
    manipulator->_miniGameLevelIndex = level;
}

class KeyDotsContentFixture : public ::testing::Test {
public:
    void SetUp() override {
        // Config and static state are reset before the engine exists, and the content is
        // registered after it, so the templates are there when Start looks them up.
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
        _engine = std::make_unique<EngineHarness>();
        content::RegisterAll();
    }
    void TearDown() override {
        // The player was made from a manager living in the engine's scene, so it goes first.
        _player.reset();
        _engine.reset();
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
    }
    void Start(int level = 0) {
        engine::SceneManager::RegisterScene("KeyDotsAlone", [level] { BuildKeyDotsScene(level); });
        engine::SceneManager::LoadSceneNow("KeyDotsAlone");
        ASSERT_NE(Game(), nullptr) << "the KeyDots template did not build";
        Game()->Finished.Attach([this](bool won, auto) { _finished = won; });
        // Amounts are summed, so a level that paid twice would show as too large a total.
        Game()->Scored.Attach([this](int amount, auto) { Score += amount; });
        Frame();
    }
    void Frame() { _engine->Frame(); }
    void Seconds(double s) { _engine->Seconds(s); }
    bool Play(const std::function<bool()>& done, double seconds = 30.0) {
        // Made on the first call and kept for later ones, so play can resume where it stopped. A
        // new Start needs the old player gone, which TearDown sees to.
        if (!_player) _player = std::make_unique<KDC::KeyDotsScriptedPlayer>(*Game());
        return _engine->StepUntil(
            [&] {
                // The predicate is tested before the player moves, so no further drag happens once
                // it holds.
                if (done()) return true;
                _player->Step();
                return false;
            },
            seconds);
    }
    KeyDots_MinigameManager* Game() const {
        return engine::Scene::FindObjectOfType<KeyDots_MinigameManager>(true);
    }
    // Goes through Game() unchecked, so it may be called only after Start has succeeded.
    KeyDots_Level* Level() const { return Game()->_gameplay->currentLevel.Get(); }

    std::unique_ptr<EngineHarness> _engine;
    std::unique_ptr<KDC::KeyDotsScriptedPlayer> _player;
    std::optional<bool> _finished;
    int Score = 0;
};

} // namespace heist::testing
