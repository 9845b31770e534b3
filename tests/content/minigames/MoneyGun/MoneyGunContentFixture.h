#pragma once
// MoneyGun's showroom template under the minigame harness, headless on the
// stepped clock: the sun, the template and the Manipulator that activates
// it; its scripted player aims the spray.
#include "content/HeistContent.h"
#include "content/minigames/MoneyGun/MoneyGunScriptedPlayer.h"
#include "content/minigames/MoneyGun/MoneyGunTemplates.h"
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
#include "minigames/MoneyGun/MoneyGunController.h"
#include "minigames/MoneyGun/MoneyGunMinigameManager.h"
#include "minigames/MoneyGun/UpgradableObject.h"
#include "minigames/MoneyGun/UpgradableObjectManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace heist::testing {

namespace MGC = heist::content::moneygun;

inline void BuildMoneyGunAloneScene() {
    engine::GameObject* sunObject = engine::GameObject::Create("Sun");
    sunObject->GetTransform()->SetEulerAngles(engine::Vector3(45, -30, 0));
    engine::RenderSettings::Sun = sunObject->AddComponent<engine::Light>();
    engine::GameObject::Create("AssetsManager")->AddComponent<Managers::AssetsManager>()->Initialize();
    engine::Ref<engine::GameObject> root =
        engine::Instantiate(engine::Template::Find(MGC::MiniGameTemplateName));
    auto* game = root ? root->GetComponent<MGC::MG::MoneyGunMinigameManager>() : nullptr;
    if (!game) return;
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = game;
}

class MoneyGunContentFixture : public ::testing::Test {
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

    void Start() {
        engine::SceneManager::RegisterScene("MoneyGunAlone", [] { BuildMoneyGunAloneScene(); });
        engine::SceneManager::LoadSceneNow("MoneyGunAlone");
        ASSERT_NE(Game(), nullptr) << "the MoneyGun template did not build";
        Game()->Scored.Attach([this](int amount, auto) { Scores.push_back(amount); });
        Game()->Finished.Attach([this](bool won, auto) { FinishedWith = won; });
        _engine->Frame();
        _player = std::make_unique<MGC::MoneyGunScriptedPlayer>(*Game());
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
    void Seconds(double s) { _engine->Seconds(s); }
    void Frame() { _engine->Frame(); }

    MGC::MG::MoneyGunMinigameManager* Game() const {
        return engine::Scene::FindObjectOfType<MGC::MG::MoneyGunMinigameManager>(true);
    }
    std::vector<engine::Ref<MGC::MG::UpgradableObject>> Items() const {
        auto* objects = Game() ? Game()->GetComponent<MGC::MG::UpgradableObjectManager>() : nullptr;
        return objects ? objects->_upgradableObjects : std::vector<engine::Ref<MGC::MG::UpgradableObject>>{};
    }
    int Bought() const {
        int n = 0;
        for (auto& i : Items())
            n += i->IsUpgraded();
        return n;
    }

    std::unique_ptr<EngineHarness> _engine;
    std::unique_ptr<MGC::MoneyGunScriptedPlayer> _player;
    std::vector<int> Scores;
    std::optional<bool> FinishedWith;
};

} // namespace heist::testing
