/*
 * Builds a bare showroom in code and drives it from tests. Start stores the wanted prices in a
 * shared list, loads the scene, whose builder makes one object per price, hooks up the result
 * watching and steps one frame. Tests then hit objects directly through Item or raise events on
 * the gun's input, and read the results from the same live components. The prices must be stored
 * before the load, because the builder reads them only once.
 */
#pragma once
// MoneyGun's rules alone, headless on the stepped clock: a bare showroom
// built here (the gun with its spray, the aim target, one plain object per
// price, the follow camera) and the Manipulator that activates it. Input is
// raised on the gun's input directly; haptics are recorded.
#include "engine/anim/Animator.h"
#include "engine/app/Host.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/extras/Haptics.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"
#include "engine/routines/Routines.h"
#include "engine/store/Store.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/Haptics/VibrationManager.h"
#include "game/Managers/AssetsManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/MoneyGun/MoneyGunCameraFollow.h"
#include "minigames/MoneyGun/MoneyGunController.h"
#include "minigames/MoneyGun/MoneyGunInputManager.h"
#include "minigames/MoneyGun/MoneyGunMinigameManager.h"
#include "minigames/MoneyGun/MoneyGunTypes.h"
#include "minigames/MoneyGun/UpgradableObject.h"
#include "minigames/MoneyGun/UpgradableObjectManager.h"

#include "tests/minigames/shared/MiniGameRig.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace heist::testing {

namespace MG = MiniGame::MoneyGun_Minigame::MoneyGun_Scripts;

// One static list for the whole program. It is how the prices reach the builder, which is called
// without arguments.
inline std::vector<int>& MoneyGunRigPrices() {
    static std::vector<int> prices;
    return prices;
}

// Creates and links the parts. What the game is expected to turn on later starts turned off here,
// so a test that finds it on knows the game did it.
inline void BuildMoneyGunRigScene() {
    using engine::GameObject;
    GameObject::Create("Assets")->AddComponent<Managers::AssetsManager>()->Initialize();
    GameObject* root = GameObject::Create("MoneyGun");
    auto* game = root->AddComponent<MG::MoneyGunMinigameManager>();
    game->_gameType = Managers::MiniGameTypes::MoneyGun;
    game->_hasFailScreen = false;
    auto* objects = root->AddComponent<MG::UpgradableObjectManager>();
    auto* controller = root->AddComponent<MG::MoneyGunController>();
    game->_controller = controller;
    GameObject* model = GameObject::Create("CharacterModel", root);
    controller->CharacterModel = model;
    // The aim target is separate from the model: a drag moves the target at once and the model
    // eases after it.
    controller->_targetPosWithoutLerp = GameObject::Create("AimTarget", root)->GetTransform();
    auto* spray = GameObject::Create("Muzzle", model)->AddComponent<engine::ParticleSystem>();
    // No notes fly until the gun itself switches the emission on.
    spray->Emission.Enabled = false;
    controller->ParticleSystem = spray;
    GameObject* input = GameObject::Create("Input", root);
    controller->_inputManager = input->AddComponent<MG::MoneyGunInputManager>();
    GameObject* cameraObject = GameObject::Create("Camera", root);
    game->Camera = cameraObject->AddComponent<engine::Camera>();
    auto* follow = cameraObject->AddComponent<MoneyGunCameraFollow>();
    follow->TargetToFollow = model->GetTransform();
    // Off until the gun starts aiming, which enables it.
    follow->SetEnabled(false);
    controller->_cameraFollow = follow;
    GameObject* celebration = GameObject::Create("Celebration", root);
    auto* final = celebration->AddComponent<engine::Animator>();
    // Off, so finding it enabled after a win shows that the final animation was started.
    final->SetEnabled(false);
    game->_animator = final;
    int i = 0;
    // Objects are added to the list in the order of the prices, so Item(i) is the one that costs
    // prices[i]. An empty list builds none.
    for (int price : MoneyGunRigPrices()) {
        GameObject* item = GameObject::Create("Item" + std::to_string(i++), root);
        auto* upgradable = item->AddComponent<MG::UpgradableObject>();
        upgradable->_price = price;
        upgradable->_poorObject = GameObject::Create("Poor", item);
        upgradable->_priceText = GameObject::Create("Price", item)->AddComponent<engine::TextMesh>();
        auto* animator = item->AddComponent<engine::Animator>();
        // Off until the purchase, which is how tests see that the upgrade was played.
        animator->SetEnabled(false);
        upgradable->_animator = animator;
        objects->_upgradableObjects.emplace_back(upgradable);
    }
    auto* manipulator = GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = game;
}

// Fixture for tests on the showroom. The accessors look things up on each call, so they stay right
// when a test loads several showrooms in turn.
class MoneyGunRig : public MiniGameRig {
public:
    void SetUp() override {
        MiniGameRig::SetUp();
        MG::RegisterMoneyGunTypes();
    }

    void Start(std::vector<int> prices) {
        // Replaces the whole list, so no price of an earlier showroom is left over.
        MoneyGunRigPrices() = std::move(prices);
        engine::SceneManager::RegisterScene("MoneyGunRig", [] { BuildMoneyGunRigScene(); });
        engine::SceneManager::LoadSceneNow("MoneyGunRig");
        ASSERT_NE(Game(), nullptr);
        // Hooked up before the first frame, so that no score or finish is missed.
        Watch(*Game());
        Frame();
    }

    MG::MoneyGunMinigameManager* Game() const {
        return engine::Scene::FindObjectOfType<MG::MoneyGunMinigameManager>(true);
    }
    MG::MoneyGunController* Gun() const { return Game()->_controller.Get(); }
    MG::MoneyGunInputManager* Input() const { return Gun()->_inputManager.Get(); }
    MG::UpgradableObject* Item(int i) const {
        // Taken from the manager's own list, the one the builder filled, so the number does not
        // depend on the order of children in the scene.
        return Game()->GetComponent<MG::UpgradableObjectManager>()->_upgradableObjects[size_t(i)].Get();
    }
    std::string Label(int i) const { return Item(i)->_priceText->Text; }

    // Sends one event with a raw pixel delta. The gun's aim moves by a fixed amount per pixel, so
    // there is no frame time to divide by.
    void Drag(float dx, float dy) {
        engine::PointerEventData data;
        data.Delta = engine::Vector2(dx, dy);
        Input()->OnDrag.Raise(data);
    }
};

} // namespace heist::testing
