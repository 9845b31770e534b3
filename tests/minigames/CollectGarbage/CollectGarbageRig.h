/*
 * Builds a small playable scene in code and gives tests a fixture to drive it. Start registers a
 * builder for the wanted number of items, loads the scene, runs one frame and can skip the intro;
 * after that, tests raise pointer events and read the parts back. The accessors start from the
 * minigame manager found in the current scene and follow the references wired by the builder, so
 * they work only once Start has loaded it. The builder makes the parts in the order their
 * references need and adds the Manipulator last.
 */
#pragma once
// CollectGarbage's rules alone, headless on the stepped clock: a bare room
// built here (a floor at y = -10, the bin's trigger of radius 1 at z = 6
// with its centre above it, the broom as a free body with its magnet's
// trigger of radius 3.2, the thief and camera animators with their
// triggers, a camera straight down over the origin) and one level template
// of loot items in a row at z = 0, which the Manipulator activates.
// Input is raised on the drag input directly; haptics are recorded.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/Input/DragInputHandler.h"
#include "game/Input/InputPositionUtil.h"
#include "game/Managers/AssetsManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/CollectGarbage/CollectDiamondsCameraAnimatorController.h"
#include "minigames/CollectGarbage/CollectDiamondsThiefBehaviour.h"
#include "minigames/CollectGarbage/CollectGarbageTypes.h"
#include "minigames/CollectGarbage/CollectLeavesBaseMagnet.h"
#include "minigames/CollectGarbage/CollectLeavesBroomMagnet.h"
#include "minigames/CollectGarbage/CollectLeavesBroomMover.h"
#include "minigames/CollectGarbage/CollectLeavesMiniGameManager.h"
#include "minigames/CollectGarbage/Collectibles.h"
#include "tests/minigames/shared/MiniGameRig.h"

#include <string>

namespace heist::testing {

namespace CG = CollectGarbage;
namespace CD = MiniGame::CollectDiamonds_Minigame::CollectDiamonds_Scripts;

// Height of the floor's top face. The bin, the broom and the loot are placed from it and
// FloorUnder projects onto it, so changing it moves them together.
inline constexpr float RigFloorY = -10.0f;
inline constexpr float RigBinZ = 6.0f;

// A controller whose triggers stay set (no state consumes them), to see them raised.
inline std::shared_ptr<engine::AnimatorController> TriggerController(const std::string& names) {
    // Cuts the list at its commas: "Start,Tap" gives "Start" up to the comma at 5, then goes on
    // from 6 and takes "Tap" to the end. An empty list gives no parameters. Names go into the JSON
    // as they are, so they must not hold quotes or backslashes, and spaces around a comma become
    // part of the name.
    std::string params;
    for (size_t start = 0; start < names.size();) {
        size_t comma = names.find(',', start);
        std::string name =
            names.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        params +=
            (params.empty() ? "" : ",") + std::string("{\"name\": \"") + name + "\", \"type\": \"Trigger\"}";
        start = comma == std::string::npos ? names.size() : comma + 1;
    }
    // One looping state with no transitions: nothing ever leaves it, which is what keeps a raised
    // trigger set.
    std::string text = "{\"parameters\": [" + params +
                       "], \"clips\": {\"Still\": {\"name\": \"Still\", \"length\": 1, \"loop\": true, "
                       "\"curves\": []}}, \"layers\": [{\"name\": \"Base\", \"defaultState\": \"Still\", "
                       "\"states\": [{\"name\": \"Still\", \"clip\": \"Still\", \"transitions\": []}]}]}";
    return engine::AnimatorController::FromJsonText(text, "rig").Controller;
}

// The position is local to the parent. Tests that add loot to the running level pass world points,
// which agree only while the level sits unturned at the origin.
inline engine::GameObject* BuildRigLoot(engine::GameObject* parent, const engine::Vector3& at) {
    engine::GameObject* go = engine::GameObject::Create("Loot", parent);
    go->GetTransform()->SetLocalPosition(at);
    // Half the height is 0.2, so loot placed at the floor's height plus 0.2 rests exactly on it.
    go->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
    go->AddComponent<engine::Rigidbody>();
    go->AddComponent<CD::Collectibles>();
    return go;
}

// The count is captured by value because the template keeps the builder and runs it after this
// function has returned.
inline engine::Template RigLevel(int items) {
    return engine::Template("CollectGarbageRig.Level", [items] {
        engine::GameObject* level = engine::GameObject::CreateDetached("Level");
        // Items stand 0.8 apart and are 0.4 wide, so they do not touch: three of them are at x =
        // -3, -2.2 and -1.4. At z = 0 they lie outside both the bin's trigger, which begins at z =
        // 5, and the broom's, which ends at z = -0.8, so nothing is caught or pulled at the start.
        for (int i = 0; i < items; ++i)
            BuildRigLoot(level, {-3.0f + 0.8f * float(i), RigFloorY + 0.2f, 0});
        return level;
    });
}

// Each reference is set as soon as both of its ends exist. The camera's controller and the thief
// point at each other, so the controller is finished further down, after the thief, the broom and
// the alarms have been made.
inline void BuildCollectGarbageRigScene(int items) {
    using engine::GameObject;
    using engine::Vector3;
    GameObject::Create("Assets")->AddComponent<Managers::AssetsManager>()->Initialize();
    GameObject* root = GameObject::Create("CollectGarbage");
    auto* game = root->AddComponent<CG::CollectLeavesMiniGameManager>();
    game->_gameType = Managers::MiniGameTypes::CollectDiamonds;
    game->_levelPrefabs = {RigLevel(items)};

    GameObject* floor = GameObject::Create("Floor", root);
    // The slab is 1 thick, so its centre goes half a unit below the floor height to bring the top
    // face level with it.
    floor->GetTransform()->SetPosition({0, RigFloorY - 0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});

    GameObject* binObject = GameObject::Create("Bin", root);
    binObject->GetTransform()->SetPosition({0, RigFloorY, RigBinZ});
    auto* bin = binObject->AddComponent<CG::CollectLeavesBaseMagnet>();
    auto* binZone = binObject->AddComponent<engine::SphereCollider>();
    binZone->SetRadius(1.0f);
    binZone->SetIsTrigger(true);
    GameObject* center = GameObject::Create("Center", binObject);
    // The centre is 1.5 above the bin, outside the trigger's radius of 1, so a caught item is
    // lifted over the bin and has somewhere to fall from.
    center->GetTransform()->SetLocalPosition({0, 1.5f, 0});
    bin->_center = center->GetTransform();
    game->_baseMagnet = bin;

    GameObject* cameraObject = GameObject::Create("Camera", root);
    // The camera is 20 units above the floor and pitched straight down, so the middle of the
    // screen falls on the floor at x = 0, z = 0.
    cameraObject->GetTransform()->SetPosition({0, 10, 0});
    cameraObject->GetTransform()->SetEulerAngles({90, 0, 0});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    game->_camera = camera;
    auto* cameraAnimator = cameraObject->AddComponent<engine::Animator>();
    cameraAnimator->SetController(TriggerController("Start"));
    auto* cameraController = cameraObject->AddComponent<CD::CollectDiamondsCameraAnimatorController>();
    cameraController->_animator = cameraAnimator;

    GameObject* thiefObject = GameObject::Create("Thief", root);
    auto* thiefAnimator = thiefObject->AddComponent<engine::Animator>();
    thiefAnimator->SetController(TriggerController("Start,Tap"));
    auto* thief = thiefObject->AddComponent<CD::CollectDiamondsThiefBehaviour>();
    thief->_animator = thiefAnimator;
    thief->_cameraAnimatorController = cameraController;
    game->_thiefBehaviour = thief;

    GameObject* input = GameObject::Create("Input", root);
    auto* drag = input->AddComponent<GameMechBehaviours::GameItems::DragInputHandler>();

    GameObject* broom = GameObject::Create("Broom", root);
    broom->GetTransform()->SetPosition({0, RigFloorY, -4.0f});
    auto* body = broom->AddComponent<engine::Rigidbody>();
    // The broom is moved by its velocity along the floor alone: without gravity and with its
    // height and rotation frozen, physics can neither sink it nor tip or spin it.
    body->SetUseGravity(false);
    body->SetConstraints(engine::RigidbodyConstraints::FreezePositionY |
                         engine::RigidbodyConstraints::FreezeRotation);
    auto* reach = broom->AddComponent<engine::SphereCollider>();
    // The reach has to be larger than the pull gap of 2, since items are taken only when they
    // enter from beyond it. 3.2 leaves a ring 1.2 wide for that.
    reach->SetRadius(3.2f);
    reach->SetIsTrigger(true);
    auto* mover = broom->AddComponent<CG::CollectLeavesBroomMover>();
    mover->_rigidbody = body;
    mover->_camera = camera;
    mover->_collectHairsInputManager = drag;
    mover->_baseMagnet = bin;
    mover->_thief = thief;
    game->_characterMover = mover;
    game->_broomMagnet = broom->AddComponent<CG::CollectLeavesBroomMagnet>();

    GameObject* alarms = GameObject::Create("Alarms", root);
    // The alarms begin switched off so that a test can see the camera's event switch them on.
    alarms->SetActive(false);
    cameraController->_alarms = alarms;
    cameraController->_thief = thiefObject;
    // The camera's controller is given the broom's object and its mover, through which its last
    // event hands over play.
    cameraController->_gameplayObject = broom;
    cameraController->_mover = mover;

    auto* manipulator = GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = game;
}

// The fixture behind this minigame's tests. Setting up registers the types but loads nothing, so
// each test picks its item count by calling Start, and may call it again for a fresh scene.
class CollectGarbageRig : public MiniGameRig {
public:
    void SetUp() override {
        MiniGameRig::SetUp();
        CG::RegisterCollectGarbageTypes();
    }

    // Loads the rig with `items` loot and runs a frame; with `play`, the
    // camera's last event has handed the broom over.
    void Start(int items = 3, bool play = true) {
        // Registered on each call because the builder carries its own item count; a second Start
        // with another count needs a new one.
        engine::SceneManager::RegisterScene("CollectGarbageRig",
                                            [items] { BuildCollectGarbageRigScene(items); });
        engine::SceneManager::LoadSceneNow("CollectGarbageRig");
        // An ASSERT returns from the function it stands in, so Start has to stay void. It also
        // guards the dereference on the next line.
        ASSERT_NE(Game(), nullptr);
        Watch(*Game());
        Frame();
        if (play) {
            // This press is the intro tap, made before the mover is enabled, so it does not grab
            // the broom. Enabling the mover directly then stands in for the thief's and the
            // camera's events, which are not run here.
            Press(Center());
            Release(Center());
            CameraAnimator()->_mover->Enable = true;
        }
    }

    CG::CollectLeavesMiniGameManager* Game() const {
        // Looked up afresh on each call rather than kept, so that after another Start the
        // accessors follow the new scene and not the one it replaced.
        return engine::Scene::FindObjectOfType<CG::CollectLeavesMiniGameManager>(true);
    }
    CG::CollectLeavesBroomMover* Mover() const { return Game()->_characterMover.Get(); }
    CG::CollectLeavesBroomMagnet* BroomMagnet() const { return Game()->_broomMagnet.Get(); }
    CG::CollectLeavesBaseMagnet* Bin() const { return Game()->_baseMagnet.Get(); }
    CD::CollectDiamondsThiefBehaviour* Thief() const { return Game()->_thiefBehaviour.Get(); }
    CD::CollectDiamondsCameraAnimatorController* CameraAnimator() const {
        return Thief()->_cameraAnimatorController.Get();
    }
    GameMechBehaviours::GameItems::DragInputHandler* Input() const {
        return Mover()->_collectHairsInputManager.Get();
    }
    engine::Rigidbody* Broom() const { return Mover()->_rigidbody.Get(); }
    // The index is not checked: it must be at least 0 and below the number of items given to
    // Start.
    CD::Collectibles* Item(int i) const { return Game()->AllCollectibles()[size_t(i)].Get(); }

    // Works in pixels of the current screen size, so tests place their presses and drags as
    // offsets from the middle and do not depend on the resolution.
    static engine::Vector2 Center() {
        return {float(engine::Screen::Width()) * 0.5f, float(engine::Screen::Height()) * 0.5f};
    }
    static engine::PointerEventData At(const engine::Vector2& p) {
        // Only the position is filled in; the other fields keep their defaults.
        engine::PointerEventData data;
        data.Position = p;
        return data;
    }
    // Raised on the handler's event itself, with no frame needed for it to arrive: tests read the
    // result on the very next line. Motion that comes from it does need a frame.
    void Press(const engine::Vector2& p) { Input()->PointerDownInput.Raise(At(p)); }
    void Drag(const engine::Vector2& p) { Input()->DragInput.Raise(At(p)); }
    void Release(const engine::Vector2& p) { Input()->PointerUpInput.Raise(At(p)); }
    // The floor point under a screen point, through the rig's camera.
    engine::Vector3 FloorUnder(const engine::Vector2& p) const {
        return Utilities::InputPositionUtil::ScreenToWorldPosition(p, Game()->_camera.Get(), RigFloorY);
    }
};

} // namespace heist::testing
