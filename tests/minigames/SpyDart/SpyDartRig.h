/*
 * Start loads the hand-wired scene, watches the game, steps a frame and then, unless told
 * otherwise, calls InitializeController to begin the steering. After that a test sends drags into
 * the same input object the controller was given and follows the flight's position against the two
 * z constants. The controller, the follow camera and the thief's animator are built disabled, so
 * they do nothing until the game's own code enables them. The accessors all start from the game
 * found in the scene and do not check for null, so Start has to come first.
 */
#pragma once
// SpyDart's rules alone, headless on the stepped clock: a bare corridor
// built here (the boomerang with its carrier, steering target and trigger,
// one obstacle on layer 13 at z = 3 across the lower half, the goal on
// layer 15 at z = 6, the follow camera) and the Manipulator that activates
// it. Input is raised on the steering input directly; haptics are recorded.
#include "engine/anim/Animator.h"
#include "engine/app/Host.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/extras/Haptics.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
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
#include "minigames/LitterBox/LitterBoxInputManager.h"
#include "minigames/SpyDart/BoomerangBehaviour.h"
#include "minigames/SpyDart/BoomerangCameraController.h"
#include "minigames/SpyDart/BoomerangController.h"
#include "minigames/SpyDart/SpyDartMinigameManager.h"
#include "minigames/SpyDart/SpyDartTypes.h"

#include "tests/minigames/shared/MiniGameRig.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace heist::testing {

namespace SD = MiniGame::SpyDart_Minigame::SpyDart_Scripts;

// Named so that tests can compare the flight's position with them. The obstacle must stay nearer
// than the goal, since the tests rely on the boomerang meeting it first.
inline constexpr float SpyDartRigObstacleZ = 3.0f;
inline constexpr float SpyDartRigGoalZ = 6.0f;

inline void BuildSpyDartRigScene() {
    using engine::GameObject;
    using engine::Vector3;
    // Created and initialised before the game's own components, so the assets manager is in place
    // when they are added.
    GameObject::Create("Assets")->AddComponent<Managers::AssetsManager>()->Initialize();
    GameObject* root = GameObject::Create("SpyDart");
    auto* game = root->AddComponent<SD::SpyDartMinigameManager>();
    game->_gameType = Managers::MiniGameTypes::SpyDart;
    auto* main = root->AddComponent<engine::Animator>();
    game->_animator = main;

    GameObject* input = GameObject::Create("Input", root);
    // The input component is LitterBox's, shared with this minigame; the rig uses it only as the
    // carrier of the OnDrag event.
    auto* relay =
        input->AddComponent<MiniGame::LitterBox_Minigame::LitterBox_Scripts::LitterBoxInputManager>();

    GameObject* boomerang = GameObject::Create("Boomerang", root);
    auto* controller = boomerang->AddComponent<SD::BoomerangController>();
    // Disabled straight after creation, so the first frame passes without the controller being
    // updated.
    controller->SetEnabled(false);
    controller->_inputManager = relay;
    controller->_speed = 4.0f;
    auto* throwAnimator = boomerang->AddComponent<engine::Animator>();
    controller->_animator = throwAnimator;
    // Flight moves forward and carries both Steer and Model as children. The two are siblings, so
    // moving the steering target doesn't drag the model along; the model has to be brought to it
    // by code.
    GameObject* flight = GameObject::Create("Flight", boomerang);
    controller->_forwardMovementTransform = flight->GetTransform();
    controller->_sideMovementTransform = GameObject::Create("Steer", flight)->GetTransform();
    GameObject* model = GameObject::Create("Model", flight);
    controller->CharacterModel = model;
    auto* sphere = model->AddComponent<engine::SphereCollider>();
    // At y = 0 the sphere reaches down to -0.25 and so overlaps the obstacle, whose top is at 0.
    // Lifting it by more than 0.25 clears the obstacle.
    sphere->SetRadius(0.25f);
    sphere->SetIsTrigger(true);
    auto* behaviour = model->AddComponent<SD::BoomerangBehaviour>();
    controller->_behaviour = behaviour;
    // The two looks hang under the mesh object, which is itself under the model, so hiding the
    // mesh hides whichever look is active while the model and its collider stay.
    behaviour->_mesh = GameObject::Create("Mesh", model);
    controller->_defaultBoomerang = GameObject::Create("Default", behaviour->_mesh.Get());
    controller->_rewardedBoomerang = GameObject::Create("Rewarded", behaviour->_mesh.Get());
    behaviour->_particle = GameObject::Create("Explosion", model);
    // Both effects start inactive, so finding one active means that the game set it off.
    behaviour->_particle->SetActive(false);
    behaviour->_externalParticle = GameObject::Create("Sparks", model);
    behaviour->_externalParticle->SetActive(false);
    behaviour->_boomerangModel = model;
    behaviour->_boomerangForward = flight;
    behaviour->_modelTargetLocalPos = Vector3(0, 0, 0.3f);
    // Measured from the goal's position, so the target stays one unit beyond it, at z = 7 here, if
    // the goal is moved.
    behaviour->_forwardTargetLocalPos = Vector3(0, 0, SpyDartRigGoalZ + 1.0f);

    // The obstacle fills y < 0 across the corridor: an unsteered boomerang at y = 0 grazes it.
    GameObject* obstacle = GameObject::Create("Obstacle", root);
    // The layer comes from the behaviour's own constant, as the goal's does below, so the rig
    // follows if the numbers change.
    obstacle->SetLayer(SD::BoomerangBehaviour::ObstacleLayer);
    obstacle->GetTransform()->SetPosition({0, -1.0f, SpyDartRigObstacleZ});
    auto* obstacleBox = obstacle->AddComponent<engine::BoxCollider>();
    // Centred at y = -1 and 2 high, the box spans -2 to 0. Its depth of 0.4 covers z 2.8 to 3.2,
    // so a sphere flying level at y = 0 first touches it at about z = 2.55.
    obstacleBox->SetSize({6, 2, 0.4f});
    obstacleBox->SetIsTrigger(true);
    GameObject* goal = GameObject::Create("Goal", root);
    goal->SetLayer(SD::BoomerangBehaviour::GoalLayer);
    goal->GetTransform()->SetPosition({0, 0, SpyDartRigGoalZ});
    auto* goalBox = goal->AddComponent<engine::BoxCollider>();
    // Spans y -3 to 3, so a boomerang lifted over the obstacle still hits the goal. Like the
    // obstacle and the sphere it is a trigger, so contact is reported without pushing the
    // boomerang off its path.
    goalBox->SetSize({6, 6, 0.4f});
    goalBox->SetIsTrigger(true);
    GameObject* button = GameObject::Create("Button", goal);
    auto* buttonRenderer = button->AddComponent<engine::MeshRenderer>();
    // A new material for each build, so a change made to it in one test can't show up in the next.
    buttonRenderer->SetSharedMaterial(std::make_shared<engine::Material>());
    game->_button = buttonRenderer;
    behaviour->_finishButton = button;

    GameObject* thief = GameObject::Create("Thief", root);
    auto* thiefAnimator = thief->AddComponent<engine::Animator>();
    thiefAnimator->SetEnabled(false);
    game->_thiefAnimator = thiefAnimator;

    GameObject* cameraObject = GameObject::Create("Camera", root);
    game->Camera = cameraObject->AddComponent<engine::Camera>();
    auto* follow = cameraObject->AddComponent<SD::BoomerangCameraController>();
    // The camera follows the forward carrier rather than the model, so steering doesn't shift the
    // point it follows.
    follow->TargetToFollow = flight->GetTransform();
    follow->SetEnabled(false);
    game->_cameraController = follow;
    game->_controller = controller;

    auto* manipulator = GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    // Assigned last, when the game's references are all in place.
    manipulator->_manager = game;
}

class SpyDartRig : public MiniGameRig {
public:
    // The shared rig's setup runs first and the minigame's types are registered after it, in time
    // for Start to build the scene.
    void SetUp() override {
        MiniGameRig::SetUp();
        SD::RegisterSpyDartTypes();
    }

    // Loads the rig, runs a frame and starts the steering (the intro's event).
    void Start(bool steer = true) {
        engine::SceneManager::RegisterScene("SpyDartRig", [] { BuildSpyDartRigScene(); });
        engine::SceneManager::LoadSceneNow("SpyDartRig");
        ASSERT_NE(Game(), nullptr);
        // Watching begins before the first frame, so events raised in that frame are recorded too.
        Watch(*Game());
        Frame();
        // Passing false stops before the intro's event, leaving the controller as the scene built
        // it.
        if (steer) {
            Game()->InitializeController();
            Frame();
        }
    }

    SD::SpyDartMinigameManager* Game() const {
        return engine::Scene::FindObjectOfType<SD::SpyDartMinigameManager>(true);
    }
    SD::BoomerangController* Controller() const { return Game()->_controller.Get(); }
    SD::BoomerangBehaviour* Boomerang() const { return Controller()->_behaviour.Get(); }
    MiniGame::LitterBox_Minigame::LitterBox_Scripts::LitterBoxInputManager* Input() const {
        return Controller()->_inputManager.Get();
    }
    // Only forward travel shows in this transform; steering moves its child instead.
    engine::Transform* Flight() const { return Controller()->_forwardMovementTransform.Get(); }

    // Raises the event on the input object itself, so no canvas, hit test or screen position is
    // involved. Only Delta is filled in; a handler reading another field would see its default.
    void Drag(float dx, float dy) {
        engine::PointerEventData data;
        data.Delta = engine::Vector2(dx, dy);
        Input()->OnDrag.Raise(data);
    }
    // Lifts the boomerang over the obstacle.
    void SteerUp() { Drag(0, 20); }
};

} // namespace heist::testing
