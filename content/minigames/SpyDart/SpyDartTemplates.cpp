/*
 * Builds the whole SpyDart scene from primitive meshes when the template's factory runs, and holds
 * the obstacle and route tables. MakeMiniGameTemplate calls the Build helpers in an order set by
 * what they hand on: the goal yields the button and the touch canvas the input, both are wired
 * into the boomerang, and the camera then follows the boomerang's flight node. The Obstacles()
 * table is turned into gates and crates, while Route() is written by hand against the same
 * numbers, so a change to one needs a check of the other. The steering, the camera follow and the
 * thief's animator are left disabled here.
 */
#include "content/minigames/SpyDart/SpyDartTemplates.h"

#include "content/minigames/shared/PrimitiveArt.h"
#include "content/minigames/shared/TouchCanvas.h"
#include "engine/anim/Animator.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "minigames/LitterBox/LitterBoxInputManager.h"
#include "minigames/SpyDart/BoomerangBehaviour.h"
#include "minigames/SpyDart/BoomerangCameraController.h"
#include "minigames/SpyDart/BoomerangController.h"
#include "minigames/SpyDart/SpyDartMinigameManager.h"

#include <cmath>

namespace heist::content::spydart {

namespace {

using namespace MiniGame::SpyDart_Minigame::SpyDart_Scripts;
using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;
using MiniGame::LitterBox_Minigame::LitterBox_Scripts::LitterBoxInputManager;

constexpr const char* Owner = "SpyDart";
// The corridor's inner faces: 4.8 wide and 4.4 high, with its middle at y = 0.3. The obstacle
// table repeats these sizes as plain numbers, so changing a constant here does not move the
// obstacles with it.
constexpr float FloorY = -1.9f;
constexpr float TopY = 2.5f;
constexpr float HalfWidth = 2.4f;

struct Palette {
    static constexpr Color Night{0.07f, 0.08f, 0.14f};
    static constexpr Color Floor{0.20f, 0.22f, 0.30f};
    static constexpr Color FloorStripe{0.30f, 0.33f, 0.44f};
    static constexpr Color Wall{0.13f, 0.15f, 0.22f};
    static constexpr Color WallLight{0.35f, 0.85f, 0.95f};
    static constexpr Color Laser{1.00f, 0.12f, 0.16f};
    static constexpr Color Post{0.55f, 0.58f, 0.64f};
    static constexpr Color Crate{0.72f, 0.50f, 0.26f};
    static constexpr Color CrateEdge{0.46f, 0.30f, 0.15f};
    static constexpr Color Vault{0.55f, 0.60f, 0.68f};
    static constexpr Color VaultDark{0.35f, 0.38f, 0.45f};
    static constexpr Color Button{0.92f, 0.14f, 0.14f};
    static constexpr Color Ring{0.98f, 0.96f, 0.90f};
    static constexpr Color Gold{1.00f, 0.80f, 0.16f};
    static constexpr Color Wood{0.90f, 0.55f, 0.20f};
    static constexpr Color WoodTip{0.95f, 0.25f, 0.20f};
    static constexpr Color Neon{0.70f, 0.30f, 1.00f};
    static constexpr Color Skin{0.96f, 0.77f, 0.60f};
    static constexpr Color ThiefBlack{0.14f, 0.14f, 0.17f};
    static constexpr Color White{1, 1, 1};
};

// Unlit is the default, so parts that should take shading ask for Lit, and must then give the
// euler argument as well.
GameObject* Shape(PrimitiveType type, const std::string& name, GameObject* parent, const Vector3& position,
                  const Vector3& scale, const Color& color, const Vector3& euler = {},
                  art::Shading shading = art::Shading::Unlit) {
    return art::Shape(Owner, engine::Mesh::SharedPrimitive(type), name, parent, position, scale, color, euler,
                      {{shading}});
}

// The layer marks a box as obstacle or goal, and as a trigger it reports contact without pushing
// the boomerang. The box is returned so that a caller can shift its centre.
engine::BoxCollider* TriggerBox(GameObject* go, const Vector3& size, int layer) {
    go->SetLayer(layer);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return box;
}

// Scenery without colliders. The slabs are centred at z = 20 and 60 long, so they run from -10 to
// 50, past both the thief and the vault. Each is offset by half its thickness, which puts the
// floor's top at FloorY and the walls' inner faces at +-HalfWidth.
void BuildCorridor(GameObject* root) {
    GameObject* corridor = art::Node("Corridor", root);
    Shape(PrimitiveType::Cube, "Floor", corridor, {0, FloorY - 0.1f, 20}, {HalfWidth * 2 + 0.4f, 0.2f, 60},
          Palette::Floor);
    for (float x : {-HalfWidth - 0.2f, HalfWidth + 0.2f})
        Shape(PrimitiveType::Cube, x < 0 ? "WallL" : "WallR", corridor, {x, 0.3f, 20}, {0.4f, 4.4f, 60},
              Palette::Wall);
    // Stripes on the floor and lights on the walls say how fast it goes.
    for (int i = 0; i < 16; ++i) {
        // Sixteen rows, 3 apart, from z = -4 to z = 41.
        float z = -4.0f + 3.0f * float(i);
        Shape(PrimitiveType::Cube, "Stripe", corridor, {0, FloorY + 0.01f, z}, {0.5f, 0.02f, 1.2f},
              Palette::FloorStripe);
        // The centre lies 0.01 inside the wall face and the light is 0.04 thick, so it stands out
        // by 0.03 and does not share a plane with the wall.
        for (float x : {-HalfWidth + 0.01f, HalfWidth - 0.01f})
            Shape(PrimitiveType::Cube, "Light", corridor, {x, 1.6f, z}, {0.04f, 0.12f, 0.8f},
                  Palette::WallLight);
    }
}

// One trigger covers the whole blocked part, gaps between the beams included, so the number and
// spacing of beams change the look but not what is hit. The children are placed relative to the
// obstacle's centre.
void BuildLaserGate(GameObject* root, const Obstacle& o) {
    GameObject* gate = art::Node(o.Name, root, o.Center);
    TriggerBox(gate, o.Size, BoomerangBehaviour::ObstacleLayer);
    float hx = o.Size.x * 0.5f, hy = o.Size.y * 0.5f;
    bool horizontal = o.Size.x >= o.Size.y;
    // Posts at the blocked part's ends, beams across it.
    if (horizontal) {
        // A thin gate would get stubby posts, hence the minimum: LaserMiddle is 0.4 high but its
        // posts are 0.5.
        for (float x : {-hx, hx})
            Shape(PrimitiveType::Cube, "Post", gate, {x, 0, 0}, {0.16f, std::max(o.Size.y, 0.5f), 0.16f},
                  Palette::Post);
        // About one beam per 0.3 of height and at least one. LaserMiddle gives int(0.4 / 0.3) = 1,
        // which is centred, as the spacing formula would divide by zero for a single beam.
        int beams = std::max(1, int(o.Size.y / 0.3f));
        for (int i = 0; i < beams; ++i) {
            float y = beams == 1 ? 0.0f : -hy + 0.12f + (o.Size.y - 0.24f) * float(i) / float(beams - 1);
            Shape(PrimitiveType::Cube, "Beam", gate, {0, y, 0}, {o.Size.x, 0.06f, 0.06f}, Palette::Laser);
        }
    } else {
        for (float y : {-hy + 0.1f, hy - 0.1f})
            Shape(PrimitiveType::Cube, "Post", gate, {0, y, 0}, {o.Size.x, 0.16f, 0.16f}, Palette::Post);
        // LaserLeft, 2.5 wide, gives int(8.33) = 8 upright beams, spread from x = -1.13 to 1.13
        // about the gate's centre.
        int beams = std::max(1, int(o.Size.x / 0.3f));
        for (int i = 0; i < beams; ++i) {
            float x = -hx + 0.12f + (o.Size.x - 0.24f) * float(i) / float(std::max(1, beams - 1));
            Shape(PrimitiveType::Cube, "Beam", gate, {x, 0, 0}, {0.06f, o.Size.y, 0.06f}, Palette::Laser);
        }
    }
}

// Fills the obstacle's box with crates of nearly 1.1 a side. The trigger is one box for the stack;
// the crates themselves carry no colliders.
void BuildCrates(GameObject* root, const Obstacle& o) {
    GameObject* stack = art::Node(o.Name, root, o.Center);
    TriggerBox(stack, o.Size, BoomerangBehaviour::ObstacleLayer);
    // The count is rounded first and the cell size then stretched to fit, so the stack always
    // fills the box exactly. CrateLow, 4.8 by 2.1, becomes 4 by 2 crates of 1.2 by 1.05.
    int nx = std::max(1, int(std::round(o.Size.x / 1.1f)));
    int ny = std::max(1, int(std::round(o.Size.y / 1.1f)));
    Vector3 cell(o.Size.x / float(nx), o.Size.y / float(ny), o.Size.z);
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) {
            // Cell centres counted from the box's lower left corner: CrateLow's first column lies
            // at -2.4 + 0.6 = -1.8.
            Vector3 at(-o.Size.x * 0.5f + cell.x * (float(i) + 0.5f),
                       -o.Size.y * 0.5f + cell.y * (float(j) + 0.5f), 0);
            GameObject* crate = art::Node("Crate", stack, at);
            // The 4% shrink leaves a thin gap between neighbours, so that they read as separate
            // crates.
            Shape(PrimitiveType::Cube, "Box", crate, {}, cell * 0.96f, Palette::Crate, {}, art::Shading::Lit);
            // A dark cross on the face the boomerang comes at.
            Shape(PrimitiveType::Cube, "Slat1", crate, {0, 0, -cell.z * 0.49f}, {cell.x * 1.1f, 0.1f, 0.02f},
                  Palette::CrateEdge, {0, 0, 40});
            Shape(PrimitiveType::Cube, "Slat2", crate, {0, 0, -cell.z * 0.49f}, {cell.x * 1.1f, 0.1f, 0.02f},
                  Palette::CrateEdge, {0, 0, -40});
        }
}

// Returns the button's renderer and passes its object out through buttonOut, which must not be
// null. The goal trigger at GoalZ lies 1.3 before the button at ButtonZ, so the boomerang reaches
// the trigger before it reaches the target.
engine::MeshRenderer* BuildGoal(GameObject* root, GameObject** buttonOut) {
    GameObject* goal = art::Node("Goal", root, {0, 0, GoalZ});
    auto* box = TriggerBox(goal, {HalfWidth * 2, TopY - FloorY, 0.6f}, BoomerangBehaviour::GoalLayer);
    // The goal node sits at y = 0 but the corridor's middle is at 0.3, so the box is shifted to
    // reach from floor to top.
    box->SetCenter({0, (TopY + FloorY) * 0.5f, 0});
    GameObject* vault = art::Node("Vault", goal, {0, 0, ButtonZ - GoalZ + 0.3f});
    Shape(PrimitiveType::Cube, "Loot", vault, {0, -0.6f, 0.5f}, {2.6f, 1.2f, 0.4f}, Palette::Gold, {},
          art::Shading::Lit);
    // The frames cover x from 1.6 to 2.4 on each side, between the door leaves and the corridor
    // walls.
    for (float x : {-1.0f, 1.0f})
        Shape(PrimitiveType::Cube, "Frame", vault, {x * 2.0f, 0.3f, 0.1f}, {0.8f, 4.4f, 0.3f},
              Palette::VaultDark);
    Shape(PrimitiveType::Cube, "Lintel", vault, {0, 2.2f, 0.1f}, {4.8f, 0.6f, 0.3f}, Palette::VaultDark);
    // Each leaf is 1.6 wide about x = +-0.8, so the two meet at x = 0 and hide the loot, which
    // stands deeper in the vault.
    for (float x : {-0.8f, 0.8f}) {
        GameObject* door = art::Node(x < 0 ? "DoorL" : "DoorR", vault, {x, 0, 0.2f});
        Shape(PrimitiveType::Cube, "Leaf", door, {0, 0.1f, 0}, {1.6f, 3.8f, 0.2f}, Palette::Vault, {},
              art::Shading::Lit);
        // Minus x puts the bolt on the half of its leaf nearest the seam, on both doors.
        Shape(PrimitiveType::Cube, "Bolt", door, {-x * 0.35f, 0.1f, -0.12f}, {0.1f, 3.0f, 0.04f},
              Palette::VaultDark);
    }
    // The target: rings round the button the boomerang must stab.
    GameObject* target = art::Node("Target", goal, {0, 0, ButtonZ - GoalZ});
    // The cylinders are turned 90 degrees about x to face the boomerang. Each smaller disc sits a
    // little nearer to it, at 0.05, 0.03 and -0.05, or the larger one would cover it.
    Shape(PrimitiveType::Cylinder, "RingOuter", target, {0, 0, 0.05f}, {1.7f, 0.02f, 1.7f}, Palette::Ring,
          {90, 0, 0});
    Shape(PrimitiveType::Cylinder, "RingInner", target, {0, 0, 0.03f}, {1.25f, 0.02f, 1.25f}, Palette::Button,
          {90, 0, 0});
    GameObject* button = Shape(PrimitiveType::Cylinder, "Button", target, {0, 0, -0.05f}, {0.8f, 0.08f, 0.8f},
                               Palette::Button, {90, 0, 0}, art::Shading::Lit);
    *buttonOut = button;
    return button->GetComponent<engine::MeshRenderer>();
}

// Both skins share this shape and differ in colours alone. The blades start at the hub and point
// along +z before the yaw, so -50 and 50 open the V to 100 degrees.
GameObject* BuildSkin(GameObject* parent, const std::string& name, const Color& body, const Color& tip) {
    GameObject* skin = art::Node(name, parent);
    // A flat V seen from above, spinning about its up axis.
    for (float yaw : {-50.0f, 50.0f}) {
        GameObject* arm = art::Node("Arm", skin, {}, {0, yaw, 0});
        Shape(PrimitiveType::Cube, "Blade", arm, {0, 0, 0.22f}, {0.14f, 0.05f, 0.48f}, body, {},
              art::Shading::Lit);
        Shape(PrimitiveType::Cube, "Tip", arm, {0, 0, 0.44f}, {0.15f, 0.06f, 0.08f}, tip);
    }
    Shape(PrimitiveType::Cylinder, "Hub", skin, {}, {0.16f, 0.04f, 0.16f}, tip);
    return skin;
}

// The object starts inactive and has to be switched on to show. With no steady rate and no
// looping, it gives a single puff of 40 particles.
GameObject* BuildBurst(GameObject* parent, const std::string& name, const Color& a, const Color& b) {
    GameObject* go = art::Node(name, parent);
    auto* burst = go->AddComponent<engine::ParticleSystem>();
    burst->Main.Duration = 1.0f;
    burst->Main.Looping = false;
    burst->Main.StartLifetime = engine::ParticleMinMaxCurve(0.4f, 0.8f);
    burst->Main.StartSpeed = engine::ParticleMinMaxCurve(1.5f, 4.0f);
    burst->Main.StartSize = engine::ParticleMinMaxCurve(0.12f, 0.3f);
    burst->Main.StartColor = engine::ParticleMinMaxGradient(a, b);
    // World space leaves the particles where they were thrown out, even if the model above them
    // moves on.
    burst->Main.SimulationSpace = engine::ParticleSimulationSpace::World;
    burst->Main.UseUnscaledTime = false;
    burst->Emission.RateOverTime = 0.0f;
    burst->Emission.Bursts.push_back({0.0f, 40});
    burst->Shape.ShapeType = engine::ParticleShapeType::Sphere;
    burst->Shape.Radius = 0.15f;
    burst->SizeOverLifetime.Enabled = true;
    burst->SizeOverLifetime.End = 0.2f;
    go->SetActive(false);
    return go;
}

// The nesting splits the motion: Flight carries the depth, Steer under it the sideways offset,
// Model the collider and behaviour, and Mesh the two skins. Moving one level leaves the local pose
// of those below untouched. The input must already exist, since its pointer is stored here.
BoomerangController* BuildBoomerang(GameObject* root, LitterBoxInputManager* input) {
    GameObject* boomerang = art::Node("Boomerang", root);
    auto* controller = boomerang->AddComponent<BoomerangController>();
    // Off until the intro has thrown the boomerang, so that touches do not steer it during the
    // clip.
    controller->SetEnabled(false);
    controller->_inputManager = input;
    controller->_stepSize = 0.012f;
    controller->_speed = 5.5f;
    controller->_perSecond = Vector3(0, 900, 0);
    // The throw starts at the thief's hand (the clip's first pose).
    GameObject* flight = art::Node("Flight", boomerang, {0.55f, -0.4f, -3.5f});
    controller->_forwardMovementTransform = flight->GetTransform();
    controller->_sideMovementTransform = art::Node("Steer", flight)->GetTransform();
    GameObject* model = art::Node("Model", flight);
    controller->CharacterModel = model;
    // Obstacles()' gaps and Route() allow for this radius, so a larger sphere narrows the
    // clearance on every side.
    auto* sphere = model->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(BoomerangRadius);
    sphere->SetIsTrigger(true);
    auto* behaviour = model->AddComponent<BoomerangBehaviour>();
    controller->_behaviour = behaviour;
    GameObject* mesh = art::Node("Mesh", model);
    behaviour->_mesh = mesh;
    controller->_defaultBoomerang = BuildSkin(mesh, "Default", Palette::Wood, Palette::WoodTip);
    controller->_rewardedBoomerang = BuildSkin(mesh, "Rewarded", Palette::Gold, Palette::Neon);
    controller->_rewardedBoomerang->SetActive(false);
    behaviour->_particle = BuildBurst(model, "Explosion", Color(1.0f, 0.55f, 0.1f), Color(1.0f, 0.9f, 0.3f));
    behaviour->_externalParticle = BuildBurst(model, "Sparks", Palette::Gold, Color(0.4f, 1.0f, 0.5f));
    behaviour->_boomerangModel = model;
    behaviour->_boomerangForward = flight;
    behaviour->_modelTargetLocalPos = Vector3(0, 0, 0.35f);
    // Together with the model's own 0.35 this ends at z = 44.0, which is 0.3 short of ButtonZ, so
    // the blades reach the button and the hub stays in front of it.
    behaviour->_forwardTargetLocalPos = Vector3(0, 0, ButtonZ - 0.65f);

    auto* animator = boomerang->AddComponent<engine::Animator>();
    if (auto c = art::Controller(Owner, "Throw")) animator->SetController(c);
    controller->_animator = animator;
    return controller;
}

// Stands at z = -4.2, just behind the boomerang's starting point at -3.5, with the feet at floor
// level.
engine::Animator* BuildThief(GameObject* root) {
    GameObject* thief = art::Node("Thief", root, {0, FloorY, -4.2f});
    Shape(PrimitiveType::Capsule, "Body", thief, {0, 0.9f, 0}, {0.8f, 0.7f, 0.55f}, Palette::ThiefBlack, {},
          art::Shading::Lit);
    Shape(PrimitiveType::Sphere, "Head", thief, {0, 1.85f, 0}, {0.55f, 0.55f, 0.55f}, Palette::Skin, {},
          art::Shading::Lit);
    Shape(PrimitiveType::Sphere, "Beanie", thief, {0, 2.0f, -0.02f}, {0.58f, 0.36f, 0.58f},
          Palette::ThiefBlack);
    for (float x : {-0.45f, 0.45f}) {
        // The pivot is at the shoulder and the sleeve and hand hang below it, so turning this node
        // swings the whole arm.
        GameObject* arm = art::Node(x < 0 ? "ArmL" : "ArmR", thief, {x, 1.35f, 0}, {20, 0, 0});
        Shape(PrimitiveType::Capsule, "Sleeve", arm, {0, -0.35f, 0}, {0.2f, 0.36f, 0.2f}, Palette::ThiefBlack,
              {}, art::Shading::Lit);
        Shape(PrimitiveType::Sphere, "Hand", arm, {0, -0.72f, 0}, {0.18f, 0.18f, 0.18f}, Palette::Skin);
    }
    auto* animator = thief->AddComponent<engine::Animator>();
    if (auto c = art::Controller(Owner, "Thief")) animator->SetController(c);
    animator->SetEnabled(false);
    return animator;
}

} // namespace

// Boxes reach the corridor's faces where they should leave no way round: CrateLow spans y from
// -1.9 to 0.2 over the full width, so the way is above it. Centres are 6 apart, which leaves room
// to cross to the next gap.
const std::vector<Obstacle>& Obstacles() {
    static const std::vector<Obstacle> obstacles = {
        {"CrateLow", ObstacleKind::Crate, {0, -0.85f, 8}, {4.8f, 2.1f, 1.0f}},
        {"LaserLeft", ObstacleKind::LaserGate, {-1.15f, 0.3f, 14}, {2.5f, 4.4f, 0.2f}},
        {"LaserHigh", ObstacleKind::LaserGate, {0, 1.15f, 20}, {4.8f, 2.7f, 0.2f}},
        {"CratesRight", ObstacleKind::Crate, {1.15f, 0.3f, 26}, {2.5f, 4.4f, 1.0f}},
        {"LaserMiddle", ObstacleKind::LaserGate, {0, 0, 32}, {4.8f, 0.4f, 0.2f}},
        {"CratePillar", ObstacleKind::Crate, {0, 0.3f, 38}, {0.9f, 4.4f, 1.0f}},
    };
    return obstacles;
}

// Each point after the first begins 1 past an obstacle's centre, so the boomerang clears the back
// face before it turns: a crate at z = 8 ends at 8.5, plus the radius 0.28 is 8.78, below 9. The
// first starts at -100 to cover any depth before that. Positions leave room for the radius too: at
// y = 0.75 the underside is at 0.47, above CrateLow's top at 0.2.
const std::vector<RoutePoint>& Route() {
    static const std::vector<RoutePoint> route = {
        {-100.0f, {0.0f, 0.75f}}, {9.0f, {0.75f, 0.1f}},  {15.0f, {0.1f, -0.75f}}, {21.0f, {-0.75f, -0.1f}},
        {27.0f, {-0.2f, 0.7f}},   {33.0f, {0.95f, 0.1f}}, {39.0f, {0.0f, 0.0f}},
    };
    return route;
}

engine::Template MakeMiniGameTemplate() {
    return engine::Template(MiniGameTemplateName, [] {
        GameObject* root = GameObject::CreateDetached("SpyDart");
        // The root is inactive while its parts are added and wired, and it is returned that way.
        root->SetActive(false);
        auto* game = root->AddComponent<SpyDartMinigameManager>();
        game->_gameType = Managers::MiniGameTypes::SpyDart;
        game->_hasFailScreen = true;
        game->_useSkyBoxAsEnvironmentLightingSource = false;
        game->_ambientColor = Color(0.5f, 0.5f, 0.55f, 1.0f);

        BuildCorridor(root);
        for (auto& o : Obstacles()) {
            if (o.Kind == ObstacleKind::LaserGate)
                BuildLaserGate(root, o);
            else
                BuildCrates(root, o);
        }
        GameObject* button = nullptr;
        game->_button = BuildGoal(root, &button);
        game->_thiefAnimator = BuildThief(root);

        art::TouchCanvas touch = art::BuildTouchCanvas(root);
        game->Canvas = touch.Canvas;
        auto* input = touch.Input->AddComponent<LitterBoxInputManager>();
        art::BuildDragHint(touch, "Drag to steer past the lasers", input);

        auto* controller = BuildBoomerang(root, input);
        game->_controller = controller;
        // The button belongs to the goal, which BuildBoomerang does not see, so it is linked here
        // once both exist.
        controller->_behaviour->_finishButton = button;

        GameObject* cameraObject = art::Node("Camera", root, {0.9f, 0.7f, -8.4f}, {8, 0, 0});
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->FieldOfView = 64.0f;
        camera->ClearFlags = engine::CameraClearFlags::SolidColor;
        camera->BackgroundColor = Palette::Night;
        camera->Near = 0.1f;
        camera->Far = 80.0f;
        game->Camera = camera;
        auto* follow = cameraObject->AddComponent<BoomerangCameraController>();
        // Following Flight and not Steer keeps the camera on the corridor's axis of travel, so
        // steering shows as movement across the view.
        follow->TargetToFollow = controller->_forwardMovementTransform;
        follow->FollowOffset = Vector3(0, 0.85f, -3.2f);
        follow->FollowMethod = BoomerangCameraController::FollowType::Lerp;
        follow->SetEnabled(false);
        game->_cameraController = follow;

        // Last: the intro throws, then its event starts the steering.
        auto* main = root->AddComponent<engine::Animator>();
        if (auto c = art::Controller(Owner, "Main")) main->SetController(c);
        game->_animator = main;
        return root;
    });
}

} // namespace heist::content::spydart
