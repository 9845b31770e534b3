/*
 * Start clears the last result, loads a scene built by BuildLaserCutterScene, subscribes to
 * Finished and Scored and steps one frame. Play steps the engine, asking the caller's predicate
 * first and letting the scripted player act only while it is false. Results collect in _finished
 * and Score, while Level and FiredCount look into the running level. SetUp and TearDown reset the
 * static game state on both sides of a test, and the engine lives between them.
 */
#pragma once
// LaserCutter's own template under the minigame harness, headless on the
// stepped clock: a scene with the template and the Manipulator that
// activates it at a given level. The scripted player drags as a person would.
#include "content/HeistContent.h"
#include "content/minigames/LaserCutter/LaserCutterScriptedPlayer.h"
#include "content/minigames/LaserCutter/LaserCutterTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/LaserCutter/ClipperActivator.h"
#include "minigames/LaserCutter/LaserCutterController.h"
#include "minigames/LaserCutter/LaserCutterMiniGameManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace heist::testing {

namespace LCC = heist::content::lasercutter;
namespace LC = MiniGame::LaserCutter_Minigame::LaserCutter_Scripts;

// Creates the template's root and hands its manager and the level index to a Manipulator. A
// missing template or manager ends the build early, leaving Start's assertion to report it.
inline void BuildLaserCutterScene(int level) {
    engine::Ref<engine::GameObject> root =
        engine::Instantiate(engine::Template::Find(LCC::MiniGameTemplateName));
    auto* game = root ? root->GetComponent<LC::LaserCutterMiniGameManager>() : nullptr;
    if (!game) return;
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = game;
    manipulator->_miniGameLevelIndex = level;
}

class LaserCutterContentFixture : public ::testing::Test {
public:
    void SetUp() override {
        // The defaults are restored before the engine is made, and the content is registered once
        // it exists; Start relies on that registration to find the template.
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
        _engine = std::make_unique<EngineHarness>();
        content::RegisterAll();
    }
    void TearDown() override {
        // The player was made from a manager inside the engine's scene, so it is released before
        // the engine.
        _player.reset();
        _engine.reset();
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
    }
    void Start(int level = 0) {
        // Clearing here lets a test start several levels in turn without the earlier result ending
        // the next Play at once.
        _finished.reset();
        Score = 0;
        // The level is captured by value, since the registered builder can outlive this call.
        engine::SceneManager::RegisterScene("LaserCutterAlone", [level] { BuildLaserCutterScene(level); });
        engine::SceneManager::LoadSceneNow("LaserCutterAlone");
        ASSERT_NE(Game(), nullptr) << "the LaserCutter template did not build";
        Game()->Finished.Attach([this](bool won, auto) { _finished = won; });
        // A running sum, so a repeated payment would be seen in the total.
        Game()->Scored.Attach([this](int amount, auto) { Score += amount; });
        Frame();
    }
    void Frame() { _engine->Frame(); }
    void Seconds(double s) { _engine->Seconds(s); }
    bool Play(const std::function<bool()>& done, double seconds = 40.0) {
        // The first call makes the player for the manager of that moment and later calls reuse it.
        // Start does not replace it, so changing level also needs TearDown and SetUp in between.
        if (!_player) _player = std::make_unique<LCC::LaserCutterScriptedPlayer>(*Game());
        return _engine->StepUntil(
            [&] {
                if (done()) return true;
                _player->Step();
                return false;
            },
            seconds);
    }
    LC::LaserCutterMiniGameManager* Game() const {
        return engine::Scene::FindObjectOfType<LC::LaserCutterMiniGameManager>(true);
    }
    // Read from the controller's static state and not from Game(), so it is meaningful only once a
    // level is running.
    LC::LaserCutterLevel* Level() const { return LC::LaserCutterController::CurrentLevel(); }
    // Counts the activators under the current level that have fired. It dereferences Level()
    // unchecked, so a level must be loaded.
    int FiredCount() const {
        int n = 0;
        for (auto* a : Level()->GetGameObject()->GetComponentsInChildren<LC::ClipperActivator>(true))
            n += a->Fired() ? 1 : 0;
        return n;
    }

    std::unique_ptr<EngineHarness> _engine;
    std::unique_ptr<LCC::LaserCutterScriptedPlayer> _player;
    std::optional<bool> _finished;
    int Score = 0;
};

} // namespace heist::testing
