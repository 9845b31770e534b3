/*
 * Puts a detector template, or its variant, into a small lit scene and steps it under test
 * control. Start loads the scene, records finishes and scores from the game's events and runs one
 * frame; Game, Level and Meter then reach into the running objects and must not be used before it.
 * Play makes a fresh scripted player and moves it once per step. A test that runs several levels
 * calls TearDown and SetUp itself between them.
 */
#pragma once
// The detector minigames' own templates under the minigame harness,
// headless on the stepped clock: a scene with the sun, the kind's template
// and the Manipulator that activates it at a level. The scripted player
// plays as a person would.
#include "content/HeistContent.h"
#include "content/minigames/DiamondDetector/DiamondDetectorScriptedPlayer.h"
#include "content/minigames/DiamondDetector/DiamondDetectorTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/DiamondDetector/DecisionButton.h"
#include "minigames/DiamondDetector/DiamondDetectorBehaviour.h"
#include "minigames/DiamondDetector/DiamondDetectorController.h"
#include "minigames/DiamondDetector/DiamondDetectorLevelController.h"
#include "minigames/DiamondDetector/DiamondDetectorMinigameManager.h"
#include "minigames/DiamondDetector/Krovax/KrovaxMinigameManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace heist::testing {

namespace DD = MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts;
namespace DDC = heist::content::diamonddetector;

inline constexpr const char* DiamondDetectorAloneScene = "DiamondDetectorAlone";

// Builds the scene's content when it is loaded. If the template is not found or lacks the manager,
// it stops before adding the Manipulator, and the assertion in Start names the template.
inline void BuildDiamondDetectorAlone(const std::string& templateName, int level) {
    engine::GameObject* sunObject = engine::GameObject::Create("Sun");
    sunObject->GetTransform()->SetEulerAngles(engine::Vector3(50, -30, 0));
    auto* sun = sunObject->AddComponent<engine::Light>();
    sun->Shadows = engine::LightShadows::None;
    engine::RenderSettings::Sun = sun;
    engine::Ref<engine::GameObject> root = engine::Instantiate(engine::Template::Find(templateName));
    // The lookup uses the base manager type, which the Krovax manager derives from, so one builder
    // serves both kinds.
    auto* game = root ? root->GetComponent<DD::DiamondDetectorMinigameManager>() : nullptr;
    if (!game) return;
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    // The Manipulator learns which game to run and at which level here, before Start steps the
    // first frame.
    manipulator->_manager = game;
    manipulator->_miniGameLevelIndex = level;
}

class DiamondDetectorContentFixture : public ::testing::Test {
public:
    static constexpr double Dt = EngineHarness::Dt;

    void SetUp() override {
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
        _engine = std::make_unique<EngineHarness>();
        content::RegisterAll();
    }
    void TearDown() override {
        // The player holds on to the game it was made for, so it goes first, then the engine, then
        // the static game state.
        _player.reset();
        _engine.reset();
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
    }

    void Start(const std::string& templateName, int level = 0) {
        // Name and level are captured by value, so the registered builder does not depend on
        // Start's arguments staying alive.
        engine::SceneManager::RegisterScene(DiamondDetectorAloneScene, [templateName, level] {
            BuildDiamondDetectorAlone(templateName, level);
        });
        engine::SceneManager::LoadSceneNow(DiamondDetectorAloneScene);
        ASSERT_NE(Game(), nullptr) << "the template " << templateName << " did not build";
        // Both handlers are attached before the first frame, so nothing raised in that frame is
        // lost.
        Game()->Finished.Attach([this](bool won, auto) { Finishes.push_back(won); });
        Game()->Scored.Attach([this](int amount, auto) { Scores.push_back(amount); });
        Frame();
    }

    void Frame() { _engine->Frame(); }
    void Seconds(double s) { _engine->Seconds(s); }
    bool StepUntil(const std::function<bool()>& pred, double seconds = 10.0) {
        return _engine->StepUntil(pred, seconds);
    }

    DD::DiamondDetectorMinigameManager* Game() const {
        return engine::Scene::FindObjectOfType<DD::DiamondDetectorMinigameManager>(true);
    }
    DD::DiamondDetectorLevelController* Level() const { return Game()->_levelController.Get(); }
    DD::DetectMeter& Meter() const { return Level()->_diamondDetector->DetectMeter; }

    // Plays the scripted player until `done` holds or `seconds` pass.
    bool Play(bool win, const std::function<bool()>& done, double seconds = 40.0) {
        // Each call replaces the player, so a second Play in the same test begins with a new
        // script, not where the last one stopped.
        _player = std::make_unique<DDC::DiamondDetectorScriptedPlayer>(*Game(), win);
        return StepUntil(
            [&] {
                // Tested before the step: if the condition already holds on entry, the player
                // makes no move at all.
                if (done()) return true;
                _player->Step();
                return false;
            },
            seconds);
    }

    std::unique_ptr<EngineHarness> _engine;
    std::unique_ptr<DDC::DiamondDetectorScriptedPlayer> _player;
    // Lists, not flags, so a second finish or a double payment shows up in a comparison. SetUp
    // does not empty them; a test that restarts the fixture in its own body has to.
    std::vector<bool> Finishes;
    std::vector<int> Scores;
};

} // namespace heist::testing
