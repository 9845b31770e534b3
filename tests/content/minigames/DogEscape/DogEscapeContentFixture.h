/*
 * Start registers a scene whose builder instantiates the template and gives its manager and level
 * index to a Manipulator, then loads that scene. Tests usually wait for the run next and let Play
 * step a scripted player once per poll. The Finished and Scored handlers write into _finished and
 * Score, which the tests read as the outcome. Start has to come before Play or RunnerPosition,
 * since both dereference what Game() leads to.
 */
#pragma once
// DogEscape's own template under the minigame harness, headless on the
// stepped clock: a scene with the sun, the template and the Manipulator
// that activates it at a level. The scripted player taps as a person would.
#include "content/HeistContent.h"
#include "content/minigames/DogEscape/DogEscapeLevelData.h"
#include "content/minigames/DogEscape/DogEscapeScriptedPlayer.h"
#include "content/minigames/DogEscape/DogEscapeTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/time/Time.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/DogEscape/DogEscapeController.h"
#include "minigames/DogEscape/DogEscapeMinigameManager.h"
#include "minigames/DogEscape/FollowerDogController.h"
#include "minigames/DogEscape/MovementController.h"
#include "minigames/DogEscape/PlayerController.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace heist::testing {

namespace DE = MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts;
namespace DEC = heist::content::dogescape;

inline constexpr const char* DogEscapeSceneName = "DogEscapeAlone";

// Returns early when the template gives no root or the root has no manager, so the scene then
// holds no game and the null check in Start reports it.
inline void BuildDogEscapeScene(int level) {
    engine::GameObject* sunObject = engine::GameObject::Create("Sun");
    sunObject->GetTransform()->SetEulerAngles(engine::Vector3(50, -30, 0));
    auto* sun = sunObject->AddComponent<engine::Light>();
    sun->Shadows = engine::LightShadows::None;
    engine::RenderSettings::Sun = sun;
    engine::Ref<engine::GameObject> root =
        engine::Instantiate(engine::Template::Find(DEC::MiniGameTemplateName));
    auto* game = root ? root->GetComponent<DE::DogEscapeMinigameManager>() : nullptr;
    if (!game) return;
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = game;
    // Counts from 0, so Start(1) plays the second track.
    manipulator->_miniGameLevelIndex = level;
}

class DogEscapeContentFixture : public ::testing::Test {
public:
    static constexpr double Dt = EngineHarness::Dt;

    void SetUp() override {
        // Configuration and manager state are static and outlive a test, so they are reset both
        // before the engine is made and after it is gone.
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
        _engine = std::make_unique<EngineHarness>();
        // Has to run before Start, whose scene builder looks the template up by name.
        content::RegisterAll();
    }
    void TearDown() override {
        // The player was built on a game that lives in the engine, so it goes first.
        _player.reset();
        _engine.reset();
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
    }

    void Start(int level = 0) {
        // The level is captured by value because the registered builder outlives this call.
        engine::SceneManager::RegisterScene(DogEscapeSceneName, [level] { BuildDogEscapeScene(level); });
        engine::SceneManager::LoadSceneNow(DogEscapeSceneName);
        // Stops here before Attach would dereference a null manager.
        ASSERT_NE(Game(), nullptr) << "the DogEscape template did not build";
        // Both handlers are attached before the first frame is stepped, so a result from that
        // frame on is recorded.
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

    // Searches the scene on each call instead of keeping a pointer.
    DE::DogEscapeMinigameManager* Game() const {
        return engine::Scene::FindObjectOfType<DE::DogEscapeMinigameManager>(true);
    }
    DE::DogEscapeController* Controller() const { return Game() ? Game()->Controller() : nullptr; }
    DE::PlayerController* Player() const { return Controller() ? Controller()->CurrentPlayer() : nullptr; }
    // Dereferences Player() unchecked, so a current player must exist.
    engine::Vector3 RunnerPosition() const { return Player()->MovementControl()->GetTransform()->Position(); }
    bool WaitForRun() {
        return StepUntil([&] { return Controller() && Controller()->IsRunning(); }, 5.0);
    }
    // Plays the scripted player (winning or losing) until `done` holds or `seconds` pass.
    bool Play(bool win, const std::function<bool()>& done, double seconds = 60.0) {
        // A fresh player for each call, so its script does not carry on from an earlier one.
        _player = std::make_unique<DEC::DogEscapeScriptedPlayer>(*Game(), win);
        return StepUntil(
            [&] {
                // Checked before Step, so no tap is made once the condition holds.
                if (done()) return true;
                _player->Step();
                return false;
            },
            seconds);
    }

    std::unique_ptr<EngineHarness> _engine;
    std::unique_ptr<DEC::DogEscapeScriptedPlayer> _player;
    // Empty until Finished is raised, which keeps a loss (false) apart from a play still going.
    std::optional<bool> _finished;
    int Score = 0;
};

} // namespace heist::testing
