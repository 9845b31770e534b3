/*
 * Builds a scene around one radio level, lets a scripted player work it and records how it ended.
 * SetUp creates the engine and registers the content, Start loads the scene for a level index and
 * attaches to the manager's events, and PlayScript or PlayUntil then advance player and engine
 * together. That order matters, because a player is made for the manager that Start brought into
 * the scene. The Finished event fills _finished, which is also what stops PlayScript, and the
 * Scored event appends to _scores.
 */
#pragma once
// SpectrumFixer's content under the minigame harness, headless on the
// stepped clock: a scene with the minigame's template and the Manipulator
// that activates one of its levels. Tests let a level's scripted player
// tune the radio by touches and look at what the radio shows.
#include "content/HeistContent.h"
#include "content/MiniGameContent.h"
#include "content/minigames/RadioFixer/RadioFixerCameraFit.h"
#include "content/minigames/RadioFixer/RadioFixerScriptedPlayer.h"
#include "content/minigames/RadioFixer/RadioFixerTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/RadioFixer/RadioController.h"
#include "minigames/RadioFixer/RadioFixerInputManager.h"
#include "minigames/RadioFixer/RadioFixerMinigameManager.h"
#include "minigames/RadioFixer/RadioWaveBehaviour.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace heist::testing {

namespace SF = MiniGame::SpectrumFixer_Minigame::SpectrumFixer_Scripts;
namespace SFC = heist::content::spectrumfixer;

inline void BuildSpectrumFixerScene(int level) {
    // The sun every scene of the game has.
    engine::GameObject* sunObject = engine::GameObject::Create("Sun");
    sunObject->GetTransform()->SetEulerAngles(engine::Vector3(50, -30, 0));
    engine::RenderSettings::Sun = sunObject->AddComponent<engine::Light>();
    engine::Ref<engine::GameObject> root =
        engine::Instantiate(engine::Template::Find(SFC::MiniGameTemplateName));
    auto* game = root ? root->GetComponent<SF::SpectrumFixerMinigameManager>() : nullptr;
    // Without a manager there is nothing to activate, so the scene stays without a Manipulator and
    // Start's assertion reports the failure.
    if (!game) return;
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = game;
    // Set while the scene is still being built, so the index is in place before Start steps its
    // first frame.
    manipulator->_miniGameLevelIndex = level;
}

class SpectrumFixerFixture : public ::testing::Test {
public:
    void SetUp() override {
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
        // Some tests call TearDown and SetUp in a loop on the same fixture object, so results from
        // the last round must be cleared here.
        _finished.reset();
        _scores.clear();
        _engine = std::make_unique<EngineHarness>();
        content::RegisterAll();
    }
    void TearDown() override {
        // The player refers to the scene's manager and so is dropped before the engine.
        _player.reset();
        _engine.reset();
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
    }

    void Start(int level) {
        // The level is captured by value because the registered builder is kept beyond this call.
        engine::SceneManager::RegisterScene("SpectrumFixerAlone",
                                            [level] { BuildSpectrumFixerScene(level); });
        engine::SceneManager::LoadSceneNow("SpectrumFixerAlone");
        ASSERT_NE(Game(), nullptr) << "the SpectrumFixer template did not build";
        Game()->Finished.Attach([this](bool won, auto) { _finished = won; });
        Game()->Scored.Attach([this](int amount, auto) { _scores.push_back(amount); });
        _engine->Frame();
    }

    SF::SpectrumFixerMinigameManager* Game() const {
        return engine::Scene::FindObjectOfType<SF::SpectrumFixerMinigameManager>(true);
    }
    // This and Radio() dereference Game() without a check, so they are for use after Start has
    // succeeded.
    SF::SpectrumBehaviour* Player() const { return Game()->PlayerWave(); }
    SF::RadioController* Radio() const { return Player()->_radioController.Get(); }

    // Plays the level's scripted solution until the play ends or `seconds` passed.
    bool PlayScript(double seconds = 20.0) {
        // The lookup is dereferenced at once, so it relies on SetUp having registered the content.
        auto& content = *content::FindMiniGameContent(Managers::MiniGameTypes::SpectrumFixer);
        _player = content.MakePlayer(*Game(), true);
        // False stands for two outcomes here: no player could be made, or the time ran out before
        // the play ended.
        if (!_player) return false;
        return _engine->StepUntil(
            [&] {
                if (_finished.has_value()) return true;
                _player->Step();
                return false;
            },
            seconds);
    }
    // Plays the script until `done` holds.
    bool PlayUntil(const std::function<bool()>& done, double seconds = 20.0) {
        auto& content = *content::FindMiniGameContent(Managers::MiniGameTypes::SpectrumFixer);
        // Each call makes a new player, which replaces the one before. A second call in the same
        // test thus goes on from the state the game is in, with nothing remembered by the earlier
        // player.
        _player = content.MakePlayer(*Game(), true);
        if (!_player) return false;
        return _engine->StepUntil(
            [&] {
                if (done()) return true;
                _player->Step();
                return false;
            },
            seconds);
    }

    std::unique_ptr<EngineHarness> _engine;
    std::unique_ptr<content::ScriptedPlayer> _player;
    // Holds no value until the play ends, so a loss is not mistaken for a play still running.
    std::optional<bool> _finished;
    std::vector<int> _scores;
};

} // namespace heist::testing
