#pragma once
// Climb under the minigame harness, headless on the stepped clock: a scene
// with the sun, the minigame's template and the Manipulator that activates
// one of its levels; tests let the level's scripted player run.
#include "content/HeistContent.h"
#include "content/minigames/Climb/ClimbScriptedPlayer.h"
#include "content/minigames/Climb/ClimbTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/Managers/AssetsManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/Climb/Climb_Gameplay.h"
#include "minigames/Climb/Climb_Minigame.h"
#include "minigames/Climb/Climb_Thief.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace heist::testing {

namespace CC = heist::content::climb;

inline constexpr const char* ClimbSceneName = "ClimbAlone";

inline void BuildClimbScene(int level) {
    engine::GameObject* sunObject = engine::GameObject::Create("Sun");
    sunObject->GetTransform()->SetEulerAngles(engine::Vector3(40, -25, 0));
    engine::RenderSettings::Sun = sunObject->AddComponent<engine::Light>();
    engine::GameObject::Create("AssetsManager")->AddComponent<Managers::AssetsManager>()->Initialize();
    engine::Ref<engine::GameObject> root =
        engine::Instantiate(engine::Template::Find(CC::MiniGameTemplateName));
    auto* game = root ? root->GetComponent<Climb_Minigame>() : nullptr;
    if (!game) return;
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = game;
    manipulator->_miniGameLevelIndex = level;
}

class ClimbFixture : public ::testing::Test {
public:
    void SetUp() override {
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
        _finished.reset();
        _engine = std::make_unique<EngineHarness>();
        content::RegisterAll();
    }
    void TearDown() override {
        _player.reset();
        _engine.reset();
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
    }

    void Start(int level) {
        engine::SceneManager::RegisterScene(ClimbSceneName, [level] { BuildClimbScene(level); });
        engine::SceneManager::LoadSceneNow(ClimbSceneName);
        ASSERT_NE(Game(), nullptr) << "the Climb template did not build";
        Game()->Finished.Attach([this](bool won, auto) { _finished = won; });
        Frame();
    }

    void Frame() { _engine->Frame(); }
    void Seconds(double s) { _engine->Seconds(s); }
    bool StepUntil(const std::function<bool()>& pred, double seconds = 10.0) {
        return _engine->StepUntil(pred, seconds);
    }

    Climb_Minigame* Game() const { return engine::Scene::FindObjectOfType<Climb_Minigame>(true); }
    Climb_Gameplay* Gameplay() const { return Game() ? Game()->GamePlay() : nullptr; }
    Climb_Thief* Thief() const { return Gameplay() ? Gameplay()->Thief() : nullptr; }
    std::optional<bool> FinishedWith() const { return _finished; }

    // Plays the level's script until `until` holds or time runs out.
    bool PlayScript(bool win, const std::function<bool()>& until, double seconds = 60.0) {
        _player = std::make_unique<CC::ClimbScriptedPlayer>(*Game(), win);
        return StepUntil(
            [&] {
                if (until()) return true;
                _player->Step();
                return false;
            },
            seconds);
    }

    std::unique_ptr<EngineHarness> _engine;
    std::unique_ptr<CC::ClimbScriptedPlayer> _player;
    std::optional<bool> _finished;
};

} // namespace heist::testing
