/*
 * Builds the StealthMaster minigame in code, with no scene file: a manager, a pitched orthographic
 * camera, a joystick canvas and one room object for each loaded room plan. RoomFiles feeds Rooms,
 * which parses the plans; MakeMiniGameTemplate keeps a copy of them, and its builder makes the
 * camera, canvas and input before calling BuildRoom, because the thieves are wired to that one
 * input manager. The Build helpers add colliders and primitive shapes, then hand their components
 * to the level manager through its public fields. Rooms and thieves are left inactive, so
 * something else has to switch the wanted ones on.
 */
#include "content/minigames/StealthMaster/StealthMasterTemplates.h"

#include "content/minigames/DrawEscape/DrawEscapeArt.h"
#include "content/screens/ScreenStyle.h"
#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/CapsuleCollider.h"
#include "engine/physics3d/MeshCollider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "minigames/DrawEscape/DrawEscapeCameraFit.h"
#include "minigames/StealthMaster/StealthCoinBehaviour.h"
#include "minigames/StealthMaster/StealthJoystickView.h"
#include "minigames/StealthMaster/StealthLevelManager.h"
#include "minigames/StealthMaster/StealthMasterInputManager.h"
#include "minigames/StealthMaster/StealthMasterMiniGameManager.h"
#include "minigames/StealthMaster/StealthPlayerBehaviour.h"
#include "minigames/StealthMaster/StealthPlayerThiefBehaviour.h"
#include "minigames/StealthMaster/StealthPoliceBehaviour.h"
#include "services/boot/ContentPath.h"

#include <cmath>
#include <map>
#include <set>

namespace heist::content::stealthmaster {

namespace {

using namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts;
using drawescape::Node;
using drawescape::Palette;
using drawescape::Shading;
using drawescape::Shape;
using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

constexpr float WallHeight = 0.8f;
constexpr Color Floor{0.78f, 0.74f, 0.66f};
constexpr Color FloorEdge{0.74f, 0.70f, 0.62f};
constexpr Color Wall{0.32f, 0.36f, 0.48f};
constexpr Color WallTop{0.54f, 0.60f, 0.76f};
constexpr Color Stone{0.62f, 0.62f, 0.64f};
constexpr Color Alarm{1.0f, 0.2f, 0.15f};
constexpr Color Coin{1.0f, 0.84f, 0.2f};
constexpr Color DoorWood{0.55f, 0.33f, 0.16f};
constexpr Color Exit{0.35f, 0.9f, 0.45f, 0.5f};
constexpr Color RingColor{1, 1, 1, 0.35f};
constexpr Color KnobColor{1, 1, 1, 0.75f};

// One look of the thief. BuildThief uses Name for the object and the two colours for his body and
// beanie; the rest of the model is the same for both skins.
struct Skin {
    const char* Name;
    Color Body;
    Color Hat;
};
// The order matters: BuildRoom walks this array, so entry i becomes element i of the level's thief
// lists. The size is SkinCount, so changing that constant means changing the rows here too.
constexpr Skin Skins[SkinCount] = {
    {"ThiefClassic", {0.18f, 0.18f, 0.22f}, {0.10f, 0.10f, 0.12f}},
    {"ThiefCrimson", {0.80f, 0.16f, 0.20f}, {0.35f, 0.05f, 0.08f}},
};

// Room plans are flat, and a plan's second coordinate runs along world z, not up. A plan point (2,
// 3) becomes (2, 0, 3), or (2, 0.4, 3) when y is 0.4.
Vector3 OnFloor(const Vector2& p, float y = 0.0f) {
    return Vector3(p.x, y, p.y);
}

// Loads an animation controller by its bare name and shares it between all animators that ask for
// the same name. Returns null if the file is missing or does not parse, and callers must allow for
// that.
std::shared_ptr<engine::AnimatorController> Controller(const std::string& name) {
    static std::map<std::string, std::shared_ptr<engine::AnimatorController>> cache;
    // Names that failed are remembered as well, so a missing file is searched for and logged once,
    // not again for each officer or room that wants it.
    static std::set<std::string> failed;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    if (failed.count(name)) return nullptr;
    std::string file = "minigames/StealthMaster/anim/" + name + ".controller.json";
    auto path = heist::services::FindContentFile(file);
    if (!path) {
        failed.insert(name);
        engine::Log::Error("StealthMaster: the animation {0} is missing; it plays nothing", file);
        return nullptr;
    }
    auto loaded = engine::AnimatorController::LoadFile(*path);
    if (!loaded.Ok()) {
        failed.insert(name);
        engine::Log::Error("StealthMaster: {0}", loaded.Error);
        return nullptr;
    }
    cache[name] = loaded.Controller;
    return loaded.Controller;
}

// The animator is added and returned even when its controller could not be loaded, so the fields
// that receive it are never null; it then simply has no controller.
engine::Animator* AnimatorOn(GameObject* go, const std::string& controller) {
    auto* animator = go->AddComponent<engine::Animator>();
    if (auto c = Controller(controller)) animator->SetController(c);
    return animator;
}

// Layers 18 (the key) and 19 (the officers' bodies) by name, for the logs and the editor's eye.
void NameLayers() {
    // A layer that already has a name keeps it. The template's builder calls this on each build,
    // so from the second build on both checks find a name and do nothing.
    if (engine::LayerMask::LayerToName(StealthPlayerThiefBehaviour::KeyLayer).empty())
        engine::LayerMask::SetLayerName(StealthPlayerThiefBehaviour::KeyLayer, "StealthKey");
    if (engine::LayerMask::LayerToName(StealthPlayerThiefBehaviour::PoliceLayer).empty())
        engine::LayerMask::SetLayerName(StealthPlayerThiefBehaviour::PoliceLayer, "StealthPolice");
}

// Eases from 0 at time 0 to 1 at time 1. Level, thieves and coins each get their own copy of this
// same curve.
engine::AnimationCurve PopCurve() {
    return engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
}

// Makes one solid wall, with at and size given in plan coordinates as centre and full extent. The
// object's origin sits at half the wall height, so the box reaches from the floor up to 0.8.
GameObject* WallBox(GameObject* parent, const std::string& name, const Vector2& at, const Vector2& size) {
    GameObject* wall = Node(name, parent, OnFloor(at, WallHeight * 0.5f));
    auto* box = wall->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(size.x, WallHeight, size.y));
    Shape(PrimitiveType::Cube, "Side", wall, {}, Vector3(size.x, WallHeight, size.y), Wall, {},
          Shading::Unlit);
    // The lighter cap is centred on the wall's top face and is 0.02 thick, so it stands 0.01
    // proud. Level with the side cube, the two surfaces would flicker against each other.
    Shape(PrimitiveType::Cube, "Top", wall, {0, WallHeight * 0.5f, 0}, Vector3(size.x, 0.02f, size.y),
          WallTop, {}, Shading::Unlit);
    return wall;
}

// The parts are laid out for size 1 under a tilted node that scales them all together. The same
// key is therefore used at 0.9 on the thief's back and at 1.3 in the room.
void BuildKeyModel(GameObject* parent, float size) {
    GameObject* tilt = Node("Tilt", parent, {}, {0, 30, 70}, Vector3::One() * size);
    Shape(PrimitiveType::Cylinder, "Bow", tilt, {0, 0.28f, 0}, {0.34f, 0.04f, 0.34f}, Palette::Gold,
          {90, 0, 0});
    Shape(PrimitiveType::Cube, "Shaft", tilt, {0, -0.1f, 0}, {0.08f, 0.55f, 0.06f}, Palette::Gold);
    Shape(PrimitiveType::Cube, "Bit1", tilt, {0.08f, -0.26f, 0}, {0.14f, 0.07f, 0.06f}, Palette::Gold);
    Shape(PrimitiveType::Cube, "Bit2", tilt, {0.08f, -0.36f, 0}, {0.1f, 0.07f, 0.06f}, Palette::Gold);
}

// The "!" over a head: shown by the caught animations.
void BuildAlarm(GameObject* parent, float y) {
    GameObject* alarm = Node("Alarm", parent, {0, y, 0});
    Shape(PrimitiveType::Cube, "Bar", alarm, {0, 0.22f, 0}, {0.12f, 0.34f, 0.12f}, Alarm, {}, Shading::Unlit);
    Shape(PrimitiveType::Cube, "Dot", alarm, {0, -0.04f, 0}, {0.12f, 0.12f, 0.12f}, Alarm, {},
          Shading::Unlit);
    alarm->SetActive(false);
}

// Builds one thief at the room's start point and adds him to the level. It is called once per skin
// with the same position, so the thieves stand inside each other, and each is left inactive for
// that reason.
void BuildThief(StealthLevelManager* level, GameObject* room, const Vector2& at, const Skin& skin,
                StealthMasterInputManager* input) {
    GameObject* go = Node(skin.Name, room, OnFloor(at));
    auto* body = go->AddComponent<engine::Rigidbody>();
    // Without gravity and with y and all rotation frozen, physics can only slide him over the
    // floor plane. Collisions can neither lift him nor tip him over, and turning him is left to
    // code.
    body->SetUseGravity(false);
    body->SetConstraints(engine::RigidbodyConstraints::FreezePositionY |
                         engine::RigidbodyConstraints::FreezeRotation);
    auto* capsule = go->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.32f);
    // The capsule is 1.4 high and centred at 0.7, so its lower end touches y = 0, where the
    // object's origin is. Change the height and the centre together or he sinks into the floor or
    // floats.
    capsule->SetHeight(1.4f);
    capsule->SetCenter({0, 0.7f, 0});
    // With no friction of its own the capsule adds no drag when he is steered along a wall.
    capsule->SetFriction(0.0f);

    // The visible parts hang under a separate node, while the collider and rigidbody stay on the
    // root. The rig can then be moved or hidden without touching the physics.
    GameObject* rig = Node("Rig", go);
    Shape(PrimitiveType::Capsule, "Body", rig, {0, 0.55f, 0}, {0.5f, 0.38f, 0.42f}, skin.Body);
    Shape(PrimitiveType::Sphere, "Head", rig, {0, 1.08f, 0}, {0.42f, 0.42f, 0.42f}, Palette::Skin);
    Shape(PrimitiveType::Sphere, "Beanie", rig, {0, 1.18f, -0.02f}, {0.45f, 0.28f, 0.45f}, skin.Hat);
    Shape(PrimitiveType::Cube, "Mask", rig, {0, 1.12f, 0.17f}, {0.4f, 0.08f, 0.12f}, Palette::ThiefBlack);
    // A bright nose and a cap peak say where he is heading when seen from above.
    Shape(PrimitiveType::Sphere, "Nose", rig, {0, 1.05f, 0.24f}, {0.1f, 0.1f, 0.14f}, Palette::Skin);
    Shape(PrimitiveType::Cube, "Peak", rig, {0, 1.28f, 0.27f}, {0.3f, 0.04f, 0.22f}, Palette::White);
    Shape(PrimitiveType::Cube, "Bag", rig, {0, 0.62f, -0.26f}, {0.34f, 0.36f, 0.18f}, Palette::DarkWood);
    GameObject* backKey = Node("BackKey", go, {0, 0.75f, -0.42f}, {0, 90, 0}, Vector3::One());
    BuildKeyModel(backKey, 0.9f);
    backKey->SetActive(false);
    // The statue: a stone shell over him while he is frozen.
    GameObject* statue = Node("Statue", go);
    Shape(PrimitiveType::Capsule, "Shell", statue, {0, 0.62f, 0}, {0.62f, 0.62f, 0.58f}, Stone);
    Shape(PrimitiveType::Cylinder, "Plinth", statue, {0, 0.04f, 0}, {0.8f, 0.04f, 0.8f}, Stone);
    statue->SetActive(false);
    BuildAlarm(go, 1.55f);

    auto* movement = go->AddComponent<StealthPlayerBehaviour>();
    movement->_inputManager = input;
    movement->_body = body;
    movement->_playerAnimator = AnimatorOn(go, "Thief");
    auto* thief = go->AddComponent<StealthPlayerThiefBehaviour>();
    thief->_movement = movement;
    thief->_backKey = backKey;
    thief->_curve = PopCurve();
    go->SetActive(false);
    // Both lists grow together here, so one index picks the behaviour and the movement of the same
    // thief. Adding to only one of them would pair a thief with another one's movement.
    level->_thiefBehaviours.push_back(thief);
    level->_thiefMovementControllers.push_back(movement);
}

// Builds officer n (counted from 0, named from 1) at his starting patrol point. The plan needs at
// least two points, with Start a valid index and Direction 1 or -1, because the facing is taken
// from a neighbour of the start.
StealthPoliceBehaviour* BuildOfficer(GameObject* room, const OfficerPlan& plan, int n) {
    Vector2 start = plan.Points[size_t(plan.Start)];
    int firstIndex = plan.Start + plan.Direction;
    // At the end of the route he faces back along it. With three points, Start 2 and Direction 1,
    // the next index is 3, which does not exist, so he looks towards point 1. Only the facing is
    // corrected here; the direction handed to the behaviour stays 1.
    if (firstIndex < 0 || size_t(firstIndex) >= plan.Points.size()) firstIndex = plan.Start - plan.Direction;
    Vector2 first = plan.Points[size_t(firstIndex)];
    float yaw = YawTowards(OnFloor(start), OnFloor(first));
    GameObject* go = Node("Officer" + std::to_string(n + 1), room, OnFloor(start), {0, yaw, 0});
    auto* police = go->AddComponent<StealthPoliceBehaviour>();
    auto* cone = go->AddComponent<engine::MeshCollider>();
    cone->SetConvex(true);
    // The collider that detects and the light that is drawn both take their size from plan.Radar,
    // so what the player sees changes together with what catches him. Change one and the other
    // must follow.
    cone->SetMesh(drawescape::RadarWedge(plan.Radar));
    cone->SetIsTrigger(true);
    police->_radarCollider = cone;

    GameObject* bodyObject = Node("Body", go);
    // The body gets its own child object because a layer belongs to a whole object. The cone on
    // the root stays off the police layer, so contact with the body can be told from contact with
    // the cone.
    bodyObject->SetLayer(StealthPlayerThiefBehaviour::PoliceLayer);
    auto* bodyCollider = bodyObject->AddComponent<engine::CapsuleCollider>();
    bodyCollider->SetRadius(0.4f);
    bodyCollider->SetHeight(1.5f);
    bodyCollider->SetCenter({0, 0.75f, 0});
    // Like the cone, the body is a trigger, so an officer reports contact but does not physically
    // block the thief.
    bodyCollider->SetIsTrigger(true);

    GameObject* rig = Node("Rig", go);
    Shape(PrimitiveType::Capsule, "Body", rig, {0, 0.6f, 0}, {0.6f, 0.44f, 0.5f}, Palette::PoliceBlue);
    Shape(PrimitiveType::Sphere, "Head", rig, {0, 1.2f, 0}, {0.44f, 0.44f, 0.44f}, Palette::Skin);
    Shape(PrimitiveType::Cylinder, "Cap", rig, {0, 1.4f, 0}, {0.48f, 0.07f, 0.48f}, Palette::PoliceCap);
    Shape(PrimitiveType::Cube, "Brim", rig, {0, 1.36f, 0.26f}, {0.34f, 0.04f, 0.22f}, Palette::PoliceCap);
    Shape(PrimitiveType::Cube, "Badge", rig, {0.13f, 0.86f, 0.25f}, {0.11f, 0.11f, 0.03f}, Palette::Gold);
    Shape(PrimitiveType::Sphere, "Torch", rig, {0.3f, 0.7f, 0.3f}, {0.14f, 0.14f, 0.2f}, Palette::Hazard);
    BuildAlarm(go, 1.7f);

    // Turned by 90 degrees about x to lay the upright sprite flat, and raised by 0.03 to clear the
    // floor and its stripes, which reach up to 0.002.
    GameObject* radar = Node("Radar", go, {0, 0.03f, 0}, {90, 0, 0}, Vector3::One() * plan.Radar);
    auto* light = radar->AddComponent<engine::SpriteRenderer>();
    light->Sprite = drawescape::RadarSprite();
    light->Color = Color(1.0f, 0.25f, 0.15f, 0.55f);
    light->CastShadows = false;
    police->_radar = light;
    police->_animator = AnimatorOn(go, "Police");
    // The behaviour starts at the same patrol index where the object was placed. If the two
    // differed, he would set off as though he stood at another point.
    police->_currentIndex = plan.Start;
    police->direction = plan.Direction;
    // The patrol points are children of the room, not of the officer. Under him they would move
    // along as he walks and he could never reach one. They are added in plan order, which is what
    // _currentIndex counts in.
    for (size_t i = 0; i < plan.Points.size(); ++i)
        police->_patrolPoints.push_back(
            Node("Patrol" + std::to_string(n + 1) + "_" + std::to_string(i), room, OnFloor(plan.Points[i]))
                ->GetTransform());
    return police;
}

// The trigger and the visible disc sit on the Pickup child, while the behaviour is on the parent
// and reaches the trigger through _collider.
void BuildCoin(GameObject* room, const Vector2& at, int n) {
    GameObject* go = Node("Coin" + std::to_string(n + 1), room, OnFloor(at));
    GameObject* pickup = Node("Pickup", go);
    auto* trigger = pickup->AddComponent<engine::SphereCollider>();
    trigger->SetRadius(0.4f);
    trigger->SetCenter({0, 0.4f, 0});
    trigger->SetIsTrigger(true);
    Shape(PrimitiveType::Cylinder, "Face", pickup, {0, 0.45f, 0}, {0.45f, 0.04f, 0.45f}, Coin, {90, 0, 0});
    auto* coin = go->AddComponent<StealthCoinBehaviour>();
    coin->_collider = trigger;
    coin->_curve = PopCurve();
}

// Turns one room plan into a complete, inactive room. The level manager is added first because
// each later step fills in one of its fields, and input is passed on to the room's thieves.
GameObject* BuildRoom(const RoomPlan& plan, int index, GameObject* parent, StealthMasterInputManager* input) {
    GameObject* room = Node(plan.Name, parent, RoomOrigin(index));
    auto* level = room->AddComponent<StealthLevelManager>();
    level->curve = PopCurve();
    float hx = plan.HalfWidth(), hz = plan.HalfDepth();

    // The slab is 0.1 thick and centred at -0.05, so its upper face is exactly y = 0, the height
    // OnFloor uses.
    Shape(PrimitiveType::Cube, "Floor", room, {0, -0.05f, 0}, {plan.Size.x, 0.1f, plan.Size.y}, Floor);
    // Paints every second unit of depth. In a room 10 deep with half depth 5, the stripes are
    // centred at z = -4.5, -2.5, -0.5, 1.5 and 3.5.
    for (int i = 0; i < int(plan.Size.y); i += 2)
        Shape(PrimitiveType::Cube, "Stripe", room, {0, 0.001f, -hz + float(i) + 0.5f},
              {plan.Size.x, 0.002f, 1.0f}, FloorEdge, {}, Shading::Unlit);
    float t = WallThickness;
    // Walls stand outside the floor, with their inner faces on its edge, so the plan's size is all
    // walkable. The south wall is longer by a thickness at each end to close the corners.
    WallBox(room, "WallSouth", {0, -hz - t * 0.5f}, {plan.Size.x + 2 * t, t});
    WallBox(room, "WallWest", {-hx - t * 0.5f, 0}, {t, plan.Size.y});
    WallBox(room, "WallEast", {hx + t * 0.5f, 0}, {t, plan.Size.y});
    // The far wall, with the door's gap.
    float gap = 1.5f;
    // Each piece of the far wall runs from an outer corner to the edge of the gap. With half width
    // 4, thickness 0.4 and the door at 0, the left piece spans -4.4 to -0.75: centre -2.575,
    // length 3.65. The gap must lie inside the wall, or one of the lengths turns negative.
    float leftEnd = plan.DoorX - gap * 0.5f, rightStart = plan.DoorX + gap * 0.5f;
    float z = hz + t * 0.5f;
    WallBox(room, "WallNorthL", {(-hx - t + leftEnd) * 0.5f, z}, {leftEnd + hx + t, t});
    WallBox(room, "WallNorthR", {(rightStart + hx + t) * 0.5f, z}, {hx + t - rightStart, t});
    for (size_t i = 0; i < plan.Walls.size(); ++i)
        WallBox(room, "Wall" + std::to_string(i + 1), plan.Walls[i].At, plan.Walls[i].Size);

    GameObject* door = Node("Door", room, OnFloor({plan.DoorX, z}));
    auto* doorTrigger = door->AddComponent<engine::BoxCollider>();
    // The trigger is deeper than the wall: 0.9 against 0.4. It reaches 0.25 into the room, so the
    // thief enters it before he touches the solid leaf behind.
    doorTrigger->SetSize({gap, 1.0f, t + 0.5f});
    doorTrigger->SetCenter({0, 0.5f, 0});
    doorTrigger->SetIsTrigger(true);
    GameObject* leaf = Node("Leaf", door);
    // This box is not a trigger, so it closes the gap physically for as long as the leaf is in
    // place.
    auto* leafBox = leaf->AddComponent<engine::BoxCollider>();
    leafBox->SetSize({gap, 1.0f, t * 0.6f});
    leafBox->SetCenter({0, 0.5f, 0});
    Shape(PrimitiveType::Cube, "Panel", leaf, {0, 0.5f, 0}, {gap, 1.0f, t * 0.6f}, DoorWood);
    Shape(PrimitiveType::Sphere, "Lock", leaf, {0.4f, 0.6f, -0.15f}, {0.18f, 0.18f, 0.18f}, Palette::Gold);
    level->_lockGroup = door->GetTransform();
    // The exit walk lies beyond the wall, from 0.9 to 2.6 past its centre line, straight out from
    // the door so that no wall stands in its way.
    level->_exitPointStart = Node("ExitStart", room, OnFloor({plan.DoorX, z + 0.9f}))->GetTransform();
    level->_exitPointEnd = Node("ExitEnd", room, OnFloor({plan.DoorX, z + 2.6f}))->GetTransform();
    Shape(PrimitiveType::Cube, "ExitMat", room, OnFloor({plan.DoorX, z + 1.4f}, 0.001f), {gap, 0.002f, 2.2f},
          Exit, {}, Shading::Unlit);
    level->_environmentAnimator = AnimatorOn(room, "Room");

    GameObject* key = Node("Key", room, OnFloor(plan.Key));
    // The key has a layer of its own, so a contact can be recognised as the key from the layer
    // alone.
    key->SetLayer(StealthPlayerThiefBehaviour::KeyLayer);
    auto* keyTrigger = key->AddComponent<engine::SphereCollider>();
    keyTrigger->SetRadius(0.45f);
    keyTrigger->SetCenter({0, 0.5f, 0});
    keyTrigger->SetIsTrigger(true);
    GameObject* keyModel = Node("Model", key, {0, 0.5f, 0});
    BuildKeyModel(keyModel, 1.3f);
    Shape(PrimitiveType::Cylinder, "Glow", key, {0, 0.01f, 0}, {1.0f, 0.01f, 1.0f}, Palette::KeyGlow, {},
          Shading::Unlit);
    AnimatorOn(key, "Key");
    level->_keyCollider = keyTrigger;

    for (size_t i = 0; i < plan.Officers.size(); ++i)
        level->_polices.push_back(BuildOfficer(room, plan.Officers[i], int(i)));
    for (size_t i = 0; i < plan.Coins.size(); ++i)
        BuildCoin(room, plan.Coins[i], int(i));
    for (const Skin& skin : Skins)
        BuildThief(level, room, plan.Thief, skin, input);
    // The room goes inactive only once it is complete. All rooms share one origin, so two active
    // ones would overlap.
    room->SetActive(false);
    return room;
}

} // namespace

// The order of this list is the room order. A new room needs its file added here.
const std::vector<std::string>& RoomFiles() {
    static const std::vector<std::string> files = {"minigames/StealthMaster/levels/Room1.json",
                                                   "minigames/StealthMaster/levels/Room2.json"};
    return files;
}

// Files are read and parsed on the first call only, so later edits on disk are not seen. A file
// that fails is skipped and the rest move up: without Room1, Room2 becomes index 0.
const std::vector<RoomPlan>& Rooms() {
    static const std::vector<RoomPlan> rooms = [] {
        std::vector<RoomPlan> out;
        for (const auto& file : RoomFiles()) {
            auto path = heist::services::FindContentFile(file);
            if (!path) {
                engine::Log::Error("StealthMaster: the room {0} is missing", file);
                continue;
            }
            auto parsed = LoadRoomFile(*path);
            if (!parsed.Ok()) {
                for (auto& e : parsed.Errors)
                    engine::Log::Error("StealthMaster: {0}", e);
                continue;
            }
            out.push_back(std::move(*parsed.Room));
        }
        return out;
    }();
    return rooms;
}

Vector3 RoomOrigin(int) {
    // Only the chosen room is active, so they all stand where the camera looks.
    return Vector3::Zero();
}

// The lambda holds its own copy of the plans, so the template can be built long after the caller's
// vector is gone.
engine::Template MakeMiniGameTemplate(const std::vector<RoomPlan>& rooms) {
    return engine::Template(MiniGameTemplateName, [rooms] {
        NameLayers();
        GameObject* root = GameObject::CreateDetached("StealthMaster");
        // Switched off before any component is added, so that nothing under the root is active
        // while its fields are still being filled in.
        root->SetActive(false);
        auto* game = root->AddComponent<StealthMasterMiniGameManager>();
        game->_gameType = Managers::MiniGameTypes::WobbleThief;
        game->_hasFailScreen = true;
        game->_hasRewardedObjects = true;
        game->_useSkyBoxAsEnvironmentLightingSource = false;
        game->_ambientColor = Color(0.42f, 0.42f, 0.48f, 1.0f);

        float pitch = CameraPitch * engine::Mathf::Deg2Rad;
        // Steps back from the origin against the view direction. At 62 degrees and distance 30
        // this is about (0, 26.5, -14.1), and the same pitch in the rotation aims the camera at
        // the room's centre. The view is orthographic, so the distance affects clipping, not size.
        Vector3 offset = Vector3(0, std::sin(pitch), -std::cos(pitch)) * CameraDistance;
        GameObject* cameraObject = Node("Camera", root, offset, {CameraPitch, 0, 0});
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->Orthographic = true;
        camera->ClearFlags = engine::CameraClearFlags::SolidColor;
        camera->BackgroundColor = Palette::Ground;
        camera->Near = 1.0f;
        camera->Far = 80.0f;
        game->_stealthMasterCamera = camera;
        // The widest room's walls on every phone shape; the deepest room from door to start.
        float halfWidth = 0.0f, halfDepth = 0.0f;
        // Width and depth are maximised separately and may come from different rooms. The frame
        // then fits any of them and stays the same whichever room is chosen.
        for (auto& r : rooms) {
            halfWidth = std::max(halfWidth, r.HalfWidth());
            halfDepth = std::max(halfDepth, r.HalfDepth());
        }
        auto* fit =
            cameraObject
                ->AddComponent<MiniGame::DrawEscape_Minigame::DrawEscape_Scripts::DrawEscapeCameraFit>();
        // A half width of 4 gives 4 + 0.4 + 0.3 = 4.7: the floor, the side wall and a small
        // margin.
        fit->FrameHalfWidth = halfWidth + WallThickness + 0.3f;
        // Room depth foreshortened by the pitch, plus the HUD's band above and the banner's below.
        fit->FrameHalfHeight = halfDepth * std::sin(pitch) + 2.6f;

        GameObject* canvasObject = GameObject::Create("JoystickCanvas", root);
        canvasObject->AddComponent<engine::RectTransform>();
        auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
        // On the minigame camera, below the game's screens and bubbles, which stay tappable over it.
        canvas->RenderMode = engine::ui::RenderMode::ScreenSpaceCamera;
        canvas->WorldCamera = camera;
        canvas->PlaneDistance = 5.0f;
        canvas->SortingOrder = -10;
        auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
        scaler->UiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
        scaler->ReferenceResolution = Vector2(1080, 1920);
        scaler->MatchWidthOrHeight = 0.5f;
        game->_stealthMasterCanvas = canvas;

        GameObject* area = GameObject::Create("TouchArea", canvasObject);
        auto* areaRect = area->AddComponent<engine::RectTransform>();
        areaRect->SetFill();
        auto* areaImage = area->AddComponent<engine::ui::Image>();
        // Fully transparent, so the area can cover the whole screen without tinting the room
        // behind it.
        areaImage->Color = Color(0, 0, 0, 0);
        auto* input = area->AddComponent<StealthMasterInputManager>();
        auto* view = area->AddComponent<StealthJoystickView>();
        view->_input = input;
        view->_area = areaRect;
        // Makes one hidden joystick part, centred on the touch area. Parts ignore raycasts, so a
        // finger that lands on the ring or knob still counts as touching the area below.
        auto stickPart = [&](const char* name, const Color& color, std::shared_ptr<engine::Sprite> sprite) {
            GameObject* go = GameObject::Create(name, area);
            auto* rect = go->AddComponent<engine::RectTransform>();
            rect->SetAnchorMin({0.5f, 0.5f});
            rect->SetAnchorMax({0.5f, 0.5f});
            rect->SetSizeDelta({300, 300});
            auto* image = go->AddComponent<engine::ui::Image>();
            image->Sprite = std::move(sprite);
            image->Color = color;
            image->RaycastTarget = false;
            go->SetActive(false);
            return rect;
        };
        view->_ring = stickPart("Ring", RingColor, heist::content::screens::Ring(0.12f));
        view->_knob = stickPart("Knob", KnobColor, heist::content::screens::Disc());

        for (size_t i = 0; i < rooms.size(); ++i) {
            GameObject* room = BuildRoom(rooms[i], int(i), root, input);
            // Rooms are added in plan order, so index i in the manager's list is the same room as
            // index i in the vector passed in.
            game->_levelsList.push_back(room->GetComponent<StealthLevelManager>());
        }
        return root;
    });
}

} // namespace heist::content::stealthmaster
