/*
 * Runs one dig level apart from the main scene and records its outcome for the tests that derive
 * from the fixture. Start registers a scene builder, loads the scene and subscribes to the
 * manager's results; Play then steps the scripted player until the caller's condition holds or the
 * time runs out. The subscriptions write to _finished and Score, which the tests read afterwards.
 * The order is SetUp, Start, Play, TearDown, and a test that goes through several levels repeats
 * that cycle for each one.
 */
#pragma once
// SafeExplode's own template under the minigame harness, headless on the
// stepped clock: a scene with the template and the Manipulator that
// activates it at a given level. The scripted player digs as a person would.
#include "content/HeistContent.h"
#include "content/minigames/SafeExplode/SafeExplodeScriptedPlayer.h"
#include "content/minigames/SafeExplode/SafeExplodeTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/SafeExplode/Ball.h"
#include "minigames/SafeExplode/SafeExplodeMinigameManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace heist::testing {

namespace SEC = heist::content::safeexplode;
namespace SE = MiniGame::SafeExplode_Minigame::SafeExplode_Scripts;

inline void BuildSafeExplodeScene(int level) {
    engine::Ref<engine::GameObject> root =
        engine::Instantiate(engine::Template::Find(SEC::MiniGameTemplateName));
    auto* game = root ? root->GetComponent<SE::SafeExplodeMinigameManager>() : nullptr;
    // Without the template the scene stays without a manager, and the assertion on Game() in Start
    // reports it.
    if (!game) return;
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = game;
    manipulator->_miniGameLevelIndex = level;
}

class SafeExplodeContentFixture : public ::testing::Test {
public:
    void SetUp() override {
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
        _engine = std::make_unique<EngineHarness>();
        content::RegisterAll();
    }
    void TearDown() override {
        _player.reset();
        _engine.reset();
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
    }
    void Start(int level = 0) {
        _finished.reset();
        Score = 0;
        engine::SceneManager::RegisterScene("SafeExplodeAlone", [level] { BuildSafeExplodeScene(level); });
        engine::SceneManager::LoadSceneNow("SafeExplodeAlone");
        ASSERT_NE(Game(), nullptr) << "the SafeExplode template did not build";
        // The manager exists only once the scene is loaded, so the handlers go on here, still
        // ahead of the first frame.
        Game()->Finished.Attach([this](bool won, auto) { _finished = won; });
        Game()->Scored.Attach([this](int amount, auto) { Score += amount; });
        Frame();
    }
    void Frame() { _engine->Frame(); }
    void Seconds(double s) { _engine->Seconds(s); }
    bool Play(const std::function<bool()>& done, double seconds = 40.0) {
        // Built on first use and kept, so a second Play carries on with the same player. Only
        // TearDown drops it, so another level needs TearDown and SetUp before Start.
        if (!_player) _player = std::make_unique<SEC::SafeExplodeScriptedPlayer>(*Game());
        return _engine->StepUntil(
            [&] {
                if (done()) return true;
                _player->Step();
                return false;
            },
            seconds);
    }
    SE::SafeExplodeMinigameManager* Game() const {
        return engine::Scene::FindObjectOfType<SE::SafeExplodeMinigameManager>(true);
    }
    SE::SafeExplodeLevel* Level() const { return SE::SafeExplodeController::CurrentLevel(); }
    // Counts converted plain balls along with those collected from the start, so a rise above the
    // starting count means a conversion. Level() must not be null here.
    int CollectedCount() const {
        int n = 0;
        for (auto* b : Level()->GetGameObject()->GetComponentsInChildren<SE::Ball>(true))
            n += b->collected ? 1 : 0;
        return n;
    }

    std::unique_ptr<EngineHarness> _engine;
    std::unique_ptr<SEC::SafeExplodeScriptedPlayer> _player;
    // Empty until Finished fires, which keeps an unfinished game apart from a lost one.
    std::optional<bool> _finished;
    int Score = 0;
};

} // namespace heist::testing
