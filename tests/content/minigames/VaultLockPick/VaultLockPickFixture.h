/*
 * Runs one VaultLockPick level without the rest of the game and records what it reports. SetUp
 * resets the static game state, starts the engine harness and registers the content; Start then
 * loads a scene made by BuildVaultLockPickScene, listens for score and finish, and creates the
 * scripted player. PlayUntil steps that player, so it needs Start first. Tests read the recorded
 * scores and times, or reach into the live level through Game, Level and Dial.
 */
#pragma once
// VaultLockPick under the minigame harness, headless on the stepped clock:
// the sun, the minigame's template and the Manipulator that activates one
// of its levels; its scripted player turns the dial.
#include "content/HeistContent.h"
#include "content/minigames/VaultLockPick/VaultLockPickScriptedPlayer.h"
#include "content/minigames/VaultLockPick/VaultLockPickTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/time/Time.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/Managers/AssetsManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/VaultLockPick/TurnableVaultLockBehaviour.h"
#include "minigames/VaultLockPick/VaultLockLevelManager.h"
#include "minigames/VaultLockPick/VaultLockPickMinigameManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace heist::testing {

namespace VL = MiniGame::VaultLockPick_Minigame::VaultLockPick_Scripts;
namespace VLC = heist::content::vaultlockpick;

// Leaves early, with no Manipulator, when the template cannot be instantiated or carries no
// manager; Start then reports it through its check on Game().
inline void BuildVaultLockPickScene(int level) {
    engine::GameObject* sunObject = engine::GameObject::Create("Sun");
    sunObject->GetTransform()->SetEulerAngles(engine::Vector3(40, -30, 0));
    engine::RenderSettings::Sun = sunObject->AddComponent<engine::Light>();
    engine::GameObject::Create("AssetsManager")->AddComponent<Managers::AssetsManager>()->Initialize();
    engine::Ref<engine::GameObject> root =
        engine::Instantiate(engine::Template::Find(VLC::MiniGameTemplateName));
    auto* game = root ? root->GetComponent<VL::VaultLockPickMinigameManager>() : nullptr;
    if (!game) return;
    engine::GameObject* harness = engine::GameObject::Create("Manipulator");
    auto* manipulator = harness->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    // Both fields are set while the scene is being built, before Start steps the first frame, so
    // the chosen level is in place by then.
    manipulator->_manager = game;
    manipulator->_miniGameLevelIndex = level;
}

class VaultLockPickFixture : public ::testing::Test {
public:
    // Clears the recorded results as well, because a test may call TearDown and SetUp itself to
    // play several levels on one fixture object.
    void SetUp() override {
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
        Scores.clear();
        FinishedWith.reset();
        _engine = std::make_unique<EngineHarness>();
        content::RegisterAll();
    }
    void TearDown() override {
        // The player was built on a reference to the manager in the running scene, so it goes
        // before the engine.
        _player.reset();
        _engine.reset();
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
    }

    void Start(int level) {
        engine::SceneManager::RegisterScene("VaultLockPickAlone",
                                            [level] { BuildVaultLockPickScene(level); });
        engine::SceneManager::LoadSceneNow("VaultLockPickAlone");
        ASSERT_NE(Game(), nullptr) << "the VaultLockPick template did not build";
        // Attached after the load, when the manager exists, and before the first frame, so that
        // events raised from that frame on are recorded.
        Game()->Scored.Attach([this](int amount, auto) {
            Scores.push_back(amount);
            // Taken from the engine's scaled time, as FinishedAt is, so the two can be subtracted
            // to get the delay in game time.
            ScoredAt = engine::Time::ScaledTimeAsDouble();
        });
        Game()->Finished.Attach([this](bool won, auto) {
            FinishedWith = won;
            FinishedAt = engine::Time::ScaledTimeAsDouble();
        });
        _engine->Frame();
        _player = std::make_unique<VLC::VaultLockPickScriptedPlayer>(*Game());
    }
    // Lets the scripted player turn until `done` holds or `seconds` pass.
    bool PlayUntil(const std::function<bool()>& done, double seconds = 30.0) {
        return _engine->StepUntil(
            [&] {
                // Asked before the player moves, so a goal already met costs no further turn of
                // the dial.
                if (done()) return true;
                _player->Step();
                return false;
            },
            seconds);
    }

    VL::VaultLockPickMinigameManager* Game() const {
        // Searched anew on every call, so no pointer is kept from a scene that a TearDown and
        // SetUp have replaced.
        return engine::Scene::FindObjectOfType<VL::VaultLockPickMinigameManager>(true);
    }
    VL::VaultLockLevelManager* Level() const { return Game() ? Game()->CurrentLevel() : nullptr; }
    // Null while there is no game or no current level; tests that use the result directly must
    // have called Start.
    VL::TurnableVaultLockBehaviour* Dial() const {
        return Level() ? Level()->_turnableVaultLockBehaviour.Get() : nullptr;
    }

    std::unique_ptr<EngineHarness> _engine;
    std::unique_ptr<VLC::VaultLockPickScriptedPlayer> _player;
    std::vector<int> Scores;
    // Empty until the game finishes, then true for a win and false for a loss, so has_value()
    // means finished either way.
    std::optional<bool> FinishedWith;
    double ScoredAt = 0, FinishedAt = 0;
};

} // namespace heist::testing
