/*
 * Builds the robbery's room as one object tree. BuildRoom, BuildWindow, BuildThief, BuildLoot,
 * BuildJoystickCanvas and BuildDrone each add a branch, and most hand back the component that
 * others need. MakeMiniGameTemplate calls them and wires the results into the manager, the
 * scenario and the exit. The order matters, since the drones take pointers to the scenario, the
 * camera follower and the joystick. Many positions derive from shared constants, so that the
 * window's hole, its frame and its trigger stay lined up.
 */
#include "content/minigames/DroneRobbery/DroneRobberyTemplates.h"

#include "content/minigames/shared/PrimitiveArt.h"
#include "content/minigames/shared/TouchCanvas.h"
#include "content/screens/ScreenStyle.h"
#include "engine/anim/Animator.h"
#include "engine/extras/Joystick.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "minigames/DroneRobbery/AttractableObject.h"
#include "minigames/DroneRobbery/DroneBehaviour.h"
#include "minigames/DroneRobbery/DroneCameraFollower.h"
#include "minigames/DroneRobbery/DroneController.h"
#include "minigames/DroneRobbery/DroneMagnet.h"
#include "minigames/DroneRobbery/DroneRobberyMinigameManager.h"
#include "minigames/DroneRobbery/DroneRobberyScenario.h"
#include "minigames/DroneRobbery/ExitWindowBehaviour.h"
#include "minigames/DroneRobbery/Rotator.h"

namespace heist::content::dronerobbery {

namespace {

using namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts;
using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

constexpr const char* Owner = "DroneRobbery";
constexpr float FloorY = -0.5f;
// Level with the middle of the window: (0.9 + 2.7) / 2 is 1.8. The drones' height is frozen, so
// moving the window's edges means changing this too.
constexpr float FlyHeight = 1.8f;
constexpr float HalfWidth = 3.5f;
constexpr float BackZ = -1.0f;
constexpr float FrontZ = 10.0f;
constexpr float WallHeight = 3.2f;
constexpr float WindowHalfWidth = 1.0f;
constexpr float WindowBottom = 0.9f;
constexpr float WindowTop = 2.7f;
// Used for the camera's starting place and for its follower, so that the view does not jump when
// following begins.
const Vector3 CameraOffset{0, 7.0f, -5.0f};

struct Palette {
    static constexpr Color Floor{0.36f, 0.40f, 0.50f};
    static constexpr Color Tile{0.42f, 0.46f, 0.57f};
    static constexpr Color Wall{0.80f, 0.76f, 0.88f};
    static constexpr Color WallTop{0.58f, 0.54f, 0.68f};
    static constexpr Color Street{0.22f, 0.24f, 0.28f};
    static constexpr Color Plinth{0.95f, 0.95f, 0.97f};
    static constexpr Color Gold{1.00f, 0.78f, 0.12f};
    static constexpr Color GoldDark{0.85f, 0.58f, 0.05f};
    static constexpr Color Frame{0.62f, 0.40f, 0.16f};
    static constexpr Color Canvas{0.30f, 0.62f, 0.86f};
    static constexpr Color Sun{1.00f, 0.86f, 0.30f};
    static constexpr Color Hill{0.28f, 0.66f, 0.36f};
    static constexpr Color Glass{0.62f, 0.86f, 0.98f};
    static constexpr Color Sash{0.96f, 0.96f, 0.98f};
    static constexpr Color DroneDark{0.16f, 0.17f, 0.20f};
    static constexpr Color Rotor{0.70f, 0.72f, 0.76f};
    static constexpr Color Magnet{0.90f, 0.18f, 0.20f};
    static constexpr Color Light{0.30f, 1.00f, 0.45f};
    static constexpr Color ThiefBlack{0.14f, 0.14f, 0.17f};
    static constexpr Color Skin{0.96f, 0.77f, 0.60f};
    static constexpr Color Sack{0.62f, 0.46f, 0.26f};
};

// One colour a drone: the first is the free one, the second the reward.
constexpr Color DroneColors[DroneCount] = {{0.95f, 0.55f, 0.10f}, {0.55f, 0.30f, 0.95f}};

GameObject* Shape(PrimitiveType type, const std::string& name, GameObject* parent, const Vector3& position,
                  const Vector3& scale, const Color& color, const Vector3& euler = {},
                  art::Shading shading = art::Shading::Lit) {
    return art::Shape(Owner, engine::Mesh::SharedPrimitive(type), name, parent, position, scale, color, euler,
                      {{shading}});
}

// A shape with a solid collider, used for the floor and the walls. Tiles and caps use Shape, as
// they lie against a block that already collides.
GameObject* Block(const std::string& name, GameObject* parent, const Vector3& position, const Vector3& scale,
                  const Color& color) {
    GameObject* go =
        Shape(PrimitiveType::Cube, name, parent, position, scale, color, {}, art::Shading::Unlit);
    go->AddComponent<engine::BoxCollider>();
    return go;
}

void BuildRoom(GameObject* root) {
    GameObject* room = art::Node("Room", root);
    float depth = FrontZ - BackZ;
    float midZ = (FrontZ + BackZ) * 0.5f;
    // The centre lies 0.1 below FloorY and the slab is 0.2 thick, so its top face is at FloorY.
    // The tiles rise 0.01 above it, which keeps the two faces from flickering against each other.
    Block("Floor", room, {0, FloorY - 0.1f, midZ}, {2 * HalfWidth, 0.2f, depth}, Palette::Floor);
    // A checker of tiles so the flight reads as motion.
    for (int row = 0; row < int(depth); ++row)
        for (int col = 0; col < int(2 * HalfWidth); ++col)
            if ((row + col) % 2 == 0)
                Shape(PrimitiveType::Cube, "Tile", room,
                      {-HalfWidth + 0.5f + float(col), FloorY + 0.005f, BackZ + 0.5f + float(row)},
                      {1.0f, 0.01f, 1.0f}, Palette::Tile, {}, art::Shading::Unlit);
    // The side walls' centres are 0.2 outside HalfWidth and the walls 0.4 thick, so their inner
    // faces stand at x -3.5 and 3.5. The extra 0.8 of depth covers the ends of the front and back
    // walls at the corners.
    float wallY = FloorY + WallHeight * 0.5f;
    for (float x : {-HalfWidth - 0.2f, HalfWidth + 0.2f})
        Block(x < 0 ? "WallL" : "WallR", room, {x, wallY, midZ}, {0.4f, WallHeight, depth + 0.8f},
              Palette::Wall);
    Block("WallFront", room, {0, wallY, FrontZ + 0.2f}, {2 * HalfWidth, WallHeight, 0.4f}, Palette::Wall);
    // The back wall around the window's hole.
    float side = HalfWidth - WindowHalfWidth;
    // Each piece fills the wall from the hole's edge to the side wall: side is 3.5 - 1 = 2.5, the
    // centre is at 1 + 1.25 = 2.25, and the block spans x 1 to 3.5.
    for (float sign : {-1.0f, 1.0f})
        Block(sign < 0 ? "BackL" : "BackR", room,
              {sign * (WindowHalfWidth + side * 0.5f), wallY, BackZ - 0.2f}, {side, WallHeight, 0.4f},
              Palette::Wall);
    Block("BackLow", room, {0, (FloorY + WindowBottom) * 0.5f, BackZ - 0.2f},
          {2 * WindowHalfWidth, WindowBottom - FloorY, 0.4f}, Palette::Wall);
    float top = FloorY + WallHeight;
    Block("BackHigh", room, {0, (WindowTop + top) * 0.5f, BackZ - 0.2f},
          {2 * WindowHalfWidth, top - WindowTop, 0.4f}, Palette::Wall);
    // Caps on the walls so their tops read from above.
    for (float x : {-HalfWidth - 0.2f, HalfWidth + 0.2f})
        Shape(PrimitiveType::Cube, "Cap", room, {x, top + 0.02f, midZ}, {0.44f, 0.04f, depth + 0.8f},
              Palette::WallTop, {}, art::Shading::Unlit);
    for (float z : {BackZ - 0.2f, FrontZ + 0.2f})
        Shape(PrimitiveType::Cube, "Cap", room, {0, top + 0.02f, z}, {2 * HalfWidth + 0.8f, 0.04f, 0.44f},
              Palette::WallTop, {}, art::Shading::Unlit);
    // The street outside the window.
    Shape(PrimitiveType::Cube, "Street", room, {0, FloorY - 0.12f, BackZ - 4.0f}, {14, 0.2f, 7.2f},
          Palette::Street, {}, art::Shading::Unlit);
}

// The exit: the sash frame in the hole, two glass panes on hinges, the
// blocking glass, and the trigger the drone flies into once it is open.
ExitWindowBehaviour* BuildWindow(GameObject* root, engine::Collider** trigger, engine::Animator** animator) {
    float midY = (WindowBottom + WindowTop) * 0.5f;
    float height = WindowTop - WindowBottom;
    GameObject* window = art::Node("Window", root, {0, midY, BackZ - 0.2f});
    for (float sign : {-1.0f, 1.0f})
        Shape(PrimitiveType::Cube, "Jamb", window, {sign * (WindowHalfWidth - 0.06f), 0, -0.1f},
              {0.12f, height, 0.5f}, Palette::Sash, {}, art::Shading::Unlit);
    Shape(PrimitiveType::Cube, "Sill", window, {0, -height * 0.5f + 0.06f, 0.05f},
          {2 * WindowHalfWidth + 0.2f, 0.12f, 0.7f}, Palette::Sash, {}, art::Shading::Unlit);
    for (float sign : {-1.0f, 1.0f}) {
        // The hinge node sits at the pane's outer edge and the pane is shifted inwards by half its
        // width, so turning the node swings the pane like a casement. Each pane is 0.88 wide, and
        // the two meet at x 0.
        GameObject* hinge =
            art::Node(sign < 0 ? "HingeL" : "HingeR", window, {sign * (WindowHalfWidth - 0.12f), 0, 0.1f});
        float w = WindowHalfWidth - 0.12f;
        Shape(PrimitiveType::Cube, "Pane", hinge, {-sign * w * 0.5f, 0, 0}, {w, height - 0.24f, 0.05f},
              Palette::Glass, {}, art::Shading::Unlit);
        Shape(PrimitiveType::Cube, "Bar", hinge, {-sign * w, 0, -0.03f}, {0.08f, height - 0.24f, 0.08f},
              Palette::Sash, {}, art::Shading::Unlit);
    }
    // An undrawn solid box that fills the hole, 0.3 deep around z -1.2. It is separate from the
    // panes, which get no colliders of their own.
    GameObject* glass = art::Node("Glass", window);
    glass->AddComponent<engine::BoxCollider>()->SetSize({2 * WindowHalfWidth, height, 0.3f});
    auto* anim = window->AddComponent<engine::Animator>();
    if (auto c = art::Controller(Owner, "Window")) anim->SetController(c);
    anim->SetEnabled(false);
    *animator = anim;

    // The trigger lies on the room side: at z -0.3 and 1.2 deep it spans -0.9 to 0.3, short of the
    // glass, whose near face is at -1.05. The drone can therefore enter it without passing the
    // glass.
    GameObject* exit = art::Node("ExitTrigger", window, {0, 0, 0.9f});
    auto* box = exit->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({2 * WindowHalfWidth - 0.2f, height - 0.2f, 1.2f});
    // Starts disabled so that flying near the window early does not end the robbery.
    // DroneRobberyScriptedPlayer::Goal reads the same flag to tell when the window has become the
    // target.
    box->SetEnabled(false);
    *trigger = box;
    return exit->AddComponent<ExitWindowBehaviour>();
}

// The thief outside on the street, the sack held open under the window.
engine::Animator* BuildThief(GameObject* root) {
    GameObject* thief = art::Node("Thief", root, {1.7f, FloorY, BackZ - 2.6f}, {0, 200, 0});
    Shape(PrimitiveType::Capsule, "Body", thief, {0, 1.05f, 0}, {0.7f, 0.55f, 0.45f}, Palette::ThiefBlack);
    Shape(PrimitiveType::Capsule, "LegL", thief, {-0.17f, 0.35f, 0}, {0.24f, 0.38f, 0.24f},
          Palette::ThiefBlack);
    Shape(PrimitiveType::Capsule, "LegR", thief, {0.17f, 0.35f, 0}, {0.24f, 0.38f, 0.24f},
          Palette::ThiefBlack);
    Shape(PrimitiveType::Sphere, "Head", thief, {0, 1.85f, 0}, {0.5f, 0.5f, 0.5f}, Palette::Skin);
    Shape(PrimitiveType::Cube, "Mask", thief, {0, 1.9f, 0.2f}, {0.46f, 0.12f, 0.14f}, Palette::ThiefBlack);
    Shape(PrimitiveType::Sphere, "Beanie", thief, {0, 2.0f, -0.02f}, {0.52f, 0.32f, 0.52f},
          Palette::ThiefBlack);
    // The nose shows which way the thief looks.
    Shape(PrimitiveType::Sphere, "Nose", thief, {0, 1.8f, 0.26f}, {0.1f, 0.1f, 0.1f}, Palette::Skin);
    for (float sign : {-1.0f, 1.0f}) {
        // The node is the shoulder and the capsule hangs 0.32 below it, so a turn of the node
        // moves the arm from the top.
        GameObject* arm =
            art::Node(sign < 0 ? "ArmL" : "ArmR", thief, {sign * 0.38f, 1.4f, 0}, {0, 0, sign * 15});
        Shape(PrimitiveType::Capsule, "Arm", arm, {0, -0.32f, 0}, {0.18f, 0.34f, 0.18f}, Palette::ThiefBlack);
    }
    Shape(PrimitiveType::Sphere, "Sack", thief, {0.55f, 0.45f, 0.25f}, {0.6f, 0.7f, 0.6f}, Palette::Sack);
    auto* animator = thief->AddComponent<engine::Animator>();
    if (auto c = art::Controller(Owner, "Thief")) animator->SetController(c);
    return animator;
}

// Puts a drone at the start point with its body, controls, model and magnet. The drones share the
// scenario, follower and joystick passed in and stand in the same place, which works because only
// the first starts active.
DroneBehaviour* BuildDrone(GameObject* root, int index, DroneRobberyScenario* scenario,
                           DroneCameraFollower* follower, engine::Joystick* joystick) {
    GameObject* drone = art::Node("Drone" + std::to_string(index), root, {0, FlyHeight, 0.8f});
    auto* body = drone->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    body->SetDrag(1.5f);
    // With gravity off and the Y position and rotation frozen, the drone slides in a horizontal
    // plane and a bump cannot tip or spin it. A turn has to be set by code, not by physics forces.
    body->SetConstraints(engine::RigidbodyConstraints::FreezePositionY |
                         engine::RigidbodyConstraints::FreezeRotation);
    auto* hull = drone->AddComponent<engine::SphereCollider>();
    hull->SetRadius(0.45f);
    auto* behaviour = drone->AddComponent<DroneBehaviour>();
    behaviour->_collider = hull;
    behaviour->_scenario = scenario;
    behaviour->_cameraFollower = follower;
    auto* controller = drone->AddComponent<DroneController>();
    controller->_rigidbody = body;
    controller->_joystick = joystick;
    controller->_speed = 12.0f;
    controller->_maxSpeed = 3.5f;

    const Color& color = DroneColors[index];
    GameObject* model = art::Node("Model", drone);
    Shape(PrimitiveType::Cube, "Hull", model, {0, 0, 0}, {0.6f, 0.22f, 0.6f}, color);
    Shape(PrimitiveType::Sphere, "Dome", model, {0, 0.12f, 0}, {0.4f, 0.2f, 0.4f}, Palette::DroneDark);
    // A green light at the front: the drone's facing.
    Shape(PrimitiveType::Sphere, "Front", model, {0, 0.02f, 0.32f}, {0.14f, 0.1f, 0.1f}, Palette::Light, {},
          art::Shading::Unlit);
    for (int i = 0; i < 4; ++i) {
        float x = (i % 2 ? 1.0f : -1.0f) * 0.5f;
        float z = (i / 2 ? 1.0f : -1.0f) * 0.5f;
        // Half way out to the rotor. Corners whose x and z share a sign lie on one diagonal and
        // take a yaw of 45, the other two -45.
        Shape(PrimitiveType::Cube, "Arm", model, {x * 0.5f, 0.02f, z * 0.5f}, {0.08f, 0.06f, 0.6f},
              Palette::DroneDark, {0, x * z > 0 ? 45.0f : -45.0f, 0});
        GameObject* rotor = Shape(PrimitiveType::Cylinder, "Rotor", model, {x, 0.1f, z}, {0.5f, 0.01f, 0.5f},
                                  Palette::Rotor, {}, art::Shading::Unlit);
        auto* spin = rotor->AddComponent<Rotator>();
        spin->_perSecond = Vector3(0, 1440, 0);
    }
    // The magnet on its cable, its trigger reaching down to the plinths.
    Shape(PrimitiveType::Cylinder, "Cable", model, {0, -0.3f, 0}, {0.04f, 0.2f, 0.04f}, Palette::DroneDark);
    Shape(PrimitiveType::Cylinder, "Magnet", model, {0, -0.55f, 0}, {0.36f, 0.07f, 0.36f}, Palette::Magnet);
    // A second node named Magnet, this one directly under the drone: it carries the reach, while
    // the one in the model is just drawn.
    GameObject* magnetObject = art::Node("Magnet", drone, {0, -0.75f, 0});
    auto* reach = magnetObject->AddComponent<engine::SphereCollider>();
    reach->SetIsTrigger(true);
    // At flying height the sphere's centre is at y 1.05, so it reaches from 0.3 to 1.8. Gold
    // centred at 0.6 is 0.45 lower, which leaves about 0.6 of horizontal reach to that centre.
    reach->SetRadius(0.75f);
    auto* magnet = magnetObject->AddComponent<DroneMagnet>();
    magnet->_magnetArea = art::Node("MagnetArea", drone, {0, -0.45f, 0})->GetTransform();
    drone->SetActive(index == 0);
    return behaviour;
}

// The bars are 0.14 high: two lie side by side below the origin and one crosswise above, so the
// origin is the middle of the stack, as LootItem's Position expects.
void BuildGoldStack(GameObject* go) {
    Shape(PrimitiveType::Cube, "Bar", go, {-0.16f, -0.07f, 0}, {0.3f, 0.14f, 0.5f}, Palette::Gold);
    Shape(PrimitiveType::Cube, "Bar", go, {0.16f, -0.07f, 0}, {0.3f, 0.14f, 0.5f}, Palette::GoldDark);
    Shape(PrimitiveType::Cube, "Bar", go, {0, 0.07f, 0}, {0.3f, 0.14f, 0.5f}, Palette::Gold, {0, 90, 0});
}

// The picture is on the -z side: its layers sit just in front of the frame's face at -0.03, the
// sun a little further out so that the sky does not hide it.
void BuildPainting(GameObject* go) {
    Shape(PrimitiveType::Cube, "Frame", go, {0, 0, 0}, {0.9f, 0.7f, 0.06f}, Palette::Frame);
    Shape(PrimitiveType::Cube, "Sky", go, {0, 0.06f, -0.035f}, {0.76f, 0.44f, 0.01f}, Palette::Canvas, {},
          art::Shading::Unlit);
    Shape(PrimitiveType::Cube, "Hill", go, {0, -0.2f, -0.035f}, {0.76f, 0.14f, 0.01f}, Palette::Hill, {},
          art::Shading::Unlit);
    Shape(PrimitiveType::Sphere, "Sun", go, {0.2f, 0.14f, -0.04f}, {0.14f, 0.14f, 0.01f}, Palette::Sun, {},
          art::Shading::Unlit);
}

AttractableObject* BuildLoot(GameObject* root, const LootItem& item) {
    // A gold stack reaches 0.14 below its centre, so 0.15 leaves a gap of 0.01 over the plinth.
    // The larger painting gets 0.4.
    float plinthTop = item.Position.y - (item.Painting ? 0.4f : 0.15f);
    // The cylinder primitive is 2 units high, hence half the height as its scale: for gold, from
    // -0.5 to 0.45, the centre is -0.025 and the scale 0.475.
    Shape(PrimitiveType::Cylinder, item.Name + "Plinth", root,
          {item.Position.x, (FloorY + plinthTop) * 0.5f, item.Position.z},
          {0.8f, (plinthTop - FloorY) * 0.5f, 0.8f}, Palette::Plinth);
    GameObject* go =
        art::Node(item.Name, root, item.Position, item.Painting ? Vector3(-25, 0, 0) : Vector3());
    if (item.Painting)
        BuildPainting(go);
    else
        BuildGoldStack(go);
    auto* box = go->AddComponent<engine::BoxCollider>();
    // A trigger, so that loot drawn up to the magnet does not shove the drone.
    box->SetIsTrigger(true);
    box->SetSize(item.Painting ? Vector3(0.9f, 0.7f, 0.3f) : Vector3(0.62f, 0.3f, 0.5f));
    auto* spin = go->AddComponent<Rotator>();
    // Spinning about the world's Y axis carries the tilted painting round at the same lean. The
    // spin starts switched off, and AttractableObject holds the pointer to it.
    spin->_space = engine::Space::World;
    spin->_perSecond = Vector3(0, 120, 0);
    spin->SetEnabled(false);
    auto* loot = go->AddComponent<AttractableObject>();
    loot->_rotator = spin;
    return loot;
}

engine::Joystick* BuildJoystickCanvas(GameObject* root, DroneRobberyMinigameManager* game) {
    auto* canvas = art::BuildScaledCanvas(root);
    GameObject* canvasObject = canvas->GetGameObject();
    game->Canvas = canvas;

    // The stick's pad, above the banner's band at the bottom.
    GameObject* pad = GameObject::Create("Joystick", canvasObject);
    auto* rect = pad->AddComponent<engine::RectTransform>();
    // Anchored to the middle of the bottom edge, 560 up and 620 square, so the pad covers 250 to
    // 870 canvas units above that edge.
    rect->SetAnchorMin({0.5f, 0});
    rect->SetAnchorMax({0.5f, 0});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({0, 560});
    rect->SetSizeDelta({620, 620});
    pad->AddComponent<art::TouchArea>();
    auto* joystick = pad->AddComponent<engine::Joystick>();
    joystick->Mode = engine::JoystickMode::Fixed;
    joystick->Radius = 170.0f;
    auto part = [&](const char* name, float size, const Color& color,
                    std::shared_ptr<engine::Sprite> sprite) {
        GameObject* go = GameObject::Create(name, pad);
        auto* r = go->AddComponent<engine::RectTransform>();
        r->SetAnchorMin({0.5f, 0.5f});
        r->SetAnchorMax({0.5f, 0.5f});
        r->SetSizeDelta({size, size});
        auto* image = go->AddComponent<engine::ui::Image>();
        image->Sprite = std::move(sprite);
        image->Color = color;
        image->RaycastTarget = false;
        return r;
    };
    part("Ring", 420, Color(1, 1, 1, 0.55f), heist::content::screens::Ring(0.1f));
    joystick->Handle = part("Knob", 190, Color(1, 1, 1, 0.85f), heist::content::screens::Disc());
    return joystick;
}

} // namespace

// MakeMiniGameTemplate copies this order into the scenario's list. By rising z the items lead away
// from the start at 0.8, so the drone has to fly back for the window.
const std::vector<LootItem>& LootItems() {
    static const std::vector<LootItem> items = {
        {"GoldA", {-2.0f, 0.6f, 3.4f}},
        {"Painting", {2.0f, 0.85f, 5.0f}, true},
        {"GoldB", {-1.6f, 0.6f, 7.4f}},
        {"GoldC", {1.8f, 0.6f, 8.6f}},
    };
    return items;
}

engine::Template MakeMiniGameTemplate() {
    return engine::Template(MiniGameTemplateName, [] {
        GameObject* root = GameObject::CreateDetached("DroneRobbery");
        // The tree stays inactive while its parts are wired, because many pointers are still unset
        // when a component is added, and it is returned that way.
        root->SetActive(false);
        auto* game = root->AddComponent<DroneRobberyMinigameManager>();
        game->_gameType = Managers::MiniGameTypes::DroneRobbery;
        game->_hasFailScreen = false;
        game->_useSkyBoxAsEnvironmentLightingSource = false;
        game->_ambientColor = Color(0.55f, 0.55f, 0.6f, 1.0f);
        auto* scenario = root->AddComponent<DroneRobberyScenario>();

        BuildRoom(root);
        // BuildWindow writes both pointers through its parameters; the exit's own target and thief
        // are filled in afterwards, since they are built outside the window's node.
        engine::Collider* exitTrigger = nullptr;
        engine::Animator* windowAnimator = nullptr;
        ExitWindowBehaviour* exit = BuildWindow(root, &exitTrigger, &windowAnimator);
        scenario->_exitWindowCollider = exitTrigger;
        scenario->_windowAnimator = windowAnimator;
        // Comes to (0, 2.2, -4.2): 3 units beyond the window's plane and 0.4 above flying height.
        exit->_endTarget = art::Node("EndTarget", root, {0, FlyHeight + 0.4f, BackZ - 3.2f})->GetTransform();
        exit->_thiefAnimator = BuildThief(root);
        for (auto& item : LootItems())
            scenario->_attractableObjects.emplace_back(BuildLoot(root, item));

        GameObject* cameraObject =
            art::Node("Camera", root, Vector3(0, FlyHeight, 0.8f) + CameraOffset, {54, 0, 0});
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->FieldOfView = 62.0f;
        camera->ClearFlags = engine::CameraClearFlags::SolidColor;
        camera->BackgroundColor = Color(0.12f, 0.13f, 0.18f);
        camera->Near = 0.3f;
        camera->Far = 60.0f;
        game->Camera = camera;
        auto* follower = cameraObject->AddComponent<DroneCameraFollower>();
        follower->FollowOffset = CameraOffset;
        follower->FollowMethod = DroneCameraFollower::FollowType::Lerp;
        // Stays off at first; DroneRobberyScriptedPlayer::Flying waits for it to be enabled before
        // steering.
        follower->SetEnabled(false);
        game->_cameraFollower = follower;

        engine::Joystick* joystick = BuildJoystickCanvas(root, game);
        for (int i = 0; i < DroneCount; ++i)
            game->_drones.emplace_back(BuildDrone(root, i, scenario, follower, joystick)->GetGameObject());
        return root;
    });
}

} // namespace heist::content::dronerobbery
