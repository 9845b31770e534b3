/*
 * Builds the LaserCutter scene trees in code. MakeMiniGameTemplate makes one template per plan and
 * hands the list to BuildMiniGame, which stores it on the controller; BuildLevel runs later, when
 * a level template's builder is called. Inside a level the wall's terrain is shared by the tool
 * and the activators, which both cut into it, and the tool's holder is shared with the laser
 * devices, which aim at it. LaserCutterToolFit then keeps the tool's speed matched to the screen
 * while the game runs.
 */
#include "content/minigames/LaserCutter/LaserCutterTemplates.h"

#include "content/minigames/KeyDots/KeyDotsArt.h"
#include "content/minigames/shared/PrimitiveArt.h"
#include "engine/anim/Animator.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Input/DragInputHandler.h"
#include "game/Input/InputEventHandler.h"
#include "minigames/LaserCutter/ClipperActivator.h"
#include "minigames/LaserCutter/ClipperController.h"
#include "minigames/LaserCutter/ClipperTrigger.h"
#include "minigames/LaserCutter/LaserBehaviour.h"
#include "minigames/LaserCutter/LaserCutterController.h"
#include "minigames/LaserCutter/LaserCutterLevel.h"
#include "minigames/LaserCutter/LaserCutterMiniGameManager.h"
#include "minigames/LaserCutter/PlumperExitAnimatorEvent.h"

#include <string>

namespace heist::content::lasercutter {

namespace LC = MiniGame::LaserCutter_Minigame::LaserCutter_Scripts;
namespace LCC = LC::DestructibleMesh::Clippers;
using art::Node;
using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

namespace {

// Passed to the art helpers for shapes, animator controllers and the wall material alike.
constexpr const char* Owner = "LaserCutter";

struct Palette {
    static constexpr Color Background{0.10f, 0.11f, 0.16f};
    static constexpr Color Floor{0.18f, 0.19f, 0.25f};
    static constexpr Color Wall{0.30f, 0.32f, 0.36f};
    static constexpr Color Diamond{0.45f, 0.95f, 1.00f};
    static constexpr Color DiamondCore{0.85f, 1.00f, 1.00f};
    static constexpr Color Vault{0.08f, 0.09f, 0.12f};
    static constexpr Color Activator{0.92f, 0.12f, 0.14f};
    static constexpr Color Ring{1.00f, 0.55f, 0.10f};
    static constexpr Color RingHole{0.25f, 0.10f, 0.05f};
    static constexpr Color Metal{0.30f, 0.32f, 0.38f};
    static constexpr Color Gold{0.90f, 0.72f, 0.20f};
    static constexpr Color BeamRed{1.00f, 0.15f, 0.15f};
    static constexpr Color BeamGreen{0.30f, 1.00f, 0.35f};
    static constexpr Color Suit{0.14f, 0.14f, 0.18f};
    static constexpr Color Skin{0.96f, 0.76f, 0.60f};
    static constexpr Color Cap{0.85f, 0.20f, 0.20f};
    static constexpr Color Plunger{0.75f, 0.20f, 0.55f};
    static constexpr Color Rod{0.80f, 0.80f, 0.84f};
};

// Local shorthand for art::Shape that fills in the owner and the style. Shapes are unlit unless
// asked otherwise, so flat parts keep their exact palette colour whatever the sun does.
GameObject* Shape(PrimitiveType type, const std::string& name, GameObject* parent, const Vector3& position,
                  const Vector3& scale, const Color& color, const Vector3& euler = {}, bool lit = false) {
    art::ShapeStyle style;
    style.material.shading = lit ? art::Shading::Lit : art::Shading::Unlit;
    return art::Shape(Owner, engine::Mesh::SharedPrimitive(type), name, parent, position, scale, color, euler,
                      style);
}

// The animator is added to the object given, so the choice of object decides which subtree it can
// drive.
engine::Animator* AnimatorOn(GameObject* go, const char* controller) {
    auto* animator = go->AddComponent<engine::Animator>();
    animator->SetController(art::Controller(Owner, controller));
    return animator;
}

// A cut-diamond silhouette: a wide crown over a pointed pavilion.
void BuildDiamond(GameObject* level, LC::LaserCutterLevel* data, const Vector3& at) {
    // Gem and glow are separate children under the animated node, so the gem can move without its
    // glow. The cone is turned by 180 degrees to point downwards, and the glint lies at z -0.42,
    // just before the crown's radius of 0.4.
    GameObject* diamond = Node("Diamond", level, at);
    GameObject* gem = Node("Gem", diamond);
    Shape(PrimitiveType::Cylinder, "Crown", gem, {0, 0.12f, 0}, {0.8f, 0.12f, 0.8f}, Palette::Diamond);
    Shape(PrimitiveType::Cone, "Pavilion", gem, {0, -0.22f, 0}, {0.8f, 0.45f, 0.8f}, Palette::Diamond,
          {180, 0, 0});
    Shape(PrimitiveType::Sphere, "Glint", gem, {0.12f, 0.14f, -0.42f}, {0.16f, 0.16f, 0.05f},
          Palette::DiamondCore);
    // A soft glow behind it.
    Shape(PrimitiveType::Sphere, "Glow", diamond, {0, 0, 0.5f}, {1.5f, 1.5f, 0.1f},
          Color(0.30f, 0.80f, 1.0f, 0.35f));
    data->_diamondAnimator = AnimatorOn(diamond, "Diamond");
}

// Builds one device for one skin. The skin affects only the name and the colours.
LC::LaserBehaviour* BuildLaserDevice(GameObject* level, int skin, engine::Transform* aim) {
    // All devices of a level stand in this same spot, so no more than one should be active at a
    // time.
    GameObject* device = Node("LaserDevice" + std::to_string(skin), level, {1.45f, -2.65f, -1.2f});
    auto* laser = device->AddComponent<LC::LaserBehaviour>();
    // Skin 0 is metal with a red beam; any other number gives gold with a green one.
    Color body = skin == 0 ? Palette::Metal : Palette::Gold;
    Color beam = skin == 0 ? Palette::BeamRed : Palette::BeamGreen;
    Shape(PrimitiveType::Cube, "Stand", device, {0, -0.35f, 0}, {0.5f, 0.3f, 0.5f}, Palette::Metal, {}, true);
    GameObject* model = Node("Model", device);
    Shape(PrimitiveType::Cube, "Body", model, {0, 0, -0.1f}, {0.34f, 0.34f, 0.7f}, body, {}, true);
    Shape(PrimitiveType::Cylinder, "Nozzle", model, {0, 0, 0.35f}, {0.14f, 0.15f, 0.14f}, beam, {90, 0, 0});
    GameObject* tip = Node("Tip", model, {0, 0, 0.5f});
    // The model has its own switch below the device's. Both must be on before it is active in the
    // hierarchy, which is what the scripted player waits for.
    model->SetActive(false);
    laser->_laserModelParent = model->GetTransform();
    // The beam's two ends: the tip moves with the model, while aim is the tool's holder and moves
    // with the tool.
    laser->_laserRendererStartPoint = tip->GetTransform();
    laser->_lastTouchPoint = aim;

    GameObject* beamObject = Node("Beam", device);
    auto* line = beamObject->AddComponent<engine::LineRenderer>();
    // Two points make one straight segment. Their positions are not set here, so the line starts
    // disabled.
    line->SetPositionCount(2);
    line->StartWidth = 0.07f;
    line->EndWidth = 0.05f;
    line->StartColor = beam;
    line->EndColor = Color(1, 1, 1, 1);
    line->SetEnabled(false);
    laser->_lineRenderer = line;

    GameObject* sparks = Node("Sparks", device);
    auto* ps = sparks->AddComponent<engine::ParticleSystem>();
    ps->Main.StartLifetime = engine::ParticleMinMaxCurve(0.2f, 0.4f);
    ps->Main.StartSpeed = engine::ParticleMinMaxCurve(0.8f, 1.6f);
    ps->Main.StartSize = engine::ParticleMinMaxCurve(0.05f, 0.1f);
    ps->Main.StartColor = engine::ParticleMinMaxGradient(beam, Color(1.0f, 0.95f, 0.5f, 1));
    // At 40 particles a second living 0.4 s at most, about 16 exist at once, so the cap of 30 is
    // not reached. Raising rate or lifetime past that product would make the cap cut sparks.
    ps->Main.MaxParticles = 30;
    // In world space, sparks already in flight stay behind when the emitter moves.
    ps->Main.SimulationSpace = engine::ParticleSimulationSpace::World;
    ps->Emission.RateOverTime = 40.0f;
    ps->Shape.ShapeType = engine::ParticleShapeType::Sphere;
    ps->Shape.Radius = 0.05f;
    ps->CastShadows = false;
    sparks->SetActive(false);
    laser->_laserParticle = ps;
    device->SetActive(false);
    return laser;
}

// The thief at the laser: a dark suit, a face and a red cap whose peak points at the wall.
engine::Animator* BuildThief(GameObject* level) {
    GameObject* thief = Node("Thief", level, {-1.45f, -2.55f, -1.2f});
    Shape(PrimitiveType::Capsule, "Body", thief, {0, 0, 0}, {0.5f, 0.42f, 0.4f}, Palette::Suit, {}, true);
    Shape(PrimitiveType::Sphere, "Head", thief, {0, 0.55f, 0}, {0.42f, 0.42f, 0.42f}, Palette::Skin, {},
          true);
    Shape(PrimitiveType::Cylinder, "Cap", thief, {0, 0.74f, 0}, {0.44f, 0.08f, 0.44f}, Palette::Cap);
    Shape(PrimitiveType::Cube, "Peak", thief, {0.22f, 0.70f, -0.05f}, {0.26f, 0.04f, 0.3f}, Palette::Cap);
    Shape(PrimitiveType::Sphere, "Nose", thief, {0.2f, 0.53f, -0.1f}, {0.1f, 0.1f, 0.1f}, Palette::Skin);
    Shape(PrimitiveType::Sphere, "Eye", thief, {0.1f, 0.6f, -0.2f}, {0.07f, 0.07f, 0.03f}, Palette::Suit);
    // The node is the shoulder and the sleeve hangs 0.2 below it, so turning the node swings the
    // arm instead of spinning it about its middle.
    GameObject* arm = Node("Arm", thief, {0.2f, 0.15f, -0.1f});
    Shape(PrimitiveType::Capsule, "Sleeve", arm, {0.0f, -0.2f, 0}, {0.14f, 0.22f, 0.14f}, Palette::Suit, {},
          true);
    return AnimatorOn(thief, "Thief");
}

GameObject* BuildTool(GameObject* level, LC::LaserCutterLevel* data, const LevelPlan& plan,
                      LC::DestructibleMesh::DestructibleTerrain* terrain) {
    // The rig sits off the origin: the tool moves in its local space.
    GameObject* rig = Node("ToolRig", level, WallCentre + Vector3(0, 0, ToolPlaneZ));
    // Starts 0.6 above the wall's lower edge, centred across: on a wall 5 high, local y is -1.9.
    // The holder stays active while the tool below it is off, so its position can be used before
    // cutting begins.
    GameObject* holder = Node("ClipperParent", rig, {0, -plan.Height() * 0.5f + 0.6f, 0});
    GameObject* tool = Node("Clipper", holder);
    Shape(PrimitiveType::Cylinder, "Ring", tool, {0, 0, 0}, {0.5f, 0.02f, 0.5f}, Palette::Ring, {90, 0, 0});
    Shape(PrimitiveType::Cylinder, "RingHole", tool, {0, 0, -0.03f}, {0.3f, 0.02f, 0.3f}, Palette::RingHole,
          {90, 0, 0});
    // Trigger contacts need a rigidbody on one of the two sides, and the activators have none, so
    // the tool carries it. Being kinematic and without gravity, it is moved by its transform and
    // not by the physics.
    auto* trigger = tool->AddComponent<engine::SphereCollider>();
    trigger->SetRadius(ToolReach);
    trigger->SetIsTrigger(true);
    auto* body = tool->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    tool->AddComponent<LC::ClipperTrigger>();
    // The beam burns a thin line wherever the ring goes.
    auto* burn = tool->AddComponent<LCC::ActiveCircleClipper>();
    // The burn cuts the same terrain as the activators' holes, but only 0.22 wide, so the path
    // appears as a thin line.
    burn->terrain = terrain;
    burn->diameter = 0.22f;
    burn->segmentCount = 8;
    tool->SetActive(false);

    auto* clipper = level->AddComponent<LC::ClipperController>();
    clipper->_clipperParent = holder->GetTransform();
    clipper->_clipper = tool;
    // Limits in the rig's local space. They match the wall's edges only because the rig is placed
    // at the wall's centre: a wall 4 wide gives -2 to 2.
    clipper->_xClampMin = -plan.Width() * 0.5f;
    clipper->_xClampMax = plan.Width() * 0.5f;
    clipper->_yClampMin = -plan.Height() * 0.5f;
    clipper->_yClampMax = plan.Height() * 0.5f;
    data->_clipperController = clipper;
    // The level gets the same holder transform that the laser devices later receive as their aim,
    // so both follow one object.
    data->_lastTouchPoint = holder->GetTransform();
    return holder;
}

void BuildActivator(GameObject* level, const Vector3& at, float holeDiameter,
                    LC::DestructibleMesh::DestructibleTerrain* terrain, int index) {
    // The position passed in lies in the tool's plane, so the two trigger spheres can meet; at the
    // wall's own depth they could miss each other.
    GameObject* go = Node("Activator" + std::to_string(index), level, at);
    auto* collider = go->AddComponent<engine::SphereCollider>();
    collider->SetRadius(ActivatorReach);
    collider->SetIsTrigger(true);
    auto* activator = go->AddComponent<LC::ClipperActivator>();
    activator->_collider = collider;
    GameObject* visual = Node("Visual", go);
    Shape(PrimitiveType::Sphere, "Dot", visual, {}, {0.36f, 0.36f, 0.36f}, Palette::Activator, {}, true);
    Shape(PrimitiveType::Sphere, "Shine", visual, {0.06f, 0.07f, -0.16f}, {0.1f, 0.1f, 0.04f},
          Color(1.0f, 0.7f, 0.7f));
    // The visual is a child apart from the collider, so the dot can be hidden without switching
    // off the activator itself.
    activator->_visual = visual;
    // The hole's clipper sits on a child of its own that starts inactive, so it can be turned on
    // independently of the dot.
    GameObject* clip = Node("Clip", go);
    auto* circle = clip->AddComponent<LCC::AwakeCircleClipper>();
    circle->terrain = terrain;
    circle->diameter = holeDiameter;
    // More segments than the burn's 8 because the circle is larger: at 1.4 across, 20 give sides
    // of about 0.22, while 8 would give about 0.54 and a visibly angular hole.
    circle->segmentCount = 20;
    clip->SetActive(false);
    activator->_clipper = circle;
}

void BuildPlunger(GameObject* level, LC::LaserCutterLevel* data, const Vector3& diamondAt) {
    // The diamond's depth cancels out: z 1.6 plus (-0.3 - 1.6) is -0.3. The anchor thus keeps the
    // diamond's x and y but lies in front of the wall.
    GameObject* anchor = Node("PlungerAnchor", level, diamondAt + Vector3(0, 0, -0.3f - diamondAt.z));
    // The plunger starts 7 above its anchor. As its position is local to the anchor, the same
    // animation fits wherever a plan puts the diamond.
    GameObject* plunger = Node("Plunger", anchor, {0, 7, 0});
    Shape(PrimitiveType::Cylinder, "Rod", plunger, {0, 2.6f, 0}, {0.16f, 2.3f, 0.16f}, Palette::Rod, {},
          true);
    Shape(PrimitiveType::Sphere, "Cup", plunger, {0, 0.15f, 0}, {0.9f, 0.5f, 0.5f}, Palette::Plunger, {},
          true);
    // Placed on the same object as the animator added next, where animation events are delivered.
    plunger->AddComponent<LC::PlumperExitAnimatorEvent>();
    data->_plungerAnimator = AnimatorOn(plunger, "Plunger");
    plunger->SetActive(false);
    data->_plungerObject = plunger;
}

// Builds a level from its plan. The order matters: the terrain must exist before the activators
// and the tool, which keep a pointer to it, and the tool before the laser devices, which need its
// holder.
GameObject* BuildLevel(const LevelPlan& plan, int index) {
    GameObject* level = GameObject::CreateDetached("LaserCutterLevel" + std::to_string(index + 1));
    auto* data = level->AddComponent<LC::LaserCutterLevel>();
    data->_activatedClipperCount = plan.ActivatedClipperCount;
    for (const CellPlan& c : plan.VacuumCells)
        data->_objectsToVacuumIndex.push_back({c.X, c.Y});

    Vector3 origin = WallOrigin(plan);
    // The vault behind the wall, dark so the holes read, and the floor.
    Shape(PrimitiveType::Cube, "Vault", level, WallCentre + Vector3(0, 0, 2.6f),
          {plan.Width() + 0.6f, plan.Height() + 0.6f, 0.2f}, Palette::Vault);
    Shape(PrimitiveType::Cube, "Floor", level, {0, -3.05f, 0}, {7.0f, 0.3f, 4.0f}, Palette::Floor, {}, true);

    // The wall node stands at the lower left corner, so plan coordinates can be added to origin
    // directly.
    GameObject* wall = Node("Wall", level, origin);
    auto* terrain = wall->AddComponent<LC::DestructibleMesh::DestructibleTerrain>();
    terrain->material = art::FlatMaterial(Owner, Palette::Wall, {art::Shading::Unlit});
    // Columns and rows times the block size must equal the plan's Width() and Height(), which the
    // vault, the tool's limits and the origin are worked out from.
    terrain->resolutionX = plan.Columns;
    terrain->resolutionY = plan.Rows;
    terrain->blockSize = plan.BlockSize;
    terrain->depth = 0.6f;
    terrain->simplifyEpsilonPercent = 1.0f;
    data->_destructible = terrain;

    // 1.6 behind the wall's origin and a unit before the vault's back plate, so the diamond shows
    // against the dark once holes open.
    Vector3 diamondAt = origin + Vector3(plan.Diamond.x, plan.Diamond.y, 1.6f);
    BuildDiamond(level, data, diamondAt);
    for (size_t i = 0; i < plan.Activators.size(); ++i)
        BuildActivator(level, origin + Vector3(plan.Activators[i].x, plan.Activators[i].y, ToolPlaneZ),
                       plan.HoleDiameter, terrain, int(i));
    GameObject* holder = BuildTool(level, data, plan, terrain);
    // The list index is the skin number. ParseLevel refuses plans with fewer devices than
    // LaserSkinCount, so a parsed level has one for each skin.
    for (int skin = 0; skin < plan.LaserDevices; ++skin)
        data->_laserBehaviours.push_back(BuildLaserDevice(level, skin, holder->GetTransform()));
    data->_thiefAnimator = BuildThief(level);
    BuildPlunger(level, data, diamondAt);
    return level;
}

// Builds the root with its controller, light, camera and canvas. The root is left inactive, and no
// level is created here.
GameObject* BuildMiniGame(const std::vector<engine::Template>& levels) {
    GameObject* root = GameObject::CreateDetached("LaserCutter");
    root->SetActive(false);
    auto* game = root->AddComponent<LC::LaserCutterMiniGameManager>();
    game->_gameType = Managers::MiniGameTypes::LaserCut;
    game->_hasFailScreen = false;
    game->_hasRewardedObjects = true;
    game->_useSkyBoxAsEnvironmentLightingSource = false;
    game->_ambientColor = Color(0.30f, 0.30f, 0.34f, 1.0f);
    auto* controller = root->AddComponent<LC::LaserCutterController>();
    game->_controller = controller;
    controller->_levels = levels;

    GameObject* sunObject = Node("Sun", root, {}, {35, -30, 0});
    auto* sun = sunObject->AddComponent<engine::Light>();
    sun->Color = Color(1.0f, 0.97f, 0.9f);
    game->_customSun = sun;

    // The animator drives the rig, not the camera, so camera animation adds to the camera's own
    // offset instead of overwriting it.
    GameObject* rig = Node("CameraRig", root);
    controller->_cameraAnimator = AnimatorOn(rig, "Camera");
    GameObject* cameraObject = Node("Camera", rig, {0, 0.2f, -12});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->Orthographic = true;
    camera->ClearFlags = engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = Palette::Background;
    camera->Near = 1.0f;
    camera->Far = 40.0f;
    // The stage fit is the one KeyDots uses. A half height of 3.6 around y 0.2 spans -3.4 to 3.8,
    // which keeps the floor, down to -3.2, in view.
    auto* fit = cameraObject->AddComponent<keydots::OrthoStageFit>();
    fit->HalfWidth = 2.5f;
    fit->HalfHeight = 3.6f;
    controller->_miniGameCamera = camera;

    GameObject* canvasObject = GameObject::Create("Canvas", root);
    canvasObject->AddComponent<engine::RectTransform>();
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    canvas->SortingOrder = -10;
    auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
    scaler->UiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
    scaler->ReferenceResolution = engine::Vector2(1080, 1920);
    scaler->MatchWidthOrHeight = 0.5f;
    controller->_miniGameCanvas = canvas;
    GameObject* input = GameObject::Create("Input", canvasObject);
    // Fills the whole canvas so that a drag may start anywhere on the screen. The image is fully
    // transparent and is there to receive the pointer, not to be seen.
    input->AddComponent<engine::RectTransform>()->SetFill();
    input->AddComponent<engine::ui::Image>()->Color = Color(0, 0, 0, 0);
    input->AddComponent<InputEventHandler>();
    controller->_inputHandler = input->AddComponent<GameMechBehaviours::GameItems::DragInputHandler>();

    // Sits on the root rather than in a level, so one instance serves whichever level is current.
    auto* toolFit = root->AddComponent<LaserCutterToolFit>();
    toolFit->Camera = camera;
    return root;
}

} // namespace

// Sets the tool's speed again each frame, so a resized screen or a newly loaded level is picked up
// without a separate call.
void LaserCutterToolFit::LateUpdate() {
    auto* camera = Camera.Get();
    auto* level = LC::LaserCutterController::CurrentLevel();
    auto* clipper = level ? level->_clipperController.Get() : nullptr;
    // Skips frames with no camera, no level or a screen without height, which would otherwise
    // divide by zero.
    if (!camera || !clipper || engine::Screen::Height() <= 0) return;
    // An orthographic view is twice its size high: size 3.6 on 1920 pixels gives 0.00375 units per
    // pixel. Multiplied by NominalFrameRate, it becomes a speed that, times one nominal frame's
    // duration, moves the tool as far as the finger.
    float worldPerPixel = 2.0f * camera->OrthographicSize / float(engine::Screen::Height());
    clipper->_moveSpeed = worldPerPixel * NominalFrameRate;
}

// The wall's lower left corner, at the same depth as its centre. A wall of 4 by 5 starts 2 to the
// left of WallCentre and 2.5 below it.
Vector3 WallOrigin(const LevelPlan& level) {
    return WallCentre - Vector3(level.Width() * 0.5f, level.Height() * 0.5f, 0);
}

// Plan and index are captured by value, so the template outlives the list it was made from.
engine::Template MakeLevelTemplate(const LevelPlan& level, int index) {
    return engine::Template("MiniGame.LaserCutter.Level" + std::to_string(index + 1),
                            [level, index] { return BuildLevel(level, index); });
}

// The level templates are made at once and copied into the builder, so later changes to the levels
// passed in have no effect. An empty list still gives a valid template, with no levels in its
// controller.
engine::Template MakeMiniGameTemplate(const std::vector<LevelPlan>& levels) {
    std::vector<engine::Template> levelTemplates;
    for (size_t i = 0; i < levels.size(); ++i)
        levelTemplates.push_back(MakeLevelTemplate(levels[i], int(i)));
    return engine::Template(MiniGameTemplateName, [levelTemplates] { return BuildMiniGame(levelTemplates); });
}

} // namespace heist::content::lasercutter
