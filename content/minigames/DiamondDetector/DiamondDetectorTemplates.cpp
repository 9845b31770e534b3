/*
 * Builds the object trees of both detector minigames in code and wraps each build in a template.
 * BuildMiniGame picks one of two Layouts and hands it to the part builders, which place shapes,
 * add the game's components and pass back the pointers it wires together. The variant flag decides
 * both the positions and the component classes, so the two must stay in step. Order matters: the
 * room yields the input manager for the detector, the detector owns the meter that is filled next,
 * and the buttons need the level, the press and the vault to exist.
 */
#include "content/minigames/DiamondDetector/DiamondDetectorTemplates.h"

#include "content/minigames/DiamondDetector/DiamondDetectorArt.h"
#include "content/minigames/DiamondDetector/DiamondDetectorCameraFit.h"
#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "game/Haptics/AHAPVibrator.h"
#include "minigames/DiamondDetector/ColorBar.h"
#include "minigames/DiamondDetector/DecisionButton.h"
#include "minigames/DiamondDetector/DetectableObject.h"
#include "minigames/DiamondDetector/DetectorTrigger.h"
#include "minigames/DiamondDetector/DiamondDetectorBehaviour.h"
#include "minigames/DiamondDetector/DiamondDetectorController.h"
#include "minigames/DiamondDetector/DiamondDetectorInputManager.h"
#include "minigames/DiamondDetector/DiamondDetectorLevelController.h"
#include "minigames/DiamondDetector/DiamondDetectorMinigameManager.h"
#include "minigames/DiamondDetector/Krovax/DiamondCrushMachine.h"
#include "minigames/DiamondDetector/Krovax/KrovaxDetectorController.h"
#include "minigames/DiamondDetector/Krovax/KrovaxLevelController.h"
#include "minigames/DiamondDetector/Krovax/KrovaxMinigameManager.h"
#include "minigames/DiamondDetector/Krovax/RealFakeButton.h"
#include "minigames/DiamondDetector/PressMachine.h"
#include "minigames/DiamondDetector/VaultBox.h"

#include <algorithm>
#include <string>

namespace heist::content::diamonddetector {

namespace {

namespace DD = MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts;
namespace KV = DD::_Krovax_Scripts;
using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

// How a kind lays its scene out: the table seen from above, or the wall.
struct Layout {
    // Also picks the component classes in the builders. The static casts in BuildMiniGame hold
    // only because WallLayout sets this to true and TableLayout sets it to false.
    bool Variant;
    Vector3 CameraAt, CameraLooksAt;
    // Tangents of half the view angles, passed on to the camera fit. Times a distance they give
    // half the view's extent: 0.6 at 3.3 units, from the wall camera to its aim point, is 1.98
    // units to each side.
    float HalfWidthTangent, HalfHeightTangent;
    // Gems after a level's first start at FirstGem plus the offset. On the table that changes only
    // x, to -1.9; on the wall it also lowers them, to y 0.2 - 1.0 = -0.8.
    Vector3 FirstGem, WaitingGemOffset;
    Vector3 DetectorHome;
    Vector3 BoardAt, BoardEuler;
    Vector3 PressAt, VaultAt;
    Vector3 ButtonsAt, ButtonEuler;
    // Measured from ButtonsAt to either button, not between the two. With 0.52 they stand at x
    // -0.52 and 0.52, so bases 0.8 wide leave a gap of 1.04 - 0.8 = 0.24.
    float ButtonSpacing;
};

// The values go by position in the order of Layout's fields, so a field added or moved there must
// change in both layouts. The table top lies at y = 0, and z runs away from the player.
Layout TableLayout() {
    return {false,
            {0, 3.3f, -1.45f},
            {0, 0.42f, 1.02f},
            0.44f,
            0.64f,
            {0, 0.42f, 1.0f},
            {WaitingX, 0, 0},
            {0.95f, 0.6f, 0.55f},
            {0, 0.72f, 2.3f},
            {32, 0, 0},
            {-1.02f, 0, 1.6f},
            {1.02f, 0, 1.6f},
            {0, 0.1f, 0.02f},
            {0, 0, 0},
            0.52f};
}

// Here play happens in x and y, and z is depth: the camera looks straight along it, so a smaller z
// is nearer the player. The -90 degree turn points the buttons' tops, their local y, at the
// camera.
Layout WallLayout() {
    return {true,
            {0, -0.25f, -3.3f},
            {0, -0.25f, 0},
            0.6f,
            0.66f,
            {0, 0.2f, -0.07f},
            {WaitingX, -1.0f, 0},
            {0.78f, 0.62f, -0.3f},
            {0, 1.32f, 0.35f},
            {0, 0, 0},
            {-1.02f, -1.05f, -0.25f},
            {1.02f, -1.05f, -0.25f},
            {0, -1.78f, -0.45f},
            {-90, 0, 0},
            0.52f};
}

// The one source of this layer for both the objects and the raycaster's mask, so the two cannot
// disagree.
int IgnoreRaycast() {
    return engine::LayerMask::NameToLayer("Ignore Raycast");
}

// Sets the node and then everything below it. It reaches only the children that exist at the time
// of the call, so it has to run after the shapes are attached.
void SetLayerDeep(GameObject* go, int layer) {
    go->SetLayer(layer);
    auto* t = go->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i)
        SetLayerDeep(t->GetChild(i)->GetGameObject(), layer);
}

// Without a controller the animator is still added and returned, just with none set, so callers
// can store and use the pointer either way.
engine::Animator* AnimatorOn(GameObject* go, const std::string& controller) {
    auto* animator = go->AddComponent<engine::Animator>();
    if (auto c = Controller(controller)) animator->SetController(c);
    return animator;
}

// Diamond leaves the switch for the shared return, which also serves a value outside the enum.
// With no default label, a compiler that checks enum switches can point out a new GemLook.
Color LookColor(GemLook look) {
    switch (look) {
    case GemLook::Ruby:
        return Palette::Ruby;
    case GemLook::Emerald:
        return Palette::Emerald;
    case GemLook::Diamond:
        break;
    }
    return Palette::Diamond;
}

// A cut gem: a flat crown over a cone pavilion, a glint on top.
GameObject* BuildGem(GameObject* root, const std::string& name, const Vector3& at, const GemPlan& plan,
                     bool upright) {
    GameObject* gem = Node(name, root, at);
    // Only Body is tilted, to show the crown to the camera; the gem's own node stays unrotated.
    // The wall needs the steeper 70 degrees because its camera looks level, while the table's
    // looks down.
    GameObject* body = Node("Body", gem, {}, upright ? Vector3(-70, 0, 0) : Vector3(-30, 0, 0));
    Color c = LookColor(plan.Look);
    Shape(PrimitiveType::Cylinder, "Crown", body, {0, 0.05f, 0}, {0.3f, 0.04f, 0.3f}, c);
    Shape(PrimitiveType::Cone, "Pavilion", body, {0, -0.07f, 0}, {0.3f, 0.16f, 0.3f}, c, {180, 0, 0});
    Shape(PrimitiveType::Sphere, "Glint", body, {-0.05f, 0.09f, -0.04f}, Vector3::One() * 0.05f,
          Color(1, 1, 1), {}, false);
    // The detector's trigger has radius 0.11, so in unscaled space the two spheres touch once
    // their centres are 0.15 + 0.11 = 0.26 apart. At its home the detector is well beyond that
    // from the first gem in both layouts.
    auto* collider = gem->AddComponent<engine::SphereCollider>();
    collider->SetRadius(0.15f);
    gem->AddComponent<DD::DetectableObject>()->_preciousLevel = plan.Level;
    // Takes the gem out of the raycaster's mask, so a finger on it reaches the background collider
    // that takes the input instead of stopping at the gem.
    SetLayerDeep(gem, IgnoreRaycast());
    return gem;
}

// Returns the behaviour and hands the controller back through control, since BuildMiniGame wires
// up both. The controller's input manager is not set here; the caller must add it.
DD::DiamondDetectorBehaviour* BuildDetector(GameObject* root, const Layout& l,
                                            DD::DiamondDetectorController*& control) {
    GameObject* model = Node("Detector", root, l.DetectorHome);
    auto* trigger = model->AddComponent<engine::SphereCollider>();
    trigger->SetRadius(0.11f);
    trigger->SetIsTrigger(true);
    auto* behaviour = model->AddComponent<DD::DiamondDetectorBehaviour>();
    // Head carries the disc and the hub and is what the behaviour gets as Detector. The handle
    // hangs on the model itself, so moving Head alone leaves the handle where it is.
    GameObject* head = Node("Head", model);
    behaviour->Detector = head->GetTransform();
    // The disc head, and the handle reaching back towards the player.
    Shape(PrimitiveType::Cylinder, "Disc", head, {}, {0.3f, 0.015f, 0.3f}, Palette::DetectorDisc,
          l.Variant ? Vector3(-90, 0, 0) : Vector3());
    Shape(PrimitiveType::Cylinder, "Hub", head, {}, {0.1f, 0.03f, 0.1f}, Palette::DetectorBody,
          l.Variant ? Vector3(-90, 0, 0) : Vector3());
    Vector3 handle = l.Variant ? Vector3(0.18f, -0.22f, -0.1f) : Vector3(0.16f, 0.12f, -0.22f);
    Vector3 handleEuler = l.Variant ? Vector3(0, 0, 40) : Vector3(-60, 0, -30);
    Shape(PrimitiveType::Cylinder, "Shaft", model, handle, {0.035f, 0.22f, 0.035f}, Palette::Steel,
          handleEuler);
    // A multiple of the shaft's offset keeps the grip on the same line out from the head: on the
    // table (0.16, 0.12, -0.22) becomes about (0.34, 0.25, -0.46).
    Shape(PrimitiveType::Capsule, "Grip", model, handle * 2.1f, {0.07f, 0.1f, 0.07f}, Palette::DetectorBody,
          handleEuler);
    SetLayerDeep(model, IgnoreRaycast());
    if (l.Variant)
        control = model->AddComponent<KV::KrovaxDetectorController>();
    else
        control = model->AddComponent<DD::DiamondDetectorController>();
    control->CharacterModel = model;
    control->_diamondDetector = behaviour;
    control->_animator = AnimatorOn(model, "Detector");
    // The target hangs under the root and not under the model, or it would be carried along
    // whenever the model moves. Both start at DetectorHome, so there is no distance to close at
    // first.
    control->_targetPosWithoutLerp = Node("DetectorTarget", root, l.DetectorHome)->GetTransform();
    return behaviour;
}

// Fills the behaviour's own meter in place, which is why it comes by reference. The bars are
// appended, so a second call on the same meter would leave it with eighteen.
void BuildMeter(GameObject* root, const Layout& l, DD::DetectMeter& meter) {
    GameObject* board = Node("MeterBoard", root, l.BoardAt, l.BoardEuler);
    Shape(PrimitiveType::Cube, "Panel", board, {0, 0, 0.04f}, {1.9f, 0.78f, 0.05f}, Palette::Board, {},
          false);
    meter._meter = board;
    meter.DetectorTrigger = board->AddComponent<DD::DetectorTrigger>();
    meter.Speed = 1.0f;
    for (int i = 0; i < 9; ++i) {
        // Bars grow by 0.045 from 0.14 to 0.5, and placing the centre half a height above -0.3
        // lines up their feet. Bar 8 has its centre at -0.3 + 0.25 = -0.05 and its top at 0.2.
        float h = 0.14f + 0.045f * float(i);
        GameObject* b = Node("Bar" + std::to_string(i), board, {-0.8f + 0.2f * float(i), -0.3f + h * 0.5f, 0},
                             {}, {0.15f, h, 1});
        SpriteOn(b, BarSprite(), Palette::BarBlank, 2);
        auto* bar = b->AddComponent<DD::ColorBar>();
        // Whole-number division groups the bars in threes: 0 to 2 give 0, 3 to 5 give 1, 6 to 8
        // give 2. The bars are stored from left to right, shortest first.
        bar->_color = DD::BarColor(i / 3);
        meter._detectMeterBars.push_back(bar);
    }
    // The lamps' sockets and names stay; the lamps themselves light over them.
    const struct {
        const char* Name;
        float X;
        const char* Text;
        std::shared_ptr<engine::Sprite> Sprite;
        Color Lit;
    } lamps[] = {{"FakeLight", -0.45f, "FAKE", LampSprite(), Palette::FakeLamp},
                 {"RealLight", 0.45f, "REAL", DiamondLampSprite(), Palette::RealLamp}};
    // The sign of X decides two things: which meter field gets the lamp, and on which side its
    // name stands. Names go towards the middle: -0.45 + 0.26 = -0.19 for the fake lamp, 0.19 for
    // the real one.
    for (auto& lamp : lamps) {
        GameObject* socket =
            Node(std::string(lamp.Name) + "Socket", board, {lamp.X, 0.22f, 0.01f}, {}, Vector3::One() * 0.2f);
        SpriteOn(socket, lamp.Sprite, Palette::LampSocket, 1);
        Label(std::string(lamp.Name) + "Name", board, {lamp.X + 0.26f * (lamp.X < 0 ? 1 : -1), 0.22f, 0},
              0.11f, Palette::Label, lamp.Text);
        // Slightly larger than its socket and nearer the viewer, at z -0.005 against 0.01, so it
        // covers the socket when lit.
        GameObject* light = Node(lamp.Name, board, {lamp.X, 0.22f, -0.005f}, {}, Vector3::One() * 0.22f);
        auto* sprite = SpriteOn(light, lamp.Sprite, lamp.Lit, 3);
        // The meter keeps the sprite, but it is the object that is switched off, so lighting a
        // lamp means making its object active.
        light->SetActive(false);
        (lamp.X < 0 ? meter._fakeLight : meter._realLight) = sprite;
    }
}

// The particles live in world space, so those already in flight do not follow a later move of the
// press.
engine::ParticleSystem* Burst(GameObject* parent, const Vector3& at) {
    GameObject* go = Node("Burst", parent, at, {-90, 0, 0});
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->Main.PlayOnAwake = false;
    ps->Main.Looping = false;
    ps->Main.Duration = 1.0f;
    ps->Main.StartLifetime = engine::ParticleMinMaxCurve(0.4f, 0.8f);
    ps->Main.StartSpeed = engine::ParticleMinMaxCurve(0.8f, 1.8f);
    ps->Main.StartSize = engine::ParticleMinMaxCurve(0.04f, 0.09f);
    ps->Main.StartColor = engine::ParticleMinMaxGradient(Palette::Spark, Color(1, 1, 1, 1));
    ps->Main.GravityModifier = 0.5f;
    ps->Main.MaxParticles = 120;
    ps->Main.SimulationSpace = engine::ParticleSimulationSpace::World;
    // With emission off and a rate of 0 the system gives off nothing by itself, even while
    // playing; the particles have to be emitted by an explicit call.
    ps->Emission.Enabled = false;
    ps->Emission.RateOverTime = 0.0f;
    ps->Shape.ShapeType = engine::ParticleShapeType::Sphere;
    ps->Shape.Radius = 0.05f;
    ps->SizeOverLifetime.Enabled = true;
    ps->SizeOverLifetime.End = 0.2f;
    ps->CastShadows = false;
    return ps;
}

// The variant's machine is held through the base pointer, so the wiring below and the buttons
// treat both kinds alike.
DD::PressMachine* BuildPress(GameObject* root, const Layout& l) {
    GameObject* press = Node("PressMachine", root, l.PressAt);
    DD::PressMachine* machine =
        l.Variant ? press->AddComponent<KV::DiamondCrushMachine>() : press->AddComponent<DD::PressMachine>();
    Shape(PrimitiveType::Cube, "Bed", press, {0, 0.05f, 0}, {0.55f, 0.1f, 0.45f}, Palette::SteelDark);
    Shape(PrimitiveType::Cube, "PostL", press, {-0.24f, 0.55f, 0}, {0.06f, 1.0f, 0.06f}, Palette::Steel);
    Shape(PrimitiveType::Cube, "PostR", press, {0.24f, 0.55f, 0}, {0.06f, 1.0f, 0.06f}, Palette::Steel);
    Shape(PrimitiveType::Cube, "Beam", press, {0, 1.06f, 0}, {0.6f, 0.08f, 0.12f}, Palette::Hazard);
    // The block rides between the posts with little room: it reaches 0.2 to each side, and the
    // posts' inner faces are at 0.24 - 0.03 = 0.21. Block and stripe hang under this node, so
    // moving it moves both.
    GameObject* presser = Node("Presser", press, {0, 0.85f, 0});
    Shape(PrimitiveType::Cube, "Block", presser, {0, 0, 0}, {0.4f, 0.16f, 0.34f}, Palette::Steel);
    Shape(PrimitiveType::Cube, "Stripe", presser, {0, 0, -0.175f}, {0.4f, 0.05f, 0.01f}, Palette::Hazard);
    machine->_presser = presser->GetTransform();
    // An empty node marking the spot under the block. It hangs on the press and not on the
    // presser, so it stays put during the stroke.
    machine->_target = Node("Under", press, {0, 0.24f, 0})->GetTransform();
    machine->_explosiveParticle = Burst(press, {0, 0.22f, 0});
    Label("Name", press, {0, 0.1f, -0.235f}, 0.09f, Palette::Label, "PRESS");
    return machine;
}

// Makes one place for each gem that may be stored; the caller passes the size of the largest
// level, so the same vault serves them all.
DD::VaultBox* BuildVault(GameObject* root, const Layout& l, int places) {
    GameObject* go = Node("Vault", root, l.VaultAt);
    auto* vault = go->AddComponent<DD::VaultBox>();
    Shape(PrimitiveType::Cube, "Body", go, {0, 0.22f, 0}, {0.62f, 0.44f, 0.5f}, Palette::VaultBody);
    Shape(PrimitiveType::Cylinder, "Dial", go, {0.16f, 0.24f, -0.26f}, {0.12f, 0.01f, 0.12f}, Palette::Gold,
          {-90, 0, 0});
    Label("Name", go, {-0.08f, 0.24f, -0.255f}, 0.09f, Palette::Label, "VAULT");
    // The lid hinges at the back; the end of the level swings it shut.
    GameObject* lid = Node("Lid", go, {0, 0.45f, 0.25f}, {-75, 0, 0});
    // Half its depth forward of the lid node, so the plate's back edge lies on the node's origin.
    // Turning the node then swings the plate on that edge instead of spinning it about its centre.
    Shape(PrimitiveType::Cube, "Plate", lid, {0, 0, -0.25f}, {0.62f, 0.03f, 0.5f}, Palette::VaultBody);
    GameObject* light = Shape(PrimitiveType::Sphere, "Light", go, {0.27f, 0.5f, -0.2f},
                              Vector3::One() * 0.06f, Palette::RealLamp, {}, false);
    light->SetActive(false);
    for (int i = 0; i < places; ++i) {
        // The x values repeat in threes: places 0, 1 and 2 are at -0.18, 0 and 0.18, and place 3
        // is at -0.18 again, the same point as place 0.
        float x = -0.18f + 0.18f * float(i % 3);
        vault->_objectPlaces.push_back(
            Node("Place" + std::to_string(i), go, {x, 0.34f, 0.05f})->GetTransform());
    }
    return vault;
}

// The press flag sets the side, colour, text and decision. Both buttons get the press as well as
// the vault, so the decision alone tells them apart, and level, machine and vault must already be
// built.
DD::DecisionButton* BuildButton(GameObject* root, const Layout& l, bool press,
                                DD::DiamondDetectorLevelController* level, DD::PressMachine* machine,
                                DD::VaultBox* vault) {
    Vector3 at = l.ButtonsAt + Vector3(press ? -l.ButtonSpacing : l.ButtonSpacing, 0, 0);
    GameObject* go = Node(press ? "CrushButton" : "VaultButton", root, at, l.ButtonEuler);
    DD::DecisionButton* button =
        l.Variant ? go->AddComponent<KV::RealFakeButton>() : go->AddComponent<DD::DecisionButton>();
    button->_decision =
        press ? DD::DecisionButton::Decision::PressMachine : DD::DecisionButton::Decision::VaultBox;
    button->_levelController = level;
    button->_pressMachine = machine;
    button->_vaultBox = vault;
    Shape(PrimitiveType::Cylinder, "Base", go, {0, 0, 0}, {0.8f, 0.05f, 0.4f}, Palette::ButtonBase);
    Shape(PrimitiveType::Cube, "Cap", go, {0, 0.07f, 0}, {0.74f, 0.09f, 0.32f},
          press ? Palette::CrushButton : Palette::VaultButton);
    // The label lies on the cap, turned up towards the player's eye.
    Label("Label", go, {0, l.Variant ? 0.125f : 0.17f, 0}, 0.14f, Palette::Label, press ? "CRUSH" : "VAULT",
          l.Variant ? Vector3(90, 0, 0) : Vector3(62, 0, 0));
    // The button keeps its layer, unlike the gems and the detector, so the raycaster can hit this
    // box. It spans y from -0.05 to 0.17 and so encloses the cap, whose top is at 0.115.
    auto* collider = go->AddComponent<engine::BoxCollider>();
    collider->SetSize({0.8f, 0.22f, 0.42f});
    collider->SetCenter({0, 0.06f, 0});
    button->_collider = collider;
    return button;
}

// Puts the input manager on the same object as the background's box collider, so touches that no
// button takes can land there. It is passed back through input, which both branches set.
void BuildRoom(GameObject* root, const Layout& l, DD::DiamondDetectorInputManager*& input) {
    if (!l.Variant) {
        GameObject* table = Shape(PrimitiveType::Cube, "Table", root, {0, -0.05f, 1.0f}, {4.6f, 0.1f, 4.4f},
                                  Palette::Table, {}, false);
        table->AddComponent<engine::BoxCollider>();
        input = table->AddComponent<DD::DiamondDetectorInputManager>();
        Shape(PrimitiveType::Cylinder, "Pedestal", root, {0, 0.1f, 1.0f}, {0.5f, 0.1f, 0.5f},
              Palette::Velvet);
        Shape(PrimitiveType::Cube, "Floor", root, {0, -1.2f, 1.0f}, {12, 0.1f, 12}, Palette::TableEdge, {},
              false);
        return;
    }
    GameObject* wall =
        Shape(PrimitiveType::Cube, "Wall", root, {0, -0.2f, 0.6f}, {6, 6, 0.1f}, Palette::Wall, {}, false);
    wall->AddComponent<engine::BoxCollider>();
    input = wall->AddComponent<DD::DiamondDetectorInputManager>();
    // The velvet niches the pieces are shown in.
    Shape(PrimitiveType::Cube, "NicheTop", root, {0, 0.2f, 0.5f}, {0.62f, 0.62f, 0.05f}, Palette::Velvet, {},
          false);
    // The niches stand just proud of the wall's face, at z 0.475 against 0.55. Their heights match
    // Layout's gems: 0.2 for the first and 0.2 - 1.0 = -0.8 for the waiting ones.
    Shape(PrimitiveType::Cube, "NicheLow", root, {0, -0.8f, 0.5f}, {0.62f, 0.62f, 0.05f}, Palette::Velvet, {},
          false);
    Shape(PrimitiveType::Cube, "Shelf", root, {0, -1.2f, -0.1f}, {3.2f, 0.06f, 0.5f}, Palette::TableEdge);
}

engine::Animator* BuildThief(GameObject* root) {
    GameObject* thief = Node("Thief", root, {-1.1f, 0.72f, -0.15f}, {0, 180, 0});
    Shape(PrimitiveType::Capsule, "Body", thief, {0, 0, 0}, {0.3f, 0.22f, 0.24f}, Palette::ThiefBlack);
    // Face, beanie, mask and nose hang under one node, so the head can be turned or nodded as a
    // whole.
    GameObject* head = Node("Head", thief, {0, 0.34f, 0});
    Shape(PrimitiveType::Sphere, "Face", head, {}, Vector3::One() * 0.24f, Palette::Skin);
    Shape(PrimitiveType::Sphere, "Beanie", head, {0, 0.06f, 0.01f}, {0.26f, 0.17f, 0.26f},
          Palette::ThiefBlack);
    Shape(PrimitiveType::Cube, "Mask", head, {0, 0.02f, -0.1f}, {0.24f, 0.05f, 0.06f}, Palette::ThiefBlack);
    Shape(PrimitiveType::Sphere, "Nose", head, {0, -0.03f, -0.12f}, Vector3::One() * 0.05f, Palette::Skin);
    return AnimatorOn(thief, "KrovaxThief");
}

GameObject* BuildMiniGame(const std::vector<LevelPlan>& levels, bool variant) {
    const Layout l = variant ? WallLayout() : TableLayout();
    GameObject* root = GameObject::CreateDetached(variant ? "Krovax" : "DiamondDetector");
    // Switched off before the first component goes on, and not switched on again here: the caller
    // gets an inactive tree with its references filled in.
    root->SetActive(false);
    DD::DiamondDetectorMinigameManager* game = variant
                                                   ? root->AddComponent<KV::KrovaxMinigameManager>()
                                                   : root->AddComponent<DD::DiamondDetectorMinigameManager>();
    game->_gameType = variant ? Managers::MiniGameTypes::Krovax : Managers::MiniGameTypes::DiamondDetector;
    // Only the variant can be lost, through the vault.
    game->_hasFailScreen = variant;
    game->_useSkyBoxAsEnvironmentLightingSource = false;
    game->_ambientColor = Color(0.5f, 0.5f, 0.56f, 1.0f);
    auto* vibrator = root->AddComponent<MiniGame::LitterBox_Minigame::LitterBox_Scripts::AHAPVibrator>();
    // Two adjacent literals that the compiler joins into one JSON text: a single transient tap at
    // time 0 with intensity 1.
    vibrator->AHAPFile = R"({"Version":1,"Pattern":[{"Event":{"Time":0,"EventType":"HapticTransient",)"
                         R"("EventParameters":[{"ParameterID":"HapticIntensity","ParameterValue":1}]}}]})";
    game->AHAPVibrator = vibrator;

    GameObject* cameraObject = Node("Camera", root, l.CameraAt);
    cameraObject->GetTransform()->LookAt(l.CameraLooksAt);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->ClearFlags = engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = Palette::Background;
    camera->Near = 0.1f;
    camera->Far = 30.0f;
    auto* raycaster = cameraObject->AddComponent<engine::PhysicsRaycaster>();
    // All bits set but the one of the ignored layer. If that layer were number 2, 1 << 2 is 4 and
    // the mask is everything except that bit.
    raycaster->EventMask = ~(1 << IgnoreRaycast());
    auto* fit = cameraObject->AddComponent<DiamondDetectorCameraFit>();
    fit->HalfWidthTangent = l.HalfWidthTangent;
    fit->HalfHeightTangent = l.HalfHeightTangent;
    game->Camera = camera;

    GameObject* canvasObject = GameObject::Create("Canvas", root);
    canvasObject->AddComponent<engine::RectTransform>();
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    canvas->SortingOrder = -10;
    auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
    scaler->UiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
    scaler->ReferenceResolution = engine::Vector2(1080, 1920);
    scaler->MatchWidthOrHeight = 0.5f;
    game->Canvas = canvas;

    DD::DiamondDetectorInputManager* input = nullptr;
    BuildRoom(root, l, input);
    DD::DiamondDetectorController* control = nullptr;
    DD::DiamondDetectorBehaviour* detector = BuildDetector(root, l, control);
    control->_inputManager = input;
    game->_controller = control;
    // Has to come before the level is wired, because it creates the DetectorTrigger that the level
    // controller is given below.
    BuildMeter(root, l, detector->DetectMeter);
    DD::PressMachine* machine = BuildPress(root, l);
    // Starts at 1 so that the vault has a place even when there are no levels or all are empty.
    // Levels of 2, 5 and 3 gems give five places.
    size_t most = 1;
    for (auto& level : levels)
        most = std::max(most, level.Gems.size());
    DD::VaultBox* vault = BuildVault(root, l, int(most));

    GameObject* levelObject = Node("Levels", root);
    DD::DiamondDetectorLevelController* level =
        variant ? levelObject->AddComponent<KV::KrovaxLevelController>()
                : levelObject->AddComponent<DD::DiamondDetectorLevelController>();
    // The casts are sound because the same variant flag chose the derived classes, here for the
    // level and in BuildDetector for the controller.
    if (variant)
        static_cast<KV::KrovaxLevelController*>(level)->_detectorController =
            static_cast<KV::KrovaxDetectorController*>(control);
    level->_detectorTrigger = detector->DetectMeter.DetectorTrigger;
    level->_diamondDetector = detector;
    game->_levelController = level;
    // Holder li and record li describe the same level, and the Started handler relies on it: it
    // finds the holder by child index. Any other child of Levels must therefore come after these.
    for (size_t li = 0; li < levels.size(); ++li) {
        DD::PreciousObjectLevel record;
        GameObject* holder = Node("Level" + std::to_string(li), levelObject);
        for (size_t k = 0; k < levels[li].Gems.size(); ++k) {
            Vector3 at = l.FirstGem;
            // The offset is added once, not k times, so gems 1, 2 and later share one waiting
            // spot. They do not show there together, as all but gem 0 start inactive.
            if (k > 0) at = at + l.WaitingGemOffset;
            GameObject* gem = BuildGem(holder, "Gem" + std::to_string(k), at, levels[li].Gems[k], variant);
            // Only the first is in view at the start; the others wait their turn.
            gem->SetActive(k == 0);
            record.Objects.push_back(gem);
        }
        level->PreciousObjectLevels.push_back(record);
    }
    // The level holders stay off but the one that plays.
    game->Started.Attach([levelObject, level] {
        // Runs when the game starts and not during the build, as LevelIndex() is asked for only
        // then. An index that matches no holder would switch them all off.
        for (size_t li = 0; li < level->PreciousObjectLevels.size(); ++li)
            levelObject->GetTransform()->GetChild(int(li))->GetGameObject()->SetActive(int(li) ==
                                                                                       level->LevelIndex());
    });

    level->_pressMachineButton = BuildButton(root, l, true, level, machine, vault);
    level->_vaultBoxButton = BuildButton(root, l, false, level, machine, vault);

    if (variant) {
        auto* krovax = static_cast<KV::KrovaxMinigameManager*>(game);
        krovax->_KrovaxAnimator = BuildThief(root);
        krovax->_animator = AnimatorOn(root, "KrovaxScene");
    } else {
        game->_animator = AnimatorOn(root, "Vault");
    }
    // Neither kind's scene animator runs from the start; it has to be enabled before it can play.
    // The thief's own animator is not touched by this.
    game->_animator->SetEnabled(false);
    return root;
}

} // namespace

// The lambda keeps its own copy of the levels, so the template stays usable after the caller's
// vector is gone. Nothing is built until the template calls it.
engine::Template MakeDiamondDetectorTemplate(const std::vector<LevelPlan>& levels) {
    return engine::Template(DiamondDetectorTemplateName, [levels] { return BuildMiniGame(levels, false); });
}

// Same plan type and builder as the table; only the flag differs, and it selects the wall layout
// and the derived classes.
engine::Template MakeKrovaxTemplate(const std::vector<LevelPlan>& levels) {
    return engine::Template(KrovaxTemplateName, [levels] { return BuildMiniGame(levels, true); });
}

} // namespace heist::content::diamonddetector
