/*
 * Builds both forms of the minigame from primitive shapes and wires their components together: a
 * run goes along x through a corridor, a slide goes down y in a shaft. The game's template carries
 * one template per level, each holding its own copy of the plan. A level is built in a set order,
 * the place, the obstacles, the prompts, then a thief for each skin item, because the thieves are
 * given the obstacles and the tap prompt. Triggers go on a layer the pointer ignores, except for
 * the limb handles, which the player has to grab.
 */
#include "content/minigames/DodgeThief/DodgeThiefTemplates.h"

#include "content/minigames/DodgeThief/DodgeThiefArt.h"
#include "content/minigames/DodgeThief/DodgeThiefDragHint.h"
#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/extras/Rope.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "minigames/DodgeThief/DodgeThiefBodyLaserChecker.h"
#include "minigames/DodgeThief/DodgeThiefBodyPartBehaviour.h"
#include "minigames/DodgeThief/DodgeThiefCameraBehaviour.h"
#include "minigames/DodgeThief/DodgeThiefLandTrigger.h"
#include "minigames/DodgeThief/DodgeThiefLaserBehaviour.h"
#include "minigames/DodgeThief/DodgeThiefLaserContactChecker.h"
#include "minigames/DodgeThief/DodgeThiefLevelManager.h"
#include "minigames/DodgeThief/DodgeThiefMinigameManager.h"
#include "minigames/DodgeThief/DodgeThiefTapInputListener.h"
#include "minigames/DodgeThief/InverseKinematicControl.h"
#include "minigames/DodgeThief/LaserObstacleBehaviour.h"
#include "minigames/DodgeThief/ThiefBodyController.h"

#include <algorithm>
#include <string>

namespace heist::content::dodgethief {

namespace {

using namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts;
using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector2;
using engine::Vector3;

using art::Node;

int IgnoreRaycast() {
    return engine::LayerMask::NameToLayer("Ignore Raycast");
}

// A trigger on the layer the pointer never hits.
engine::BoxCollider* TriggerBox(GameObject* go, const Vector3& center, const Vector3& size) {
    go->SetLayer(IgnoreRaycast());
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetCenter(center);
    box->SetSize(size);
    box->SetIsTrigger(true);
    return box;
}

// The caller picks the layer: the laser checkers go where the pointer cannot hit them, the limb
// handles on layer 0 where it can.
engine::SphereCollider* TriggerSphere(GameObject* go, float radius, int layer) {
    go->SetLayer(layer);
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(radius);
    sphere->SetIsTrigger(true);
    return sphere;
}

engine::Animator* AnimatorOn(GameObject* go, std::shared_ptr<engine::AnimatorController> controller) {
    auto* animator = go->AddComponent<engine::Animator>();
    // A controller that could not be loaded leaves the Animator without one, and the object is
    // still built.
    if (controller) animator->SetController(std::move(controller));
    return animator;
}

// ---- The thief ----

struct LimbShape {
    Vector3 Joint;      // in the body's frame
    // Together they are the limb's reach: 1.05 for an arm and 1.42 for a leg. The rest targets lie
    // a little inside it, about 0.96 and 1.36 from the joint, so the limbs hang almost straight.
    float Upper, Lower; // bone lengths
    Vector3 Hint;       // elbow or knee, from the joint
    Vector2 Rest;       // the target's place in the idle pose
    // The target's bounds in the limb's own x and y, handed to the limb as _minX, _maxX, _minY and
    // _maxY.
    Vector2 MinTarget, MaxTarget;
    bool Arm;
};

// A = the near side (a run) or his right (a slide); arms, then legs.
std::array<LimbShape, LimbCount> LimbsOf(DT::LevelType type) {
    // On a run he is seen from the side, so the two arms, and the two legs, differ in depth and
    // share their limits. The elbow hints lie behind him and the knee hints ahead, which sets the
    // way each joint bends.
    if (type == DT::LevelType::Horizontal)
        return {
            {{{0, 1.05f, -0.3f}, 0.55f, 0.5f, {-0.4f, -0.3f, 0}, {0.12f, -0.95f}, {-1, -1}, {1, 1.05f}, true},
             {{0, 1.05f, 0.3f}, 0.55f, 0.5f, {-0.4f, -0.3f, 0}, {-0.12f, -0.95f}, {-1, -1}, {1, 1.05f}, true},
             {{0, -0.05f, -0.17f},
              0.72f,
              0.7f,
              {0.5f, -0.4f, 0},
              {0.08f, -1.36f},
              {-1, -1.4f},
              {1, -0.3f},
              false},
             {{0, -0.05f, 0.17f},
              0.72f,
              0.7f,
              {0.5f, -0.4f, 0},
              {-0.08f, -1.36f},
              {-1, -1.4f},
              {1, -0.3f},
              false}}};
    // On a slide he faces the camera, so left and right differ in x and their limits mirror each
    // other: one arm's target goes from -1.05 to 0.6, the other's from -0.6 to 1.05. The knees
    // bend towards the camera.
    return {{{{-0.32f, 1.05f, 0},
              0.55f,
              0.5f,
              {-0.5f, -0.2f, 0},
              {-0.1f, -0.95f},
              {-1.05f, -1},
              {0.6f, 1.05f},
              true},
             {{0.32f, 1.05f, 0},
              0.55f,
              0.5f,
              {0.5f, -0.2f, 0},
              {0.1f, -0.95f},
              {-0.6f, -1},
              {1.05f, 1.05f},
              true},
             {{-0.17f, -0.05f, 0},
              0.72f,
              0.7f,
              {0, -0.5f, -0.5f},
              {-0.05f, -1.36f},
              {-0.9f, -1.4f},
              {0.5f, -0.3f},
              false},
             {{0.17f, -0.05f, 0},
              0.72f,
              0.7f,
              {0, -0.5f, -0.5f},
              {0.05f, -1.36f},
              {-0.5f, -1.4f},
              {0.9f, -0.3f},
              false}}};
}

// A bone mesh along +z from its node, `length` long.
void Bone(GameObject* node, float length, float thickness, const Color& color) {
    // The turn of 90 degrees about x lays the capsule's long axis along z. For a capsule two units
    // high the scale makes it length plus thickness long, so its round ends pass each joint by
    // half a thickness and leave no gap: 0.55 long and 0.2 thick gives a scale of 0.375.
    Shape(PrimitiveType::Capsule, "Mesh", node, {0, 0, length * 0.5f},
          {thickness, (length + thickness) * 0.5f, thickness}, color, {90, 0, 0});
}

// Links both ways: the checker knows its limb, and the limb lists its checkers.
DodgeThiefBodyLaserChecker* Checker(GameObject* go, DodgeThiefBodyPartBehaviour* limb) {
    TriggerSphere(go, CheckerRadius, IgnoreRaycast());
    auto* checker = go->AddComponent<DodgeThiefBodyLaserChecker>();
    checker->BodyPartBehaviour = limb;
    limb->_laserCheckers.push_back(checker);
    return checker;
}

DodgeThiefBodyPartBehaviour* BuildLimb(GameObject* body, const std::string& name, const LimbShape& shape,
                                       const Outfit& outfit, DT::LevelType type) {
    // The limb's node stands at the joint, so the target's local position is measured from the
    // shoulder or hip. The drags in a level's solution use this same frame.
    GameObject* limbNode = Node(name, body, shape.Joint);
    auto* limb = limbNode->AddComponent<DodgeThiefBodyPartBehaviour>();
    auto* ik = limbNode->AddComponent<InverseKinematicControl>();
    limb->_levelType = type;
    limb->_minX = shape.MinTarget.x;
    limb->_maxX = shape.MaxTarget.x;
    limb->_minY = shape.MinTarget.y;
    limb->_maxY = shape.MaxTarget.y;
    limb->_correctColor = Palette::Correct;
    limb->_warningColor = Palette::Warning;

    float thickness = shape.Arm ? 0.2f : 0.26f;
    GameObject* upper = Node("Upper", limbNode);
    Bone(upper, shape.Upper, thickness, outfit.Suit);
    // Each bone is a child of the one before and starts at its end, so turning the upper bone
    // carries the lower one and the hand or shoe along.
    GameObject* lower = Node("Lower", upper, {0, 0, shape.Upper});
    Bone(lower, shape.Lower, thickness * 0.9f, outfit.Suit);
    GameObject* end = Node("End", lower, {0, 0, shape.Lower});
    if (shape.Arm)
        Shape(PrimitiveType::Sphere, "Hand", end, {}, Vector3::One() * 0.22f, Palette::Skin);
    else
        Shape(PrimitiveType::Cube, "Shoe", end, {}, {0.22f, 0.2f, 0.3f}, Palette::Shoe);
    // A limb is checked at two points, the middle of its lower bone and its end. The upper bone
    // has no checker.
    Checker(Node("Check", lower, {0, 0, shape.Lower * 0.5f}), limb);
    Checker(end, limb);

    GameObject* hint = Node("Hint", limbNode, shape.Hint);
    GameObject* target = Node("Target", limbNode, {shape.Rest.x, shape.Rest.y, 0});
    ik->upperArm = upper->GetTransform();
    ik->forearm = lower->GetTransform();
    ik->hand = end->GetTransform();
    ik->elbow = hint->GetTransform();
    ik->target = target->GetTransform();
    ik->handMatchesTargetRotation = false;
    limb->_target = target->GetTransform();

    // The handle: hidden until a jump hands the limb over; only it takes the pointer.
    GameObject* handle = Node("Handle", target, {}, {}, Vector3::Zero());
    // Layer 0 is within the camera's EventMask, which leaves out just the Ignore Raycast layer of
    // the other triggers. As a child of the target, the handle follows it during a drag.
    TriggerSphere(handle, HandleRadius, 0);
    AnimatorOn(handle, Controller("Handle"));
    GameObject* ball = Node("Ball", handle);
    Shape(PrimitiveType::Sphere, "Sphere", ball, {}, Vector3::One() * 0.34f, Palette::Correct, {}, false);
    limb->ConrolPoint = handle;
    return limb;
}

void BuildHead(GameObject* body, const Outfit& outfit, const Vector3& facing) {
    Vector3 head(0, 1.45f, 0);
    Shape(PrimitiveType::Sphere, "Head", body, head, Vector3::One() * 0.58f, Palette::Skin);
    Shape(PrimitiveType::Sphere, "Beanie", body, head + Vector3(0, 0.12f, 0) - facing * 0.03f,
          {0.62f, 0.4f, 0.62f}, outfit.Trim);
    // The axis across the face depends on the form: it is z on a run, where he looks along x, and
    // x on a slide, where he looks at the camera. Building from facing and side lets one set of
    // offsets serve both.
    Vector3 side = Vector3::Cross(Vector3::Up(), facing);
    // The mask band, two eyes and a nose on the side he looks to.
    Shape(PrimitiveType::Cube, "Mask", body, head + facing * 0.22f + Vector3(0, 0.02f, 0),
          side * 0.5f + facing * 0.16f + Vector3(0, 0.13f, 0), outfit.Mask);
    for (float s : {-1.0f, 1.0f})
        Shape(PrimitiveType::Sphere, s < 0 ? "EyeL" : "EyeR", body,
              head + facing * 0.29f + side * (0.11f * s), Vector3::One() * 0.08f, Palette::White, {}, false);
    Shape(PrimitiveType::Sphere, "Nose", body, head + facing * 0.3f + Vector3(0, -0.1f, 0),
          Vector3::One() * 0.11f, Palette::Skin);
}

struct ThiefParts {
    ThiefBodyController* Thief = nullptr;
    DodgeThiefCameraBehaviour* Rig = nullptr;
};

ThiefParts BuildThief(GameObject* level, const LevelPlan& plan, int item,
                      const std::vector<engine::Ref<LaserObstacleBehaviour>>& obstacles,
                      engine::Animator* prompt) {
    bool run = plan.Type == DT::LevelType::Horizontal;
    const Outfit& outfit = OutfitOf(item);
    std::string name = "Thief" + std::to_string(item);
    // The run's root is turned by 90 degrees so that its forward points along x. Frame and Rig
    // turn back by the same angle, which keeps limb targets and camera offsets in world axes;
    // changing one of these angles means changing all three.
    GameObject* root =
        run ? Node(name, level, {0, 0, 0}, {0, 90, 0}) : Node(name, level, {-1.6f, HipHeight, 0.9f});
    // The thieves of a level are all built in the same place, so each one starts switched off.
    root->SetActive(false);
    auto* thief = root->AddComponent<ThiefBodyController>();
    AnimatorOn(root, Controller(run ? "RunThief" : "SlideThief"));
    // This small box at his hips is what meets the obstacle, landing and finish triggers. A run's
    // root is at his feet and a slide's at his hips, so only the run raises the box by HipHeight.
    TriggerBox(root, {0, run ? HipHeight : 0.0f, 0}, {0.3f, 0.3f, 0.3f});
    thief->MoveSpeed = RunSpeed;
    thief->SlowMotionSpeed = 0.4f;
    thief->TapText = prompt;

    // The frame's axes are the world's: x ahead on a run, y up.
    GameObject* frame = Node("Frame", root, {}, run ? Vector3(0, -90, 0) : Vector3::Zero());
    GameObject* body = Node("Body", frame, {0, run ? HipHeight : 0.0f, 0});
    // The direction he looks in. The bag and the dollar sign are placed against it, so they end up
    // on his back in both forms.
    Vector3 facing = run ? Vector3::Right() : Vector3::Back();
    Shape(PrimitiveType::Capsule, "Torso", body, {0, 0.55f, 0}, {0.62f, 0.62f, 0.5f}, outfit.Suit);
    Shape(PrimitiveType::Cube, "Belt", body, {0, 0.05f, 0}, {0.58f, 0.1f, 0.46f}, outfit.Trim);
    Shape(PrimitiveType::Sphere, "Bag", body, Vector3(0, 0.65f, 0) - facing * 0.3f, {0.5f, 0.55f, 0.5f},
          Palette::SteelDark);
    Shape(PrimitiveType::Cube, "Dollar", body, Vector3(0, 0.68f, 0) - facing * 0.56f,
          Vector3(0.14f, 0.2f, 0.14f), Palette::Gold);
    BuildHead(body, outfit, facing);
    auto limbs = LimbsOf(plan.Type);
    // The order is shared: LimbNames, LimbsOf and a level's solution all count arm, arm, leg, leg,
    // and the scripted player picks a limb by this index.
    for (int i = 0; i < LimbCount; ++i)
        thief->_bodyPartBehaviours.push_back(
            BuildLimb(body, LimbNames[i], limbs[size_t(i)], outfit, plan.Type));
    thief->RopeAttach = Node("RopeAttach", body, {0, 1.0f, 0.28f})->GetTransform();

    // The camera rig: on a run it rides with him; on a slide he moves it down with him.
    GameObject* rigObject = run ? Node("Rig", root, {}, {0, -90, 0})
                                : Node("Rig" + std::to_string(item), level, {0, HipHeight, 0});
    // A slide's rig hangs under the level and not under the inactive thief, so it has to be
    // switched off by itself.
    if (!run) rigObject->SetActive(false);
    // For a finish at 40, the run's value is 45.5. The slide's takes off HipHeight because the rig
    // is built that high: measured from there, the shot is 5.6 above the landing floor.
    float vault = run ? plan.Finish + 5.5f : -plan.Finish - HipHeight + 5.6f;
    auto* rigAnimator = AnimatorOn(rigObject, RigController(run ? "RunRig" : "SlideRig", vault));
    auto* rig = rigObject->AddComponent<DodgeThiefCameraBehaviour>();
    rig->_laserObstacleBehaviours = obstacles;
    // The camera is placed with the same vault value that the rig's controller was given, so the
    // two must change together.
    GameObject* cameraObject = run ? Node("Camera", rigObject, {vault, 4.4f, -13.9f}, {8, -20, 0})
                                   : Node("Camera", rigObject, {0, vault, -8.0f}, {30, 0, 0});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->ClearFlags = engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = Palette::Night;
    camera->FieldOfView = run ? 50.0f : 58.0f;
    camera->Near = 0.5f;
    camera->Far = 120.0f;
    // Clears the one bit of the ignored layer and keeps the others, so the raycaster passes
    // through the beam and zone triggers to the handles.
    camera->EventMask = ~(1 << IgnoreRaycast());
    cameraObject->AddComponent<engine::PhysicsRaycaster>();
    rig->Camera = camera;
    thief->CameraBehaviour = rig;
    thief->_cameraAnimator = rigAnimator;
    if (!run) {
        // On a slide he leaves the sill for the rope. The first point is halfway from the window
        // at x -1.6 to the rope at x 0 and 0.6 above hip height, the second is on the rope's line
        // and 0.2 below it.
        thief->_jumpTarget1 = Node("JumpTarget1", level, {-0.8f, HipHeight + 0.6f, 0})->GetTransform();
        thief->_jumpTarget2 = Node("JumpTarget2", level, {0, HipHeight - 0.2f, 0})->GetTransform();
    }
    return {thief, rig};
}

// ---- Obstacles ----

// The zones' colour is drawn on a pane between the thief and the wall.
constexpr float ZonePaneDepth = 1.0f;

// Along the way: a run's x, a slide's depth below the sill.
Vector3 Way(DT::LevelType type, float along, float across, float depth = 0) {
    // With 12 along and 2 across, a run gives (12, 2) and a slide gives (2, -12), since depth is
    // counted downwards.
    return type == DT::LevelType::Horizontal ? Vector3(along, across, depth) : Vector3(across, -along, depth);
}
// The same swap for sizes, without the minus sign, because a box's extent must stay positive.
Vector3 WaySize(DT::LevelType type, float along, float across, float depth) {
    return type == DT::LevelType::Horizontal ? Vector3(along, across, depth) : Vector3(across, along, depth);
}

LaserObstacleBehaviour* BuildObstacle(GameObject* level, const LevelPlan& plan, const ObstaclePlan& o,
                                      int index) {
    DT::LevelType type = plan.Type;
    bool run = type == DT::LevelType::Horizontal;
    float before = run ? RunJumpBefore : SlideJumpBefore;
    // Entering the obstacle's own trigger, just before its beams, makes him jump.
    float triggerAlong = o.At - before;
    // The node stays at the level's origin and its trigger box is offset instead, so the beams and
    // zones under it can use the level's coordinates directly.
    GameObject* go = Node("Obstacle" + std::to_string(index), level);
    auto* obstacle = go->AddComponent<LaserObstacleBehaviour>();
    TriggerBox(go, Way(type, triggerAlong, run ? 3.0f : 0.0f), WaySize(type, 0.2f, 7.0f, 3.0f));

    // The beams, between two emitter rails.
    float beamAlong = o.At;
    // Taking the value of min_element needs a list that is not empty, which is why the level file
    // must give each obstacle at least one beam.
    float lo = *std::min_element(o.Beams.begin(), o.Beams.end()),
          hi = *std::max_element(o.Beams.begin(), o.Beams.end());
    for (float side : {-1.4f, 1.4f}) {
        if (run) {
            Shape(PrimitiveType::Cube, "Post", go, {beamAlong, 2.4f, side}, {0.22f, 4.8f, 0.22f},
                  Palette::SteelDark);
        } else {
            // The rail reaches 0.4 past the outermost beams: beams at -1 and 1.5 give a rail 3.3
            // wide centred on 0.25. A run uses posts of fixed height instead, from the floor to
            // 4.8.
            float mid = (lo + hi) * 0.5f;
            Shape(PrimitiveType::Cube, "Rail", go, Way(type, beamAlong, mid, side),
                  {hi - lo + 0.8f, 0.18f, 0.22f}, Palette::SteelDark);
        }
    }
    for (size_t i = 0; i < o.Beams.size(); ++i) {
        float b = o.Beams[i];
        Vector3 at = run ? Vector3(beamAlong, b, 0) : Vector3(b, -beamAlong, 0);
        GameObject* beam = Shape(PrimitiveType::Cube, "Beam" + std::to_string(i), go, at,
                                 {0.06f, 0.06f, 2.7f}, Palette::Laser, {}, false);
        // The box is sized in the beam's scaled frame, so a size of one covers exactly the mesh,
        // 0.06 by 0.06 by 2.7. The glow's scale of 3 comes to 0.18 in the same way.
        TriggerBox(beam, {}, Vector3::One());
        obstacle->_lasers.push_back(beam->AddComponent<DodgeThiefLaserBehaviour>());
        Shape(PrimitiveType::Cube, "Glow", beam, {}, {3.0f, 3.0f, 1.0f}, Palette::LaserGlow, {}, false);
        // The lenses hang under the obstacle and not under the beam, whose uneven scale would
        // stretch them.
        for (float side : {-1.4f, 1.4f})
            Shape(PrimitiveType::Sphere, "Lens", go, at + Vector3(0, 0, side), Vector3::One() * 0.2f,
                  Palette::Laser, {}, false);

        // Where this beam will pass: a limb the player holds turns red inside.
        float from = beamAlong - 4.2f, to = beamAlong - 0.15f;
        // For a beam at 12 the zone goes from 7.8 to 11.85, so its centre is at 9.825 and its
        // length 4.05. It ends just short of the beam itself.
        GameObject* death = Node("Death" + std::to_string(i), go, Way(type, (from + to) * 0.5f, b));
        TriggerBox(death, {}, WaySize(type, to - from, DeathHalfWidth * 2.0f, 2.4f));
        death->AddComponent<DodgeThiefLaserContactChecker>();
        // Drawn on a pane behind him, so the zones read as bands across the way.
        Shape(PrimitiveType::Cube, "Tint", death, {0, 0, ZonePaneDepth},
              WaySize(type, to - from, DeathHalfWidth * 2.0f, 0.02f), Palette::Danger, {}, false);
    }
    for (size_t i = 0; i < o.Safe.size(); ++i) {
        const BandPlan& band = o.Safe[i];
        // The safe zone starts where the death zones do but runs on past the beams: at 12 it
        // covers 7.8 to 13.
        float from = beamAlong - 4.2f, to = beamAlong + 1.0f;
        GameObject* safe =
            Node("Safe" + std::to_string(i), go, Way(type, (from + to) * 0.5f, (band.From + band.To) * 0.5f));
        // The tag is the name the laser checkers have for a safe zone, so it has to come from
        // their constant.
        safe->Tag = DodgeThiefBodyLaserChecker::SafeZoneTag;
        TriggerBox(safe, {}, WaySize(type, to - from, band.To - band.From, 2.4f));
        Shape(PrimitiveType::Cube, "Zone", safe, {0, 0, ZonePaneDepth},
              WaySize(type, to - from, band.To - band.From, 0.02f), Palette::Safe, {}, false);
        // The edges are children of the zone, so they are placed from its centre: a band from 1.4
        // to 2.2 has them at -0.4 and 0.4. They sit 0.02 nearer the camera than the pane, so it
        // does not cover them.
        for (float edge : {band.From, band.To})
            Shape(PrimitiveType::Cube, "Edge", safe,
                  Way(type, 0, edge - (band.From + band.To) * 0.5f, ZonePaneDepth - 0.02f),
                  WaySize(type, to - from, 0.04f, 0.02f), Palette::Correct, {}, false);
    }

    float after = run ? RunLandAfter : SlideLandAfter;
    // The landing trigger hangs beside the obstacle under the level and is told which obstacle it
    // ends. It lies beyond the beams, so he meets it after he has passed them.
    GameObject* land = Node("Land" + std::to_string(index), level, {});
    float landAlong = o.At + after;
    TriggerBox(land, Way(type, landAlong, run ? 3.0f : 0.0f), WaySize(type, 0.2f, 7.0f, 3.0f));
    land->AddComponent<DodgeThiefLandTrigger>()->_laserObstacleParent = go;
    return obstacle;
}

// ---- The places ----

void BuildCorridor(GameObject* level, DodgeThiefLevelManager* manager, const LevelPlan& plan) {
    // The corridor goes on for 8 units past both the start and the vault, so its ends stay away
    // from where he begins and stops.
    float from = -8.0f, to = plan.Finish + 8.0f;
    Shape(PrimitiveType::Cube, "Floor", level, {(from + to) * 0.5f, -0.1f, 0}, {to - from, 0.2f, 4.0f},
          Palette::Floor);
    for (float x = from; x < to; x += 2.0f)
        Shape(PrimitiveType::Cube, "Stripe", level, {x, 0.005f, 0}, {0.9f, 0.01f, 4.0f}, Palette::FloorStripe,
              {}, false);
    Shape(PrimitiveType::Cube, "BackWall", level, {(from + to) * 0.5f, 3.0f, 1.9f}, {to - from, 6.0f, 0.2f},
          Palette::Wall);
    // The panels keep 3 units clear of the vault: with a finish at 40 they stand at -5, 1, 7 and
    // so on up to 31.
    for (float x = from + 3.0f; x < plan.Finish - 3.0f; x += 6.0f)
        Shape(PrimitiveType::Cube, "Panel", level, {x, 3.2f, 1.78f}, {2.6f, 2.0f, 0.04f}, Palette::SteelDark);

    // The vault in the back wall at the end: the wheel spins, then the door swings open.
    float x = plan.Finish;
    Shape(PrimitiveType::Cube, "Loot", level, {x, 2.0f, 1.79f}, {2.0f, 2.0f, 0.02f}, Palette::Gold, {},
          false);
    Shape(PrimitiveType::Cylinder, "Frame", level, {x, 2.0f, 1.83f}, {3.6f, 0.04f, 3.6f}, Palette::SteelDark,
          {90, 0, 0});
    // The hinge is at the disc's left edge and the door is set back by its radius of 1.6, so
    // turning the hinge swings the door about its edge and not its middle.
    GameObject* hinge = Node("Hinge", level, {x - 1.6f, 2.0f, 1.7f});
    GameObject* door = Node("Door", hinge, {1.6f, 0, 0});
    Shape(PrimitiveType::Cylinder, "Disc", door, {}, {3.2f, 0.1f, 3.2f}, Palette::Steel, {90, 0, 0});
    GameObject* wheel = Node("Wheel", door, {0, 0, -0.12f});
    // Each spoke crosses the hub, so three bars at 0, 60 and 120 degrees make six arms.
    for (int i = 0; i < 3; ++i)
        Shape(PrimitiveType::Cube, "Spoke" + std::to_string(i), wheel, {}, {1.6f, 0.12f, 0.08f},
              Palette::Gold, {0, 0, 60.0f * float(i)});
    Shape(PrimitiveType::Cylinder, "Hub", wheel, {0, 0, -0.02f}, {0.4f, 0.06f, 0.4f}, Palette::Gold,
          {90, 0, 0});
    // What these two slots hold depends on the form: here the wheel and the hinge, while a slide
    // puts the ledge in the first and leaves the second unset.
    manager->_transform1 = wheel->GetTransform();
    manager->_transform2 = hinge->GetTransform();

    GameObject* finish = Node("Finish", level, {});
    finish->Tag = ThiefBodyController::FinishTag;
    // The trigger stands 1.2 before the vault and is 7 high, so his hip box meets it on the ground
    // or in the air.
    TriggerBox(finish, {x - 1.2f, 3.0f, 0}, {0.2f, 7.0f, 3.0f});
}

// The shaft hangs below y 0, the height of the sill, so the landing is at minus the finish. The
// facade's windows alternate by row through the truncated height: the row at -3 is odd and lit,
// the one at -6.5 counts as -6 and is dark.
void BuildShaft(GameObject* level, DodgeThiefLevelManager* manager, const LevelPlan& plan) {
    float bottom = -plan.Finish;
    float top = 6.0f;
    // The wall goes from 6 above the sill to 2 below the landing: with a finish of 40 it is 48
    // high, centred on -18, and covers 6 to -42.
    Shape(PrimitiveType::Cube, "Facade", level, {0, (top + bottom) * 0.5f - 1.0f, 1.9f},
          {16.0f, top - bottom + 2.0f, 0.2f}, Palette::Brick);
    // Dark windows down the facade, so the slide shows.
    for (float y = -3.0f; y > bottom + 2.0f; y -= 3.5f)
        for (float x : {-5.5f, -3.0f, 3.0f, 5.5f})
            Shape(PrimitiveType::Cube, "Window", level, {x, y, 1.78f}, {1.2f, 1.6f, 0.04f},
                  int(y) % 2 ? Palette::WindowLit : Palette::WindowDark, {}, false);

    // The window he climbs out of, its pane hinged at the left.
    Shape(PrimitiveType::Cube, "Opening", level, {-1.6f, 1.7f, 1.78f}, {1.6f, 2.6f, 0.04f},
          Palette::WindowDark, {}, false);
    // The sill's top is at y 0. It comes out from the wall to z -0.7 and so lies under the thief,
    // who starts at z 0.9.
    Shape(PrimitiveType::Cube, "Sill", level, {-1.6f, -0.05f, 0.6f}, {2.0f, 0.1f, 2.6f}, Palette::Steel);
    // The pane hangs 0.8 to the right of its hinge, half its width, so it covers the opening from
    // x -2.4 to -0.8 and turns about its left side.
    GameObject* hinge = Node("PaneHinge", level, {-2.4f, 0.05f, 0.35f});
    Shape(PrimitiveType::Cube, "Pane", hinge, {0.8f, 1.3f, 0}, {1.6f, 2.6f, 0.05f}, Palette::Glass, {},
          false);
    manager->_glassWindow = hinge->GetTransform();
    manager->_transform1 = Node("Ledge", level, {-1.6f, HipHeight, 0})->GetTransform();

    // The rope from a hook above; its end goes to the thief once he is chosen.
    GameObject* hook = Node("Hook", level, {0, top, 0});
    Shape(PrimitiveType::Cube, "Beam", hook, {0, 0.1f, 0}, {3.0f, 0.25f, 0.4f}, Palette::SteelDark);
    GameObject* ropeEnd = Node("RopeEnd", level, {0, top - 3.0f, 0});
    GameObject* ropeObject = Node("Rope", level, {});
    auto* line = ropeObject->AddComponent<engine::LineRenderer>();
    line->StartWidth = line->EndWidth = 0.07f;
    line->StartColor = line->EndColor = Palette::Rope;
    auto* rope = ropeObject->AddComponent<engine::Rope>();
    rope->AddAttachment(0, hook->GetTransform());
    float length = top - bottom + 2.0f;
    // One particle for about every 0.5 of rope, and at least 8. With a finish of 40 the rope is 48
    // long and has 96 particles; the spacing divides by 95 because there is one gap fewer than
    // particles.
    int count = std::max(8, int(length / 0.5f));
    rope->AddAttachment(count - 1, ropeEnd->GetTransform());
    rope->Build(count, length / float(count - 1));
    rope->SetLine(line);
    manager->_ropeParticleAttachment = rope;
    // Counts attachments and not particles: 0 is the hook and 1 the loose end, in the order they
    // were added above.
    manager->_ropeAttachmentIndex = 1;

    // The vault room at the bottom.
    Shape(PrimitiveType::Cube, "Floor", level, {0, bottom - 0.1f, 0}, {9.0f, 0.2f, 4.0f}, Palette::Floor);
    // The safe, like the gold bars, is raised by half its height so that it stands on the floor,
    // whose top is at bottom.
    Shape(PrimitiveType::Cube, "Safe", level, {2.4f, bottom + 0.9f, 1.0f}, {1.6f, 1.8f, 1.2f},
          Palette::Steel);
    Shape(PrimitiveType::Cylinder, "Dial", level, {2.4f, bottom + 1.0f, 0.38f}, {0.6f, 0.05f, 0.6f},
          Palette::Gold, {90, 0, 0});
    for (int i = 0; i < 3; ++i)
        Shape(PrimitiveType::Cube, "Bar" + std::to_string(i), level,
              {-2.2f + 0.5f * float(i), bottom + 0.15f, 0.6f}, {0.45f, 0.3f, 0.9f}, Palette::Gold);
    GameObject* finish = Node("Finish", level, {});
    finish->Tag = ThiefBodyController::FinishTag;
    // A slide's thief carries his box at the hips, so the finish is set about hip height above the
    // floor and is met as his feet come near it.
    TriggerBox(finish, {0, bottom + HipHeight + 0.05f, 0}, {7.0f, 0.2f, 3.0f});
}

// A screen canvas laid out like the game's screens: for a 1080 x 1920 portrait, scaled to fit.
engine::ui::Canvas* ScreenCanvas(const std::string& name, GameObject* parent, int sortingOrder) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<engine::RectTransform>();
    auto* canvas = go->AddComponent<engine::ui::Canvas>();
    canvas->SortingOrder = sortingOrder;
    auto* scaler = go->AddComponent<engine::ui::CanvasScaler>();
    scaler->UiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
    scaler->ReferenceResolution = Vector2(1080, 1920);
    scaler->MatchWidthOrHeight = 0.5f;
    return canvas;
}

// A screen-space canvas of the level: the tap prompt and the drag hint.
engine::Animator* BuildPrompts(GameObject* level, DodgeThiefLevelManager* manager, bool run) {
    // One above the tap area's canvas at -10, so the prompts are drawn over it, and still at a
    // negative order, below the game's own screens.
    GameObject* canvasObject = ScreenCanvas("Prompts", level, -9)->GetGameObject();

    auto band = [&](const std::string& name, float y, const std::string& text) {
        GameObject* go = GameObject::Create(name, canvasObject);
        // The band is anchored along the bottom edge with 60 left free on both sides: on a canvas
        // 1080 wide it is 960 wide, and at y 360 it covers 360 to 510.
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 0});
        rect->SetPivot({0.5f, 0});
        rect->SetAnchoredPosition({0, y});
        rect->SetSizeDelta({-120, 150});
        GameObject* label = GameObject::Create("Label", go);
        label->AddComponent<engine::RectTransform>()->SetFill();
        auto* t = label->AddComponent<engine::ui::Text>();
        t->SetText(text);
        t->FontSize = 64;
        t->Alignment = engine::TextAnchor::MiddleCenter;
        t->Color = Palette::White;
        // The label lies over the tap area, so it must let presses through; otherwise a tap on the
        // words would not start the run.
        t->RaycastTarget = false;
        return go;
    };
    GameObject* tap = band("TapText", 360, run ? "Tap to run!" : "Tap to slide!");
    tap->SetActive(false);
    auto* prompt = AnimatorOn(tap, Controller("Prompt"));
    GameObject* hintHolder = GameObject::Create("DragHint", canvasObject);
    hintHolder->AddComponent<engine::RectTransform>()->SetFill();
    GameObject* hint = band("Text", 300, "Drag hands and feet into the green!");
    // Passing false keeps the text's local layout under the new parent, which fills the canvas
    // just as the old one does.
    hint->GetTransform()->SetParent(hintHolder->GetTransform(), false);
    hint->SetActive(false);
    // The component sits on the holder, which stays active, and switches the text below it. On the
    // text itself it would stop getting LateUpdate once hidden and could not show it again.
    auto* follow = hintHolder->AddComponent<DodgeThiefDragHint>();
    follow->_level = manager;
    follow->_text = hint;
    return prompt;
}

GameObject* BuildLevel(const LevelPlan& plan, int index) {
    bool run = plan.Type == DT::LevelType::Horizontal;
    // The object's name is read back by the scripted player to find its plan, so prefix and number
    // must stay in step with LevelIndexOf: index 0 becomes "Run1" or "Slide1".
    GameObject* root = GameObject::CreateDetached((run ? "Run" : "Slide") + std::to_string(index + 1));
    auto* manager = root->AddComponent<DodgeThiefLevelManager>();
    manager->LevelType = plan.Type;
    if (run)
        BuildCorridor(root, manager, plan);
    else
        BuildShaft(root, manager, plan);
    std::vector<engine::Ref<LaserObstacleBehaviour>> obstacles;
    for (size_t i = 0; i < plan.Obstacles.size(); ++i)
        obstacles.push_back(BuildObstacle(root, plan, plan.Obstacles[i], int(i)));
    engine::Animator* prompt = BuildPrompts(root, manager, run);
    // Thieves are added in item order, so a thief's place in the list is his skin item. They share
    // the same obstacles and the one prompt.
    for (int item = 0; item < ThiefCount; ++item)
        manager->_thiefBodyControllers.push_back(BuildThief(root, plan, item, obstacles, prompt).Thief);
    return root;
}

GameObject* BuildMiniGame(DT::LevelType type, const std::vector<engine::Template>& levels) {
    bool run = type == DT::LevelType::Horizontal;
    GameObject* root = GameObject::CreateDetached(run ? "DodgeThief" : "VerticalDodgeThief");
    // The root is inactive before components are added, so nothing in it runs while its fields are
    // still being filled in.
    root->SetActive(false);
    auto* game = root->AddComponent<DodgeThiefMinigameManager>();
    game->_gameType = run ? Managers::MiniGameTypes::DodgeThief : Managers::MiniGameTypes::VerticalDodgeThief;
    game->_hasFailScreen = true;
    game->_hasRewardedObjects = true;
    // The light comes from the flat colour on the next line and not from a sky, which suits
    // cameras that clear to a solid colour.
    game->_useSkyBoxAsEnvironmentLightingSource = false;
    game->_ambientColor = Color(0.55f, 0.55f, 0.62f, 1.0f);
    game->_levelPrefabs = levels;

    // Below the game's own screens, which must stay tappable.
    auto* canvas = ScreenCanvas("Canvas", root, -10);
    GameObject* canvasObject = canvas->GetGameObject();
    game->_canvas = canvas;
    // The tap area draws nothing; it is there until the tap, then the limbs take the pointer.
    GameObject* input = GameObject::Create("TapArea", canvasObject);
    input->AddComponent<engine::RectTransform>()->SetFill();
    // The image gives the pointer something to hit over the whole screen, and an alpha of zero
    // keeps it invisible.
    input->AddComponent<engine::ui::Image>()->Color = Color(0, 0, 0, 0);
    game->_inputListener = input->AddComponent<DodgeThiefTapInputListener>();
    input->SetActive(false);
    return root;
}

} // namespace

const char* TemplateNameOf(DT::LevelType type) {
    return type == DT::LevelType::Vertical ? SlideTemplateName : RunTemplateName;
}

engine::Template MakeLevelTemplate(const LevelPlan& level, int index) {
    std::string name = std::string("DodgeThief.") +
                       (level.Type == DT::LevelType::Vertical ? "Slide" : "Run") + std::to_string(index + 1);
    // The plan is captured by value, so the template can build the level after the caller's plan
    // is gone.
    return engine::Template(name, [level, index] { return BuildLevel(level, index); });
}

engine::Template MakeMiniGameTemplate(DT::LevelType type, const std::vector<LevelPlan>& levels) {
    std::vector<engine::Template> templates;
    for (size_t i = 0; i < levels.size(); ++i)
        templates.push_back(MakeLevelTemplate(levels[i], int(i)));
    // The level templates keep the order of the list, and each is given its index there. That
    // index makes the level's name and so leads the scripted player back to the same plan.
    return engine::Template(TemplateNameOf(type),
                            [type, templates] { return BuildMiniGame(type, templates); });
}

} // namespace heist::content::dodgethief
