/*
 * Start loads a scene that holds the template and a Manipulator set to the wanted level,
 * WaitForBoard steps until the board is built, and PlaySolution then steps the scripted player
 * until Finished is raised. The result lands in _finished, which ends the play and is what tests
 * read. The calls are meant in that order, and each of them needs the game that Start put in the
 * scene.
 */
#pragma once
// DotSync's real template alone under the minigame harness, headless on the
// stepped clock: the camera flies in through its authored animation, the
// board goes up, and a level's scripted player swipes through its solution.
#include "content/HeistContent.h"
#include "content/minigames/DotSync/DotSyncScriptedPlayer.h"
#include "content/minigames/DotSync/DotSyncTemplates.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/DotSync/Dot.h"
#include "minigames/DotSync/DotSlot.h"
#include "minigames/DotSync/DotSyncMinigame.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace heist::testing {

namespace DSC = heist::content::dotsync;

class DotSyncContentFixture : public ::testing::Test {
public:
    void SetUp() override {
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
        // Needed because a test may call TearDown and SetUp itself to play several levels on one
        // fixture object; an old result would end the next play at once.
        _finished.reset();
        _engine = std::make_unique<EngineHarness>();
        // Comes before Start, which finds the template by its registered name.
        content::RegisterAll();
    }
    void TearDown() override {
        // Dropped before the engine that holds the game it was built on.
        _player.reset();
        _engine.reset();
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
    }

    void Start(int level) {
        engine::SceneManager::RegisterScene("DotSyncAlone", [level] {
            engine::Ref<engine::GameObject> root =
                engine::Instantiate(engine::Template::Find(DSC::MiniGameTemplateName));
            auto* game = root ? root->GetComponent<DotSync::DotSyncMinigame>() : nullptr;
            // Leaves a scene without a game, which the null check after loading reports.
            if (!game) return;
            engine::GameObject* harness = engine::GameObject::Create("Manipulator");
            auto* manipulator = harness->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
            manipulator->_manager = game;
            manipulator->_miniGameLevelIndex = level;
        });
        engine::SceneManager::LoadSceneNow("DotSyncAlone");
        ASSERT_NE(Game(), nullptr) << "the DotSync template did not build";
        Game()->Finished.Attach([this](bool won, auto) { _finished = won; });
        _engine->Frame();
    }
    bool WaitForBoard(double seconds = 3.0) {
        return _engine->StepUntil([&] { return Game()->IsBoardBuilt(); }, seconds);
    }
    // Plays the level's solution until the play ends or `seconds` pass.
    bool PlaySolution(double seconds = 20.0) {
        _player = std::make_unique<DSC::DotSyncScriptedPlayer>(*Game());
        // True means the play ended, won or lost; the caller has to look at _finished for which.
        return _engine->StepUntil(
            [&] {
                // Looked at before each step, so no swipe follows the end of the play.
                if (_finished.has_value()) return true;
                _player->Step();
                return false;
            },
            seconds);
    }

    DotSync::DotSyncMinigame* Game() const {
        return engine::Scene::FindObjectOfType<DotSync::DotSyncMinigame>(true);
    }

    std::unique_ptr<EngineHarness> _engine;
    std::unique_ptr<DSC::DotSyncScriptedPlayer> _player;
    std::optional<bool> _finished;
};

} // namespace heist::testing
