/*
 * Builds the sweeping minigame from primitives in code: the room, the bin with its catch zone, the
 * thief, the broom, the camera, the hint and the loot of each level. Levels loads the level files
 * once, and MakeMiniGameTemplate turns the plans it is given into level templates plus one scene
 * template, whose builder assembles the parts and then links them. The scene is put together
 * switched off, because the manager, the thief, the broom mover and the camera controller need
 * pointers to parts that are built at different moments. Room and broom measures come from shared
 * constants that the scripted player aims by as well.
 */
#include "content/minigames/CollectGarbage/CollectGarbageTemplates.h"

#include "content/minigames/CollectGarbage/CollectGarbageHint.h"
#include "content/minigames/shared/FieldOfViewFit.h"
#include "content/minigames/shared/PrimitiveArt.h"
#include "content/minigames/shared/TouchCanvas.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Input/DragInputHandler.h"
#include "minigames/CollectGarbage/CollectDiamondsCameraAnimatorController.h"
#include "minigames/CollectGarbage/CollectDiamondsThiefBehaviour.h"
#include "minigames/CollectGarbage/CollectLeavesBaseMagnet.h"
#include "minigames/CollectGarbage/CollectLeavesBroomMagnet.h"
#include "minigames/CollectGarbage/CollectLeavesBroomMover.h"
#include "minigames/CollectGarbage/CollectLeavesMiniGameManager.h"
#include "minigames/CollectGarbage/Collectibles.h"
#include "services/boot/ContentPath.h"

namespace heist::content::collectgarbage {

namespace {

using namespace CollectGarbage;
using namespace MiniGame::CollectDiamonds_Minigame::CollectDiamonds_Scripts;
using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

constexpr const char* Owner = "CollectGarbage";
constexpr float WallHeight = 1.0f;
constexpr float WallThickness = 0.4f;
constexpr float BoundHeight = 6.0f;
constexpr float BoundThickness = 2.0f;

// Some colours serve several parts, so a change here shows in more than one place: ThiefBlack is
// the thief's body, beanie, mask and sleeve, and Floor is also one end of the dust puffs' colour
// range.
struct Palette {
    static constexpr Color Backdrop{0.10f, 0.09f, 0.14f};
    static constexpr Color Floor{0.62f, 0.50f, 0.38f};
    static constexpr Color Plank{0.56f, 0.44f, 0.33f};
    static constexpr Color Rug{0.36f, 0.18f, 0.32f};
    static constexpr Color RugEdge{0.85f, 0.70f, 0.30f};
    static constexpr Color Wall{0.86f, 0.82f, 0.74f};
    static constexpr Color WallTop{0.70f, 0.66f, 0.60f};
    static constexpr Color Bin{0.20f, 0.55f, 0.35f};
    static constexpr Color BinInside{0.10f, 0.28f, 0.18f};
    static constexpr Color BinRim{0.35f, 0.75f, 0.50f};
    static constexpr Color Gold{1.00f, 0.80f, 0.16f};
    static constexpr Color GoldDark{0.80f, 0.58f, 0.08f};
    static constexpr Color Gem{0.30f, 0.85f, 1.00f};
    static constexpr Color GemDeep{0.55f, 0.25f, 0.95f};
    static constexpr Color Sack{0.72f, 0.56f, 0.34f};
    static constexpr Color SackTie{0.45f, 0.30f, 0.16f};
    static constexpr Color Dollar{0.20f, 0.60f, 0.25f};
    static constexpr Color Alarm{1.00f, 0.15f, 0.12f};
    static constexpr Color AlarmBase{0.30f, 0.30f, 0.34f};
    static constexpr Color Stick{0.55f, 0.33f, 0.15f};
    static constexpr Color Bristle{0.95f, 0.78f, 0.30f};
    static constexpr Color BroomBand{0.80f, 0.15f, 0.15f};
    static constexpr Color Skin{0.96f, 0.77f, 0.60f};
    static constexpr Color ThiefBlack{0.14f, 0.14f, 0.17f};
    static constexpr Color Stripe{0.92f, 0.92f, 0.95f};
    static constexpr Color Eye{0.05f, 0.05f, 0.07f};
    static constexpr Color Dust{0.85f, 0.80f, 0.70f};
};

// Size and centre are in the object's own space. A cube from art::Shape is already scaled to its
// size, so callers pass {1, 1, 1} for it; an unscaled node, such as the broom's head or a loot
// item, needs its real measures. The collider is returned so that the caller can set its friction.
engine::BoxCollider* Solid(GameObject* go, const Vector3& size, const Vector3& center = {}) {
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter(center);
    return box;
}

void BuildRoom(GameObject* root) {
    GameObject* room = art::Node("Room", root);
    float depth = RoomFarZ - RoomNearZ;
    float midZ = (RoomFarZ + RoomNearZ) * 0.5f;
    // Half a unit thick and centred 0.25 below FloorY, so the top face lies exactly at FloorY, the
    // height the rest of the scene is measured from. It runs one unit past the room on each side,
    // which carries it under the walls.
    GameObject* floor =
        art::Shape(Owner, PrimitiveType::Cube, "Floor", room, {0, FloorY - 0.25f, midZ},
                   {RoomHalfWidth * 2 + 2, 0.5f, depth + 2}, Palette::Floor, {}, art::Shading::Unlit);
    Solid(floor, {1, 1, 1})->SetFriction(0.5f);
    // Planks and rugs are decoration and get no Solid box, so loot slides on the floor's own
    // collider. Each layer is 0.01 thick and centred 0.002 above the one before: the tops come at
    // 0.007 for the planks, 0.009 for the rug's edge and 0.011 for the rug, which keeps two faces
    // from sharing a plane and flickering.
    for (int i = 0; i < 8; ++i) {
        float x = -RoomHalfWidth + 0.5f + float(i);
        art::Shape(Owner, PrimitiveType::Cube, "Plank", room, {x, FloorY + 0.002f, midZ},
                   {0.06f, 0.01f, depth}, Palette::Plank, {}, art::Shading::Unlit);
    }
    // Same centre as the rug but 0.4 larger both ways, so a border 0.2 wide shows all round it.
    art::Shape(Owner, PrimitiveType::Cube, "RugEdge", room, {0, FloorY + 0.004f, 0.4f}, {6.2f, 0.01f, 5.2f},
               Palette::RugEdge, {}, art::Shading::Unlit);
    art::Shape(Owner, PrimitiveType::Cube, "Rug", room, {0, FloorY + 0.006f, 0.4f}, {5.8f, 0.01f, 4.8f},
               Palette::Rug, {}, art::Shading::Unlit);
    auto wall = [&](const std::string& name, const Vector3& at, const Vector3& size) {
        GameObject* w = art::Shape(Owner, PrimitiveType::Cube, name, room, at, size, Palette::Wall);
        Solid(w, {1, 1, 1});
        // A child of the scaled wall, so these numbers are fractions of the wall: 0.5 up is its
        // top face, and 1.02 lets the cap stand out by one percent of the wall's size on each
        // side.
        art::Shape(Owner, PrimitiveType::Cube, name + "Top", w, {0, 0.5f, 0}, {1.02f, 0.04f, 1.02f},
                   Palette::WallTop, {}, art::Shading::Unlit);
    };
    float y = FloorY + WallHeight * 0.5f;
    float halfT = WallThickness * 0.5f;
    // Each wall is centred half its thickness outside the room, which puts its inner face exactly
    // on the room's limit. The far and near walls are longer by a thickness at each end and so
    // fill the corners that the side walls leave open.
    wall("WallFar", {0, y, RoomFarZ + halfT},
         {RoomHalfWidth * 2 + WallThickness * 2, WallHeight, WallThickness});
    wall("WallNear", {0, y, RoomNearZ - halfT},
         {RoomHalfWidth * 2 + WallThickness * 2, WallHeight, WallThickness});
    wall("WallLeft", {-RoomHalfWidth - halfT, y, midZ}, {WallThickness, WallHeight, depth});
    wall("WallRight", {RoomHalfWidth + halfT, y, midZ}, {WallThickness, WallHeight, depth});
    // The walls are knee-high to look at, but loot the broom flicks up or
    // squeezes into one never gets over or through it out of the room: an
    // unseen tall, thick block stands behind each.
    auto bound = [&](const std::string& name, const Vector3& at, const Vector3& size) {
        // The node carries a collider and no shape, and it is not scaled, so the box takes its
        // full measures.
        Solid(art::Node(name, room, at), size);
    };
    float by = FloorY + BoundHeight * 0.5f;
    float width = RoomHalfWidth * 2 + BoundThickness * 2;
    // Moved out by half their own thickness, the blocks have their inner faces in the same planes
    // as the visible walls and take no floor from the room. The extra 2 units at each end of the
    // far and near blocks close the corners, where loot could otherwise slip out diagonally.
    bound("BoundFar", {0, by, RoomFarZ + BoundThickness * 0.5f}, {width, BoundHeight, BoundThickness});
    bound("BoundNear", {0, by, RoomNearZ - BoundThickness * 0.5f}, {width, BoundHeight, BoundThickness});
    bound("BoundLeft", {-RoomHalfWidth - BoundThickness * 0.5f, by, midZ},
          {BoundThickness, BoundHeight, depth});
    bound("BoundRight", {RoomHalfWidth + BoundThickness * 0.5f, by, midZ},
          {BoundThickness, BoundHeight, depth});
}

// The returned magnet is needed twice by the caller: the manager and the broom's mover both keep a
// pointer to it.
CollectLeavesBaseMagnet* BuildBin(GameObject* root) {
    GameObject* bin = art::Node("Bin", root, BinPosition());
    auto* magnet = bin->AddComponent<CollectLeavesBaseMagnet>();
    // A trigger, so loot passes into the zone instead of bouncing off it. It sits on the same
    // object as the magnet component, while the bin's solid walls are boxes on child objects.
    auto* catchZone = bin->AddComponent<engine::SphereCollider>();
    catchZone->SetRadius(BinCatchRadius);
    catchZone->SetCenter({0, 0.4f, 0});
    catchZone->SetIsTrigger(true);
    // Half width, half depth, height and wall thickness. The walls are centred on hw and hd, so
    // the outer faces lie at 1.2 + 0.07 = 1.27 and 0.7 + 0.07 = 0.77. The scripted player keeps
    // those two sums as BinHalfWidth and BinHalfDepth; change them together, or it will steer the
    // broom's head by the wrong outline.
    constexpr float hw = 1.2f, hd = 0.7f, h = 0.8f, t = 0.14f;
    auto part = [&](const std::string& name, const Vector3& at, const Vector3& size, const Color& c) {
        Solid(art::Shape(Owner, PrimitiveType::Cube, name, bin, at, size, c), {1, 1, 1});
    };
    GameObject* bottom = art::Shape(Owner, PrimitiveType::Cube, "Bottom", bin, {0, 0.05f, 0},
                                    {hw * 2, 0.1f, hd * 2}, Palette::BinInside, {}, art::Shading::Unlit);
    Solid(bottom, {1, 1, 1});
    // Only the bottom carries this tag, so touching the bin's walls can be told apart from landing
    // inside it.
    bottom->Tag = Collectibles::FinishTag;
    part("Back", {0, h * 0.5f, hd}, {hw * 2, h, t}, Palette::Bin);
    part("Front", {0, h * 0.5f, -hd}, {hw * 2, h, t}, Palette::Bin);
    part("Left", {-hw, h * 0.5f, 0}, {t, h, hd * 2}, Palette::Bin);
    part("Right", {hw, h * 0.5f, 0}, {t, h, hd * 2}, Palette::Bin);
    art::Shape(Owner, PrimitiveType::Cube, "Rim", bin, {0, h + 0.02f, -hd}, {hw * 2 + 0.1f, 0.06f, t + 0.06f},
               Palette::BinRim, {}, art::Shading::Unlit);
    // The front wall's outer face is at -0.77, and the label, 0.02 thick, is centred at -0.78: its
    // back rests on the wall and its face stands clear of it.
    art::Shape(Owner, PrimitiveType::Cube, "Label", bin, {0, h * 0.5f, -hd - t * 0.5f - 0.01f},
               {0.5f, 0.4f, 0.02f}, Palette::Gold, {}, art::Shading::Unlit);
    // The point lies above the opening, 0.4 over the top of the walls, rather than down inside the
    // bin.
    magnet->_center = art::Node("Center", bin, {0, 1.2f, 0})->GetTransform();
    return magnet;
}

GameObject* BuildAlarms(GameObject* root) {
    GameObject* alarms = art::Node("Alarms", root);
    // The lamps stand over the middle of the side walls: those are 0.4 thick, so their centre line
    // is 0.2 outside the room.
    for (float x : {-RoomHalfWidth - 0.2f, RoomHalfWidth + 0.2f})
        for (float z : {-2.0f, 3.0f}) {
            GameObject* lamp = art::Node("Lamp", alarms, {x, FloorY + WallHeight + 0.1f, z});
            art::Shape(Owner, PrimitiveType::Cylinder, "Base", lamp, {}, {0.5f, 0.08f, 0.5f},
                       Palette::AlarmBase);
            art::Shape(Owner, PrimitiveType::Sphere, "Light", lamp, {0, 0.22f, 0}, {0.42f, 0.42f, 0.42f},
                       Palette::Alarm, {}, art::Shading::Unlit);
            auto* blink = lamp->AddComponent<engine::Animator>();
            if (auto c = art::Controller(Owner, "Alarm")) blink->SetController(c);
        }
    // Built dark; the camera controller is given this object and so can switch on the four lamps
    // together.
    alarms->SetActive(false);
    return alarms;
}

// Turned by 180 degrees, so the local +z side, where the mask, eyes and nose are, looks down world
// -z towards the camera. The scripted player taps at this same spot, one unit above the floor, to
// start the game; if the thief moves, that tap has to move too.
CollectDiamondsThiefBehaviour* BuildThief(GameObject* root) {
    GameObject* thief = art::Node("Thief", root, {0, FloorY, BroomStartZ - 0.8f}, {0, 180, 0});
    auto* behaviour = thief->AddComponent<CollectDiamondsThiefBehaviour>();
    GameObject* rig = art::Node("Rig", thief);
    art::Shape(Owner, PrimitiveType::Capsule, "Body", rig, {0, 0.95f, 0}, {0.8f, 0.7f, 0.55f},
               Palette::ThiefBlack);
    art::Shape(Owner, PrimitiveType::Cube, "Stripe", rig, {0, 1.05f, 0.27f}, {0.62f, 0.1f, 0.04f},
               Palette::Stripe, {}, art::Shading::Unlit);
    GameObject* head = art::Node("Head", rig, {0, 1.9f, 0});
    art::Shape(Owner, PrimitiveType::Sphere, "Face", head, {}, {0.56f, 0.56f, 0.56f}, Palette::Skin);
    art::Shape(Owner, PrimitiveType::Sphere, "Beanie", head, {0, 0.14f, -0.02f}, {0.6f, 0.38f, 0.6f},
               Palette::ThiefBlack);
    art::Shape(Owner, PrimitiveType::Cube, "Mask", head, {0, 0.02f, 0.2f}, {0.5f, 0.13f, 0.2f},
               Palette::ThiefBlack);
    for (float x : {-0.11f, 0.11f})
        art::Shape(Owner, PrimitiveType::Sphere, "Eye", head, {x, 0.02f, 0.29f}, {0.07f, 0.07f, 0.04f},
                   Palette::Stripe, {}, art::Shading::Unlit);
    art::Shape(Owner, PrimitiveType::Cube, "Nose", head, {0, -0.08f, 0.28f}, {0.08f, 0.1f, 0.08f},
               Palette::Skin);
    // He holds the broom upright, ready.
    GameObject* broom = art::Node("HeldBroom", rig, {0.5f, 0, 0.25f});
    art::Shape(Owner, PrimitiveType::Cylinder, "Stick", broom, {0, 1.0f, 0}, {0.08f, 1.0f, 0.08f},
               Palette::Stick);
    art::Shape(Owner, PrimitiveType::Cube, "Bristles", broom, {0, 0.12f, 0}, {0.5f, 0.24f, 0.16f},
               Palette::Bristle);
    for (float x : {-0.42f, 0.42f})
        art::Shape(Owner, PrimitiveType::Sphere, "Hand", rig, {x, 1.05f, 0.25f}, {0.18f, 0.18f, 0.18f},
                   Palette::Skin);
    // The animator is assigned to the behaviour even when no controller is found, so the pointer
    // is set either way; what is missing then is only the clips.
    auto* animator = thief->AddComponent<engine::Animator>();
    if (auto c = art::Controller(Owner, "Thief")) animator->SetController(c);
    behaviour->_animator = animator;
    return behaviour;
}

// Speed and size are upper limits, and the lower ones are derived from them: a speed of 1.2 gives
// 0.48 to 1.2, and a size of 0.22 gives 0.11 to 0.22.
engine::ParticleSystem* BuildPuffs(GameObject* parent, const std::string& name, const Vector3& at,
                                   const Color& a, const Color& b, float speed, float size) {
    GameObject* go = art::Node(name, parent, at);
    auto* puffs = go->AddComponent<engine::ParticleSystem>();
    puffs->Main.MaxParticles = 120;
    puffs->Main.StartLifetime = engine::ParticleMinMaxCurve(0.3f, 0.6f);
    puffs->Main.StartSpeed = engine::ParticleMinMaxCurve(speed * 0.4f, speed);
    puffs->Main.StartSize = engine::ParticleMinMaxCurve(size * 0.5f, size);
    puffs->Main.StartColor = engine::ParticleMinMaxGradient(a, b);
    // In world space the puffs stay where they were given off while the broom moves on; in local
    // space they would be dragged along with its head.
    puffs->Main.SimulationSpace = engine::ParticleSimulationSpace::World;
    // Nothing streams out over time, so whoever holds the returned system has to ask for the
    // particles.
    puffs->Emission.RateOverTime = 0.0f;
    puffs->Shape.ShapeType = engine::ParticleShapeType::Sphere;
    puffs->Shape.Radius = 0.3f;
    puffs->SizeOverLifetime.Enabled = true;
    puffs->SizeOverLifetime.End = 0.1f;
    return puffs;
}

// The root of the broom is its pivot, at the thief's hands, and the head sits BroomReach ahead
// along local +z. armOut is written without a check and must not be null.
CollectLeavesBroomMover* BuildBroom(GameObject* gameplay, GameObject** armOut) {
    GameObject* broom = art::Node("Broom", gameplay, {0, FloorY, BroomStartZ});
    broom->SetLayer(BroomLayer);
    auto* body = broom->AddComponent<engine::Rigidbody>();
    body->SetMass(8.0f);
    body->SetDrag(8.0f);
    body->SetAngularDrag(6.0f);
    body->SetUseGravity(false);
    // The broom can slide over the floor and turn about the vertical axis, nothing else. Without
    // these locks, loot caught under the head or a hard knock against a wall could tip it or lift
    // it.
    body->SetConstraints(engine::RigidbodyConstraints::FreezePositionY |
                         engine::RigidbodyConstraints::FreezeRotationX |
                         engine::RigidbodyConstraints::FreezeRotationZ);
    body->SetCollisionDetection(engine::CollisionDetectionMode::Continuous);
    auto* reach = broom->AddComponent<engine::SphereCollider>();
    // The scripted player's tow distances are chosen around this radius: it waits at 4.3, outside
    // it, and comes in to 3.05 head on or 2.9 from the side, just within. A change here calls for
    // new values of TowStage, TowHeadOn and TowSide.
    reach->SetRadius(3.2f);
    reach->SetCenter({0, 0.3f, 0});
    reach->SetIsTrigger(true);
    auto* mover = broom->AddComponent<CollectLeavesBroomMover>();
    mover->_rigidbody = body;
    auto* magnet = broom->AddComponent<CollectLeavesBroomMagnet>();
    magnet->magnetForce = 16.0f;

    GameObject* head = art::Node("Head", broom, {0, 0, BroomReach});
    // The layer is set on the head as well as on the root, because the head's box is what meets
    // the loot and the rule in ApplyLayerRules goes by layer.
    head->SetLayer(BroomLayer);
    // The box is centred 0.25 up so that it stands on the floor. Its 2.4 by 0.36 footprint is the
    // scripted player's HeadHalfWidth of 1.2 and HeadHalfDepth of 0.18, which have to follow any
    // change made here.
    Solid(head, {2.4f, 0.5f, 0.36f}, {0, 0.25f, 0})->SetFriction(0.2f);
    art::Shape(Owner, PrimitiveType::Cube, "Bristles", head, {0, 0.16f, 0.02f}, {2.4f, 0.32f, 0.34f},
               Palette::Bristle);
    art::Shape(Owner, PrimitiveType::Cube, "Block", head, {0, 0.4f, -0.04f}, {2.3f, 0.18f, 0.26f},
               Palette::Stick);
    art::Shape(Owner, PrimitiveType::Cube, "Band", head, {0, 0.4f, -0.18f}, {0.6f, 0.12f, 0.02f},
               Palette::BroomBand, {}, art::Shading::Unlit);
    mover->_particleSystem1 =
        BuildPuffs(head, "DustLeft", {-0.8f, 0.1f, 0.2f}, Palette::Dust, Palette::Floor, 1.2f, 0.22f);
    mover->_particleSystem2 =
        BuildPuffs(head, "DustRight", {0.8f, 0.1f, 0.2f}, Palette::Dust, Palette::Floor, 1.2f, 0.22f);
    mover->_particleSystem3 =
        BuildPuffs(head, "LootSpray", {0, 0.4f, 0.3f}, Palette::Gold, Palette::Gem, 2.5f, 0.14f);

    // The thief's arm: the stick from the head up to his hands, and his sleeve.
    GameObject* arm = art::Node("Arm", broom);
    art::Shape(Owner, PrimitiveType::Cylinder, "Stick", arm, {0, 0.95f, 0.9f}, {0.1f, 1.15f, 0.1f},
               Palette::Stick, {-58, 0, 0});
    art::Shape(Owner, PrimitiveType::Sphere, "Hand", arm, {0, 1.55f, -0.1f}, {0.3f, 0.3f, 0.3f},
               Palette::Skin);
    art::Shape(Owner, PrimitiveType::Capsule, "Sleeve", arm, {0, 2.0f, -0.9f}, {0.36f, 0.8f, 0.36f},
               Palette::ThiefBlack, {-60, 0, 0});
    // Hidden at first, since the thief holds a broom of his own during the intro; the camera
    // controller receives the arm and can show it later.
    arm->SetActive(false);
    *armOut = arm;
    return mover;
}

// From 15.5 above the floor and tilted down by 62 degrees, the middle of the view meets the floor
// about 15.5 / tan 62 = 8.2 units ahead, near z = -0.2, so the room's centre is in sight.
// controllerOut is written without a check and must not be null.
engine::Camera* BuildCamera(GameObject* root, CollectDiamondsCameraAnimatorController** controllerOut) {
    // The gameplay pose; the intro clip starts it close on the thief and swoops back here.
    GameObject* cameraObject = art::Node("Camera", root, {0, FloorY + 15.5f, -8.4f}, {62, 0, 0});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->ClearFlags = engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = Palette::Backdrop;
    camera->Near = 0.5f;
    camera->Far = 60.0f;
    auto* fit = cameraObject->AddComponent<art::FieldOfViewFit>();
    // The field of view is not set on the camera itself; these two angles are handed to the
    // fitting component instead.
    fit->HorizontalFieldOfView = 40.0f;
    fit->MinVerticalFieldOfView = 58.0f;
    auto* controller = cameraObject->AddComponent<CollectDiamondsCameraAnimatorController>();
    auto* animator = cameraObject->AddComponent<engine::Animator>();
    if (auto c = art::Controller(Owner, "Camera")) animator->SetController(c);
    controller->_animator = animator;
    *controllerOut = controller;
    return camera;
}

// The hint needs both the drag input and the mover, so it can only be built after the broom and
// the input handler exist.
GameObject* BuildHint(const art::TouchCanvas& touch, GameMechBehaviours::GameItems::DragInputHandler* input,
                      CollectLeavesBroomMover* mover) {
    GameObject* hint = GameObject::Create("Hint", touch.Canvas->GetGameObject());
    auto* rect = hint->AddComponent<engine::RectTransform>();
    // Anchors and pivot are all at the middle of the bottom edge, so the plate's lower side stays
    // 260 units above that edge whatever the canvas size.
    rect->SetAnchorMin({0.5f, 0});
    rect->SetAnchorMax({0.5f, 0});
    rect->SetPivot({0.5f, 0});
    rect->SetAnchoredPosition({0, 260});
    rect->SetSizeDelta({900, 120});
    auto* plate = hint->AddComponent<engine::ui::Image>();
    plate->Color = Color(0.05f, 0.06f, 0.09f, 0.7f);
    // Neither the plate nor its text takes touches; otherwise a drag that starts on the hint would
    // not reach the input handler.
    plate->RaycastTarget = false;
    GameObject* textObject = GameObject::Create("Text", hint);
    textObject->AddComponent<engine::RectTransform>()->SetFill();
    auto* label = textObject->AddComponent<engine::ui::Text>();
    label->FontSize = 54;
    label->Alignment = engine::TextAnchor::MiddleCenter;
    label->Color = Color(1, 1, 1, 1);
    label->RaycastTarget = false;
    auto* behaviour = hint->AddComponent<CollectGarbageHint>();
    behaviour->_input = input;
    behaviour->_mover = mover;
    behaviour->_text = label;
    return hint;
}

// The look and the box of a loot item, by kind.
Vector3 BuildLootLook(GameObject* go, LootKind kind) {
    switch (kind) {
    case LootKind::Coin:
        art::Shape(Owner, PrimitiveType::Cylinder, "Coin", go, {}, {0.56f, 0.06f, 0.56f}, Palette::Gold);
        art::Shape(Owner, PrimitiveType::Cylinder, "Face", go, {0, 0.061f, 0}, {0.38f, 0.005f, 0.38f},
                   Palette::GoldDark, {}, art::Shading::Unlit);
        // Each case returns the size of the collider in world units, and BuildLoot uses it both
        // for the box and for the resting height. A new shape therefore needs a size that fits it,
        // or the item will float or sink.
        return {0.52f, 0.14f, 0.52f};
    case LootKind::Gem:
        art::Shape(Owner, PrimitiveType::Cube, "Gem", go, {}, {0.36f, 0.36f, 0.36f}, Palette::Gem,
                   {45, 0, 45});
        art::Shape(Owner, PrimitiveType::Cube, "Core", go, {0, 0.02f, 0}, {0.22f, 0.22f, 0.22f},
                   Palette::GemDeep, {45, 0, 45}, art::Shading::Unlit);
        return {0.44f, 0.44f, 0.44f};
    case LootKind::Bag:
        art::Shape(Owner, PrimitiveType::Sphere, "Sack", go, {0, -0.04f, 0}, {0.66f, 0.56f, 0.66f},
                   Palette::Sack);
        art::Shape(Owner, PrimitiveType::Cylinder, "Tie", go, {0, 0.26f, 0}, {0.24f, 0.06f, 0.24f},
                   Palette::SackTie);
        art::Shape(Owner, PrimitiveType::Cube, "Dollar", go, {0, 0.0f, -0.33f}, {0.2f, 0.2f, 0.02f},
                   Palette::Dollar, {}, art::Shading::Unlit);
        return {0.62f, 0.56f, 0.62f};
    }
    // Reached only by a kind with no case above: the item then has a box and no look.
    return {0.4f, 0.4f, 0.4f};
}

// The masses are small beside the broom's 8, so the head can push several items at once, while a
// bag still resists about twice as much as a coin.
float LootMass(LootKind kind) {
    switch (kind) {
    case LootKind::Coin:
        return 0.6f;
    case LootKind::Gem:
        return 0.8f;
    case LootKind::Bag:
        return 1.3f;
    }
    return 1.0f;
}

GameObject* BuildLoot(GameObject* level, const LootPlan& plan, int index) {
    GameObject* go = art::Node("Loot" + std::to_string(index + 1), level);
    go->SetLayer(LootLayer);
    Vector3 size = BuildLootLook(go, plan.Kind);
    // Placed only after the look is built, because the height depends on its size. A bag is 0.56
    // tall, so its centre goes 0.28 + 0.01 = 0.29 above the floor; the extra 0.01 keeps it from
    // starting inside the floor's collider and being thrown out.
    go->GetTransform()->SetLocalPosition({plan.X, FloorY + size.y * 0.5f + 0.01f, plan.Z});
    Solid(go, size)->SetFriction(0.4f);
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetMass(LootMass(plan.Kind));
    body->SetDrag(1.2f);
    body->SetAngularDrag(2.0f);
    // Continuous, as on the broom, so that a small item knocked hard is stopped by a wall instead
    // of jumping through it between two physics steps.
    body->SetCollisionDetection(engine::CollisionDetectionMode::Continuous);
    go->AddComponent<Collectibles>();
    return go;
}

GameObject* BuildLevel(const LevelPlan& plan, int index) {
    // Repeated for each level built, so the rule is in place before any loot can move; setting it
    // again changes nothing.
    ApplyLayerRules();
    GameObject* level = GameObject::CreateDetached("Level" + std::to_string(index + 1));
    for (size_t i = 0; i < plan.Items.size(); ++i)
        BuildLoot(level, plan.Items[i], int(i));
    return level;
}

} // namespace

// The rule belongs to the physics engine, not to one scene, and holds for whatever is on these two
// layers. An item moved to the caught layer passes through the broom, so sweeping near the bin
// cannot knock it out again.
void ApplyLayerRules() {
    engine::Physics::IgnoreLayerCollision(CollectLeavesBaseMagnet::CaughtLayer, BroomLayer, true);
}

// The order matters: the paths are handed to the loader in this order, and levels are later named
// and numbered by their position in the loaded list.
const std::vector<std::string>& LevelFiles() {
    static const std::vector<std::string> files = {"minigames/CollectGarbage/levels/Hallway.json",
                                                   "minigames/CollectGarbage/levels/Vault.json"};
    return files;
}

const std::vector<LevelPlan>& Levels() {
    // Filled on the first call and kept for the rest of the run, so an edited file is not read
    // again and its errors are logged once. Callers get a reference to this one list.
    static const std::vector<LevelPlan> levels = [] {
        std::vector<std::string> paths;
        for (auto& file : LevelFiles()) {
            // A missing file is logged and skipped, and the others still load. The levels after it
            // then move up: without the first file, the second one supplies Level1.
            if (auto path = heist::services::FindContentFile(file))
                paths.push_back(*path);
            else
                engine::Log::Error("CollectGarbage: the level file {0} is missing", file);
        }
        auto loaded = LoadLevelList(paths);
        // Errors do not stop the loading; whatever was read is still returned, so the list can be
        // shorter than the file list, or empty.
        for (auto& e : loaded.Errors)
            engine::Log::Error("CollectGarbage: {0}", e);
        return loaded.Levels;
    }();
    return levels;
}

// The plan and the index are captured by value, so the builder stays valid after the caller's list
// is gone, however late it runs. Names count from 1, while index counts from 0.
engine::Template MakeLevelTemplate(const LevelPlan& level, int index) {
    return engine::Template("CollectGarbage.Level" + std::to_string(index + 1),
                            [level, index] { return BuildLevel(level, index); });
}

engine::Template MakeMiniGameTemplate(const std::vector<LevelPlan>& levels) {
    std::vector<engine::Template> levelTemplates;
    for (size_t i = 0; i < levels.size(); ++i)
        levelTemplates.push_back(MakeLevelTemplate(levels[i], int(i)));
    // The level templates are copied into the builder and handed to the manager as they are; no
    // level's loot is created while the scene itself is being built.
    return engine::Template(MiniGameTemplateName, [levelTemplates] {
        GameObject* root = GameObject::CreateDetached("CollectGarbage");
        // Switched off before the first component is added, so that nothing under the root runs
        // while its pointers are still empty. It is returned in that state, and turning it on is
        // left to the code that uses the template.
        root->SetActive(false);
        auto* game = root->AddComponent<CollectLeavesMiniGameManager>();
        game->_gameType = Managers::MiniGameTypes::CollectDiamonds;
        game->_hasFailScreen = false;
        game->_useSkyBoxAsEnvironmentLightingSource = false;
        game->_ambientColor = Color(0.5f, 0.48f, 0.46f, 1.0f);
        game->_levelPrefabs = levelTemplates;

        CollectDiamondsCameraAnimatorController* cameraController = nullptr;
        game->_camera = BuildCamera(root, &cameraController);
        BuildRoom(root);
        auto* bin = BuildBin(root);
        game->_baseMagnet = bin;
        GameObject* alarms = BuildAlarms(root);
        auto* thief = BuildThief(root);
        game->_thiefBehaviour = thief;
        // The thief and the camera controller point at each other. The camera is built first, so
        // this half of the link is made here and the other half at the end.
        thief->_cameraAnimatorController = cameraController;

        art::TouchCanvas touch = art::BuildTouchCanvas(root);
        game->_canvas = touch.Canvas;
        // One handler serves both the broom's mover and the hint, so the two react to the same
        // drag.
        auto* input = touch.Input->AddComponent<GameMechBehaviours::GameItems::DragInputHandler>();

        GameObject* gameplay = art::Node("Gameplay", root);
        GameObject* arm = nullptr;
        auto* mover = BuildBroom(gameplay, &arm);
        // The broom waits switched off with its parent during the intro. The camera controller
        // gets this object below, and until it is activated the broom neither moves nor collides
        // with loot.
        gameplay->SetActive(false);
        mover->_camera = game->_camera;
        mover->_collectHairsInputManager = input;
        mover->_baseMagnet = bin;
        mover->_thief = thief;
        game->_characterMover = mover;
        // BuildBroom returns only the mover, so the magnet is looked up on the same object; the
        // two components must stay together there.
        game->_broomMagnet = mover->GetComponent<CollectLeavesBroomMagnet>();
        BuildHint(touch, input, mover);

        // Done last because the controller refers to parts from nearly every step above: the
        // thief, the alarms, the gameplay root, the arm and the mover.
        cameraController->_thief = thief->GetGameObject();
        cameraController->_alarms = alarms;
        cameraController->_gameplayObject = gameplay;
        cameraController->_thiefArm = arm;
        cameraController->_mover = mover;
        return root;
    });
}

} // namespace heist::content::collectgarbage
