/*
 * Builds the whole minigame as one object tree in code. BuildMiniGame creates the root and its
 * manager first, because the later builders read the manager's tablet view and store cables,
 * sparks, animators and the tablet in it. Small helpers make labels, sprites and animators, while
 * the room, fuse box, thief and tablet each have their own builder. The tree is returned inactive,
 * and the tablet inside it has its own inactive flag as well. Positions are in metres, and a
 * smaller z is nearer to the camera.
 */
#include "content/minigames/TurnOffElectricity/TurnOffElectricityTemplates.h"

#include "content/minigames/TurnOffElectricity/TurnOffElectricityArt.h"
#include "content/minigames/TurnOffElectricity/TurnOffElectricityCameraFit.h"
#include "engine/anim/Animator.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "game/Haptics/AHAPVibrator.h"
#include "minigames/TurnOffElectricity/DraggableNumber.h"
#include "minigames/TurnOffElectricity/SlotBehaviour.h"
#include "minigames/TurnOffElectricity/SlotManager.h"
#include "minigames/TurnOffElectricity/TurnOffElectricityMinigameManager.h"
#include "minigames/TurnOffElectricity/VoltNumber.h"
#include "minigames/TurnOffElectricity/VoltNumberManager.h"

#include <string>

namespace heist::content::turnoffelectricity {

namespace {

using namespace MiniGame::TurnOffElectricity_Minigame::TurnOffElectricity_Scripts;
using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Quaternion;
using engine::Vector3;

// A slot is 0.04 wider than a tile, so a tile resting in it leaves a rim of about 0.02 on each
// side.
constexpr float TileSize = 0.27f;
constexpr float SlotSize = 0.31f;
constexpr float TickBaseScale = 0.04f;
// Letters: FontSize glyph pixels, CharacterSize so an em is this many metres.
constexpr int FontSize = 64;
// Solves em = FontSize * CharacterSize / 10 for the character size: an em of 0.2 m gives 0.2 * 10
// / 64 = 0.03125.
constexpr float CharacterSizeFor(float emMetres) {
    return emMetres * 10.0f / float(FontSize);
}

// Labels take sorting order 3, above the tile faces at 2 and the slots, ticks and signs at 1, so a
// number stays readable on a tile that lies over a slot.
engine::TextMesh* Label(const std::string& name, GameObject* parent, const Vector3& at, float em,
                        const Color& color, engine::TextAnchor anchor, const std::string& text = {}) {
    auto* label = Node(name, parent, at)->AddComponent<engine::TextMesh>();
    label->FontSize = FontSize;
    label->CharacterSize = CharacterSizeFor(em);
    label->Anchor = anchor;
    label->Alignment = engine::TextAlignment::Center;
    label->Color = color;
    label->Text = text;
    label->CastShadows = false;
    label->SortingOrder = 3;
    return label;
}

engine::SpriteRenderer* SpriteOn(GameObject* go, const std::shared_ptr<engine::Sprite>& sprite,
                                 const Color& color, int order) {
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->Sprite = sprite;
    r->Color = color;
    r->SortingOrder = order;
    r->CastShadows = false;
    r->ReceiveShadows = false;
    return r;
}

// If no controller is found under the name, the animator is still added and returned, only without
// a controller.
engine::Animator* AnimatorOn(GameObject* go, const std::string& controller) {
    auto* animator = go->AddComponent<engine::Animator>();
    if (auto c = Controller(controller)) animator->SetController(c);
    return animator;
}

// ---- The room ----

void BuildRoom(GameObject* root) {
    GameObject* room = Node("Room", root);
    // The big surfaces are unlit: flat colours read the same and spare the
    // software renderer the lighting of most of the screen.
    Shape(PrimitiveType::Cube, "Floor", room, {0, -0.05f, -5}, {12, 0.1f, 12}, Palette::Floor, {}, false);
    // Sizes extend both ways from the centre: the wall's front is at z -0.4 - 0.1 = -0.5, and the
    // skirting and door frame are placed to meet it. Likewise the floor's top is at y 0.
    Shape(PrimitiveType::Cube, "BackWall", room, {0, 3, -0.4f}, {12, 6, 0.2f}, Palette::Wall, {}, false);
    Shape(PrimitiveType::Cube, "Skirting", room, {0, 0.08f, -0.52f}, {12, 0.16f, 0.04f}, Palette::Skirting,
          {}, false);
    Shape(PrimitiveType::Cube, "LeftWall", room, {-4.1f, 3, -5}, {0.2f, 6, 10}, Palette::WallSide, {}, false);

    // The way in and out, right of the fuse box.
    GameObject* door = Node("Door", room, {2.2f, 0, -0.52f});
    Shape(PrimitiveType::Cube, "Frame", door, {0, 1.1f, 0.01f}, {1.12f, 2.26f, 0.04f}, Palette::DoorFrame);
    // The leaf is 0.96 wide and centred 0.48 from this node, so its left edge lies on the hinge.
    // Turning the hinge swings the door about that edge instead of its middle.
    GameObject* hinge = Node("Hinge", door, {-0.48f, 0, -0.02f});
    GameObject* leaf =
        Shape(PrimitiveType::Cube, "Leaf", hinge, {0.48f, 1.05f, 0}, {0.96f, 2.1f, 0.05f}, Palette::Door);
    // The knob is a child of the leaf and takes on its scale, hence the odd numbers: a z of -1.2
    // becomes -1.2 * 0.05 = -0.06 m, and a depth of 0.8 becomes 0.04 m.
    Shape(PrimitiveType::Sphere, "Knob", leaf, {0.36f, -0.02f, -1.2f}, {0.08f, 0.04f, 0.8f}, Palette::Gold);

    // The ceiling lamp the last cable puts out.
    GameObject* lamp = Node("Lamp", room, {0.9f, 3.3f, -2.6f});
    Shape(PrimitiveType::Cylinder, "Cord", lamp, {0, 0.5f, 0}, {0.03f, 0.5f, 0.03f}, Palette::BoxDark);
    Shape(PrimitiveType::Cylinder, "Shade", lamp, {0, 0.02f, 0}, {0.5f, 0.06f, 0.5f}, Palette::BoxDark);
    Shape(PrimitiveType::Sphere, "On", lamp, {0, -0.1f, 0}, {0.26f, 0.26f, 0.26f}, Palette::LampOn, {},
          false);
    // Both bulbs share one place and size and only the lit one starts active, so the lamp is
    // switched by swapping which of them is active.
    Shape(PrimitiveType::Sphere, "Off", lamp, {0, -0.1f, 0}, {0.26f, 0.26f, 0.26f}, Palette::LampOff, {},
          false)
        ->SetActive(false);
}

engine::ParticleSystem* Sparks(GameObject* parent, const Vector3& at) {
    // The pitch of 90 degrees turns the local z axis, along which the cone points, straight down.
    GameObject* go = Node("Sparks", parent, at, {90, 0, 0});
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->Main.StartLifetime = engine::ParticleMinMaxCurve(0.5f, 0.9f);
    ps->Main.StartSpeed = engine::ParticleMinMaxCurve(0.6f, 1.4f);
    ps->Main.StartSize = engine::ParticleMinMaxCurve(0.22f, 0.38f);
    ps->Main.StartColor = engine::ParticleMinMaxGradient(Palette::Spark, Color(1.0f, 0.95f, 0.4f, 1));
    ps->Main.GravityModifier = 0.6f;
    ps->Main.MaxParticles = 40;
    // In world space, sparks already in flight keep their own path when the parent moves.
    ps->Main.SimulationSpace = engine::ParticleSimulationSpace::World;
    // A rate of zero means nothing streams out by itself; sparks appear only when they are asked
    // for, up to 40 at once.
    ps->Emission.RateOverTime = 0.0f;
    ps->Shape.ShapeType = engine::ParticleShapeType::Cone;
    ps->Shape.Angle = 70.0f;
    ps->Shape.Radius = 0.03f;
    ps->SizeOverLifetime.Enabled = true;
    ps->SizeOverLifetime.End = 0.3f;
    ps->ColorOverLifetime.Enabled = true;
    ps->ColorOverLifetime.End = Color(1.0f, 0.3f, 0.05f, 0.8f);
    ps->CastShadows = false;
    return ps;
}

// Also fills _ropeWalls and _electricity, one entry each per cable in the same pass, so an index
// means the same cable in both lists: red 0, blue 1, green 2, from left to right.
void BuildFuseBox(GameObject* root, TurnOffElectricityMinigameManager* game) {
    GameObject* box = Node("FuseBox", root, {-1.0f, 2.55f, -0.55f});
    Shape(PrimitiveType::Cube, "Body", box, {0, 0, -0.1f}, {1.2f, 0.9f, 0.2f}, Palette::BoxGrey);
    // The body's front is at z -0.2. The panel and stripe are centred at -0.205 and the bolt at
    // -0.215, each a little nearer to the camera so that none is hidden in the surface behind it.
    Shape(PrimitiveType::Cube, "Panel", box, {0, -0.05f, -0.205f}, {1.0f, 0.6f, 0.01f}, Palette::BoxDark);
    Shape(PrimitiveType::Cube, "Stripe", box, {0, 0.36f, -0.205f}, {1.1f, 0.08f, 0.01f}, Palette::Hazard);
    auto* bolt = SpriteOn(Node("Bolt", box, {0, -0.05f, -0.215f}, {}, Vector3::One() * 0.4f), BoltSprite(),
                          Palette::Hazard, 1);
    (void)bolt;
    const Color colors[] = {Palette::CableRed, Palette::CableBlue, Palette::CableGreen};
    for (int i = 0; i < 3; ++i) {
        // The cables stand at x -0.36, 0 and 0.36, and their y of 0.45 is the top edge of the box,
        // half of its 0.9 height.
        GameObject* cable = Node("Cable" + std::to_string(i), box, {-0.36f + 0.36f * float(i), 0.45f, -0.1f});
        // The rope wall rests at local x 0: the cut jolts it sideways and back.
        GameObject* rope = Node("Rope", cable);
        // A cylinder is two units tall, so a scale of 0.75 gives a 1.5 m wire, and raising its
        // centre by 0.75 starts it at the rope's origin.
        Shape(PrimitiveType::Cylinder, "Wire", rope, {0, 0.75f, 0}, {0.09f, 0.75f, 0.09f}, colors[i]);
        // The clamp hangs on the cable, not on the rope, so it stays still when the rope is
        // jolted.
        Shape(PrimitiveType::Cube, "Clamp", cable, {0, 0.04f, 0}, {0.16f, 0.08f, 0.16f}, Palette::BoxDark);
        game->_ropeWalls.push_back(rope->GetTransform());
        game->_electricity.push_back(Sparks(cable, {0, 0.12f, -0.08f}));
    }
}

GameObject* Limb(const std::string& name, GameObject* rig, const Vector3& pivot, const Vector3& size,
                 const Color& color, const Color& end) {
    GameObject* limb = Node(name, rig, pivot);
    // A capsule is two units tall, so both the scale and the downward shift are half of the
    // length.
    Shape(PrimitiveType::Capsule, "Part", limb, {0, -size.y * 0.5f, 0}, {size.x, size.y * 0.5f, size.z},
          color);
    Shape(PrimitiveType::Sphere, "End", limb, {0, -size.y, 0}, Vector3::One() * (size.x * 1.1f), end);
    return limb;
}

engine::Animator* BuildThief(GameObject* root) {
    // The face is built looking along +z, away from the camera; the yaw of 160 turns it back to
    // the viewer, 20 degrees short of straight on.
    GameObject* thief = Node("Thief", root, {1.1f, 0, -1.3f}, {0, 160, 0});
    GameObject* rig = Node("Rig", thief);
    Shape(PrimitiveType::Capsule, "Body", rig, {0, 1.05f, 0}, {0.5f, 0.36f, 0.38f}, Palette::ThiefBlack);
    Shape(PrimitiveType::Sphere, "Head", rig, {0, 1.6f, 0}, {0.38f, 0.38f, 0.38f}, Palette::Skin);
    Shape(PrimitiveType::Sphere, "Beanie", rig, {0, 1.69f, -0.02f}, {0.41f, 0.26f, 0.41f},
          Palette::ThiefBlack);
    // The face looks along +z: a mask, eyes and a nose.
    Shape(PrimitiveType::Cube, "Mask", rig, {0, 1.63f, 0.15f}, {0.36f, 0.08f, 0.1f}, Palette::ThiefBlack);
    Shape(PrimitiveType::Sphere, "EyeL", rig, {-0.08f, 1.63f, 0.2f}, {0.06f, 0.06f, 0.03f}, Color(1, 1, 1));
    Shape(PrimitiveType::Sphere, "EyeR", rig, {0.08f, 1.63f, 0.2f}, {0.06f, 0.06f, 0.03f}, Color(1, 1, 1));
    Shape(PrimitiveType::Sphere, "Nose", rig, {0, 1.56f, 0.2f}, {0.07f, 0.07f, 0.08f}, Palette::Skin);
    Shape(PrimitiveType::Cube, "Bag", rig, {0, 1.1f, -0.24f}, {0.34f, 0.4f, 0.16f}, Palette::Bag);
    Limb("ArmL", rig, {-0.3f, 1.32f, 0}, {0.13f, 0.5f, 0.13f}, Palette::ThiefBlack, Palette::Skin);
    GameObject* armR =
        Limb("ArmR", rig, {0.3f, 1.32f, 0}, {0.13f, 0.5f, 0.13f}, Palette::ThiefBlack, Palette::Skin);
    // Wire cutters in the right hand.
    Shape(PrimitiveType::Cube, "Cutters", armR, {0, -0.56f, 0.1f}, {0.05f, 0.05f, 0.22f}, Palette::CableRed);
    Limb("LegL", rig, {-0.12f, 0.72f, 0}, {0.16f, 0.68f, 0.16f}, Palette::BoxDark, Palette::ThiefBlack);
    Limb("LegR", rig, {0.12f, 0.72f, 0}, {0.16f, 0.68f, 0.16f}, Palette::BoxDark, Palette::ThiefBlack);
    return AnimatorOn(thief, "Thief");
}

// ---- The tablet ----

DraggableNumber* BuildTile(GameObject* tablet, SlotManager* slots, int i) {
    // Tiles are 0.27 wide and 0.32 apart, which leaves a gap of 0.05 between neighbours.
    GameObject* go = Node("Tile" + std::to_string(i), tablet, {-0.32f + 0.32f * float(i), -0.4f, -0.03f});
    go->AddComponent<VoltNumber>();
    auto* tile = go->AddComponent<DraggableNumber>();
    tile->_slotManager = slots;
    tile->_rectTransform = go->GetTransform();
    // Only this child is scaled to the tile size. The tile itself keeps scale 1, so the collider
    // and the number below can be given in plain metres.
    GameObject* face = Node("Background", go, {}, {}, Vector3::One() * TileSize);
    tile->_background = SpriteOn(face, RoundedSquareSprite(), Palette::TileFace, 2);
    go->AddComponent<engine::BoxCollider>()->SetSize({TileSize, TileSize, 0.04f});
    Label("Number", go, {0, 0, -0.01f}, 0.2f, Palette::TileText, engine::TextAnchor::MiddleCenter);
    return tile;
}

// Places the tablet in front of the manager's tablet view rather than the intro camera, turned the
// same way as that view so it is seen square on. The managers, slots and tiles are wired together
// here by hand.
GameObject* BuildTablet(GameObject* root, TurnOffElectricityMinigameManager* game) {
    Quaternion facing = Quaternion::Euler(game->_tabletViewEuler);
    // The offset is turned by the view's rotation before it is added, so the 2 m run along the
    // line of sight even when the view is tilted, and the 0.02 goes down in the view's own sense.
    Vector3 at = game->_tabletViewPosition + facing * Vector3(0, -0.02f, TabletDistance);
    GameObject* tablet = Node("Tablet", root, at);
    tablet->GetTransform()->SetLocalRotation(facing);
    // Hidden until the game shows it; the scripted player waits for the tablet to be active in the
    // hierarchy before it taps.
    tablet->SetActive(false);
    auto* volts = tablet->AddComponent<VoltNumberManager>();
    auto* slots = tablet->AddComponent<SlotManager>();
    volts->_slotManager = slots;

    Shape(PrimitiveType::Cube, "Body", tablet, {0, 0, 0.04f}, {TabletWidth, TabletHeight, 0.05f},
          Palette::TabletBody, {}, false);
    Shape(PrimitiveType::Cube, "Screen", tablet, {0, 0.01f, 0.01f},
          {TabletWidth - 0.08f, TabletHeight - 0.12f, 0.01f}, Palette::TabletScreen, {}, false);

    // Progress: a tick per equation.
    for (int i = 0; i < 3; ++i) {
        // The ticks are added from left to right, so the order of CorrectSigns is also the order
        // on screen.
        GameObject* tick = Node("Tick" + std::to_string(i), tablet, {-0.24f + 0.24f * float(i), 0.5f, -0.01f},
                                {}, Vector3::One() * TickBaseScale);
        volts->CorrectSigns.push_back(SpriteOn(tick, TickSprite(), Palette::TickIdle, 1));
    }
    // The target: the voltage sign and the answer.
    GameObject* sign = Node("VoltSign", tablet, {-0.3f, 0.25f, -0.01f}, {}, Vector3::One() * 0.24f);
    volts->_voltSign = SpriteOn(sign, BoltSprite(), Palette::SignFirst, 1);
    // The answer is anchored at its right end, x 0.17, and the unit at its left end, x 0.19. A
    // longer number grows to the left and the V stays where it is.
    volts->AnswerText = Label("Answer", tablet, {0.17f, 0.25f, -0.01f}, 0.26f, Palette::TileText,
                              engine::TextAnchor::MiddleRight);
    Label("Unit", tablet, {0.19f, 0.25f, -0.01f}, 0.26f, Palette::SignFirst, engine::TextAnchor::MiddleLeft,
          "V");

    // The two slots and the plus between them.
    for (int i = 0; i < 2; ++i) {
        Vector3 p(-0.27f + 0.54f * float(i), -0.02f, -0.01f);
        GameObject* go = Node("Slot" + std::to_string(i), tablet, p, {}, Vector3::One() * SlotSize);
        auto* slot = go->AddComponent<SlotBehaviour>();
        slot->_id = i;
        // The slot is at z -0.01, so its snap point is at -0.03, the depth at which the tiles are
        // built. A snapped tile thus stays in front of the slot.
        slot->_snapPosition = p + Vector3(0, 0, -0.02f);
        slot->_slotSprite = SpriteOn(go, RoundedSquareSprite(), SlotBehaviour::EmptyColor, 1);
        slots->Slots.push_back(slot);
    }
    Label("Plus", tablet, {0, -0.02f, -0.01f}, 0.22f, Palette::TileText, engine::TextAnchor::MiddleCenter,
          "+");

    // Both managers get the same three tiles in the same order; a tile added to only one list
    // would be unknown to the other.
    for (int i = 0; i < 3; ++i) {
        auto* tile = BuildTile(tablet, slots, i);
        volts->VoltNumbers.push_back(tile);
        slots->Numbers.push_back(tile);
    }
    return tablet;
}

GameObject* BuildMiniGame() {
    GameObject* root = GameObject::CreateDetached("TurnOffElectricity");
    // Many fields, such as _slotManager, _snapPosition and _tablet, are set only after their
    // component is added. The root stays inactive throughout so that nothing runs on a half-wired
    // game.
    root->SetActive(false);
    auto* game = root->AddComponent<TurnOffElectricityMinigameManager>();
    game->_gameType = Managers::MiniGameTypes::TurnOffElectricity;
    // There is no way to fail: no second chance to attach.
    game->_hasFailScreen = false;
    game->_useSkyBoxAsEnvironmentLightingSource = false;
    game->_ambientColor = Color(0.46f, 0.46f, 0.52f, 1.0f);
    auto* vibrator = root->AddComponent<MiniGame::LitterBox_Minigame::LitterBox_Scripts::AHAPVibrator>();
    // The two literals join into one JSON text: a single transient tap at time 0 with intensity 1.
    vibrator->AHAPFile = R"({"Version":1,"Pattern":[{"Event":{"Time":0,"EventType":"HapticTransient",)"
                         R"("EventParameters":[{"ParameterID":"HapticIntensity","ParameterValue":1}]}}]})";
    game->_vibrator = vibrator;

    GameObject* cameraObject = Node("Camera", root, IntroCameraPosition, IntroCameraEuler);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->ClearFlags = engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = Palette::Background;
    camera->Near = 0.1f;
    camera->Far = 40.0f;
    // The tiles are 3D colliders and not canvas elements, so pointer events need a raycaster on
    // the camera to hit them.
    cameraObject->AddComponent<engine::PhysicsRaycaster>();
    // At the tablet's distance of 2 m the default tangents cover 2 * 2 * 0.29 = 1.16 m across for
    // a tablet 1 m wide, and at least 2 m of height for its 1.36 m.
    cameraObject->AddComponent<TurnOffElectricityCameraFit>();
    game->Camera = camera;

    GameObject* canvasObject = GameObject::Create("Canvas", root);
    canvasObject->AddComponent<engine::RectTransform>();
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    canvas->SortingOrder = -10;
    auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
    scaler->UiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
    scaler->ReferenceResolution = engine::Vector2(1080, 1920);
    // Width and height count equally, and a screen of exactly 1080 by 1920 gets a scale of 1.
    scaler->MatchWidthOrHeight = 0.5f;
    game->Canvas = canvas;

    BuildRoom(root);
    BuildFuseBox(root, game);
    game->_thiefAnimator = BuildThief(root);
    game->_tablet = BuildTablet(root, game);
    // Last, so the camera and thief it moves exist: the intro and the outro.
    game->_mainAnimator = AnimatorOn(root, "Room");
    return root;
}

} // namespace

engine::Template MakeMiniGameTemplate() {
    // The lambda captures nothing and makes a new tree on each call, so the manager's lists are
    // filled from scratch for every build.
    return engine::Template(MiniGameTemplateName, [] { return BuildMiniGame(); });
}

} // namespace heist::content::turnoffelectricity
