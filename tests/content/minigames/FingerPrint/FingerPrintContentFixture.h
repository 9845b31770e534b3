/*
 * Runs one level on an engine of its own and records how it ended and what it paid. SetUp clears
 * static state before the engine and content exist; Start loads the scene, hooks the game's events
 * and steps a frame; Play then lets the scripted player act between frames until a condition
 * holds. The getters reach into the live game, so Start has to come first.
 */
#pragma once
// FingerPrint's own template under the minigame harness, headless on the
// stepped clock: a scene with the template and the Manipulator that
// activates it at a given level. The scripted player dusts and taps as a
// person would.
#include "content/HeistContent.h"
#include "content/minigames/FingerPrint/FingerPrintScriptedPlayer.h"
#include "content/minigames/FingerPrint/FingerPrintTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/extras/Haptics.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/FingerPrint/FingerPrint_Gameplay.h"
#include "minigames/FingerPrint/FingerPrint_MiniGameManager.h"
#include "minigames/FingerPrint/FingerPrint_PaintStage.h"
#include "minigames/FingerPrint/FingerPrint_PickStage.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace heist::testing {

namespace FPC = heist::content::fingerprint;

inline void BuildFingerPrintScene(int level) {
    engine::Ref<engine::GameObject> root =
        engine::Instantiate(engine::Template::Find(FPC::MiniGameTemplateName));
    auto* game = root ? root->GetComponent<FingerPrint_MiniGameManager>() : nullptr;
    // A template that is missing or lacks its manager leaves the scene without a game, which Start
    // reports through its assertion.
    if (!game) return;
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = game;
    manipulator->_miniGameLevelIndex = level;
}

class FingerPrintContentFixture : public ::testing::Test {
public:
    void SetUp() override {
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
        _engine = std::make_unique<EngineHarness>();
        content::RegisterAll();
    }
    void TearDown() override {
        // The player was built on a game that lives in this engine's scene, so it goes before the
        // engine does.
        _player.reset();
        _engine.reset();
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
    }
    void Start(int level = 0) {
        // The level is captured by value, because the builder runs later, when the scene is
        // loaded.
        engine::SceneManager::RegisterScene("FingerPrintAlone", [level] { BuildFingerPrintScene(level); });
        engine::SceneManager::LoadSceneNow("FingerPrintAlone");
        ASSERT_NE(Game(), nullptr) << "the FingerPrint template did not build";
        // Hooked before the first frame, so nothing the game reports while starting up is missed.
        Game()->Finished.Attach([this](bool won, auto) { _finished = won; });
        Game()->Scored.Attach([this](int amount, auto) { Score += amount; });
        Frame();
    }
    void Frame() { _engine->Frame(); }
    void Seconds(double s) { _engine->Seconds(s); }
    // The player is created on the first call and kept, so wrongFirst has no effect on later calls
    // in the same test. The condition is checked before each step, which means no further input is
    // made once it holds.
    bool Play(const std::function<bool()>& done, double seconds = 40.0, bool wrongFirst = false) {
        if (!_player) _player = std::make_unique<FPC::FingerPrintScriptedPlayer>(*Game(), wrongFirst);
        return _engine->StepUntil(
            [&] {
                if (done()) return true;
                _player->Step();
                return false;
            },
            seconds);
    }
    FingerPrint_MiniGameManager* Game() const {
        // The argument true also finds a manager whose object is inactive.
        return engine::Scene::FindObjectOfType<FingerPrint_MiniGameManager>(true);
    }
    FingerPrint_Gameplay* Gameplay() const { return Game()->_gameplay.Get(); }
    Stages Stage() const { return Gameplay()->CurrentStage(); }

    std::unique_ptr<EngineHarness> _engine;
    std::unique_ptr<FPC::FingerPrintScriptedPlayer> _player;
    std::optional<bool> _finished;
    int Score = 0;
};

} // namespace heist::testing
