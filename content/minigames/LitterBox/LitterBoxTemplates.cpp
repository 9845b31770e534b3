/*
 * Builds the whole scene in code from primitives: room, sand box, lumps, bin, sparkles, touch
 * canvas and the hand with its scoop. The template's lambda creates an inactive root, lets each
 * builder hang its part under it, and wires the returned references into the game manager, the
 * level manager and the scoop controller. Lumps are dynamic bodies, the scoop is kinematic and the
 * bin holds a trigger, so cleaning is done by physics. The input manager has to exist before the
 * scoop, which takes it as an argument.
 */
#include "content/minigames/LitterBox/LitterBoxTemplates.h"

#include "content/minigames/shared/FieldOfViewFit.h"
#include "content/minigames/shared/PrimitiveArt.h"
#include "content/minigames/shared/TouchCanvas.h"
#include "engine/anim/Animator.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/Haptics/AHAPVibrator.h"
#include "minigames/LitterBox/LitterBoxInputManager.h"
#include "minigames/LitterBox/LitterBoxLevelManager.h"
#include "minigames/LitterBox/LitterBoxMinigameManager.h"
#include "minigames/LitterBox/LitterSandBox.h"
#include "minigames/LitterBox/PoopScoopController.h"

namespace heist::content::litterbox {

namespace {

using namespace MiniGame::LitterBox_Minigame::LitterBox_Scripts;
using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

constexpr const char* Owner = "LitterBox";
constexpr float WallTop = -0.02f;
// The bin's side of the box is only a step: what is pushed over it falls in.
constexpr float StepTop = SandTop + 0.03f;
// Shared ground level: the room's floor surface, the underside of the box and the bottom of the
// bin all lie at this height.
constexpr float BinFloor = -0.9f;
// Walls are added outside the inner bounds, so BoxMinX, BinMaxX and the like are inner faces and
// changing this leaves the usable space as it is.
constexpr float Wall = 0.08f;

struct Palette {
    static constexpr Color Backdrop{0.93f, 0.89f, 0.82f};
    static constexpr Color Floor{0.70f, 0.60f, 0.50f};
    static constexpr Color FloorTile{0.64f, 0.54f, 0.45f};
    static constexpr Color Box{0.30f, 0.62f, 0.85f};
    static constexpr Color BoxRim{0.22f, 0.48f, 0.70f};
    static constexpr Color Sand{0.93f, 0.84f, 0.62f};
    static constexpr Color SandDots{0.86f, 0.76f, 0.54f};
    static constexpr Color Lump{0.45f, 0.30f, 0.18f};
    static constexpr Color LumpDark{0.34f, 0.22f, 0.13f};
    static constexpr Color Bin{0.25f, 0.62f, 0.35f};
    static constexpr Color BinInside{0.12f, 0.30f, 0.17f};
    static constexpr Color Scoop{0.95f, 0.40f, 0.30f};
    static constexpr Color ScoopEdge{0.80f, 0.28f, 0.20f};
    static constexpr Color Glove{0.98f, 0.85f, 0.25f};
    static constexpr Color Sleeve{0.14f, 0.14f, 0.17f};
    static constexpr Color Sparkle{1.0f, 1.0f, 0.85f};
    static constexpr Color SparkleBlue{0.6f, 0.9f, 1.0f};
};

// A solid block from its lower and upper corners.
GameObject* Block(const std::string& name, GameObject* parent, const Vector3& lo, const Vector3& hi,
                  const Color& color, art::Shading shading = art::Shading::Lit) {
    // Corners become centre and size: x from 0 to 2 gives centre 1 and size 2. Every component of
    // hi must exceed that of lo, or the size turns zero or negative.
    GameObject* go =
        art::Shape(Owner, PrimitiveType::Cube, name, parent, (lo + hi) * 0.5f, hi - lo, color, {}, shading);
    // Unit size, because the shape's own scale already stretches the collider to the block.
    go->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
    return go;
}

// Scenery only: the pieces are made with art::Shape directly and not with Block, which is what
// adds a collider. The floor's centre is half its thickness below BinFloor, which puts its top
// exactly at that height.
void BuildRoom(GameObject* root) {
    GameObject* room = art::Node("Room", root);
    art::Shape(Owner, PrimitiveType::Cube, "Floor", room, {0.2f, BinFloor - 0.05f, 0.4f}, {7, 0.1f, 6},
               Palette::Floor, {}, art::Shading::Unlit);
    // Six seams one unit apart, from x = -2.3 to 2.7. Each is 0.01 high around a centre 0.001
    // above the floor, so its top shows 0.006 above the surface and does not flicker against it.
    for (int i = 0; i < 6; ++i)
        art::Shape(Owner, PrimitiveType::Cube, "Tile", room, {-2.3f + float(i), BinFloor + 0.001f, 0.4f},
                   {0.04f, 0.01f, 6}, Palette::FloorTile, {}, art::Shading::Unlit);
}

void BuildBox(GameObject* root) {
    GameObject* box = art::Node("Box", root);
    float d = BoxHalfDepth;
    // The base ends 0.12 below the sand's surface; the sand slab fills that layer, and the walls
    // and the step start at the same height, so nothing overlaps.
    Block("Base", box, {BoxMinX - Wall, BinFloor, -d - Wall}, {BoxMaxX + Wall, SandTop - 0.12f, d + Wall},
          Palette::Box);
    Block("Sand", box, {BoxMinX, SandTop - 0.12f, -d}, {BoxMaxX, SandTop, d}, Palette::Sand,
          art::Shading::Unlit);
    // A fixed seed scatters the grains the same way on every build. The unsigned multiplication
    // wraps by definition, and the shift drops the low bits, which repeat quickly in this kind of
    // generator. The first draw gives 286 after the modulo, so u = 0.286.
    uint32_t seed = 11;
    for (int i = 0; i < 26; ++i) {
        seed = seed * 1103515245u + 12345u;
        float u = float((seed >> 8) % 1000) / 1000.0f;
        seed = seed * 1103515245u + 12345u;
        float v = float((seed >> 8) % 1000) / 1000.0f;
        // The margin of 0.05 on each side exceeds a grain's half width of 0.025, which keeps the
        // grains inside the walls.
        art::Shape(Owner, PrimitiveType::Sphere, "Grain", box,
                   {BoxMinX + 0.05f + u * (BoxMaxX - BoxMinX - 0.1f), SandTop + 0.001f,
                    -d + 0.05f + v * (2 * d - 0.1f)},
                   {0.05f, 0.004f, 0.05f}, Palette::SandDots, {}, art::Shading::Unlit);
    }
    // This wall takes both left corners; the near and far walls start at its inner face and run on
    // past the step, which fits between them.
    Block("WallLeft", box, {BoxMinX - Wall, SandTop - 0.12f, -d - Wall}, {BoxMinX, WallTop, d + Wall},
          Palette::Box);
    Block("WallNear", box, {BoxMinX, SandTop - 0.12f, -d - Wall}, {BoxMaxX + Wall, WallTop, -d},
          Palette::Box);
    Block("WallFar", box, {BoxMinX, SandTop - 0.12f, d}, {BoxMaxX + Wall, WallTop, d + Wall}, Palette::Box);
    Block("Step", box, {BoxMaxX, SandTop - 0.12f, -d}, {BoxMaxX + Wall, StepTop, d}, Palette::BoxRim);
    art::Shape(Owner, PrimitiveType::Cube, "RimNear", box,
               {(BoxMinX + BoxMaxX) * 0.5f, WallTop + 0.01f, -d - Wall * 0.5f},
               {BoxMaxX - BoxMinX + 2 * Wall, 0.02f, Wall + 0.02f}, Palette::BoxRim, {}, art::Shading::Unlit);
}

// Makes one dynamic body per place and returns them in that order for the manager's list. Only x
// and z of a place are used; the height comes from the radius plus 0.002, so a lump starts just
// clear of the sand and not inside it.
std::vector<engine::Ref<GameObject>> BuildLumps(GameObject* root) {
    GameObject* lumps = art::Node("Lumps", root);
    std::vector<engine::Ref<GameObject>> out;
    int i = 0;
    for (const Vector3& at : LumpPlaces()) {
        GameObject* lump =
            art::Node("Lump" + std::to_string(++i), lumps, {at.x, SandTop + LumpRadius + 0.002f, at.z});
        // The layer constant belongs to LitterSandBox, so the lumps and the bin's script share a
        // single definition.
        lump->SetLayer(LitterSandBox::LumpLayer);
        // Sizes are diameters, hence twice the radius; the body is drawn slightly flattened while
        // the collider below stays a true sphere.
        art::Shape(Owner, PrimitiveType::Sphere, "Body", lump, {}, Vector3(2, 1.8f, 2) * LumpRadius,
                   Palette::Lump);
        art::Shape(Owner, PrimitiveType::Sphere, "Knob", lump, {0.03f, 0.04f, -0.02f},
                   Vector3(1, 1, 1) * LumpRadius, Palette::LumpDark);
        auto* sphere = lump->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(LumpRadius);
        sphere->SetFriction(0.9f);
        auto* body = lump->AddComponent<engine::Rigidbody>();
        body->SetMass(0.2f);
        body->SetDrag(0.6f);
        // Strong angular damping makes a lump that was pushed stop rolling soon.
        body->SetAngularDrag(6.0f);
        // The tray's plate is only 0.02 thick, and continuous detection keeps a quick lump from
        // passing through such thin parts between two physics steps.
        body->SetCollisionDetection(engine::CollisionDetectionMode::Continuous);
        out.push_back(lump);
    }
    return out;
}

LitterSandBox* BuildBin(GameObject* root) {
    GameObject* bin = art::Node("Bin", root);
    float d = BinHalfDepth;
    Block("Bottom", bin, {BinMinX, BinFloor, -d}, {BinMaxX, BinFloor + 0.05f, d}, Palette::BinInside,
          art::Shading::Unlit);
    Block("Right", bin, {BinMaxX, BinFloor, -d - Wall}, {BinMaxX + Wall, SandTop, d + Wall}, Palette::Bin);
    Block("Near", bin, {BinMinX - Wall, BinFloor, -d - Wall}, {BinMaxX, SandTop, -d}, Palette::Bin);
    Block("Far", bin, {BinMinX - Wall, BinFloor, d}, {BinMaxX, SandTop, d + Wall}, Palette::Bin);
    // As high as the box's step, so a lump that clears the step clears this wall too.
    Block("Left", bin, {BinMinX - Wall, BinFloor, -d}, {BinMinX, StepTop, d}, Palette::Bin);
    GameObject* catchZone =
        art::Node("Catch", bin, {(BinMinX + BinMaxX) * 0.5f, (BinFloor + SandTop) * 0.5f, 0});
    auto* trigger = catchZone->AddComponent<engine::BoxCollider>();
    // The 0.1 taken off leaves 0.05 at each end: the zone starts on top of the bottom plate and
    // stops 0.05 below sand level. A lump still resting on the rim therefore does not touch it.
    trigger->SetSize({BinMaxX - BinMinX, SandTop - BinFloor - 0.1f, 2 * d});
    trigger->SetIsTrigger(true);
    auto* sandBox = catchZone->AddComponent<LitterSandBox>();
    sandBox->Vibrator = catchZone->AddComponent<AHAPVibrator>();
    return sandBox;
}

GameObject* BuildClean(GameObject* root) {
    GameObject* clean = art::Node("Clean", root, {(BoxMinX + BoxMaxX) * 0.5f, SandTop + 0.1f, 0});
    auto* sparkles = clean->AddComponent<engine::ParticleSystem>();
    sparkles->Main.Duration = 1.2f;
    sparkles->Main.StartLifetime = engine::ParticleMinMaxCurve(0.5f, 1.0f);
    sparkles->Main.StartSpeed = engine::ParticleMinMaxCurve(0.4f, 1.2f);
    sparkles->Main.StartSize = engine::ParticleMinMaxCurve(0.06f, 0.16f);
    sparkles->Main.StartColor = engine::ParticleMinMaxGradient(Palette::Sparkle, Palette::SparkleBlue);
    sparkles->Main.SimulationSpace = engine::ParticleSimulationSpace::World;
    // At 50 a second over the 1.2 second duration, a cycle emits about 60 sparkles.
    sparkles->Emission.RateOverTime = 50.0f;
    sparkles->Shape.ShapeType = engine::ParticleShapeType::Sphere;
    sparkles->Shape.Radius = 0.8f;
    // Built switched off, so nothing sparkles until the object is activated.
    clean->SetActive(false);
    return clean;
}

// The hand, the handle and the tray; the tray is the kinematic compound the lumps ride on.
PoopScoopController* BuildScoop(GameObject* level, LitterBoxInputManager* input) {
    GameObject* hand = art::Node("Hand", level, {1.9f, 0.8f, -0.6f});
    auto* controller = hand->AddComponent<PoopScoopController>();
    // Stays disabled until the intro's end; the scripted player waits for this same flag before it
    // presses.
    controller->SetEnabled(false);
    controller->_inputManager = input;
    controller->Vibrator = hand->AddComponent<AHAPVibrator>();
    controller->CharacterModel = hand;
    controller->_xMin = ScoopMinX;
    controller->_xMax = ScoopMaxX;
    // The controller's y limits bound the scoop's z in the scene, the finger's vertical drag being
    // movement in depth.
    controller->_yMin = -ScoopHalfDepth;
    controller->_yMax = ScoopHalfDepth;

    GameObject* glove = art::Node("Glove", hand, {-0.36f, 0.06f, 0});
    art::Shape(Owner, PrimitiveType::Sphere, "Palm", glove, {}, {0.2f, 0.14f, 0.2f}, Palette::Glove);
    for (int f = 0; f < 3; ++f) {
        GameObject* finger =
            art::Node("Finger" + std::to_string(f + 1), glove, {0.06f, 0.02f, -0.06f + 0.06f * float(f)});
        art::Shape(Owner, PrimitiveType::Capsule, "Bone", finger, {0.06f, 0, 0}, {0.05f, 0.06f, 0.05f},
                   Palette::Glove, {0, 0, 90});
    }
    art::Shape(Owner, PrimitiveType::Capsule, "Sleeve", hand, {-0.62f, 0.2f, -0.05f}, {0.16f, 0.3f, 0.16f},
               Palette::Sleeve, {0, 0, 60});
    auto* fingers = hand->AddComponent<engine::Animator>();
    if (auto c = art::Controller(Owner, "Hand")) fingers->SetController(c);

    // With the hand at height 0 the plate's underside is 0.01 above the sand and its top 0.03
    // above it, level with the box's step. A change to this offset, the plate's thickness or
    // StepTop breaks that match.
    GameObject* scoop = art::Node("PoopScoop", hand, {0, SandTop + 0.02f, 0});
    controller->PoopScoop = scoop;
    auto* body = scoop->AddComponent<engine::Rigidbody>();
    // Kinematic, so the lumps' weight and contacts cannot push the tray off its path.
    body->SetIsKinematic(true);
    // Adds one box of the tray. The colliders sit on children of the scoop and act as one compound
    // under its body; their friction equals the lumps', which helps a lump ride along.
    auto part = [&](const std::string& name, const Vector3& at, const Vector3& size, const Color& c) {
        GameObject* go = art::Shape(Owner, PrimitiveType::Cube, name, scoop, at, size, c);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize({1, 1, 1});
        box->SetFriction(0.9f);
    };
    float h = TrayHalf;
    part("Plate", {0, 0, 0}, {2 * h, 0.02f, 2 * h}, Palette::Scoop);
    // The back stands on the side away from the bin, and there is no wall at +x: lumps enter and
    // leave through that open front.
    part("Back", {-h, 0.05f, 0}, {0.03f, 0.1f, 2 * h}, Palette::ScoopEdge);
    part("SideNear", {0, 0.035f, -h}, {2 * h, 0.07f, 0.03f}, Palette::ScoopEdge);
    part("SideFar", {0, 0.035f, h}, {2 * h, 0.07f, 0.03f}, Palette::ScoopEdge);
    // The handle from the tray's back up to the glove.
    art::Shape(Owner, PrimitiveType::Cylinder, "Handle", scoop, {-h - 0.06f, 0.16f, 0}, {0.04f, 0.16f, 0.04f},
               Palette::ScoopEdge, {0, 0, 35});
    return controller;
}

} // namespace

const std::vector<Vector3>& LumpPlaces() {
    // Built once on the first call and kept, so the returned reference stays valid. New places
    // must lie inside the sand, as nothing here clamps them.
    static const std::vector<Vector3> places = {
        {-0.85f, 0, 0.35f}, {-0.45f, 0, -0.3f}, {-0.05f, 0, 0.15f}, {0.3f, 0, -0.2f}, {-0.6f, 0, 0.0f},
    };
    return places;
}

engine::Template MakeMiniGameTemplate() {
    return engine::Template(MiniGameTemplateName, [] {
        GameObject* root = GameObject::CreateDetached("LitterBox");
        // Kept inactive while components are added and wired, and returned that way.
        root->SetActive(false);
        auto* game = root->AddComponent<LitterBoxMinigameManager>();
        game->_hasFailScreen = false;
        game->_useSkyBoxAsEnvironmentLightingSource = false;
        game->_ambientColor = Color(0.55f, 0.52f, 0.5f, 1.0f);

        // Looks down at 60 degrees: from a height of 2.5 the view's centre line drops to height 0
        // about 1.44 further on, near z = -0.3.
        GameObject* cameraObject = art::Node("Camera", root, {0.25f, 2.5f, -1.75f}, {60, 0, 0});
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->ClearFlags = engine::CameraClearFlags::SolidColor;
        camera->BackgroundColor = Palette::Backdrop;
        camera->Near = 0.2f;
        camera->Far = 30.0f;
        auto* fit = cameraObject->AddComponent<art::FieldOfViewFit>();
        fit->HorizontalFieldOfView = 70.0f;
        fit->MinVerticalFieldOfView = 60.0f;
        game->Camera = camera;

        BuildRoom(root);
        BuildBox(root);
        game->_sands = BuildLumps(root);
        game->_sandBox = BuildBin(root);
        game->_cleanParticle = BuildClean(root);

        art::TouchCanvas touch = art::BuildTouchCanvas(root);
        game->Canvas = touch.Canvas;
        auto* input = touch.Input->AddComponent<LitterBoxInputManager>();
        art::BuildDragHint(touch, "Drag to tip the lumps into the bin", input);

        // The intro brings the hand in; its end event hands the scoop over.
        GameObject* level = art::Node("Level", root);
        auto* levelManager = level->AddComponent<LitterBoxLevelManager>();
        auto* controller = BuildScoop(level, input);
        levelManager->_controller = controller;
        game->_controller = controller;
        // The target hangs under the root and not under the hand, so moving the hand does not drag
        // it along. The scripted player steers by this transform.
        controller->_targetPosWithoutLerp = art::Node("Target", root)->GetTransform();
        auto* intro = level->AddComponent<engine::Animator>();
        if (auto c = art::Controller(Owner, "Intro")) intro->SetController(c);
        // Off at first, so the intro does not play as soon as the tree is activated.
        intro->SetEnabled(false);
        return root;
    });
}

} // namespace heist::content::litterbox
