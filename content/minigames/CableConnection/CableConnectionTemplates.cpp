/*
 * Builds the minigame's object trees in code and connects their components. The minigame template
 * makes an inactive root whose manager receives one level template per plan, each holding a
 * factory that calls BuildLevel. A level first gets its car or box component; BuildCommon then
 * fills in the light, camera, touch canvas and harness, and BuildVan or BuildRoom puts the
 * matching scenery round the same board. The camera looks along positive z, so smaller z values
 * lie nearer to the player.
 */
#include "content/minigames/CableConnection/CableConnectionTemplates.h"

#include "content/minigames/CableConnection/CableWire.h"
#include "content/minigames/CableConnection/JoinHint.h"
#include "content/minigames/shared/FieldOfViewFit.h"
#include "content/minigames/shared/PrimitiveArt.h"
#include "content/minigames/shared/TouchCanvas.h"
#include "engine/anim/Animator.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "minigames/CableConnection/CableConnectionCanvasInput.h"
#include "minigames/CableConnection/CableConnectionLevel1.h"
#include "minigames/CableConnection/CableConnectionLevel2.h"
#include "minigames/CableConnection/CableConnectionMinigameManager.h"
#include "minigames/CableConnection/RopeController.h"

#include <string>

namespace heist::content::cableconnection {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;
using namespace ::CableConnection;

GameObject* Node(const std::string& name, GameObject* parent, const Vector3& at = {},
                 const Vector3& euler = {}) {
    return art::Node(name, parent, at, euler);
}

// Supplies the Owner and the primitive's shared mesh, so callers give only placement, size and
// colour.
GameObject* Shape(PrimitiveType type, const std::string& name, GameObject* parent, const Vector3& at,
                  const Vector3& size, const Color& color, const Vector3& euler = {}) {
    return art::Shape(Owner, engine::Mesh::SharedPrimitive(type), name, parent, at, size, color, euler);
}

GameObject* Cube(const std::string& name, GameObject* parent, const Vector3& at, const Vector3& size,
                 const Color& color, const Vector3& euler = {}) {
    return Shape(PrimitiveType::Cube, name, parent, at, size, color, euler);
}

// An animator with its controller and the relay of its events on one object.
Utilities::AnimEventTriggerDetector* Animated(GameObject* go, const char* controller,
                                              engine::Animator** animator) {
    *animator = go->AddComponent<engine::Animator>();
    // Without a controller the animator is still added and handed back, so the caller's pointer is
    // set either way.
    if (auto c = art::Controller(Owner, controller)) (*animator)->SetController(c);
    return go->AddComponent<Utilities::AnimEventTriggerDetector>();
}

// Makes one cable end: a fixed socket at the board's side, the plug that gets dragged, its hidden
// spark and the wire between socket and plug. The index only makes the node names distinct; pairs
// are matched by colour.
void BuildEnd(GameObject* harness, const EndPlan& plan, int index, CableConnectionLevelData* data) {
    std::string n = std::to_string(index);
    Color color = ColorOf(plan.Color);
    // An end at x 0.8 gets side 1: its socket sits at x 1.9 and its tip points left, 0.33 from the
    // plug's centre. An end at exactly 0 counts as right.
    float side = plan.X < 0 ? -1.0f : 1.0f;
    GameObject* anchor = Node("Anchor" + n, harness, {side * BoardHalfWidth, plan.Y, EndZ + 0.1f});
    Cube("Socket", anchor, {}, {0.3f, 0.4f, 0.3f}, Palette::Steel);

    GameObject* end = Node("End" + n, harness, {plan.X, plan.Y, EndZ});
    // The collider is 0.8 wide against the plug's 0.55, so a touch slightly beside the plug still
    // hits the end.
    auto* box = end->AddComponent<engine::BoxCollider>();
    box->SetSize({0.8f, 0.8f, 0.8f});
    box->SetIsTrigger(true);
    auto* rope = end->AddComponent<RopeController>();
    // This is the value that pairs are compared by; the colour on the plug and wire only shows it,
    // and both come from plan.Color so that they agree.
    rope->SlotColor = plan.Color;
    Cube("Plug", end, {}, {EndSize, EndSize * 0.8f, EndSize}, color);
    // The copper tip points to the middle of the board, where joints are made.
    Cube("Tip", end, {-side * EndSize * 0.6f, 0, 0}, {0.18f, 0.16f, 0.16f}, Palette::Handle);
    GameObject* spark = Node("Spark", end);
    // The stars take the four corners: i % 2 picks left or right and i < 2 picks top or bottom, so
    // star 0 is top left and star 3 bottom right.
    for (int i = 0; i < 4; ++i)
        Cube("Star" + std::to_string(i), spark, {i % 2 ? 0.45f : -0.45f, i < 2 ? 0.45f : -0.45f, -0.2f},
             {0.16f, 0.16f, 0.16f}, Palette::Spark, {0, 0, 45});
    spark->SetActive(false);
    rope->_particle = spark;
    data->RopeControllers.push_back(rope);

    // The wire is a sibling of the end, not its child, because it spans two objects and CableWire
    // sets its points from both of their positions.
    GameObject* wireObject = Node("Wire" + n, harness);
    auto* line = wireObject->AddComponent<engine::LineRenderer>();
    line->StartWidth = line->EndWidth = 0.16f;
    // Must stay at three: CableWire writes the anchor, the sagging middle and the end on each
    // LateUpdate.
    line->SetPositionCount(3);
    line->SetSharedMaterial(art::FlatMaterial(Owner, color, {art::Shading::Unlit}));
    auto* wire = wireObject->AddComponent<CableWire>();
    wire->_anchor = anchor->GetTransform();
    wire->_end = end->GetTransform();
    wire->_line = line;
}

void BuildHarness(GameObject* root, const LevelPlan& plan, CableConnectionLevelData* data) {
    GameObject* harness = Node("Harness", root);
    // The rim is 0.15 larger than the board on each side and lies behind it, so it shows as a
    // border. It measures 4.1 by 5.3, and both the van's opening and the wall box are sized round
    // it, so a change to the board's half size means changing them too.
    Cube("Rim", harness, {0, 0, 0.55f}, {BoardHalfWidth * 2 + 0.3f, BoardHalfHeight * 2 + 0.3f, 0.3f},
         Palette::BoardRim);
    Cube("Board", harness, {0, 0, 0.3f}, {BoardHalfWidth * 2, BoardHalfHeight * 2, 0.3f}, Palette::Board);
    for (size_t i = 0; i < plan.Ends.size(); ++i)
        BuildEnd(harness, plan.Ends[i], int(i), data);
    // Below the board: the band above it is the HUD's.
    GameObject* hint = Node("Hint", harness, {0, -BoardHalfHeight - 0.5f, -1.3f});
    Cube("Plate", hint, {0, 0, 0.05f}, {4.0f, 0.65f, 0.05f}, Palette::Board);
    art::Label("Text", hint, {}, "Match the colours", 0.32f, Palette::Spark);
    hint->SetActive(false);
    // The watcher sits on the harness and not on the hint, since it has to keep running while the
    // hint is inactive in order to show it.
    auto* watch = harness->AddComponent<JoinHint>();
    watch->_level = data;
    watch->_hint = hint;
}

// The quarter turn about x points the round faces at the camera, and the hub sits 0.1 nearer so
// that the tyre does not cover it.
GameObject* Wheel(const std::string& name, GameObject* parent, float x, float y) {
    GameObject* wheel = Node(name, parent, {x, y, -0.7f});
    Shape(PrimitiveType::Cylinder, "Tyre", wheel, {}, {1.8f, 0.3f, 1.8f}, Palette::Tyre, {90, 0, 0});
    Shape(PrimitiveType::Cylinder, "Hub", wheel, {0, 0, -0.1f}, {0.8f, 0.3f, 0.8f}, Palette::Hub, {90, 0, 0});
    return wheel;
}

// The van around the board: its side a frame round the door's opening.
void BuildVan(GameObject* root, CableConnectionLevel1* level) {
    Cube("Street", root, {0, -4.9f, 4}, {60, 1, 30}, Palette::Street);
    Cube("Kerb", root, {0, -4.2f, 3.5f}, {60, 0.5f, 1}, Palette::Kerb);
    GameObject* van = Node("Van", root);
    constexpr float Face = -0.1f, Depth = 1.0f;
    // These four blocks leave an opening 4.0 wide and 5.2 high: x from -2 to 2 and y from -2.6 to
    // 2.6. The 3.8 by 5.0 board shows through it, and the rim's outer edge is tucked behind the
    // blocks.
    Cube("Rear", van, {-3.4f, 0, Face}, {2.8f, 6.8f, Depth}, Palette::Van);
    Cube("Cab", van, {3.5f, -0.3f, Face}, {3.0f, 6.2f, Depth}, Palette::Van);
    Cube("Roof", van, {0, 3.0f, Face}, {4.0f, 0.8f, Depth}, Palette::Van);
    Cube("Sill", van, {0, -3.0f, Face}, {4.0f, 0.8f, Depth}, Palette::Van);
    // The van's front face is at z -0.6, so details 0.04 deep at -0.62 stand just proud of it and
    // do not share its plane.
    Cube("StripeRear", van, {-3.4f, -1.9f, -0.62f}, {2.8f, 0.35f, 0.04f}, Palette::VanStripe);
    Cube("StripeCab", van, {3.5f, -1.9f, -0.62f}, {3.0f, 0.35f, 0.04f}, Palette::VanStripe);
    Cube("Window", van, {3.6f, 1.2f, -0.62f}, {2.2f, 1.8f, 0.04f}, Palette::Glass);
    GameObject* lamp = Cube("Lamp", van, {4.95f, -1.2f, -0.3f}, {0.15f, 0.6f, 0.6f}, Palette::Lamp);
    lamp->SetActive(false);
    // Lit over the board once the crowbar is gone and the cables are bare.
    Cube("WorkLight", van, {0, 2.5f, -0.3f}, {1.4f, 0.12f, 0.3f}, Palette::Lamp)->SetActive(false);
    Wheel("WheelRear", van, -3.2f, -3.4f);
    Wheel("WheelFront", van, 3.4f, -3.4f);
    // The panel is exactly the size of the opening but lies wholly in front of the van's face, so
    // it can slide across the side without cutting into it.
    GameObject* door = Node("Door", van, {0, 0, -0.75f});
    // Slightly larger than the panel and set behind it, this leaves a dark edge 0.06 wide all
    // round the door.
    Cube("Seam", door, {0, 0, 0.06f}, {4.12f, 5.32f, 0.1f}, Palette::Tyre);
    Cube("Panel", door, {}, {4.0f, 5.2f, 0.2f}, Palette::VanDoor);
    Cube("DoorStripe", door, {0, -1.9f, -0.11f}, {4.0f, 0.35f, 0.04f}, Palette::VanStripe);
    Cube("DoorHandle", door, {1.5f, 0.2f, -0.14f}, {0.5f, 0.15f, 0.08f}, Palette::Tyre);
    // Starts beyond the cab, whose edge is at x 5. The node's origin is at the hook, so turning
    // the node levers the bar about that end.
    GameObject* crowbar = Node("Crowbar", van, {7.0f, -0.4f, -1.0f});
    Cube("Bar", crowbar, {0, 1.3f, 0}, {0.22f, 2.8f, 0.22f}, Palette::Crowbar);
    Cube("Hook", crowbar, {-0.2f, -0.05f, 0}, {0.5f, 0.2f, 0.22f}, Palette::Crowbar);
    Cube("Grip", crowbar, {0, 2.4f, 0}, {0.3f, 0.8f, 0.3f}, Palette::Handle);
    engine::Animator* car = nullptr;
    level->_carAnimatorEventHandler = Animated(van, "Car", &car);
    level->_carAnimator = car;
}

// The parts are placed round the body's centre, which is the point the caller positions; the band,
// mask and cap peak are shifted to negative z, which makes that side the front.
GameObject* Figure(GameObject* parent, const Vector3& at) {
    GameObject* thief = Node("Thief", parent, at);
    Cube("Body", thief, {0, 0, 0}, {1.1f, 1.8f, 0.7f}, Palette::Suit);
    Cube("Band", thief, {0, 0.35f, -0.36f}, {1.12f, 0.25f, 0.02f}, Palette::Stripe);
    Cube("LegL", thief, {-0.28f, -1.5f, 0}, {0.42f, 1.3f, 0.5f}, Palette::Suit);
    Cube("LegR", thief, {0.28f, -1.5f, 0}, {0.42f, 1.3f, 0.5f}, Palette::Suit);
    Shape(PrimitiveType::Sphere, "Head", thief, {0, 1.4f, 0}, {0.9f, 0.9f, 0.9f}, Palette::Skin);
    Cube("Mask", thief, {0, 1.48f, -0.3f}, {0.92f, 0.22f, 0.4f}, Palette::Mask);
    Cube("Cap", thief, {0, 1.85f, 0}, {0.95f, 0.25f, 0.95f}, Palette::Mask);
    Cube("Peak", thief, {0, 1.76f, -0.55f}, {0.8f, 0.08f, 0.4f}, Palette::Mask);
    return thief;
}

// A wall box round the board with a screwed cover, the thief beside it and
// the door he leaves by.
void BuildRoom(GameObject* root, CableConnectionLevel2* level) {
    Cube("Wall", root, {0, 0, 1.2f}, {40, 30, 0.5f}, Palette::RoomWall);
    Cube("Floor", root, {0, -4.5f, -4}, {40, 1, 10}, Palette::Floor);
    GameObject* box = Node("Box", root);
    Cube("Back", box, {0, 0, 0.75f}, {4.6f, 5.8f, 0.4f}, Palette::BoxBody);
    // Between the sides and between top and bottom the box leaves 4.15 by 5.35, just enough for
    // the harness rim.
    Cube("SideL", box, {-2.2f, 0, 0}, {0.25f, 5.8f, 1.2f}, Palette::BoxBody);
    Cube("SideR", box, {2.2f, 0, 0}, {0.25f, 5.8f, 1.2f}, Palette::BoxBody);
    Cube("Top", box, {0, 2.8f, 0}, {4.6f, 0.25f, 1.2f}, Palette::BoxBody);
    Cube("Bottom", box, {0, -2.8f, 0}, {4.6f, 0.25f, 1.2f}, Palette::BoxBody);
    GameObject* lamp = Cube("Lamp", box, {0, 3.25f, -0.2f}, {0.5f, 0.3f, 0.3f}, Color(0.2f, 0.9f, 0.3f));
    lamp->SetActive(false);
    GameObject* cover = Node("Cover", box, {0, 0, -0.75f});
    Cube("Plate", cover, {}, {4.2f, 5.4f, 0.15f}, Palette::BoxBody);
    Cube("Sign", cover, {0, 1.2f, -0.1f}, {1.2f, 1.0f, 0.04f}, Palette::Handle);
    // The screw is a child of the cover and moves with it, while the screwdriver belongs to the
    // box and moves on its own.
    GameObject* screw = Node("Screw", cover, {1.6f, 0, -0.15f});
    Shape(PrimitiveType::Cylinder, "Head", screw, {}, {0.4f, 0.1f, 0.4f}, Palette::Steel, {90, 0, 0});
    // The origin is the tip of the shaft, with the handle out to the right, so the node's position
    // is where the tool touches.
    GameObject* driver = Node("Screwdriver", box, {6.0f, 0, -0.95f});
    Cube("Shaft", driver, {0.6f, 0, 0}, {1.2f, 0.12f, 0.12f}, Palette::Steel);
    Cube("Handle", driver, {1.7f, 0, 0}, {1.0f, 0.4f, 0.4f}, Palette::Crowbar);
    engine::Animator* animator = nullptr;
    level->_boxAnimatorEventHandler = Animated(box, "Box", &animator);
    // Stored before the thief's Animated call below, which overwrites the same local pointer.
    level->_boxAnimator = animator;

    GameObject* thief = Figure(root, {2.9f, -2.0f, -1.6f});
    level->_thiefAnimatorEventHandler = Animated(thief, "Thief", &animator);
    level->_thiefAnimator = animator;

    Cube("Frame", root, {-3.3f, -1.2f, 0.95f}, {2.2f, 3.6f, 0.1f}, Palette::Mask);
    // The node stands on the door's left edge and the panel is shifted by 0.9, half its width, so
    // turning the node swings the door on that edge instead of about its middle.
    GameObject* hinge = Node("ExitDoor", root, {-4.2f, -1.2f, 0.85f});
    Cube("Panel", hinge, {0.9f, 0, 0}, {1.8f, 3.4f, 0.12f}, Palette::Door);
    Shape(PrimitiveType::Sphere, "Knob", hinge, {1.55f, 0, -0.12f}, {0.18f, 0.18f, 0.18f}, Palette::Handle);
    // Unlike the box and the thief, the door gets no event relay; the level receives just its
    // animator.
    level->_doorAnimator = hinge->AddComponent<engine::Animator>();
    if (auto c = art::Controller(Owner, "Door")) level->_doorAnimator->SetController(c);
}

// Adds what both kinds of level share and writes the references into the level component, which
// must therefore already be on the root.
CableConnectionLevelData* BuildCommon(GameObject* root, const LevelPlan& plan,
                                      CableConnectionLevelData* data) {
    data->GainedScore = plan.GainedScore;
    data->AmbientColor = Color(0.42f, 0.42f, 0.46f, 1.0f);
    GameObject* sun = Node("Sun", root, {0, 10, -10}, {45, -25, 0});
    auto* light = sun->AddComponent<engine::Light>();
    light->Type = engine::LightType::Directional;
    light->Intensity = 0.75f;
    data->DirectionalLight = light;

    // The animator is on the rig and the camera on a child, so a camera move animates the rig
    // while the child keeps its own settings.
    GameObject* rig = Node("CameraRig", root, {0, 1.5f, -19});
    engine::Animator* animator = nullptr;
    data->_cameraAnimEventTriggerDetector = Animated(rig, "Camera", &animator);
    data->_cameraAnimator = animator;
    GameObject* cam = Node("Cam", rig);
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->ClearFlags = engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = Palette::Sky;
    camera->Near = 0.3f;
    camera->Far = 100.0f;
    auto* fit = cam->AddComponent<art::FieldOfViewFit>();
    // Wide enough for the whole van, cab and all, on a 9:16 phone.
    fit->HorizontalFieldOfView = 47.0f;
    // Matters on wide screens: at 16:9, 47 degrees across would leave only about 27.5 degrees of
    // height.
    fit->MinVerticalFieldOfView = 40.0f;
    cam->AddComponent<engine::PhysicsRaycaster>();
    data->Camera = camera;

    auto touch = art::BuildTouchCanvas(root);
    // JoinHint and the scripted player read this canvas as the sign of the first part: while it is
    // active, the cables are not yet in play.
    data->Canvas = touch.Canvas;
    data->_canvasInput = touch.Input->AddComponent<CableConnectionCanvasInput>();
    art::BuildDragHint(
        touch, plan.Kind == LevelKind::Car ? "Rub the screen to pry the door" : "Hold to unscrew", nullptr);
    BuildHarness(root, plan, data);
    return data;
}

// Names count from one, so index 0 gives "CableConnectionLevel1". Any kind other than Car is built
// as a box level.
GameObject* BuildLevel(const LevelPlan& plan, int index) {
    GameObject* root = GameObject::CreateDetached(LevelNamePrefix + std::to_string(index + 1));
    if (plan.Kind == LevelKind::Car) {
        auto* level = root->AddComponent<CableConnectionLevel1>();
        BuildCommon(root, plan, level);
        BuildVan(root, level);
    } else {
        auto* level = root->AddComponent<CableConnectionLevel2>();
        BuildCommon(root, plan, level);
        BuildRoom(root, level);
    }
    return root;
}

GameObject* BuildMiniGame() {
    GameObject* root = GameObject::CreateDetached("CableConnection");
    // Switched off before the manager is added, so its fields and level list are filled in on an
    // inactive object.
    root->SetActive(false);
    auto* game = root->AddComponent<CableConnectionMinigameManager>();
    game->_gameType = Managers::MiniGameTypes::CableConnection;
    game->_hasFailScreen = false;
    game->_useSkyBoxAsEnvironmentLightingSource = false;
    const auto& levels = Levels();
    for (size_t i = 0; i < levels.size(); ++i)
        game->_levelDatas.push_back(MakeLevelTemplate(levels[i], int(i)));
    return root;
}

} // namespace

// With no default case, a compiler can warn when a new colour is not handled; a value outside the
// enum comes out white.
Color ColorOf(SlotColors color) {
    switch (color) {
    case SlotColors::Red:
        return Color(0.90f, 0.15f, 0.15f);
    case SlotColors::Blue:
        return Color(0.15f, 0.40f, 0.95f);
    case SlotColors::Green:
        return Color(0.15f, 0.80f, 0.25f);
    case SlotColors::Purple:
        return Color(0.65f, 0.25f, 0.90f);
    }
    return Color(1, 1, 1);
}

engine::Template MakeLevelTemplate(const LevelPlan& plan, int index) {
    // The plan is captured by value because the factory outlives this call and the caller's
    // reference.
    return engine::Template("MiniGame.CableConnection.Level" + std::to_string(index + 1),
                            [plan, index] { return BuildLevel(plan, index); });
}

engine::Template MakeMiniGameTemplate() {
    return engine::Template(MiniGameTemplateName, [] { return BuildMiniGame(); });
}

} // namespace heist::content::cableconnection
