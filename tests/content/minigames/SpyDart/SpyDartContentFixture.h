#pragma once
// SpyDart's corridor template under the minigame harness, headless on the
// stepped clock: the sun, the template and the Manipulator that activates
// it; its scripted player steers (to win, or into the first crate).
#include "content/HeistContent.h"
#include "content/minigames/SpyDart/SpyDartScriptedPlayer.h"
#include "content/minigames/SpyDart/SpyDartTemplates.h"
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
#include "minigames/SpyDart/BoomerangBehaviour.h"
#include "minigames/SpyDart/BoomerangController.h"
#include "minigames/SpyDart/SpyDartMinigameManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace heist::testing {

namespace SDC = heist::content::spydart;

inline void BuildSpyDartAloneScene() {
    engine::GameObject* sunObject = engine::GameObject::Create("Sun");
    sunObject->GetTransform()->SetEulerAngles(engine::Vector3(45, -30, 0));
    engine::RenderSettings::Sun = sunObject->AddComponent<engine::Light>();
    engine::GameObject::Create("AssetsManager")->AddComponent<Managers::AssetsManager>()->Initialize();
    engine::Ref<engine::GameObject> root =
        engine::Instantiate(engine::Template::Find(SDC::MiniGameTemplateName));
    auto* game = root ? root->GetComponent<SDC::SD::SpyDartMinigameManager>() : nullptr;
    if (!game) return;
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = game;
}

class SpyDartContentFixture : public ::testing::Test {
public:
    void SetUp() override {
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
        Scores.clear();
        FinishedWith.reset();
        _engine = std::make_unique<EngineHarness>();
        content::RegisterAll();
    }
    void TearDown() override {
        _player.reset();
        _engine.reset();
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
    }

    void Start(bool win = true) {
        engine::SceneManager::RegisterScene("SpyDartAlone", [] { BuildSpyDartAloneScene(); });
        engine::SceneManager::LoadSceneNow("SpyDartAlone");
        ASSERT_NE(Game(), nullptr) << "the SpyDart template did not build";
        Game()->Scored.Attach([this](int amount, auto) { Scores.push_back(amount); });
        Game()->Finished.Attach([this](bool won, auto) { FinishedWith = won; });
        _engine->Frame();
        _player = std::make_unique<SDC::SpyDartScriptedPlayer>(*Game(), win);
    }
    bool PlayUntil(const std::function<bool()>& done, double seconds = 30.0) {
        return _engine->StepUntil(
            [&] {
                if (done()) return true;
                _player->Step();
                return false;
            },
            seconds);
    }
    void Frame() { _engine->Frame(); }

    SDC::SD::SpyDartMinigameManager* Game() const {
        return engine::Scene::FindObjectOfType<SDC::SD::SpyDartMinigameManager>(true);
    }
    SDC::SD::BoomerangController* Controller() const { return Game()->_controller.Get(); }
    SDC::SD::BoomerangBehaviour* Boomerang() const { return Controller()->_behaviour.Get(); }

    std::unique_ptr<EngineHarness> _engine;
    std::unique_ptr<SDC::SpyDartScriptedPlayer> _player;
    std::vector<int> Scores;
    std::optional<bool> FinishedWith;
};

} // namespace heist::testing
