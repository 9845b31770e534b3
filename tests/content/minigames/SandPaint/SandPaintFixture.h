/*
 * Loads one sand level in a scene of its own, lets a scripted player play it and keeps the results
 * for the tests. Start builds the scene and attaches handlers that write the outcome to _finished
 * and each payment to _scores. PlayUntil then makes a player and steps it until the caller's
 * condition holds, the game finishes or the time runs out. SetUp must come before Start, and Start
 * before PlayUntil.
 */
#pragma once
// SandPaint's content under the minigame harness, headless on the stepped
// clock: a scene with the template and the Manipulator that activates one
// of its levels, played by the level's scripted player.
#include "content/HeistContent.h"
#include "content/MiniGameContent.h"
#include "content/minigames/SandPaint/SandPaintTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/SandPaint/ChangeCounterManager.h"
#include "minigames/SandPaint/LevelDataInjector.h"
#include "minigames/SandPaint/ObjectInitializer.h"
#include "minigames/SandPaint/SandPaintMinigameManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace heist::testing {

namespace SP = MiniGame::SandPaint::Scripts;
namespace SPC = heist::content::sandpaint;

class SandPaintFixture : public ::testing::Test {
public:
    // Configuration and static game state outlive a single test, so they are reset here and again
    // in TearDown, whatever ran before or comes next.
    void SetUp() override {
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
        _finished.reset();
        _scores.clear();
        _engine = std::make_unique<EngineHarness>();
        // The sand streams draw from the session's particle streams: the same
        // pour whichever tests ran before.
        engine::ParticleSystem::ResetStreams(1);
        content::RegisterAll();
    }
    void TearDown() override {
        // The player was made for a manager living in the engine's scene, so it is dropped before
        // the engine.
        _player.reset();
        _engine.reset();
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
    }

    void Start(int level) {
        engine::SceneManager::RegisterScene("SandPaintAlone", [level] {
            engine::GameObject* sunObject = engine::GameObject::Create("Sun");
            sunObject->GetTransform()->SetEulerAngles(engine::Vector3(50, -30, 0));
            // The template is loaded without the main scene, so this scene brings a light of its
            // own and names it as the sun.
            engine::RenderSettings::Sun = sunObject->AddComponent<engine::Light>();
            engine::Ref<engine::GameObject> root =
                engine::Instantiate(engine::Template::Find(SPC::MiniGameName));
            auto* game = root ? root->GetComponent<SP::SandPaintMinigameManager>() : nullptr;
            // No Manipulator is made without a manager to activate; the assertion after the load
            // then reports the missing template.
            if (!game) return;
            auto* manipulator = engine::GameObject::Create("Manipulator")
                                    ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
            manipulator->_manager = game;
            manipulator->_miniGameLevelIndex = level;
        });
        engine::SceneManager::LoadSceneNow("SandPaintAlone");
        ASSERT_NE(Game(), nullptr) << "the SandPaint template did not build";
        // The manager exists only once the scene is loaded. Attaching before the first frame means
        // that results from that frame on are recorded.
        Game()->Finished.Attach([this](bool won, auto) { _finished = won; });
        Game()->Scored.Attach([this](int amount, auto) { _scores.push_back(amount); });
        _engine->Frame();
    }

    // Looked up afresh on each call instead of cached, so it follows whichever scene is loaded.
    SP::SandPaintMinigameManager* Game() const {
        return engine::Scene::FindObjectOfType<SP::SandPaintMinigameManager>(true);
    }
    SP::ChangeCounterManager* Progress() const {
        return engine::Scene::FindObjectOfType<SP::ChangeCounterManager>(true);
    }

    // Plays the level's script until `done` holds (or the play ends).
    bool PlayUntil(const std::function<bool()>& done, double seconds = 60.0) {
        auto* content = content::FindHarnessMiniGameContent(SPC::MiniGameName);
        if (!content) return false;
        // Each call makes a new player, so a second PlayUntil does not resume the earlier one.
        _player = content->MakePlayer(*Game(), true);
        if (!_player) return false;
        return _engine->StepUntil(
            [&] {
                // A finished game also gives true, even if done never held, so a caller waiting
                // for a moment in mid-play has to check _finished too.
                if (done() || _finished.has_value()) return true;
                _player->Step();
                return false;
            },
            seconds);
    }

    std::unique_ptr<EngineHarness> _engine;
    std::unique_ptr<content::ScriptedPlayer> _player;
    std::optional<bool> _finished;
    // One entry per Scored event, so tests can tell several small payments from one large one.
    std::vector<int> _scores;
};

} // namespace heist::testing
