/*
 * Builds a small scene around the real minigame template and steps it frame by frame until a
 * test's condition holds. SetUp resets the shared static state and registers the content, Start
 * loads the scene for one room index and runs a frame, and Play then feeds a winning or losing
 * script. The order matters, since Start needs the registered template and Play dereferences the
 * game that Start built. The finish event leaves its result in _finished, which tests use as their
 * stop condition.
 */
#pragma once
// StealthMaster's real template under the minigame harness, headless on the
// stepped clock, played by the content's scripted player.
#include "content/HeistContent.h"
#include "content/minigames/StealthMaster/StealthMasterScriptedPlayer.h"
#include "content/minigames/StealthMaster/StealthMasterTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Random.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/Managers/AssetsManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/StealthMaster/StealthCoinBehaviour.h"
#include "minigames/StealthMaster/StealthLevelManager.h"
#include "minigames/StealthMaster/StealthMasterMiniGameManager.h"
#include "minigames/StealthMaster/StealthPlayerBehaviour.h"
#include "minigames/StealthMaster/StealthPlayerThiefBehaviour.h"
#include "minigames/StealthMaster/StealthPoliceBehaviour.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace heist::testing {

namespace SM = MiniGame::StealthMaster_Minigame::StealthMaster_Scripts;
namespace SMC = heist::content::stealthmaster;

class StealthMasterContent : public ::testing::Test {
public:
    void SetUp() override {
        // Configuration and manager state are static and survive between tests, so they are reset
        // here as well as in TearDown; a test then does not depend on what ran before it.
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
        _finished.reset();
        _engine = std::make_unique<EngineHarness>();
        content::RegisterAll();
        // The officers' pauses draw from the engine's random: the same plays every run,
        // whatever ran before in the process.
        engine::Random::InitState(11);
    }
    void TearDown() override {
        // The script holds on to the game it was built with, so it is dropped before the engine
        // that runs that game.
        _player.reset();
        _engine.reset();
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
    }

    // Loads the scene with minigame level `level` and runs its first frame.
    void Start(int level) {
        // The level is captured by value because the builder is stored under the scene's name and
        // runs only when the scene is loaded.
        engine::SceneManager::RegisterScene("StealthAlone", [level] {
            engine::GameObject* sunObject = engine::GameObject::Create("Sun");
            sunObject->GetTransform()->SetEulerAngles(engine::Vector3(55, -25, 0));
            engine::RenderSettings::Sun = sunObject->AddComponent<engine::Light>();
            engine::GameObject::Create("Assets")->AddComponent<Managers::AssetsManager>()->Initialize();
            engine::Ref<engine::GameObject> root =
                engine::Instantiate(engine::Template::Find(SMC::MiniGameTemplateName));
            auto* game = root ? root->GetComponent<SM::StealthMasterMiniGameManager>() : nullptr;
            // Leaves the scene without a game; the assertion after loading then reports the failed
            // build.
            if (!game) return;
            auto* manipulator = engine::GameObject::Create("Manipulator")
                                    ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
            // Both fields are filled in while the scene is being built, before the first frame
            // runs.
            manipulator->_manager = game;
            manipulator->_miniGameLevelIndex = level;
        });
        engine::SceneManager::LoadSceneNow("StealthAlone");
        // A fatal assertion returns from Start only. The calling test carries on unless it checks
        // for the failure itself.
        ASSERT_NE(Game(), nullptr) << "the StealthMaster template did not build";
        Game()->Finished.Attach([this](bool won, auto) { _finished = won; });
        _engine->Frame();
    }
    SM::StealthMasterMiniGameManager* Game() const {
        return engine::Scene::FindObjectOfType<SM::StealthMasterMiniGameManager>(true);
    }
    // Null until a game exists and has chosen its room, and Movement() passes that null on.
    SM::StealthLevelManager* Level() const { return Game() ? Game()->currentLevel.Get() : nullptr; }
    SM::StealthPlayerBehaviour* Movement() const { return Level() ? Level()->ThiefMovement() : nullptr; }

    // Plays the room's script until `done` holds or the play ended.
    bool Play(bool win, const std::function<bool()>& done, double seconds = 60.0) {
        // Each call starts a fresh script, so a second Play in one test does not continue the
        // first.
        _player = std::make_unique<SMC::StealthMasterScriptedPlayer>(*Game(), win);
        return _engine->StepUntil(
            [&] {
                if (done()) return true;
                _player->Step();
                return false;
            },
            seconds);
    }

    std::unique_ptr<EngineHarness> _engine;
    std::unique_ptr<SMC::StealthMasterScriptedPlayer> _player;
    // Empty until the play finishes, then true for a win and false for a loss.
    std::optional<bool> _finished;
};

} // namespace heist::testing
