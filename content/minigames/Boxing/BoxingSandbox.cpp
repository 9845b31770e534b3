/*
 * Builds a whole boxing scene in code and wires its parts together. The scenario controller comes
 * first because the opponent and the fists both hold it; the canvas comes last, and its input
 * manager and health label are then linked to the fists and the opponent made before. Registration
 * just stores a builder under the scene's name, so nothing exists until that scene loads.
 * Afterwards the parts are found by searching the scene, not through kept pointers.
 */
#include "content/minigames/Boxing/BoxingSandbox.h"

#include "content/minigames/Boxing/BoxingHealthLabel.h"
#include "content/minigames/shared/FieldOfViewFit.h"
#include "content/minigames/shared/PrimitiveArt.h"
#include "content/minigames/shared/TouchArea.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics3d/CapsuleCollider.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Input/InputEventHandler.h"

#include <string>

namespace heist::content::boxing {

namespace {

namespace PTG = MiniGame::PunchTheGuy_Minigame::PunchTheGuy_Scripts;
using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector2;
using engine::Vector3;

namespace Palette {
constexpr Color Background{0.10f, 0.08f, 0.16f, 1};
constexpr Color Canvas{0.20f, 0.30f, 0.52f, 1};
constexpr Color Apron{0.13f, 0.18f, 0.34f, 1};
constexpr Color Rope{0.86f, 0.18f, 0.20f, 1};
constexpr Color Post{0.85f, 0.85f, 0.88f, 1};
constexpr Color Skin{0.93f, 0.72f, 0.55f, 1};
constexpr Color Shirt{0.30f, 0.62f, 0.30f, 1};
constexpr Color Shorts{0.14f, 0.14f, 0.18f, 1};
constexpr Color EnemyGlove{0.85f, 0.15f, 0.15f, 1};
constexpr Color Eye{0.08f, 0.08f, 0.10f, 1};
constexpr Color Nose{0.85f, 0.55f, 0.42f, 1};
constexpr Color Glove{0.16f, 0.42f, 0.90f, 1};
constexpr Color Cuff{0.95f, 0.95f, 0.98f, 1};
constexpr Color Spark{1.0f, 0.92f, 0.35f, 1};
// An alpha of 0.75 lets the ring show through behind the emptied part of the bar.
constexpr Color BarBack{0.05f, 0.05f, 0.08f, 0.75f};
constexpr Color BarFill{0.90f, 0.20f, 0.18f, 1};
} // namespace Palette

// World layout: the camera looks along +z at the opponent; the fists hang
// below and before it. A punch's clip moves a fist about 3.3 forward, into
// the opponent's capsule (front at z 2.5).
constexpr Vector3 CameraRigAt{0, 1.55f, -1.6f};
constexpr Vector3 ArmsAt{0, 1.05f, -0.75f};
constexpr float FistX = 0.3f;
// Reach, worked through: a fist resting at z -0.75 and moved 3.3 forward has its centre at z 2.55.
// With x still 0.3 it is about 0.54 from the capsule's axis, less than 0.5 + 0.17, so the two
// overlap. Changing a radius, a position or the clip's travel means checking this sum again, or
// punches stop landing.
constexpr float FistRadius = 0.17f;
constexpr Vector3 OpponentAt{0, 0, 3.0f};

// Adds the sandbox's Owner and the engine's shared mesh for the primitive, so the builders below
// give only place, size and colour.
GameObject* Shape(PrimitiveType type, const std::string& name, GameObject* parent, const Vector3& at,
                  const Vector3& scale, const Color& color, const Vector3& euler = Vector3::Zero()) {
    return art::Shape(Owner, engine::Mesh::SharedPrimitive(type), name, parent, at, scale, color, euler);
}

void BuildRing(GameObject* root) {
    GameObject* ring = art::Node("Ring", root);
    // With a cube one unit on a side, the apron's top is at y -0.07 and the canvas's at y 0. The
    // canvas therefore covers the apron where they overlap, and the opponent's root at y 0 stands
    // on its surface.
    Shape(PrimitiveType::Cube, "Apron", ring, {0, -0.12f, 4.0f}, {9, 0.1f, 12}, Palette::Apron);
    Shape(PrimitiveType::Cube, "Canvas", ring, {0, -0.05f, 4.0f}, {6, 0.1f, 7}, Palette::Canvas);
    for (float x : {-3.0f, 3.0f})
        Shape(PrimitiveType::Cylinder, "Post", ring, {x, 0.9f, 7.2f}, {0.16f, 0.95f, 0.16f}, Palette::Post);
    // The ropes are 6 wide and so span the two posts at x -3 and 3. They run along the far side
    // only, which leaves the view from the camera to the opponent open.
    for (float y : {0.55f, 1.05f, 1.55f})
        Shape(PrimitiveType::Cube, "Rope", ring, {0, y, 7.2f}, {6, 0.05f, 0.05f}, Palette::Rope);
}

// Makes the opponent and returns its behaviour with scenario, animator and particles already set;
// the caller still has to hand it to the health label.
PTG::EnemyBehaviour* BuildOpponent(GameObject* root, PTG::FightScenarioController* scenario) {
    GameObject* opponent = art::Node("Opponent", root, OpponentAt);
    // The capsule stays put: the clips move the body inside it, so a blow
    // that lands, or the fall, sends no fist into it again.
    auto* capsule = opponent->AddComponent<engine::CapsuleCollider>();
    // A height of 2.2 around a centre at 1.1 makes the capsule reach from the floor to y 2.2, over
    // the head as well.
    capsule->SetCenter({0, 1.1f, 0});
    capsule->SetRadius(0.5f);
    capsule->SetHeight(2.2f);
    auto* enemy = opponent->AddComponent<PTG::EnemyBehaviour>();
    enemy->ScenarioController = scenario;
    auto* animator = opponent->AddComponent<engine::Animator>();
    animator->SetController(art::Controller(Owner, "Opponent"));
    enemy->_animator = animator;

    GameObject* body = art::Node("Body", opponent);
    Shape(PrimitiveType::Capsule, "Torso", body, {0, 1.05f, 0}, {0.9f, 0.55f, 0.7f}, Palette::Shirt);
    Shape(PrimitiveType::Capsule, "Shorts", body, {0, 0.45f, 0}, {0.8f, 0.42f, 0.65f}, Palette::Shorts);
    GameObject* head = art::Node("Head", body, {0, 1.82f, 0});
    Shape(PrimitiveType::Sphere, "Skull", head, Vector3::Zero(), {0.56f, 0.6f, 0.56f}, Palette::Skin);
    // The face is on the -z side of the head because the opponent looks back at the camera, which
    // stands at a lower z.
    for (float x : {-0.11f, 0.11f})
        Shape(PrimitiveType::Sphere, "Eye", head, {x, 0.06f, -0.25f}, {0.08f, 0.1f, 0.05f}, Palette::Eye);
    Shape(PrimitiveType::Sphere, "Nose", head, {0, -0.04f, -0.28f}, {0.09f, 0.1f, 0.09f}, Palette::Nose);
    for (float x : {-0.45f, 0.45f}) {
        GameObject* glove = art::Node(x < 0 ? "LeftGlove" : "RightGlove", body, {x, 1.3f, -0.35f});
        Shape(PrimitiveType::Sphere, "Glove", glove, Vector3::Zero(), {0.32f, 0.32f, 0.34f},
              Palette::EnemyGlove);
    }

    // The sparks hang from the opponent, not from the body, so the clips that move the body leave
    // them in place. Their z is 3.0 - 0.55 = 2.45, just before the capsule's front at 2.5, where
    // the torso does not hide them.
    GameObject* sparks = art::Node("HitSparks", opponent, {0, 1.55f, -0.55f});
    auto* ps = sparks->AddComponent<engine::ParticleSystem>();
    ps->Main.Duration = 0.1f;
    ps->Main.Looping = false;
    // Neither looping nor started on awake, the system stays quiet until something plays it.
    ps->Main.PlayOnAwake = false;
    ps->Main.StartLifetime = engine::ParticleMinMaxCurve(0.18f, 0.3f);
    ps->Main.StartSpeed = engine::ParticleMinMaxCurve(1.5f, 3.5f);
    ps->Main.StartSize = engine::ParticleMinMaxCurve(0.06f, 0.12f);
    ps->Main.StartColor = engine::ParticleMinMaxGradient(Palette::Spark, Color::White());
    ps->Main.MaxParticles = 24;
    // In world space, sparks already thrown keep their own path whatever the emitter does.
    ps->Main.SimulationSpace = engine::ParticleSimulationSpace::World;
    // With a steady rate of 0, the burst below is the only source of particles.
    ps->Emission.RateOverTime = 0.0f;
    ps->Emission.Bursts.push_back({0.0f, 16, 1, 0.01f});
    ps->Shape.ShapeType = engine::ParticleShapeType::Sphere;
    ps->Shape.Radius = 0.1f;
    ps->SizeOverLifetime.Enabled = true;
    ps->SizeOverLifetime.End = 0.2f;
    ps->CastShadows = false;
    enemy->_particle = ps;
    return enemy;
}

// Builds one fist at the given x, whose sign also decides the side of the thumb. The collider is a
// trigger, so it reports an overlap with the opponent without pushing against it.
PTG::PunchTrigger* BuildFist(GameObject* arms, const std::string& name, float x) {
    GameObject* fist = art::Node(name, arms, {x, 0, 0});
    auto* trigger = fist->AddComponent<engine::SphereCollider>();
    trigger->SetRadius(FistRadius);
    trigger->SetIsTrigger(true);
    Shape(PrimitiveType::Sphere, "Glove", fist, Vector3::Zero(), {0.34f, 0.3f, 0.36f}, Palette::Glove);
    // The thumb points to the middle: for x 0.3 it is shifted by -0.12 to 0.18, for x -0.3 by 0.12
    // to -0.18.
    Shape(PrimitiveType::Sphere, "Thumb", fist, {x < 0 ? 0.12f : -0.12f, 0.06f, -0.02f},
          {0.12f, 0.12f, 0.16f}, Palette::Glove);
    // A quarter turn about x lays the cylinder's axis along z, in line with the forearm, behind
    // the glove.
    Shape(PrimitiveType::Cylinder, "Cuff", fist, {0, -0.02f, -0.2f}, {0.24f, 0.06f, 0.24f}, Palette::Cuff,
          {90, 0, 0});
    return fist->AddComponent<PTG::PunchTrigger>();
}

// A centred text stretched over its parent. It takes no raycasts, so a tap on the words still
// counts as a tap on the touch area.
engine::ui::Text* Label(GameObject* parent, const std::string& name, int size, const Color& color) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<engine::RectTransform>()->SetFill();
    auto* text = go->AddComponent<engine::ui::Text>();
    text->FontSize = size;
    text->Alignment = engine::TextAnchor::MiddleCenter;
    text->Color = color;
    text->RaycastTarget = false;
    return text;
}

// The canvas: a touch area over the whole screen (any tap punches), the
// health bar under the top band and the hint over the bottom one.
void BuildCanvas(GameObject* root, PTG::PunchTheGuyInputManager*& input, BoxingHealthLabel*& label) {
    GameObject* canvasObject = GameObject::Create("Canvas", root);
    canvasObject->AddComponent<engine::RectTransform>();
    canvasObject->AddComponent<engine::ui::Canvas>();
    auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
    scaler->UiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
    scaler->ReferenceResolution = Vector2(1080, 1920);
    // 0.5 weighs width and height equally when the screen's shape differs from 1080 by 1920.
    scaler->MatchWidthOrHeight = 0.5f;

    GameObject* touch = GameObject::Create("Input", canvasObject);
    touch->AddComponent<engine::RectTransform>()->SetFill();
    touch->AddComponent<art::TouchArea>();
    touch->AddComponent<InputEventHandler>();
    input = touch->AddComponent<PTG::PunchTheGuyInputManager>();

    GameObject* bar = GameObject::Create("HealthBar", canvasObject);
    auto* barRect = bar->AddComponent<engine::RectTransform>();
    // Anchor and pivot both sit at the top centre, so the offset counts down from the screen's top
    // edge: the bar covers 250 to 360 units below it.
    barRect->SetAnchorMin({0.5f, 1});
    barRect->SetAnchorMax({0.5f, 1});
    barRect->SetPivot({0.5f, 1});
    barRect->SetAnchoredPosition({0, -250});
    barRect->SetSizeDelta({720, 110});
    auto* back = bar->AddComponent<engine::ui::Image>();
    back->Color = Palette::BarBack;
    back->RaycastTarget = false;
    GameObject* fill = GameObject::Create("Fill", bar);
    auto* fillRect = fill->AddComponent<engine::RectTransform>();
    // The fill starts over the whole bar. BoxingHealthLabel later moves its right anchor, to 0.5
    // at half health for example, so it needs this rect and not a fixed width.
    fillRect->SetFill();
    auto* fillImage = fill->AddComponent<engine::ui::Image>();
    fillImage->Color = Palette::BarFill;
    fillImage->RaycastTarget = false;

    label = canvasObject->AddComponent<BoxingHealthLabel>();
    label->Label = Label(bar, "Label", 60, Color::White());
    label->Fill = fillRect;

    GameObject* band = GameObject::Create("HintBand", canvasObject);
    auto* bandRect = band->AddComponent<engine::RectTransform>();
    // The anchors stretch across the full width, so the size's x is a difference: on a canvas 1080
    // wide the band is 1080 - 240 = 840. It covers 260 to 370 units above the bottom edge.
    bandRect->SetAnchorMin({0, 0});
    bandRect->SetAnchorMax({1, 0});
    bandRect->SetPivot({0.5f, 0});
    bandRect->SetAnchoredPosition({0, 260});
    bandRect->SetSizeDelta({-240, 110});
    label->Hint = Label(band, "Hint", 64, Color(1, 1, 1, 0.9f));
    label->Hint->SetText("Tap to punch!");
}

} // namespace

GameObject* BuildBoxingSandbox() {
    GameObject* root = GameObject::Create("Boxing");
    auto* scenario = root->AddComponent<PTG::FightScenarioController>();

    GameObject* sunObject = art::Node("Sun", root, Vector3::Zero(), {50, -30, 0});
    // These render settings are static, not part of the root: building the sandbox replaces the
    // sun and the ambient light for everything drawn.
    engine::RenderSettings::Sun = sunObject->AddComponent<engine::Light>();
    engine::RenderSettings::AmbientLight = Color(0.42f, 0.40f, 0.48f, 1);

    GameObject* rig = art::Node("CameraRig", root, CameraRigAt);
    // The rig holds the position, the camera only the tilt. Over the 4.6 units to the opponent, 6
    // degrees down lowers the view's centre by about 0.48, from 1.55 to 1.07, near the middle of
    // the capsule.
    GameObject* cameraObject = art::Node("Camera", rig, Vector3::Zero(), {6, 0, 0});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->ClearFlags = engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = Palette::Background;
    camera->Near = 0.1f;
    camera->Far = 40.0f;
    auto* fit = cameraObject->AddComponent<art::FieldOfViewFit>();
    // On a 9:16 screen 58 degrees across correspond to about 89 upright, inside the limits below;
    // on a square screen they would be 58, under the minimum of 60.
    fit->HorizontalFieldOfView = 58.0f;
    fit->MinVerticalFieldOfView = 60.0f;
    fit->MaxVerticalFieldOfView = 104.0f;
    scenario->Camera = camera;

    BuildRing(root);
    PTG::EnemyBehaviour* enemy = BuildOpponent(root, scenario);

    GameObject* arms = art::Node("Arms", root, ArmsAt);
    auto* armsAnimator = arms->AddComponent<engine::Animator>();
    armsAnimator->SetController(art::Controller(Owner, "Fists"));
    auto* fists = arms->AddComponent<PTG::PunchController>();
    fists->ScenarioController = scenario;
    fists->_animator = armsAnimator;
    fists->_punchTrigger_1 = BuildFist(arms, "RightFist", FistX);
    fists->_punchTrigger_2 = BuildFist(arms, "LeftFist", -FistX);

    // BuildCanvas fills both pointers. Should the label refresh before its Enemy is set, it
    // returns at once and catches up on a later frame.
    PTG::PunchTheGuyInputManager* input = nullptr;
    BoxingHealthLabel* label = nullptr;
    BuildCanvas(root, input, label);
    fists->_inputManager = input;
    label->Enemy = enemy;
    label->Fists = fists;
    return root;
}

// A second call finds the name taken and changes nothing. The lambda drops the returned root,
// which belongs to the scene being loaded.
void RegisterBoxingSandbox() {
    if (engine::SceneManager::HasScene(SceneName)) return;
    engine::SceneManager::RegisterScene(SceneName, [] { BuildBoxingSandbox(); });
}

Sandbox FindSandbox() {
    Sandbox s;
    s.Scenario = engine::Scene::FindObjectOfType<PTG::FightScenarioController>();
    s.Enemy = engine::Scene::FindObjectOfType<PTG::EnemyBehaviour>();
    s.Fists = engine::Scene::FindObjectOfType<PTG::PunchController>();
    // The camera is taken from the scenario, not searched by type, so another camera in the scene
    // cannot be picked by mistake.
    s.Camera = s.Scenario ? s.Scenario->Camera.Get() : nullptr;
    return s;
}

} // namespace heist::content::boxing
