/*
 * Builds a small playable scene in code and drives it for tests. A test changes the shared setup
 * object after SetUp has reset it and before Start, because Start loads the scene and the builder
 * reads the setup at that moment. Start then has the base class watch the manager and steps one
 * frame; StartFlying goes on until the camera follows. From there the helpers look objects up
 * through the manager on every call, push the stick by pointer events, or hand loot straight to
 * the magnet's trigger handler without flying to it.
 */
#pragma once
// DroneRobbery's rules alone, headless on the stepped clock: a bare room
// built here (two drones with their bodies, magnets and the stick, the
// listed loot as triggers, the window's closed trigger with its end
// target, the thief, the follow camera) and the Manipulator that
// activates it. The stick is pushed in its own area units.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/extras/Joystick.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/Camera.h"
#include "game/Managers/AssetsManager.h"
#include "game/Managers/RewardedObjectManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/DroneRobbery/AttractableObject.h"
#include "minigames/DroneRobbery/DroneBehaviour.h"
#include "minigames/DroneRobbery/DroneCameraFollower.h"
#include "minigames/DroneRobbery/DroneController.h"
#include "minigames/DroneRobbery/DroneMagnet.h"
#include "minigames/DroneRobbery/DroneRobberyMinigameManager.h"
#include "minigames/DroneRobbery/DroneRobberyScenario.h"
#include "minigames/DroneRobbery/DroneRobberyTypes.h"
#include "minigames/DroneRobbery/ExitWindowBehaviour.h"
#include "minigames/DroneRobbery/Rotator.h"

#include "tests/minigames/shared/MiniGameRig.h"

#include <string>
#include <vector>

namespace heist::testing {

namespace DR = MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts;

// Read while the scene is being built, so a change made after Start does not reach the scene
// already loaded.
struct DroneRobberyRigSetup {
    int Loot = 4;
    int Drones = 2;
    // Set: a game manager with the rewarded items, this one selected.
    int SelectedItem = -1;
    // Where the drones stand in the scene (the flying height from y).
    engine::Vector3 DronePosition{0, 2, 0};
    // The end target is placed 3 further along negative z, which gives (0, 2, -9) by default.
    engine::Vector3 WindowPosition{0, 2, -6};
};

// A static inside an inline function is one object for all source files that include this header.
// It also outlives a single test, which is why SetUp assigns the defaults again.
inline DroneRobberyRigSetup& DroneRigSetup() {
    static DroneRobberyRigSetup setup;
    return setup;
}

// Links the components by hand through their fields. The Manipulator is made last, when the
// manager it points at has its camera, drones, loot and window.
inline void BuildDroneRobberyRigScene() {
    using engine::GameObject;
    using engine::Vector3;
    const auto& setup = DroneRigSetup();
    GameObject::Create("Assets")->AddComponent<Managers::AssetsManager>()->Initialize();
    if (setup.SelectedItem >= 0) {
        GameObject* managers = GameObject::Create("GameManager");
        // Inactive until both components exist and are linked, so that whatever runs on activation
        // finds the item manager already set.
        managers->SetActive(false);
        auto* gm = managers->AddComponent<GameManager>();
        auto* items = managers->AddComponent<Managers::RewardedObjectManager>();
        gm->_rewardedObjectManager = items;
        managers->SetActive(true);
        // Two items are written whatever the number of drones: SelectedItem 1 makes item 0 Unlock
        // and item 1 Selected. That lets a test select item 1 while the scene has one drone.
        for (int i = 0; i < 2; ++i)
            items->SetItemData(Managers::MiniGameTypes::DroneRobbery, i,
                               i == setup.SelectedItem ? Managers::ItemStatus::Selected
                                                       : Managers::ItemStatus::Unlock);
    }
    GameObject* root = GameObject::Create("DroneRobbery");
    auto* game = root->AddComponent<DR::DroneRobberyMinigameManager>();
    game->_gameType = Managers::MiniGameTypes::DroneRobbery;
    game->_hasFailScreen = false;
    auto* scenario = root->AddComponent<DR::DroneRobberyScenario>();
    GameObject* cameraObject = GameObject::Create("Camera", root);
    game->Camera = cameraObject->AddComponent<engine::Camera>();
    auto* follower = cameraObject->AddComponent<DR::DroneCameraFollower>();
    // Six up and five back along z. The rules test relies on these numbers, and on z becoming +5
    // after the robbery.
    follower->FollowOffset = Vector3(0, 6, -5);
    follower->FollowMethod = DR::DroneCameraFollower::FollowType::Rigid;
    // Starts switched off; StartFlying checks that it has been switched on by the end of the rise.
    follower->SetEnabled(false);
    game->_cameraFollower = follower;
    GameObject* stickObject = GameObject::Create("Stick", root);
    auto* stick = stickObject->AddComponent<engine::Joystick>();
    // The centre of this area is (100, 100), the point from which Push measures.
    stick->SetArea(engine::Rect(0, 0, 200, 200));

    for (int i = 0; i < setup.Drones; ++i) {
        GameObject* drone = GameObject::Create("Drone" + std::to_string(i), root);
        drone->GetTransform()->SetPosition(setup.DronePosition);
        auto* body = drone->AddComponent<engine::Rigidbody>();
        body->SetUseGravity(false);
        // The solver can move the body along x and z but neither lift nor turn it, so the rise and
        // the tilt do not come from forces.
        body->SetConstraints(engine::RigidbodyConstraints::FreezePositionY |
                             engine::RigidbodyConstraints::FreezeRotation);
        auto* hull = drone->AddComponent<engine::SphereCollider>();
        hull->SetRadius(0.4f);
        auto* behaviour = drone->AddComponent<DR::DroneBehaviour>();
        behaviour->_collider = hull;
        behaviour->_scenario = scenario;
        behaviour->_cameraFollower = follower;
        auto* controller = drone->AddComponent<DR::DroneController>();
        controller->_rigidbody = body;
        controller->_joystick = stick;
        GameObject* magnetObject = GameObject::Create("Magnet", drone);
        magnetObject->GetTransform()->SetLocalPosition(Vector3(0, -0.6f, 0));
        auto* reach = magnetObject->AddComponent<engine::SphereCollider>();
        reach->SetIsTrigger(true);
        reach->SetRadius(0.6f);
        auto* magnet = magnetObject->AddComponent<DR::DroneMagnet>();
        // A caught object becomes a child of this transform, and so travels with the drone.
        GameObject* area = GameObject::Create("MagnetArea", drone);
        area->GetTransform()->SetLocalPosition(Vector3(0, -0.4f, 0));
        magnet->_magnetArea = area->GetTransform();
        // The order of this list is the drone index that DroneAt uses and that a selected item is
        // matched against.
        game->_drones.emplace_back(drone);
    }
    for (int i = 0; i < setup.Loot; ++i) {
        GameObject* go = GameObject::Create("Loot" + std::to_string(i), root);
        // Four objects stand in a row at x = -3, -1, 1 and 3, at z = 6.
        go->GetTransform()->SetPosition(Vector3(-3.0f + 2.0f * float(i), 1.0f, 6.0f));
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        auto* spin = go->AddComponent<DR::Rotator>();
        spin->_perSecond = Vector3(0, 90, 0);
        spin->SetEnabled(false);
        auto* loot = go->AddComponent<DR::AttractableObject>();
        loot->_rotator = spin;
        scenario->_attractableObjects.emplace_back(loot);
    }
    GameObject* window = GameObject::Create("Window", root);
    window->GetTransform()->SetPosition(setup.WindowPosition);
    auto* windowAnimator = window->AddComponent<engine::Animator>();
    // Both this animator and the window's trigger below start disabled; the last catch is expected
    // to enable the two together.
    windowAnimator->SetEnabled(false);
    scenario->_windowAnimator = windowAnimator;
    auto* trigger = window->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize(Vector3(2, 2, 1));
    trigger->SetEnabled(false);
    scenario->_exitWindowCollider = trigger;
    auto* exit = window->AddComponent<DR::ExitWindowBehaviour>();
    GameObject* end = GameObject::Create("EndTarget", root);
    end->GetTransform()->SetPosition(setup.WindowPosition + Vector3(0, 0, -3));
    exit->_endTarget = end->GetTransform();
    exit->_thiefAnimator = GameObject::Create("Thief", root)->AddComponent<engine::Animator>();

    auto* manipulator = GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = game;
}

class DroneRobberyRig : public MiniGameRig {
public:
    void SetUp() override {
        MiniGameRig::SetUp();
        DR::RegisterDroneRobberyTypes();
        // Must come before the test body sets its own values, or it would wipe them out.
        DroneRigSetup() = {};
    }

    // A failed ASSERT returns from this function alone, not from the test that called it.
    void Start() {
        engine::SceneManager::RegisterScene("DroneRobberyRig", [] { BuildDroneRobberyRigScene(); });
        engine::SceneManager::LoadSceneNow("DroneRobberyRig");
        ASSERT_NE(Game(), nullptr);
        Watch(*Game());
        Frame();
    }
    // Started, the rise over and the camera following.
    void StartFlying() {
        Start();
        // The extra 0.1 s steps past the end of the rise, so the check does not hang on the exact
        // frame.
        Seconds(DR::DroneBehaviour::RiseSeconds + 0.1);
        ASSERT_TRUE(Follower()->Enabled());
    }

    DR::DroneRobberyMinigameManager* Game() const {
        return engine::Scene::FindObjectOfType<DR::DroneRobberyMinigameManager>(true);
    }
    // Like the accessors below, this dereferences the manager unchecked and is valid only once
    // Start has succeeded.
    DR::DroneRobberyScenario* Scenario() const { return Game()->GetComponent<DR::DroneRobberyScenario>(); }
    // The drone the manager has chosen, whereas DroneAt reaches any drone in the list, chosen or
    // not.
    DR::DroneBehaviour* Drone() const { return Game()->Drone(); }
    DR::DroneBehaviour* DroneAt(int i) const {
        return Game()->_drones[size_t(i)]->GetComponent<DR::DroneBehaviour>();
    }
    DR::DroneCameraFollower* Follower() const { return Game()->_cameraFollower.Get(); }
    DR::AttractableObject* Loot(int i) const { return Scenario()->_attractableObjects[size_t(i)].Get(); }
    DR::DroneMagnet* Magnet() const {
        return Drone()->GetGameObject()->GetComponentInChildren<DR::DroneMagnet>();
    }
    DR::ExitWindowBehaviour* Window() const {
        return engine::Scene::FindObjectOfType<DR::ExitWindowBehaviour>(true);
    }
    // One stick is shared by all the drones, so going through the chosen drone's controller gives
    // the same object for any of them.
    engine::Joystick* Stick() const { return Drone()->Controller()->_joystick.Get(); }
    engine::Rigidbody* Body() const { return Drone()->GetComponent<engine::Rigidbody>(); }

    // The magnet's trigger meets the loot, as the physics reports it.
    void Touch(int loot) { Magnet()->OnTriggerEnter(Loot(loot)->GetComponent<engine::Collider>()); }
    // Objects already caught are touched again too, which is harmless to the count because a catch
    // is counted once.
    void CatchAll() {
        for (int i = 0; i < int(Scenario()->_attractableObjects.size()); ++i)
            Touch(i);
    }
    // The stick pushed to (h, v), each -1 to 1.
    void Push(float h, float v) {
        auto* stick = Stick();
        // Pressed at the centre and only when not already down, so a second Push moves the held
        // pointer instead of starting a new press. The stick stays pushed until LetGo.
        if (!stick->IsPressed()) stick->PointerDown(0, stick->Area().Center());
        // Push(0, 1) puts the pointer one Radius from the centre along y, which is a full push.
        stick->PointerMove(0, stick->Area().Center() + engine::Vector2(h, v) * stick->Radius);
    }
    // Releases pointer 0, the same id that Push presses and moves.
    void LetGo() { Stick()->PointerUp(0, Stick()->Area().Center()); }
};

} // namespace heist::testing
