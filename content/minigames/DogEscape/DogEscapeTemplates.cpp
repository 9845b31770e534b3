/*
 * Builds the DogEscape object trees in code from track plans and the constants below.
 * MakeMiniGameTemplate wraps one track template per plan and hands them to BuildMiniGame, which
 * wires the camera, touch input, tutorial hand, dog and two thieves to one controller. BuildTrack
 * makes a level on its own: ground, scenery, obstacles, tutorial points, gems and finish. Obstacle
 * and character shapes hang under the nodes that carry their triggers and animators, so looks can
 * change apart from collisions. Components are added first and their fields filled in afterwards,
 * and the builders pass raw pointers into the tree between them.
 */
#include "content/minigames/DogEscape/DogEscapeTemplates.h"

#include "content/minigames/DogEscape/DogEscapeArt.h"
#include "content/minigames/DogEscape/DogEscapeCameraFit.h"
#include "content/minigames/DogEscape/DogEscapeTouchArea.h"
#include "engine/anim/Animator.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/CharacterController.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/Input/DragInputHandler.h"
#include "game/Input/InputEventHandler.h"
#include "minigames/DogEscape/AnimatorController.h"
#include "minigames/DogEscape/CameraController.h"
#include "minigames/DogEscape/DogEscapeController.h"
#include "minigames/DogEscape/DogEscapeLevel.h"
#include "minigames/DogEscape/DogEscapeMinigameManager.h"
#include "minigames/DogEscape/FollowerDogController.h"
#include "minigames/DogEscape/MovementController.h"
#include "minigames/DogEscape/PlayerController.h"
#include "minigames/DogEscape/StartAnimationEvents.h"
#include "minigames/DogEscape/Triggers/CharacterTriggerBehaviour.h"
#include "minigames/DogEscape/Triggers/CollectibleTrigger.h"
#include "minigames/DogEscape/Triggers/DogTriggerBehaviour.h"
#include "minigames/DogEscape/Triggers/FinishTrigger.h"
#include "minigames/DogEscape/Triggers/ObstaclePassTrigger.h"
#include "minigames/DogEscape/Triggers/ObstacleTrigger.h"
#include "minigames/DogEscape/Triggers/TutorialTrigger.h"
#include "minigames/DogEscape/TutorialPointController.h"
#include "screens/Tutorial/EasyTutorialHandler.h"

#include <algorithm>
#include <string>

namespace heist::content::dogescape {

namespace {

using namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts;
using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

// The camera: behind and above the thief while he runs, in front of him
// looking back at the sleeping dog while the run starts.
constexpr Vector3 CameraFollowOffset{0, 26, -34};
// From 26 up and 34 back, this tilt brings the centre of the view to the ground about 49 units
// ahead of the camera, some 15 in front of the thief. Change it together with the follow offset.
constexpr float CameraPitch = 28.0f;
constexpr Vector3 CameraStartPosition{7, 9, 16};
constexpr Vector3 CameraStartEuler{14, 196, 0};
constexpr float CameraFieldOfView = 60.0f;
// The dog: its parent eases to DogZOffset behind the thief (and lags
// 36 / DogLerp more while running); the model starts further back.
constexpr float DogZOffset = 5.0f;
constexpr float DogLerp = 12.0f;
// Relative to the dog's parent, which itself starts 5 behind the thief, so the sleeping dog lies
// 12 units behind him.
constexpr float DogModelStartZ = -7.0f;
// Also relative to the dog's parent: the first entry, 5 ahead of a parent that is 5 behind, comes
// out level with the thief, and the other three lie 10, 8.5 and 7 behind him.
constexpr float DogStepZ[] = {5.0f, -5.0f, -3.5f, -2.0f};
constexpr float DogScale = 4.2f;
constexpr float ThiefScale = 4.0f;
constexpr float GroundTop = 0.0f;
constexpr float GroundDepth = 60.0f;
constexpr float TrackBefore = 40.0f;
constexpr float TrackAfter = 60.0f;

// When Controller finds nothing for the name, the animator is still added and returned, just
// without a controller, so callers can store the result either way.
engine::Animator* AnimatorOn(GameObject* go, const std::string& controller) {
    auto* animator = go->AddComponent<engine::Animator>();
    if (auto c = Controller(controller)) animator->SetController(c);
    return animator;
}

engine::BoxCollider* TriggerBox(GameObject* go, const Vector3& center, const Vector3& size) {
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetCenter(center);
    box->SetSize(size);
    box->SetIsTrigger(true);
    return box;
}

// A simple pseudo-random stream for the scenery, the same every build.
float Hash(int i, int salt) {
    // The unsigned products wrap around on overflow, which is well defined and part of the mixing.
    // The salt gives the same index unrelated values for different uses, such as place and height.
    unsigned h = unsigned(i) * 2654435761u ^ unsigned(salt) * 40503u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // Yields steps of 0.001 from 0 to 0.999, so a range written as base + Hash * span stops just
    // short of base + span.
    return float(h % 1000u) / 1000.0f;
}

// ---- The track ----

void BuildGround(GameObject* root, const TrackPlan& track, const Theme& theme) {
    GameObject* ground = Node("Ground", root);
    // The ground starts before z = 0 and runs on past the finish, under the van. A track of 600
    // gets 700 units, from -40 to 660.
    float from = -TrackBefore, to = track.Length + TrackAfter;
    int index = 0;
    for (float z = from; z < to; z += 100.0f, ++index) {
        // Cuts the last piece to what is left: a track of 650 spans 750 units, which makes seven
        // pieces of 100 and one of 50.
        float length = std::min(100.0f, to - z);
        // Deep: the runner's clamped fall (up to 300 units a second) must
        // never carry his capsule through the ground in one frame.
        GameObject* piece = Shape(PrimitiveType::Cube, "Piece" + std::to_string(index), ground,
                                  {0, GroundTop - GroundDepth * 0.5f, z + length * 0.5f},
                                  {TrackHalfWidth * 2, GroundDepth, length}, theme.Ground, {}, false);
        // These pieces are what the runner stands on. Their centre lies half the depth below
        // GroundTop, so the top face is exactly at GroundTop whatever GroundDepth is.
        piece->AddComponent<engine::BoxCollider>();
    }
    // Kerbs and the land beside the track, and dashes that show the speed.
    for (float side : {-1.0f, 1.0f}) {
        // One unit wide and centred half a unit beyond the track's edge, so the kerb begins
        // exactly where the ground piece ends.
        Shape(PrimitiveType::Cube, side < 0 ? "KerbL" : "KerbR", ground,
              {side * (TrackHalfWidth + 0.5f), GroundTop + 0.3f, (from + to) * 0.5f}, {1.0f, 0.6f, to - from},
              theme.Stripe, {}, false);
        // Forty wide and centred 21 out, the land begins at the kerb's outer edge. Its top is at
        // -0.1, a little below the track, so the two surfaces do not share a plane.
        Shape(PrimitiveType::Cube, side < 0 ? "SideL" : "SideR", ground,
              {side * (TrackHalfWidth + 21.0f), GroundTop - 0.6f, (from + to) * 0.5f},
              {40.0f, 1.0f, to - from}, theme.Side, {}, false);
    }
    // Dashes are 6 long and 16 apart, leaving gaps of 10. They are raised by half their thickness,
    // so their upper face stands clear of the ground and does not flicker against it.
    int dash = 0;
    for (float z = from; z < to; z += 16.0f)
        Shape(PrimitiveType::Cube, "Dash" + std::to_string(dash++), ground, {0, GroundTop + 0.02f, z},
              {0.6f, 0.04f, 6.0f}, theme.Stripe, {}, false);
}

void BuildScenery(GameObject* root, const TrackPlan& track, const Theme& theme) {
    GameObject* scenery = Node("Scenery", root);
    int i = 0;
    for (float z = -TrackBefore; z < track.Length + TrackAfter; z += 34.0f, ++i) {
        for (float side : {-1.0f, 1.0f}) {
            // Numbers the two sides separately, left even and right odd, so that they get
            // different random values and names; the right side of the third row, i = 2, is 5.
            int k = i * 2 + (side > 0 ? 1 : 0);
            float x = side * (TrackHalfWidth + 9.0f + Hash(k, 1) * 5.0f);
            if (track.Theme == 0) {
                // Heights run from 18 to 44. The box is 14 wide and centred 4 further out than x,
                // so its wall toward the track is 3 units nearer the track than x, and the windows
                // at 3.1 sit on that wall.
                float h = 18.0f + Hash(k, 2) * 26.0f;
                GameObject* b = Shape(PrimitiveType::Cube, "Building" + std::to_string(k), scenery,
                                      {x + side * 4.0f, GroundTop + h * 0.5f, z}, {14, h, 26},
                                      k % 2 ? theme.BuildingA : theme.BuildingB, {}, false);
                (void)b;
                // A lit window or two facing the track.
                for (int w = 0; w < 2; ++w)
                    Shape(PrimitiveType::Cube, "Window" + std::to_string(w), scenery,
                          {x - side * 3.1f, GroundTop + h * (0.35f + 0.3f * float(w)),
                           z - 5.0f + 10.0f * float(w)},
                          {0.2f, 3.0f, 3.0f}, theme.Window, {}, false);
            } else {
                // Trunks are 6 to 12 high. The cylinder's y scale is half the wanted height, here
                // and in the barrels, since the primitive is taken as two units tall at scale 1.
                float h = 6.0f + Hash(k, 3) * 6.0f;
                Shape(PrimitiveType::Cylinder, "Trunk" + std::to_string(k), scenery,
                      {x, GroundTop + h * 0.5f, z}, {1.4f, h * 0.5f, 1.4f}, Palette::DogDark, {}, false);
                // This is the crown's width, not its radius. Its centre is 0.35 r above the trunk
                // and its half height is 0.45 r, so it reaches 0.1 r down over the trunk's top and
                // leaves no gap.
                float r = 9.0f + Hash(k, 4) * 5.0f;
                Shape(PrimitiveType::Sphere, "Crown" + std::to_string(k), scenery,
                      {x, GroundTop + h + r * 0.35f, z}, {r, r * 0.9f, r},
                      k % 2 ? theme.BuildingA : theme.BuildingB, {}, false);
            }
        }
    }
}

// The visual's origin is on the ground in the middle of the obstacle's depth, and the runner comes
// from -z. Details meant for him therefore go just in front of -d / 2.
void BuildObstacleVisual(GameObject* visual, const ObstaclePlan& o) {
    float w = o.Width, h = o.Height, d = o.Depth;
    switch (o.Kind) {
    case ObstacleKind::Crate:
        Shape(PrimitiveType::Cube, "Box", visual, {0, h * 0.5f, 0}, {w, h, d}, Palette::Crate);
        Shape(PrimitiveType::Cube, "BandTop", visual, {0, h - 0.4f, -d * 0.5f - 0.05f}, {w, 0.6f, 0.1f},
              Palette::CrateDark);
        Shape(PrimitiveType::Cube, "BandLow", visual, {0, 0.4f, -d * 0.5f - 0.05f}, {w, 0.6f, 0.1f},
              Palette::CrateDark);
        // Lies 0.01 further forward than the two bands, so that the surfaces do not fight where
        // the slanted plank crosses them.
        Shape(PrimitiveType::Cube, "Cross", visual, {0, h * 0.5f, -d * 0.5f - 0.06f}, {0.6f, h * 1.05f, 0.1f},
              Palette::CrateDark, {0, 0, 50});
        break;
    case ObstacleKind::Barrel: {
        // Used as a diameter. Limiting it to half the width keeps the two barrels, centred a
        // quarter width to each side, from overlapping: width 10 and depth 4 give barrels 4 across
        // at -2.5 and 2.5, with a gap of 1.
        float r = std::min(d, w * 0.5f);
        for (float x : {-w * 0.25f, w * 0.25f}) {
            Shape(PrimitiveType::Cylinder, "Barrel", visual, {x, h * 0.5f, 0}, {r, h * 0.5f, r},
                  Palette::Barrel);
            // Slightly wider than the barrel, or the hoop would be hidden inside it.
            Shape(PrimitiveType::Cylinder, "Hoop", visual, {x, h * 0.75f, 0}, {r * 1.04f, 0.2f, r * 1.04f},
                  Palette::VanDark);
        }
        break;
    }
    case ObstacleKind::Hurdle:
        for (float x : {-w * 0.5f + 0.4f, w * 0.5f - 0.4f})
            Shape(PrimitiveType::Cube, "Post", visual, {x, h * 0.5f, 0}, {0.6f, h, d}, Palette::Hurdle);
        // Four pieces of a quarter width each fill the whole bar in alternating colours; for width
        // 10 their centres are -3.75, -1.25, 1.25 and 3.75.
        for (int s = 0; s < 4; ++s)
            Shape(PrimitiveType::Cube, "Bar" + std::to_string(s), visual,
                  {-w * 0.375f + w * 0.25f * float(s), h - 1.0f, 0}, {w * 0.25f, 1.6f, 0.6f},
                  s % 2 ? Palette::Hurdle : Palette::HurdleRed);
        Shape(PrimitiveType::Cube, "Rail", visual, {0, h * 0.4f, 0}, {w, 0.5f, 0.5f}, Palette::HurdleRed);
        break;
    case ObstacleKind::Wall:
        Shape(PrimitiveType::Cube, "Bricks", visual, {0, h * 0.5f, 0}, {w, h, d}, Palette::Wall, {}, false);
        Shape(PrimitiveType::Cube, "Cap", visual, {0, h + 0.4f, 0}, {w + 0.6f, 0.8f, d + 0.6f},
              Palette::WallTop);
        // Starts at 1 and stops before the last whole row, so no joint is drawn at the foot or
        // right under the cap: height 12 gets joints at 4 and 8, and height 5 gets none.
        for (int row = 1; row < int(h / 4.0f); ++row)
            Shape(PrimitiveType::Cube, "Joint" + std::to_string(row), visual,
                  {0, float(row) * 4.0f, -d * 0.5f - 0.05f}, {w, 0.3f, 0.1f}, Palette::WallTop, {}, false);
        break;
    }
}

// The node stands at the front face, so whatever covers the obstacle's body is shifted by half the
// depth. The order matters: the pass trigger at the end needs the obstacle component made here.
void BuildObstacle(GameObject* parent, const ObstaclePlan& o, int index) {
    GameObject* go = Node("Obstacle" + std::to_string(index), parent, {0, GroundTop, o.Z});
    auto* obstacle = go->AddComponent<Triggers::ObstacleTrigger>();
    obstacle->_animator = AnimatorOn(go, "Obstacle");
    // Covers the plan's box exactly, from Z to Z + Depth and from the ground to Height, whatever
    // the visual adds around it.
    TriggerBox(go, {0, o.Height * 0.5f, o.Depth * 0.5f}, {o.Width, o.Height, o.Depth});
    // The visual topples about its foot, so the trigger stays where it was.
    BuildObstacleVisual(Node("Visual", go, {0, 0, o.Depth * 0.5f}), o);
    // Only obstacles that knock the thief over them get a landing point, 5 units behind the rear
    // face: with Z 100 and Depth 4 it is at 109. For the others afterHitPos is left unset here.
    if (o.KnockBack)
        obstacle->afterHitPos = Node("AfterHit", go, {0, RunnerSkin + 0.02f, o.Depth + 5.0f})->GetTransform();

    // A second trigger above the obstacle notes a jump over it. It begins 2 above the taller of
    // obstacle and runner, so a thief running on the ground stays below it even at a low obstacle.
    GameObject* pass = Node("Pass", go);
    float bottom = std::max(o.Height, RunnerHeight) + 2.0f;
    // The box needs a positive height, so RunnerHeight must stay below Height + 28. An obstacle of
    // 12 that is taller than the runner gets a box from 14 to 42.
    float top = o.Height + 30.0f;
    TriggerBox(pass, {0, (bottom + top) * 0.5f, o.Depth * 0.5f}, {o.Width, top - bottom, o.Depth});
    // Ties the pass to its own obstacle, so the two triggers can be told to belong together.
    pass->AddComponent<Triggers::ObstaclePassTrigger>()->_obstacleTrigger = obstacle;
}

void BuildTutorial(GameObject* parent, const TutorialPlan& t, int index) {
    GameObject* go = Node("Tutorial" + std::to_string(index), parent, {0, GroundTop, t.From});
    // Reaches from From to To and from the ground up to 80, so that a jump does not leave the
    // zone. To has to be greater than From for the box to have any length.
    TriggerBox(go, {0, 40, (t.To - t.From) * 0.5f}, {TrackHalfWidth * 2, 80, t.To - t.From});
    go->AddComponent<Triggers::TutorialTrigger>()->_tutorialType = t.Type;
    // A line across the track where the point begins.
    Shape(PrimitiveType::Cube, "Mark", go, {0, 0.03f, 0}, {TrackHalfWidth * 2, 0.04f, 0.8f}, Palette::Hint,
          {}, false);
}

void BuildCollectible(GameObject* parent, const CollectiblePlan& c, int index) {
    GameObject* go = Node("Gem" + std::to_string(index), parent, {0, c.Y, c.Z});
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    // Wider than the gem looks: the glow is 2.6 across while the trigger is 5 across, so a near
    // miss still counts as a touch.
    sphere->SetRadius(2.5f);
    sphere->SetIsTrigger(true);
    auto* gem = go->AddComponent<Triggers::CollectibleTrigger>();
    gem->_animator = AnimatorOn(go, "Collectible");
    GameObject* visual = Node("Visual", go);
    Shape(PrimitiveType::Cube, "Diamond", visual, {}, {1.6f, 1.6f, 1.6f}, Palette::Gem, {45, 0, 45});
    // Partly transparent, so the diamond inside it stays visible.
    Shape(PrimitiveType::Sphere, "Glow", visual, {}, {2.6f, 2.6f, 2.6f}, Color(1.0f, 0.95f, 0.5f, 0.35f));
}

void BuildFinish(GameObject* root, DogEscapeLevel* level, const TrackPlan& track) {
    GameObject* finish = Node("Finish", root, {0, GroundTop, track.Length});
    // Spans the full track and 60 units of height, so a thief who arrives in mid-jump still
    // crosses it.
    TriggerBox(finish, {0, 30, 2}, {TrackHalfWidth * 2, 60, 4})->GetGameObject();
    finish->AddComponent<Triggers::FinishTrigger>();
    // A chequered line and an arch with its banner toward the runner.
    for (int i = 0; i < 16; ++i)
        for (int row = 0; row < 2; ++row)
            Shape(PrimitiveType::Cube, "Check", finish, {-7.5f + float(i), 0.03f, 0.5f + float(row)},
                  {1, 0.04f, 1}, (i + row) % 2 ? Palette::White : Palette::VanDark, {}, false);
    for (float x : {-TrackHalfWidth - 0.5f, TrackHalfWidth + 0.5f})
        Shape(PrimitiveType::Cube, "Post", finish, {x, 9, 1}, {0.8f, 18, 0.8f}, Palette::VanDark);
    // The extra 1.6 carries the banner over both posts, whose centres stand half a unit outside
    // the track.
    Shape(PrimitiveType::Cube, "Banner", finish, {0, 17, 1}, {TrackHalfWidth * 2 + 1.6f, 3.2f, 0.4f},
          Palette::HurdleRed, {}, false);
    // The banner's front face is at z 0.8, so the label at 0.7 stands just before it on the
    // runner's side.
    auto* text = Node("Label", finish, {0, 17, 0.7f})->AddComponent<engine::TextMesh>();
    text->Text = "FINISH";
    text->FontSize = 64;
    // World height is FontSize * CharacterSize / 10, so this keeps the letters 2.4 units high even
    // if FontSize is changed for sharpness, provided the 64 here is changed too.
    text->CharacterSize = 2.4f * 10.0f / 64.0f;
    text->Anchor = engine::TextAnchor::MiddleCenter;
    text->Alignment = engine::TextAlignment::Center;
    text->Color = Palette::White;
    text->CastShadows = false;

    // The getaway van, its back doors toward the runner.
    GameObject* van = Node("Van", root, {4, GroundTop, track.Length + 16});
    // The body runs from -2 to 10 in the van's z and the cab carries on from 10 to 13, so the
    // doors at -2 close the rear face.
    Shape(PrimitiveType::Cube, "Body", van, {0, 5.5f, 4}, {8, 8, 12}, Palette::Van);
    Shape(PrimitiveType::Cube, "Cab", van, {0, 4.5f, 11.5f}, {8, 6, 3}, Palette::Van);
    Shape(PrimitiveType::Cube, "Inside", van, {0, 5.5f, -1.9f}, {7.2f, 7.2f, 0.1f}, Palette::VanDark, {},
          false);
    // Turning the cylinders by 90 degrees lays their axles across the van. At a height of 1.5 and
    // 3 across they just touch the ground.
    for (float x : {-2.6f, 2.6f})
        for (float z : {0.5f, 10.0f})
            Shape(PrimitiveType::Cylinder, "Wheel", van, {x * 1.35f, 1.5f, z}, {3, 0.5f, 3}, Palette::VanDark,
                  {0, 0, 90});
    // The door node sits on the outer edge of the body and its leaf is moved 2 inward, so turning
    // the node swings the door on its hinge. Closed, the two leaves meet at the van's middle.
    GameObject* doorL = Node("DoorL", van, {-4, 5.5f, -2});
    Shape(PrimitiveType::Cube, "Leaf", doorL, {2, 0, 0}, {4, 7.6f, 0.3f}, Palette::Van);
    GameObject* doorR = Node("DoorR", van, {4, 5.5f, -2});
    Shape(PrimitiveType::Cube, "Leaf", doorR, {-2, 0, 0}, {4, 7.6f, 0.3f}, Palette::Van);
    level->_levelFinishAnimator = AnimatorOn(van, "Finish");
    // In line with the van and 3 units short of its doors, which are at Length + 14.
    level->_finishCharacterTargetPos =
        Node("FinishTarget", root, {4, RunnerSkin, track.Length + 11})->GetTransform();
}

GameObject* BuildTrack(const TrackPlan& track, int index) {
    // The name has a job: DogEscapeScriptedPlayer::TrackIndexOf reads the index back from it, so
    // index 2 must become "Track3". Renaming the root breaks that lookup.
    GameObject* root = GameObject::CreateDetached("Track" + std::to_string(index + 1));
    // Added before the parts because BuildFinish writes the van's animator and the target place
    // into it.
    auto* level = root->AddComponent<DogEscapeLevel>();
    const Theme& theme = ThemeOf(track.Theme);
    BuildGround(root, track, theme);
    BuildScenery(root, track, theme);
    GameObject* course = Node("Course", root);
    for (size_t i = 0; i < track.Obstacles.size(); ++i)
        BuildObstacle(course, track.Obstacles[i], int(i));
    for (size_t i = 0; i < track.Tutorials.size(); ++i)
        BuildTutorial(course, track.Tutorials[i], int(i));
    for (size_t i = 0; i < track.Collectibles.size(); ++i)
        BuildCollectible(course, track.Collectibles[i], int(i));
    BuildFinish(root, level, track);
    return root;
}

// ---- The thief ----

GameObject* Limb(const std::string& name, GameObject* rig, const Vector3& pivot, const Vector3& size,
                 const Color& color, const Color& end) {
    // The node is the joint and the limb hangs down from it, so an animation that turns the node
    // swings the arm or leg from the shoulder or hip.
    GameObject* limb = Node(name, rig, pivot);
    Shape(PrimitiveType::Capsule, "Part", limb, {0, -size.y * 0.5f, 0}, {size.x, size.y * 0.5f, size.z},
          color);
    Shape(PrimitiveType::Sphere, "End", limb, {0, -size.y, 0}, Vector3::One() * (size.x * 1.1f), end);
    return limb;
}

// Carries what BuildMiniGame must hand to the controller for one thief. The pointers are borrowed;
// the objects belong to the tree under Root.
struct SkinSet {
    GameObject* Root = nullptr;
    PlayerController* Player = nullptr;
    engine::Animator* Visual = nullptr;
    engine::Animator* Parent = nullptr;
};

// Nests the thief in layers: Runner moves and collides, ParentVisual and Visual have an animator
// each, and Rig holds the shapes. Keeping them on separate nodes lets the animations add to the
// run without moving the capsule.
SkinSet BuildThief(GameObject* parent, int item) {
    const Outfit& outfit = OutfitOf(item);
    SkinSet set;
    set.Root = Node(item == 0 ? "Thief" : "ThiefRewarded", parent);
    set.Player = set.Root->AddComponent<PlayerController>();
    // Must equal the height at which Runner is placed below, since both stand for the thief at
    // rest on the ground, one skin width above it.
    set.Player->_groundLocalHeight = GroundTop + RunnerSkin;

    GameObject* runner = Node("Runner", set.Root, {0, GroundTop + RunnerSkin, 0});
    auto* cc = runner->AddComponent<engine::CharacterController>();
    cc->SetHeight(RunnerHeight);
    cc->SetRadius(RunnerRadius);
    // Lifts the capsule by half its height, so the runner node's origin is at his feet and not at
    // his middle.
    cc->SetCenter({0, RunnerHeight * 0.5f, 0});
    cc->SetSkinWidth(RunnerSkin);
    cc->SetStepOffset(0.5f);
    auto* movement = runner->AddComponent<MovementController>();
    movement->_characterController = cc;
    runner->AddComponent<Triggers::CharacterTriggerBehaviour>();
    set.Player->_movementControl = movement;

    GameObject* modelParent = Node("ModelParent", runner);
    set.Player->_modelParent = modelParent->GetTransform();
    GameObject* parentVisual = Node("ParentVisual", modelParent);
    parentVisual->AddComponent<StartAnimationEvents>();
    set.Parent = AnimatorOn(parentVisual, "ThiefParent");
    GameObject* visual = Node("Visual", parentVisual, {}, {}, Vector3::One() * ThiefScale);
    set.Visual = AnimatorOn(visual, "Thief");
    auto* animation = visual->AddComponent<AnimatorController>();
    animation->_animator = set.Visual;
    set.Player->_animatorControl = animation;

    // Built in metres about the hips; the visual scales it to the runner.
    GameObject* rig = Node("Rig", visual, {0, 0.9f, 0});
    // The hips are 0.9 up and the legs end 0.86 below them, so the feet come to 0.04, or 0.16
    // units once ThiefScale has multiplied it by 4.
    Shape(PrimitiveType::Capsule, "Body", rig, {0, 0.15f, 0}, {0.5f, 0.36f, 0.38f}, outfit.Suit);
    Shape(PrimitiveType::Cube, "Belt", rig, {0, -0.08f, 0}, {0.46f, 0.07f, 0.34f}, outfit.Trim);
    Shape(PrimitiveType::Sphere, "Head", rig, {0, 0.7f, 0}, {0.38f, 0.38f, 0.38f}, Palette::Skin);
    Shape(PrimitiveType::Sphere, "Beanie", rig, {0, 0.79f, -0.02f}, {0.41f, 0.26f, 0.41f}, outfit.Trim);
    // The face looks along +z, the way he runs: a mask, eyes and a nose.
    Shape(PrimitiveType::Cube, "Mask", rig, {0, 0.73f, 0.15f}, {0.36f, 0.08f, 0.1f}, outfit.Mask);
    // The mask's front is at z 0.2, so eyes centred there stand half out of it.
    Shape(PrimitiveType::Sphere, "EyeL", rig, {-0.08f, 0.73f, 0.2f}, {0.06f, 0.06f, 0.03f}, Palette::White);
    Shape(PrimitiveType::Sphere, "EyeR", rig, {0.08f, 0.73f, 0.2f}, {0.06f, 0.06f, 0.03f}, Palette::White);
    Shape(PrimitiveType::Sphere, "Nose", rig, {0, 0.66f, 0.2f}, {0.07f, 0.07f, 0.08f}, Palette::Skin);
    // The loot on his back, for the camera behind him.
    Shape(PrimitiveType::Sphere, "Bag", rig, {0, 0.25f, -0.27f}, {0.42f, 0.46f, 0.3f}, Palette::Bag);
    // Placed right at the bag's rearmost point, -0.27 - 0.15 = -0.42, so that it shows on the
    // surface.
    Shape(PrimitiveType::Cube, "Dollar", rig, {0, 0.27f, -0.42f}, {0.1f, 0.16f, 0.02f}, Palette::Gold);
    Limb("ArmL", rig, {-0.3f, 0.42f, 0}, {0.13f, 0.5f, 0.13f}, outfit.Suit, Palette::Skin);
    Limb("ArmR", rig, {0.3f, 0.42f, 0}, {0.13f, 0.5f, 0.13f}, outfit.Suit, Palette::Skin);
    Limb("LegL", rig, {-0.12f, -0.18f, 0}, {0.16f, 0.68f, 0.16f}, outfit.Suit, Palette::VanDark);
    Limb("LegR", rig, {0.12f, -0.18f, 0}, {0.16f, 0.68f, 0.16f}, outfit.Suit, Palette::VanDark);
    return set;
}

// ---- The dog ----

FollowerDogController* BuildDog(GameObject* root, DogEscapeController* controller,
                                std::vector<engine::Ref<GameObject>>& closeObjects) {
    // The dog node carries the logic, the follower below it trails the thief, and the model below
    // that moves among the follower's points. closeObjects is only appended to, with the bone and
    // the snores.
    GameObject* dogRoot = Node("Dog", root);
    auto* dog = dogRoot->AddComponent<FollowerDogController>();
    dogRoot->AddComponent<Triggers::DogTriggerBehaviour>()->_dogController = dog;
    dog->_zOffset = DogZOffset;
    dog->_lerpValue = DogLerp;
    dog->_fixedX = 0.0f;
    GameObject* follower = Node("DogFollowerParent", dogRoot, {0, GroundTop, -DogZOffset});
    dog->_dogFollowerParent = follower->GetTransform();
    // Runs in parallel with DogStepZ and fills _followerPoints in this order, so the names, the
    // offsets and the loop's count have to change together. Index 0 is the attack point.
    const char* pointNames[] = {"AttackPoint", "Step1", "Step2", "Step3"};
    for (int i = 0; i < 4; ++i)
        dog->_followerPoints.push_back(Node(pointNames[i], follower, {0, 0, DogStepZ[i]})->GetTransform());
    dog->_followerTarget = dog->_followerPoints[0];

    GameObject* model = Node("DogModel", follower, {0, 0, DogModelStartZ}, {}, Vector3::One() * DogScale);
    dog->_dogFollower = model->GetTransform();
    dog->_dogAnimator = AnimatorOn(model, "Dog");
    // The controller and the dog share this one animator, so a state set through either shows on
    // the same model.
    controller->_dogVisualAnimator = dog->_dogAnimator;

    // Built in metres, facing +z: the thief.
    GameObject* rig = Node("Rig", model);
    // Turned a quarter about x, so the upright capsule lies along z as the dog's trunk.
    Shape(PrimitiveType::Capsule, "Body", rig, {0, 0.72f, 0}, {0.55f, 0.5f, 0.55f}, Palette::DogBrown,
          {90, 0, 0});
    Shape(PrimitiveType::Cube, "Collar", rig, {0, 0.95f, 0.55f}, {0.42f, 0.12f, 0.2f}, Palette::Collar);
    // Skull, snout, eyes and ears hang from one node, so the head can be turned as a whole.
    GameObject* head = Node("Head", rig, {0, 1.05f, 0.7f});
    Shape(PrimitiveType::Sphere, "Skull", head, {0, 0.1f, 0.05f}, {0.46f, 0.44f, 0.46f}, Palette::DogBrown);
    Shape(PrimitiveType::Cube, "Snout", head, {0, -0.02f, 0.3f}, {0.26f, 0.2f, 0.3f}, Palette::DogMuzzle);
    Shape(PrimitiveType::Sphere, "Nose", head, {0, 0.06f, 0.46f}, {0.1f, 0.08f, 0.06f}, Palette::Eye);
    Shape(PrimitiveType::Cube, "Teeth", head, {0, -0.12f, 0.36f}, {0.2f, 0.04f, 0.2f}, Palette::White);
    Shape(PrimitiveType::Sphere, "EyeL", head, {-0.11f, 0.2f, 0.24f}, {0.08f, 0.09f, 0.05f}, Palette::Eye);
    Shape(PrimitiveType::Sphere, "EyeR", head, {0.11f, 0.2f, 0.24f}, {0.08f, 0.09f, 0.05f}, Palette::Eye);
    Shape(PrimitiveType::Cube, "BrowL", head, {-0.11f, 0.28f, 0.25f}, {0.12f, 0.03f, 0.03f}, Palette::DogDark,
          {0, 0, -25});
    Shape(PrimitiveType::Cube, "BrowR", head, {0.11f, 0.28f, 0.25f}, {0.12f, 0.03f, 0.03f}, Palette::DogDark,
          {0, 0, 25});
    Shape(PrimitiveType::Cube, "EarL", head, {-0.22f, 0.3f, -0.02f}, {0.08f, 0.26f, 0.16f}, Palette::DogDark,
          {0, 0, 20});
    Shape(PrimitiveType::Cube, "EarR", head, {0.22f, 0.3f, -0.02f}, {0.08f, 0.26f, 0.16f}, Palette::DogDark,
          {0, 0, -20});
    GameObject* tail = Node("Tail", rig, {0, 0.85f, -0.72f});
    Shape(PrimitiveType::Capsule, "Part", tail, {0, 0.16f, -0.08f}, {0.08f, 0.2f, 0.08f}, Palette::DogDark,
          {-35, 0, 0});
    const char* legs[] = {"LegFL", "LegFR", "LegBL", "LegBR"};
    for (int i = 0; i < 4; ++i) {
        // Odd indices are right legs and the first two are front legs, matching the names: index
        // 2, LegBL, goes to x -0.17 and z -0.42.
        float x = i % 2 ? 0.17f : -0.17f;
        float z = i < 2 ? 0.42f : -0.42f;
        GameObject* leg = Node(legs[i], rig, {x, 0.6f, z});
        Shape(PrimitiveType::Capsule, "Part", leg, {0, -0.3f, 0}, {0.14f, 0.3f, 0.14f}, Palette::DogBrown);
        Shape(PrimitiveType::Sphere, "Paw", leg, {0, -0.58f, 0.03f}, {0.16f, 0.08f, 0.2f},
              Palette::DogMuzzle);
    }

    // Asleep until the thief sneaks off: a bone and his snores go when the run starts.
    GameObject* bone = Node("Bone", follower, {1.8f, 0.35f, DogModelStartZ + 3.0f}, {0, 30, 0});
    // Turned to lie along z. With a y scale of 1.1 the shaft is 2.2 long, so the knobs at -1.1 and
    // 1.1 cap its ends.
    Shape(PrimitiveType::Cylinder, "Shaft", bone, {}, {0.45f, 1.1f, 0.45f}, Palette::White, {90, 0, 0});
    for (float z : {-1.1f, 1.1f})
        Shape(PrimitiveType::Sphere, "Knob", bone, {0, 0, z}, {0.8f, 0.8f, 0.8f}, Palette::White);
    closeObjects.push_back(bone);
    // The yaw of 196 is that of CameraStartEuler, so the text faces the camera of the opening
    // view; change both together.
    GameObject* snore = Node("Snore", follower, {-1.5f, 7.0f, DogModelStartZ}, {0, 196, 0});
    auto* z = snore->AddComponent<engine::TextMesh>();
    z->Text = "z Z z";
    z->FontSize = 64;
    z->CharacterSize = 2.2f * 10.0f / 64.0f;
    z->Anchor = engine::TextAnchor::MiddleCenter;
    z->Color = Palette::White;
    z->CastShadows = false;
    closeObjects.push_back(snore);
    return dog;
}

// ---- The minigame ----

GameObject* BuildMiniGame(const std::vector<engine::Template>& tracks) {
    GameObject* root = GameObject::CreateDetached("DogEscape");
    // Switched off before any component is added, and nothing here switches it on again: the
    // finished tree is returned inactive and the caller has to activate it.
    root->SetActive(false);
    auto* game = root->AddComponent<DogEscapeMinigameManager>();
    game->_gameType = Managers::MiniGameTypes::DogEscape;
    game->_hasFailScreen = true;
    game->_hasRewardedObjects = true;
    game->_useSkyBoxAsEnvironmentLightingSource = false;
    game->_ambientColor = Color(0.5f, 0.5f, 0.55f, 1.0f);
    auto* controller = root->AddComponent<DogEscapeController>();
    game->_controller = controller;
    // The order of the templates is the order of the plans, and their names are numbered from it.
    controller->_levels = tracks;

    // The camera and its two poses.
    auto* cameraController = root->AddComponent<CameraController>();
    controller->_cameraController = cameraController;
    // Starts in the same pose as the CameraStart node below, so the opening view is right before
    // any camera movement.
    GameObject* cameraObject = Node("Camera", root, CameraStartPosition, CameraStartEuler);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->ClearFlags = engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = ThemeOf(0).Sky;
    camera->FieldOfView = CameraFieldOfView;
    camera->Near = 1.0f;
    camera->Far = 420.0f;
    auto* fit = cameraObject->AddComponent<DogEscapeCameraFit>();
    // The fit is given the same angle as the camera, so that both start from one value.
    fit->VerticalFieldOfView = CameraFieldOfView;
    fit->HalfHorizontalDegrees = 14.0f;
    cameraController->_gameCamera = camera;
    cameraController->_cameraStartPos =
        Node("CameraStart", root, CameraStartPosition, CameraStartEuler)->GetTransform();
    cameraController->_cameraInGamePos =
        Node("CameraInGame", root, CameraFollowOffset, {CameraPitch, 0, 0})->GetTransform();
    // The same offset is stored twice, as the in-game pose and as these two numbers. Both come
    // from CameraFollowOffset, so change the constant and not one of the copies.
    cameraController->_yOffset = CameraFollowOffset.y;
    cameraController->_zOffset = CameraFollowOffset.z;
    cameraController->_smooth = 10.0f;

    // The tap area over the whole screen, below the game's own screens.
    GameObject* canvasObject = GameObject::Create("Canvas", root);
    canvasObject->AddComponent<engine::RectTransform>();
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    canvas->SortingOrder = -10;
    auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
    scaler->UiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
    scaler->ReferenceResolution = engine::Vector2(1080, 1920);
    // Gives width and height equal weight when the screen's shape differs from the 1080 by 1920
    // reference.
    scaler->MatchWidthOrHeight = 0.5f;
    controller->_miniGameCanvas = canvas;
    GameObject* input = GameObject::Create("Input", canvasObject);
    // Stretched over the canvas, so a tap counts wherever it lands on the screen.
    input->AddComponent<engine::RectTransform>()->SetFill();
    input->AddComponent<DogEscapeTouchArea>();
    input->AddComponent<InputEventHandler>();
    controller->_inputHandler = input->AddComponent<GameMechBehaviours::GameItems::DragInputHandler>();

    // The tutorial points: slow motion and the hand tapping below the thief.
    auto* tutorial = root->AddComponent<TutorialPointController>();
    // At a quarter of normal speed, one second of play lasts four, which gives a new player time
    // to react.
    tutorial->_tutorialTimeScale = 0.25f;
    tutorial->_defaultTimeScale = 1.0f;
    auto* hand = root->AddComponent<GameMechBehaviours::Tutorial::EasyTutorialHandler>();
    GameMechBehaviours::Tutorial::EasyTutorialHandler::HandMovementDataWithTransforms tap;
    tap.RenderingCamera = camera;
    tap.HandActionType = Managers::TutorialManager::HandMovementData::HandActionTypes::Click;
    // Beside the dog, low on the screen, where a thumb would tap.
    Vector3 handAt(4.0f, -9.0f, 34.0f);
    // A child of the camera, so the hand keeps its place on the screen while the camera follows
    // the thief. At 9 down and 34 ahead it is a little under halfway from the centre to the lower
    // edge at a 60 degree view.
    tap.FromObject = Node("HandPoint", cameraObject, handAt)->GetTransform();
    // Start and end are the same point, so the hand taps on the spot and does not travel.
    tap.ToObject = tap.FromObject;
    tap.LoopType = Managers::TutorialManager::HandMovementData::LoopTypes::Normal;
    tap.Time = 0.8f;
    // The list stores a copy, so tap has to be complete by now; later changes to it would have no
    // effect.
    hand->_tutorialPhases.push_back(tap);
    tutorial->_easyTutorialHandler = hand;
    controller->_tutorialPointController = tutorial;

    controller->_dogController = BuildDog(root, controller, controller->_animationCloseObjects);

    SkinSet plain = BuildThief(root, 0);
    controller->_defaultCharacter.push_back(plain.Root);
    controller->_defaultPlayerController = plain.Player;
    controller->_defaultThiefVisualAnimator = plain.Visual;
    controller->_defaultThiefParentVisualAnimator = plain.Parent;
    // Both thieves are built up front with the same parts and differ in name and outfit, so
    // choosing one later needs no building.
    SkinSet rewarded = BuildThief(root, 1);
    controller->_firstRewardedCharacter.push_back(rewarded.Root);
    controller->_rewardedPlayerController = rewarded.Player;
    controller->_rewardedThiefVisualAnimator = rewarded.Visual;
    controller->_rewardedThiefParentVisualAnimator = rewarded.Parent;
    // The two stand on the same spot, so the rewarded one begins hidden and the default thief is
    // the one in view.
    rewarded.Root->SetActive(false);
    return root;
}

} // namespace

// The lambda keeps its own copy of the plan, so the template can build the track after the
// caller's plan is gone.
engine::Template MakeTrackTemplate(const TrackPlan& track, int index) {
    return engine::Template("DogEscape.Track" + std::to_string(index + 1),
                            [track, index] { return BuildTrack(track, index); });
}

// Takes the plans in order and uses their position as index. An empty list still gives a template,
// whose controller then has no levels.
engine::Template MakeMiniGameTemplate(const std::vector<TrackPlan>& tracks) {
    std::vector<engine::Template> templates;
    for (size_t i = 0; i < tracks.size(); ++i)
        templates.push_back(MakeTrackTemplate(tracks[i], int(i)));
    return engine::Template(MiniGameTemplateName, [templates] { return BuildMiniGame(templates); });
}

} // namespace heist::content::dogescape
