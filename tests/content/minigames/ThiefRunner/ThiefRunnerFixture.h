/*
 * Builds a small scene around the ThiefRunner template and steps it frame by frame, without the
 * rest of the game. SetUp registers the content, Start loads the scene for one street and listens
 * for its end, and PlayScript then drives the scripted player until a condition holds. The result
 * reaches tests through the stored finish value. Start has to come before the accessors that reach
 * into the running game, and a second run on the same fixture needs TearDown and SetUp in between.
 */
#pragma once
// ThiefRunner under the minigame harness, headless on the stepped clock: a
// scene with the sun, the minigame's template and the Manipulator that
// activates one of its streets; tests let the street's scripted player run.
#include "content/HeistContent.h"
#include "content/minigames/ThiefRunner/ThiefRunnerScriptedPlayer.h"
#include "content/minigames/ThiefRunner/ThiefRunnerTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/Managers/AssetsManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/ThiefRunner/ThiefRunner_Gameplay.h"
#include "minigames/ThiefRunner/ThiefRunner_Manager.h"
#include "minigames/ThiefRunner/ThiefRunner_ThiefMovement.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace heist::testing {

namespace TRC = heist::content::thiefrunner;

inline constexpr const char* ThiefRunnerSceneName = "ThiefRunnerAlone";

inline void BuildThiefRunnerScene(int street) {
    engine::GameObject* sunObject = engine::GameObject::Create("Sun");
    sunObject->GetTransform()->SetEulerAngles(engine::Vector3(50, -30, 0));
    auto* sun = sunObject->AddComponent<engine::Light>();
    engine::RenderSettings::Sun = sun;
    engine::GameObject::Create("AssetsManager")->AddComponent<Managers::AssetsManager>()->Initialize();
    engine::Ref<engine::GameObject> root =
        engine::Instantiate(engine::Template::Find(TRC::MiniGameTemplateName));
    auto* game = root ? root->GetComponent<ThiefRunner_Manager>() : nullptr;
    // Leaves the scene without a manager when the template is missing or lacks the component;
    // Start then fails with its own message.
    if (!game) return;
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    // Both fields are filled while the scene is being built, before Start runs its first frame.
    manipulator->_manager = game;
    manipulator->_miniGameLevelIndex = street;
}

class ThiefRunnerFixture : public ::testing::Test {
public:
    void SetUp() override {
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
        // Needed because a test may call TearDown and SetUp again on the same object, as the one
        // that plays a win and then a loss does; the first result would otherwise end the second
        // run at once.
        _finished.reset();
        _engine = std::make_unique<EngineHarness>();
        content::RegisterAll();
    }
    void TearDown() override {
        // The player was made from a reference to the manager, so it is dropped before the engine.
        _player.reset();
        _engine.reset();
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
    }

    void Start(int street) {
        engine::SceneManager::RegisterScene(ThiefRunnerSceneName,
                                            [street] { BuildThiefRunnerScene(street); });
        // Loads at once, so the manager can be looked up on the next line. The listener is
        // attached before the first frame so that no finish is missed.
        engine::SceneManager::LoadSceneNow(ThiefRunnerSceneName);
        ASSERT_NE(Game(), nullptr) << "the ThiefRunner template did not build";
        Game()->Finished.Attach([this](bool won, auto) { _finished = won; });
        Frame();
    }

    void Frame() { _engine->Frame(); }
    void Seconds(double s) { _engine->Seconds(s); }
    bool StepUntil(const std::function<bool()>& pred, double seconds = 10.0) {
        return _engine->StepUntil(pred, seconds);
    }

    ThiefRunner_Manager* Game() const { return engine::Scene::FindObjectOfType<ThiefRunner_Manager>(true); }
    ThiefRunner_Gameplay* Gameplay() const { return Game() ? Game()->Gameplay() : nullptr; }
    // Distance along the street, read as the z of the object that carries the run forward. Nothing
    // is checked for null here, so the street must have started.
    float Run() const { return Gameplay()->Movement()->_forwardObject->Position().z; }
    std::optional<bool> FinishedWith() const { return _finished; }

    // Plays the street's script until `until` holds or the play ends.
    bool PlayScript(bool win, const std::function<bool()>& until, double seconds = 60.0) {
        // A new player for each call, so its script begins afresh. The condition is tested before
        // each step, so no input is given once it holds.
        _player = std::make_unique<TRC::ThiefRunnerScriptedPlayer>(*Game(), win);
        return StepUntil(
            [&] {
                if (until()) return true;
                _player->Step();
                return false;
            },
            seconds);
    }

    std::unique_ptr<EngineHarness> _engine;
    std::unique_ptr<TRC::ThiefRunnerScriptedPlayer> _player;
    // Empty until the game reports its end, then true for a win and false for a loss.
    std::optional<bool> _finished;
};

} // namespace heist::testing
