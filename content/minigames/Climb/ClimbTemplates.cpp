/*
 * Builds the Climb scene in code from primitives, and loads the plans it is built from.
 * MakeMiniGameTemplate wraps each plan in a level template and hands the list to the gameplay
 * component, so a level can be built once the minigame exists to bind to. Inside a level the
 * plan's coordinates place the beams, coins, wire and goal under one root, and FacingSide decides
 * which end of a beam gets coins and which the wire. Levels() is shared with the scripted player,
 * which finds a level's plan by the index in its ClimbLevelTag.
 */
#include "content/minigames/Climb/ClimbTemplates.h"

#include "content/minigames/Climb/ClimbCameraRig.h"
#include "content/minigames/Climb/ClimbHint.h"
#include "content/minigames/Climb/ClimbLevelTag.h"
#include "content/minigames/KeyDots/KeyDotsArt.h"
#include "content/minigames/shared/LevelFiles.h"
#include "content/minigames/shared/PrimitiveArt.h"
#include "content/minigames/shared/TouchCanvas.h"
#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/tween/Tween.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "minigames/Climb/Climb_Gameplay.h"
#include "minigames/Climb/Climb_Holder.h"
#include "minigames/Climb/Climb_Level.h"
#include "minigames/Climb/Climb_Minigame.h"
#include "minigames/Climb/Climb_Thief.h"
#include "minigames/Climb/Climb_TriggerZone.h"
#include "minigames/ThiefRunner/ThiefRunner_Collectibles.h"
#include "minigames/shared/JoystickRatioMemoryless_InputManager.h"

#include <algorithm>
#include <cmath>

namespace heist::content::climb {

namespace {

using art::Node;
using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

constexpr const char* Owner = "Climb";
// Half the stage in world units, passed to the camera fit: 5.8 wide by 8.4 high, just wider than
// the 5.6 of the wall.
constexpr float HalfWidth = 2.9f;
constexpr float HalfHeight = 4.2f;

namespace Palette {
// Some colours serve several parts: Flag also tints every second shock bolt, Cable the mark on the
// warning plate, and Mask the cap, legs and shoes. A change here shows in all of them.
const Color Sky{0.55f, 0.74f, 0.92f};
const Color Wall{0.80f, 0.52f, 0.40f};
const Color Mortar{0.70f, 0.44f, 0.34f};
const Color Window{0.30f, 0.40f, 0.52f};
const Color Sill{0.92f, 0.88f, 0.80f};
const Color Pole{0.45f, 0.47f, 0.52f};
const Color Girder{0.93f, 0.46f, 0.16f};
const Color GirderEdge{0.70f, 0.30f, 0.10f};
const Color Street{0.30f, 0.31f, 0.35f};
const Color Hoodie{0.22f, 0.25f, 0.32f};
const Color Skin{0.96f, 0.78f, 0.62f};
const Color Mask{0.10f, 0.10f, 0.12f};
const Color Eye{0.98f, 0.98f, 0.98f};
const Color Nose{0.85f, 0.64f, 0.50f};
const Color Bag{0.86f, 0.70f, 0.30f};
const Color Coin{1.0f, 0.80f, 0.12f};
const Color Cable{0.08f, 0.08f, 0.10f};
const Color Spark{1.0f, 0.95f, 0.35f};
const Color Danger{0.98f, 0.82f, 0.10f};
const Color Goal{0.20f, 0.78f, 0.38f};
const Color GoalPatch{0.62f, 0.86f, 0.62f};
const Color Flag{0.98f, 0.98f, 0.96f};
} // namespace Palette

GameObject* Prim(PrimitiveType type, const std::string& name, GameObject* parent, const Vector3& at,
                 const Vector3& scale, const Color& color, const Vector3& euler = Vector3::Zero()) {
    return art::Shape(Owner, engine::Mesh::SharedPrimitive(type), name, parent, at, scale, color, euler);
}

engine::BoxCollider* BoxTrigger(GameObject* go, const Vector3& size, const Vector3& center) {
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter(center);
    box->SetIsTrigger(true);
    return box;
}

// A zone the thief's sensor meets, calling `method` of the running minigame.
Climb_TriggerZone* BindZone(GameObject* go, const char* method) {
    auto* zone = go->AddComponent<Climb_TriggerZone>();
    // The target is looked up while the level is being built, so the minigame's Instance() must
    // already be set. Without it the zone is still returned, and other listeners can be added to
    // it.
    if (auto* game = Climb_Minigame::Instance())
        zone->OnThiefEntered.AddListener(
            engine::BoundListener{engine::Ref<engine::Object>(game), method, {}});
    else
        engine::Log::Error("Climb: a level was built with no minigame running; its {0} zone is unbound",
                           method);
    return zone;
}

// All parts are children of the beam's node, so their positions are relative to its middle. The
// holder ends up with the four transforms made at the end: both tips, the middle and the hang
// point.
Climb_Holder* BuildBeam(GameObject* root, const Beam& beam, int index) {
    GameObject* go = Node("Beam" + std::to_string(index), root, {beam.X, beam.Y, 0});
    auto* holder = go->AddComponent<Climb_Holder>();
    float half = beam.Half();
    Prim(PrimitiveType::Cube, "Girder", go, {0, 0, 0}, {beam.Length, 0.22f, 0.35f}, Palette::Girder);
    for (float y : {-0.12f, 0.12f})
        Prim(PrimitiveType::Cube, "Flange", go, {0, y, -0.18f}, {beam.Length, 0.05f, 0.02f},
             Palette::GirderEdge);
    // Rivets sit 0.4 apart, starting 0.2 in from the left end. A beam of 2.4 gets six of them,
    // from -1.0 to 1.0, which leaves the same margin on both sides.
    for (int rivet = 0; rivet < int(beam.Length / 0.4f); ++rivet)
        Prim(PrimitiveType::Cube, "Rivet", go, {-half + 0.2f + float(rivet) * 0.4f, 0, -0.19f},
             {0.05f, 0.05f, 0.02f}, Palette::GirderEdge);
    // The outer end is bolted to the wall behind.
    float outer = beam.X < 0 ? -half : half;
    // A beam centred at exactly x = 0 counts as a right-hand one and gets its bracket on the right
    // end.
    Prim(PrimitiveType::Cube, "Bracket", go, {outer, 0, 0.6f}, {0.2f, 0.5f, 1.0f}, Palette::Pole);

    // The tip zone lies wholly inside the beam and ends flush with it: for a length of 2.4 its
    // centre is at -1.05 and it covers -1.2 to -0.9. The right one mirrors it.
    GameObject* left = Node("LeftTip", go, {-half + TipLength * 0.5f, 0, 0});
    // The two zones have the same shape, so the layer is what tells left from right.
    left->SetLayer(Climb_Thief::LeftTipLayer);
    BoxTrigger(left, {TipLength, 0.5f, 1.0f}, Vector3::Zero());
    GameObject* right = Node("RightTip", go, {half - TipLength * 0.5f, 0, 0});
    right->SetLayer(Climb_Thief::RightTipLayer);
    BoxTrigger(right, {TipLength, 0.5f, 1.0f}, Vector3::Zero());
    holder->_leftTip = left->GetTransform();
    holder->_rightTip = right->GetTransform();
    // Middle and hang point both stay at the beam's own origin, which is why the plan's x is also
    // where the thief hangs.
    holder->_middle = Node("Middle", go)->GetTransform();
    holder->hangPoint = Node("HangPoint", go)->GetTransform();
    return holder;
}

// coin.Beam must be a valid index into the plan's beams. The offset runs towards the tip facing
// the next beam: on a beam at -1.2 that faces right, an "at" of 0.6 puts the coin at x = -0.6. It
// hangs 1.0 below the beam, within the 1.9 that the thief's sensor reaches down.
void BuildCoin(GameObject* root, const ClimbPlan& plan, const Coin& coin, int index) {
    const Beam& beam = plan.Beams[size_t(coin.Beam)];
    float x = beam.X + float(FacingSide(plan, coin.Beam)) * coin.At;
    GameObject* go = Node("Coin" + std::to_string(index), root, {x, beam.Y - 1.0f, -0.1f});
    auto* collectible = go->AddComponent<ThiefRunner_Collectibles>();
    // The quarter turn about x stands the flat cylinder on edge, so its round face looks at the
    // camera.
    GameObject* shape = Prim(PrimitiveType::Cylinder, "Shape", go, Vector3::Zero(), {0.34f, 0.04f, 0.34f},
                             Palette::Coin, {90, 0, 0});
    shape->SetLayer(Climb_Thief::CollectibleLayer);
    // The collider goes on the shape, which carries the collectible layer, while the collectible
    // itself sits on the parent and is given a pointer to it.
    auto* sphere = shape->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(0.5f);
    sphere->SetIsTrigger(true);
    collectible->_collider = sphere;
    collectible->_curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
}

// A live cable hanging from the beam's far end, sparking; touching it fails.
void BuildWire(GameObject* root, const ClimbPlan& plan) {
    const Beam& beam = plan.Beams[size_t(plan.Wire)];
    // The wire takes the end opposite to the one the climb uses, so the right way up never leads
    // through it. A beam at -1.2 with length 2.4 that faces right has its wire at x = -2.4.
    float far = -float(FacingSide(plan, plan.Wire));
    float end = beam.X + far * beam.Half();
    GameObject* go = Node("LiveWire", root, {end, beam.Y, 0});
    // Measured inwards from the beam's end, the zone runs from -0.2 to WireReach: the width is
    // 0.65 and the centre 0.125 in, so it covers -0.2 to 0.45. That is 0.15 further in than the
    // tip zone, and WireReach must stay above TipLength to keep it so.
    BoxTrigger(go, {WireReach + 0.2f, 1.6f, 1.0f}, {-far * (WireReach - 0.2f) * 0.5f, -0.6f, 0});
    Climb_TriggerZone* zone = BindZone(go, "FailGame");
    // The shock the player sees: a burst of sparks round the thief, flickering.
    GameObject* burst = Node("Shock", go, {-far * (WireReach - 0.1f), -0.7f, -0.45f});
    for (int i = 0; i < 8; ++i) {
        // Position uses radians and rotation degrees for the same eighth of a turn. Bolt 2 sits at
        // the top of the ellipse, 0.8 up, turned by 90 degrees.
        float a = float(i) * 0.785f;
        Prim(PrimitiveType::Cube, "Bolt", burst, {0.55f * std::cos(a), 0.8f * std::sin(a), 0},
             {0.34f, 0.07f, 0.02f}, i % 2 ? Palette::Flag : Palette::Spark, {0, 0, float(i) * 45.0f});
    }
    // Hidden until the thief enters the zone; being active is also the mark that the shock has
    // been started.
    burst->SetActive(false);
    engine::Ref<GameObject> shock(burst);
    // This listener is added beside the FailGame one, so a hit both fails the game and shows the
    // shock. It holds a Ref and checks it, because the burst may be gone by then.
    zone->OnThiefEntered.AddListener([shock] {
        auto* b = shock.Get();
        // A second entry finds the burst active and leaves, so two scale tweens never run on it at
        // once.
        if (!b || b->ActiveSelf()) return;
        b->SetActive(true);
        engine::Tween::Scale(engine::Ref<engine::Transform>(b->GetTransform()), Vector3(1.3f, 1.3f, 1.0f),
                             0.08f)
            .SetLoopPingPong(10);
    });
    Prim(PrimitiveType::Cube, "Cable", go, {0, -0.7f, -0.25f}, {0.06f, 1.5f, 0.06f}, Palette::Cable);
    Prim(PrimitiveType::Cube, "Loop", go, {-far * 0.15f, -1.45f, -0.25f}, {0.34f, 0.06f, 0.06f},
         Palette::Cable, {0, 0, 25});
    for (int i = 0; i < 4; ++i) {
        float a = float(i) * 1.5708f;
        // Four sparks a quarter turn apart on a circle of 0.12, centred where the flash is, at the
        // loose end of the loop.
        Prim(PrimitiveType::Cube, "Spark", go,
             {-far * 0.3f + 0.12f * std::cos(a), -1.5f + 0.12f * std::sin(a), -0.3f}, {0.16f, 0.04f, 0.02f},
             Palette::Spark, {0, 0, float(i) * 45.0f + 20.0f});
    }
    Prim(PrimitiveType::Sphere, "Flash", go, {-far * 0.3f, -1.5f, -0.28f}, {0.14f, 0.14f, 0.02f},
         Palette::Spark);
    // A yellow warning plate on the wall by it.
    GameObject* sign = Node("Warning", go, {far * 0.05f, 0.55f, 0.7f}, {0, 0, 45});
    // The sign's node is turned by 45 degrees, which makes the square plate a diamond. The bolt on
    // it inherits that turn, so its own -30 leaves it leaning by 15.
    Prim(PrimitiveType::Cube, "Plate", sign, Vector3::Zero(), {0.4f, 0.4f, 0.04f}, Palette::Danger);
    Prim(PrimitiveType::Cube, "Bolt", sign, {0, 0, -0.03f}, {0.06f, 0.26f, 0.02f}, Palette::Cable,
         {0, 0, -30});
}

// The goal: a flag on the last beam and a glow where the thief lands; reaching it wins.
void BuildGoal(GameObject* root, const Beam& beam) {
    GameObject* go = Node("Goal", root, {beam.X, beam.Y, 0});
    // The zone spans 0.25 to each side of the hang point and 1.2 down from it, where the thief's
    // body is once he hangs there. It needs no layer of its own, as BindZone supplies the
    // reaction.
    BoxTrigger(go, {0.5f, 1.2f, 1.0f}, {0, -0.6f, 0});
    BindZone(go, "WinGame");
    // Where he lands, a pale green patch on the wall; above it the flag.
    Prim(PrimitiveType::Cube, "Patch", go, {0, -0.9f, 1.2f}, {1.0f, 1.9f, 0.02f}, Palette::GoalPatch);
    Prim(PrimitiveType::Cube, "Mast", go, {0, 0.75f, 0}, {0.07f, 1.4f, 0.07f}, Palette::Pole);
    Prim(PrimitiveType::Cube, "Flag", go, {0.36f, 1.22f, 0}, {0.66f, 0.46f, 0.03f}, Palette::Goal);
    Prim(PrimitiveType::Cube, "Stripe", go, {0.36f, 1.22f, -0.02f}, {0.66f, 0.1f, 0.02f}, Palette::Flag);
}

void BuildBackdrop(GameObject* root, const ClimbPlan& plan) {
    // The first and last beams give the lowest and highest y, because a plan lists its beams
    // upwards. With beams from 0 to 6 the wall runs from -8 to 12, centred on 2.
    float top = plan.Beams.back().Y + 6.0f;
    float bottom = plan.Beams.front().Y - 8.0f;
    float mid = (top + bottom) * 0.5f;
    GameObject* scenery = Node("Scenery", root);
    Prim(PrimitiveType::Cube, "Wall", scenery, {0, mid, 1.4f}, {5.6f, top - bottom, 0.2f}, Palette::Wall);
    // The wall's front face is at z = 1.3, so the mortar at 1.28 and the windows at 1.26 stand
    // just proud of it and are not hidden inside.
    for (float y = bottom + 0.5f; y < top; y += 0.8f)
        Prim(PrimitiveType::Cube, "Mortar", scenery, {0, y, 1.28f}, {5.6f, 0.04f, 0.02f}, Palette::Mortar);
    // Stopping 1.0 short of the top keeps the last window, 0.6 high above its centre, within the
    // wall.
    for (float y = bottom + 1.5f; y < top - 1.0f; y += 2.6f)
        for (float x : {-1.9f, 1.9f}) {
            Prim(PrimitiveType::Cube, "Window", scenery, {x, y, 1.26f}, {0.9f, 1.2f, 0.02f}, Palette::Window);
            Prim(PrimitiveType::Cube, "Sill", scenery, {x, y - 0.65f, 1.22f}, {1.1f, 0.1f, 0.1f},
                 Palette::Sill);
        }
    // The scaffold pole the beams' inner ends meet at.
    Prim(PrimitiveType::Cube, "Pole", scenery, {0, mid, 0.8f}, {0.18f, top - bottom, 0.18f}, Palette::Pole);
    Prim(PrimitiveType::Cube, "Street", scenery, {0, bottom, 0}, {7.0f, 0.4f, 4.0f}, Palette::Street);
}

GameObject* BuildLevel(const ClimbPlan& plan, int index) {
    GameObject* root = GameObject::CreateDetached("Climb" + std::to_string(index + 1));
    // The root stays inactive while its parts are added, and is handed back that way; switching it
    // on is left to whoever builds from the template.
    root->SetActive(false);
    auto* level = root->AddComponent<Climb_Level>();
    // The index must be the plan's place in Levels(), as the scripted player uses it to look the
    // plan up there.
    root->AddComponent<ClimbLevelTag>()->PlanIndex = index;
    BuildBackdrop(root, plan);
    // Holders must keep the order of the plan's beams, since the scripted player compares the
    // current holder's index with plan.Wire and the number of beams.
    for (size_t i = 0; i < plan.Beams.size(); ++i)
        level->_holders.push_back(BuildBeam(root, plan.Beams[i], int(i)));
    for (size_t i = 0; i < plan.Coins.size(); ++i)
        BuildCoin(root, plan, plan.Coins[i], int(i));
    BuildWire(root, plan);
    BuildGoal(root, plan.Beams.back());
    return root;
}

// The thief hangs from his hands at the pivot; his face looks at the camera.
Climb_Thief* BuildThief(GameObject* root, JoystickRatioMemoryless_InputManager* input) {
    GameObject* go = Node("Thief", root);
    auto* thief = go->AddComponent<Climb_Thief>();
    thief->_input = input;
    thief->_speedMagnitude = SpeedMagnitude;
    thief->_jumpEase = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    // The box is shifted down by half its height, so it starts at the hands and ends 1.9 below. It
    // sits on the thief and not on the model, so animating the model does not move it.
    BoxTrigger(go, {SensorWidth, SensorHeight, 0.6f}, {0, -SensorHeight * 0.5f, 0});

    GameObject* model = Node("Model", go);
    auto* animator = model->AddComponent<engine::Animator>();
    // If no controller is found the animator stays in place without one, and the thief is built
    // all the same.
    if (auto c = art::Controller(Owner, "Thief")) animator->SetController(c);
    thief->_animator = animator;
    thief->_speedDetectorEvent = model->AddComponent<Utilities::AnimEventTriggerDetector>();
    for (float x : {-0.13f, 0.13f}) {
        Prim(PrimitiveType::Sphere, "Hand", model, {x, 0.02f, -0.22f}, {0.14f, 0.14f, 0.14f}, Palette::Skin);
        Prim(PrimitiveType::Cube, "Arm", model, {x, -0.28f, -0.16f}, {0.13f, 0.56f, 0.14f}, Palette::Hoodie);
    }
    Prim(PrimitiveType::Sphere, "Head", model, {0, -0.74f, -0.05f}, {0.42f, 0.42f, 0.42f}, Palette::Skin);
    Prim(PrimitiveType::Cube, "Mask", model, {0, -0.7f, -0.24f}, {0.4f, 0.12f, 0.05f}, Palette::Mask);
    for (float x : {-0.08f, 0.08f})
        Prim(PrimitiveType::Cube, "Eye", model, {x, -0.7f, -0.27f}, {0.07f, 0.05f, 0.02f}, Palette::Eye);
    Prim(PrimitiveType::Cube, "Nose", model, {0, -0.8f, -0.27f}, {0.07f, 0.08f, 0.06f}, Palette::Nose);
    Prim(PrimitiveType::Cylinder, "Cap", model, {0, -0.55f, -0.05f}, {0.44f, 0.05f, 0.44f}, Palette::Mask);
    Prim(PrimitiveType::Capsule, "Body", model, {0, -1.24f, 0}, {0.52f, 0.4f, 0.36f}, Palette::Hoodie);
    Prim(PrimitiveType::Sphere, "Bag", model, {0, -1.2f, 0.28f}, {0.5f, 0.55f, 0.3f}, Palette::Bag);
    for (float x : {-0.12f, 0.12f}) {
        Prim(PrimitiveType::Cube, "Leg", model, {x, -1.72f, 0}, {0.17f, 0.5f, 0.2f}, Palette::Mask);
        Prim(PrimitiveType::Cube, "Shoe", model, {x, -1.98f, -0.04f}, {0.2f, 0.1f, 0.28f}, Palette::Mask);
    }
    return thief;
}

} // namespace

const std::vector<std::string>& LevelFiles() {
    // The order here sets the level numbers: a plan's index becomes its tag, and index + 1 its
    // name.
    static const std::vector<std::string> files = {
        "minigames/Climb/levels/Climb1.json",
        "minigames/Climb/levels/Climb2.json",
    };
    return files;
}

const std::vector<ClimbPlan>& Levels() {
    // Loaded at the first call and kept for the whole run, so references and plan pointers into
    // the list stay valid. Edits to the files show only after a restart.
    static const std::vector<ClimbPlan> plans =
        art::LoadAuthoredLevels<ClimbListResult>(Owner, LevelFiles(), LoadClimbFile);
    return plans;
}

engine::Template MakeLevelTemplate(const ClimbPlan& plan, int index) {
    // The plan is captured by value, so the template does not depend on the caller's list. Index 0
    // gives the name "Climb.Level1".
    return engine::Template("Climb.Level" + std::to_string(index + 1),
                            [plan, index] { return BuildLevel(plan, index); });
}

engine::Template MakeMiniGameTemplate(const std::vector<ClimbPlan>& plans) {
    std::vector<engine::Template> levels;
    for (size_t i = 0; i < plans.size(); ++i)
        levels.push_back(MakeLevelTemplate(plans[i], int(i)));
    // The lambda owns a copy of the level templates and builds a new tree at each call.
    return engine::Template(MiniGameTemplateName, [levels] {
        GameObject* root = GameObject::CreateDetached("Climb");
        root->SetActive(false);
        auto* game = root->AddComponent<Climb_Minigame>();
        game->_hasFailScreen = true;
        game->_useSkyBoxAsEnvironmentLightingSource = false;
        game->_ambientColor = Color(0.55f, 0.56f, 0.6f, 1.0f);
        game->HideRestart = true;
        game->HasOwnKeyCollection = false;
        game->HasOwnRestart = false;

        auto* gameplay = Node("Gameplay", root)->AddComponent<Climb_Gameplay>();
        game->_gamePlay = gameplay;
        // Templates are passed on here, not built levels: building one now would bind its zones
        // before the minigame is ready.
        gameplay->_levels = levels;

        art::TouchCanvas canvas = art::BuildTouchCanvas(root);
        game->_canvas = canvas.Canvas;
        // The joystick has to exist before the thief, who is given a pointer to it, and the thief
        // before the camera rig and the hint, which both point to him.
        auto* input = canvas.Input->AddComponent<JoystickRatioMemoryless_InputManager>();
        Climb_Thief* thief = BuildThief(root, input);
        gameplay->_thief = thief;

        GameObject* rig = Node("CameraRig", root);
        auto* follow = rig->AddComponent<ClimbCameraRig>();
        follow->_target = thief->GetTransform();
        GameObject* cameraObject = Node("Camera", rig, {0, 0, -10});
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->Orthographic = true;
        camera->ClearFlags = engine::CameraClearFlags::SolidColor;
        camera->BackgroundColor = Palette::Sky;
        // From 10 in front of the rig these planes show depths from -9 to 20 relative to it, which
        // takes in the thief and the wall at 1.4.
        camera->Near = 1.0f;
        camera->Far = 30.0f;
        auto* fit = cameraObject->AddComponent<keydots::OrthoStageFit>();
        fit->HalfWidth = HalfWidth;
        fit->HalfHeight = HalfHeight;
        game->_camera = camera;

        GameObject* hint = art::BuildDragHint(canvas, "Drag along, let go at a tip", nullptr);
        hint->AddComponent<ClimbHint>()->_thief = thief;
        return root;
    });
}

} // namespace heist::content::climb
