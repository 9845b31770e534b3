/*
 * Builds a small scene around the TurnOffElectricity template and plays it on a stepped clock,
 * either through the scripted player or through single taps. Start loads the scene, attaches
 * listeners that keep the finish and add up the score, and runs one frame. Tests then usually wait
 * for the tablet, since the intro has to end before the tiles matter. The accessors search for the
 * manager anew on each call, so they follow whatever scene is loaded.
 */
#pragma once
// TurnOffElectricity's own template under the minigame harness, headless on
// the stepped clock: a scene with the sun, the template and the Manipulator
// that activates it. The scripted player taps as a person would.
#include "content/HeistContent.h"
#include "content/minigames/TurnOffElectricity/TurnOffElectricityScriptedPlayer.h"
#include "content/minigames/TurnOffElectricity/TurnOffElectricityTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/TurnOffElectricity/DraggableNumber.h"
#include "minigames/TurnOffElectricity/SlotManager.h"
#include "minigames/TurnOffElectricity/TurnOffElectricityMinigameManager.h"
#include "minigames/TurnOffElectricity/VoltNumberManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace heist::testing {

namespace TOE = MiniGame::TurnOffElectricity_Minigame::TurnOffElectricity_Scripts;
namespace TOEC = heist::content::turnoffelectricity;

inline constexpr const char* TurnOffElectricitySceneName = "TurnOffElectricityAlone";

inline void BuildTurnOffElectricityScene(int level) {
    engine::GameObject* sunObject = engine::GameObject::Create("Sun");
    sunObject->GetTransform()->SetEulerAngles(engine::Vector3(50, -30, 0));
    auto* sun = sunObject->AddComponent<engine::Light>();
    sun->Shadows = engine::LightShadows::None;
    engine::RenderSettings::Sun = sun;
    engine::Ref<engine::GameObject> root =
        engine::Instantiate(engine::Template::Find(TOEC::MiniGameTemplateName));
    auto* game = root ? root->GetComponent<TOE::TurnOffElectricityMinigameManager>() : nullptr;
    // Without a manager there is nothing to activate; Start notices the gap and fails with its
    // message.
    if (!game) return;
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    // The manager and level index are set during scene building, before the first frame that Start
    // runs.
    manipulator->_manager = game;
    manipulator->_miniGameLevelIndex = level;
}

class TurnOffElectricityContentFixture : public ::testing::Test {
public:
    static constexpr double Dt = EngineHarness::Dt;

    // Static game state is reset before the engine is made, and the content is registered last so
    // that Start can find the template. The finish and the score are not cleared here: they start
    // fresh because gtest makes a new fixture object for each test.
    void SetUp() override {
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
        _engine = std::make_unique<EngineHarness>();
        content::RegisterAll();
    }
    void TearDown() override {
        // The player refers to the manager, so it has to go before the engine.
        _player.reset();
        _engine.reset();
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
    }

    void Start(int level = 0) {
        engine::SceneManager::RegisterScene(TurnOffElectricitySceneName,
                                            [level] { BuildTurnOffElectricityScene(level); });
        engine::SceneManager::LoadSceneNow(TurnOffElectricitySceneName);
        ASSERT_NE(Game(), nullptr) << "the TurnOffElectricity template did not build";
        // Both listeners are attached before the first frame, so nothing reported from then on is
        // lost.
        Game()->Finished.Attach([this](bool won, auto) { _finished = won; });
        Game()->Scored.Attach([this](int amount, auto) { Score += amount; });
        Frame();
    }

    void Frame() { _engine->Frame(); }
    void Frames(int n) { _engine->Frames(n); }
    void Seconds(double s) { _engine->Seconds(s); }
    bool StepUntil(const std::function<bool()>& pred, double seconds = 10.0) {
        return _engine->StepUntil(pred, seconds);
    }

    TOE::TurnOffElectricityMinigameManager* Game() const {
        return engine::Scene::FindObjectOfType<TOE::TurnOffElectricityMinigameManager>(true);
    }
    TOE::VoltNumberManager* Volts() const {
        // The number manager sits on the tablet object, so it is reached through the tablet. Null
        // when there is no game or no such component.
        return Game() ? Game()->_tablet->GetComponent<TOE::VoltNumberManager>() : nullptr;
    }
    // Finds a tile by its present value, not by its place in the list. The first match wins, and
    // null means that no tile shows the value; Tap turns that null into a test failure. Volts must
    // not be null here.
    TOE::DraggableNumber* TileShowing(int value) const {
        for (auto& t : Volts()->VoltNumbers)
            if (t->VoltNumber == value) return t.Get();
        return nullptr;
    }
    // Steps until the intro has shown the tablet and stopped the scene animator.
    bool WaitForTablet() {
        // Both conditions count: the tablet must be visible and the scene animator off, so that
        // the camera is no longer moved by the intro.
        return StepUntil([&] { return Game()->_tablet->ActiveSelf() && !Game()->_mainAnimator->Enabled(); },
                         5.0);
    }
    void Tap(TOE::DraggableNumber* tile) {
        ASSERT_NE(tile, nullptr);
        // Projecting through the game's camera puts the finger on the tile at whatever resolution
        // and pose are current; only x and y are used.
        engine::Vector3 s = Game()->Camera->WorldToScreenPoint(tile->GetTransform()->Position());
        engine::Vector2 at(s.x, s.y);
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, at);
        // The touch is held for two frames and ends at the point where it began, so it has a down
        // phase to be seen and no movement. The last frame lets the game handle the release.
        Frames(2);
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, at);
        Frame();
    }
    // Plays the scripted solution until `done` holds or `seconds` pass.
    bool Play(const std::function<bool()>& done, double seconds = 30.0) {
        // Each call starts the solution from its beginning with a new player. The condition comes
        // first in every step, so the player stops acting as soon as it holds.
        _player = std::make_unique<TOEC::TurnOffElectricityScriptedPlayer>(*Game());
        return StepUntil(
            [&] {
                if (done()) return true;
                _player->Step();
                return false;
            },
            seconds);
    }

    std::unique_ptr<EngineHarness> _engine;
    std::unique_ptr<TOEC::TurnOffElectricityScriptedPlayer> _player;
    std::optional<bool> _finished;
    // Sum of all amounts scored since Start, not the latest one; the full scripted win brings it
    // to 210.
    int Score = 0;
};

} // namespace heist::testing
