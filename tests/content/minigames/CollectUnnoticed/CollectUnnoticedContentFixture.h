/*
 * Runs one minigame in a bare scene and lets a scripted player act in it step by step. Start
 * registers a scene that instantiates the template and a Manipulator pointing at it with a level
 * index, loads that scene, listens for the finish and runs a frame. Play comes after Start, since
 * it makes its player from the running game and moves it once per harness step until the test's
 * condition holds. Game and Level look the objects up afresh on each call, so no pointer to them
 * is stored here.
 */
#pragma once
// The real CollectUnnoticed template alone under the minigame harness,
// headless on the stepped clock, played by its scripted player.
#include "content/HeistContent.h"
#include "content/MiniGameContent.h"
#include "content/minigames/CollectUnnoticed/CollectUnnoticedTemplates.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Gameplay.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Item.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Level.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Minigame.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Owner.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace heist::testing {

class CollectUnnoticedContentFixture : public ::testing::Test {
public:
    void SetUp() override {
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
        _finished.reset();
        _engine = std::make_unique<EngineHarness>();
        content::RegisterAll();
    }
    void TearDown() override {
        // The player was made from a reference to the game, so it is dropped before the harness
        // that runs that game.
        _player.reset();
        _engine.reset();
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
    }

    void Start(int level) {
        engine::SceneManager::RegisterScene("CollectUnnoticedAlone", [level] {
            engine::Ref<engine::GameObject> root =
                engine::Instantiate(engine::Template::Find(content::collectunnoticed::TemplateName));
            auto* game = root ? root->GetComponent<CollectUnnoticed_Minigame>() : nullptr;
            // Without the template or its component the scene stays without a game, and the
            // assertion in Start reports it.
            if (!game) return;
            engine::GameObject* harness = engine::GameObject::Create("Manipulator");
            auto* manipulator = harness->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
            manipulator->_manager = game;
            manipulator->_miniGameLevelIndex = level;
        });
        engine::SceneManager::LoadSceneNow("CollectUnnoticedAlone");
        ASSERT_NE(Game(), nullptr) << "the CollectUnnoticed template did not build";
        // Attached before the first frame, so a finish raised during that frame is recorded too.
        Game()->Finished.Attach([this](bool won, auto) { _finished = won; });
        _engine->Frame();
    }
    // Plays with the level's script until `done` or `seconds` pass.
    bool Play(bool win, const std::function<bool()>& done, double seconds = 40.0) {
        auto* content = content::FindMiniGameContent(Game()->GameType());
        if (!content) return false;
        _player = content->MakePlayer(*Game(), win);
        if (!_player) return false;
        return _engine->StepUntil(
            [&] {
                // The condition is tested before the player moves, so once it holds the scene
                // stays as the test wants to see it.
                if (done()) return true;
                _player->Step();
                return false;
            },
            seconds);
    }

    CollectUnnoticed_Minigame* Game() const {
        return engine::Scene::FindObjectOfType<CollectUnnoticed_Minigame>(true);
    }
    CollectUnnoticed_Level* Level() const { return Game()->GamePlay()->CurrentLevel(); }

    std::unique_ptr<EngineHarness> _engine;
    std::unique_ptr<content::ScriptedPlayer> _player;
    // Empty until the game reports a finish, then true for a win and false for a loss.
    std::optional<bool> _finished;
};

} // namespace heist::testing
