/*
 * Builds the game as one tree of primitives and wires its scripts together. The helpers add one
 * part each under the root, and some return what other parts must refer to; MakeMiniGameTemplate
 * calls them so that the camera, crosshair, spline and input exist before the fields that point at
 * them are filled. The aim point ties the parts together: the crosshair hangs from it, the path
 * ends at it and the player script moves it inside the layout's box. The manager, controller and
 * player sit on the root itself.
 */
#include "content/minigames/MatchAndFlick/MatchAndFlickTemplates.h"

#include "content/minigames/MatchAndFlick/AimSpeedFit.h"
#include "content/minigames/MatchAndFlick/CrosshairFacing.h"
#include "content/minigames/MatchAndFlick/MatchesLeft.h"
#include "content/minigames/shared/FieldOfViewFit.h"
#include "content/minigames/shared/PrimitiveArt.h"
#include "content/minigames/shared/TouchCanvas.h"
#include "content/screens/ScreenStyle.h"
#include "engine/anim/Animator.h"
#include "engine/extras/Spline.h"
#include "engine/extras/SplineFollower.h"
#include "engine/extras/SplineRenderer.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Input/DragInputHandler.h"
#include "minigames/MatchAndFlick/MatchAndFlickController.h"
#include "minigames/MatchAndFlick/MatchAndFlickMinigameManager.h"
#include "minigames/MatchAndFlick/MatchTrigger.h"
#include "minigames/MatchAndFlick/MissTrigger.h"
#include "minigames/MatchAndFlick/PlayerController.h"
#include "minigames/MatchAndFlick/SplineController.h"
#include "minigames/MatchAndFlick/TargetColorChanger.h"
#include "minigames/MatchAndFlick/TargetTrigger.h"

#include <string>

namespace heist::content::matchandflick {

namespace {

using namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts;
using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Ref;
using engine::Vector3;

constexpr const char* Owner = "MatchAndFlick";
const Vector3 CameraPosition{0, 2.4f, -1.5f};
constexpr float CameraPitch = 4.0f;
// The crates reach 0.65 behind the aim plane, so a plane at z 10 leaves them clear of this wall's
// front face at 12.4.
constexpr float BackWallZ = 12.5f;
constexpr float MatchRadius = 0.12f;
// The miss wall starts this far in front of the aim plane: deep enough for the
// path's end to lie inside it, shallow enough that a match aimed at a barrel
// meets the barrel first.
constexpr float MissFront = 0.05f;
constexpr float MissDepth = 1.0f;

struct Palette {
    static constexpr Color Floor{0.44f, 0.38f, 0.33f};
    static constexpr Color FloorLine{0.38f, 0.32f, 0.28f};
    static constexpr Color Wall{0.24f, 0.36f, 0.44f};
    static constexpr Color WallStripe{0.20f, 0.30f, 0.37f};
    static constexpr Color Crate{0.78f, 0.56f, 0.30f};
    static constexpr Color CrateDark{0.60f, 0.41f, 0.20f};
    static constexpr Color Barrel{0.86f, 0.16f, 0.14f};
    static constexpr Color Hoop{0.30f, 0.10f, 0.10f};
    static constexpr Color Label{1.00f, 0.82f, 0.10f};
    static constexpr Color Blast{1.00f, 0.62f, 0.10f};
    static constexpr Color Burnt{0.16f, 0.14f, 0.13f};
    static constexpr Color Skin{0.96f, 0.77f, 0.60f};
    static constexpr Color SkinDark{0.86f, 0.64f, 0.48f};
    static constexpr Color Glove{0.14f, 0.14f, 0.17f};
    static constexpr Color Stick{0.93f, 0.82f, 0.58f};
    static constexpr Color Head{0.80f, 0.10f, 0.08f};
    static constexpr Color Flame{1.00f, 0.70f, 0.10f};
    static constexpr Color FlameCore{1.00f, 0.95f, 0.55f};
    static constexpr Color Lamp{1.00f, 0.95f, 0.75f};
    static constexpr Color Path{1.0f, 1.0f, 1.0f, 0.55f};
    static constexpr Color Aim{1.0f, 1.0f, 1.0f, 1.0f};
    // Lime, so the crosshair stands out on a red barrel.
    static constexpr Color AimOnTarget{0.45f, 1.0f, 0.15f, 1.0f};
};

// Fixes the owner and takes the shared mesh of the primitive type. The node is returned so that a
// caller can hide it, as BuildBarrel does with the blast.
GameObject* Shape(PrimitiveType type, const std::string& name, GameObject* parent, const Vector3& position,
                  const Vector3& scale, const Color& color, const Vector3& euler = {},
                  art::Shading shading = art::Shading::Lit) {
    return art::Shape(Owner, engine::Mesh::SharedPrimitive(type), name, parent, position, scale, color, euler,
                      {{shading}});
}

void BuildRoom(GameObject* root) {
    GameObject* room = art::Node("Room", root);
    // The top face lies at y 0, the level that crates and low barrels stand on; the floor runs
    // from z -3, behind the camera, to 15.
    Shape(PrimitiveType::Cube, "Floor", room, {0, -0.1f, 6}, {16, 0.2f, 18}, Palette::Floor, {},
          art::Shading::Unlit);
    for (int i = 0; i < 8; ++i)
        Shape(PrimitiveType::Cube, "Plank", room, {-7.0f + 2.0f * float(i), 0.005f, 6}, {0.06f, 0.01f, 18},
              Palette::FloorLine, {}, art::Shading::Unlit);
    Shape(PrimitiveType::Cube, "BackWall", room, {0, 6, BackWallZ}, {16, 12, 0.2f}, Palette::Wall, {},
          art::Shading::Unlit);
    // Centred at z 12.39 and 0.02 deep, a stripe shows its front at 12.38, ahead of the wall's
    // face at 12.40; in one plane the two would flicker.
    for (float y : {1.2f, 5.6f, 7.6f})
        Shape(PrimitiveType::Cube, "Stripe", room, {0, y, BackWallZ - 0.11f}, {16, 0.12f, 0.02f},
              Palette::WallStripe, {}, art::Shading::Unlit);
    for (float x : {-6.0f, 6.0f})
        Shape(PrimitiveType::Cube, "SideWall", room, {x, 6, 6}, {0.2f, 12, 18}, Palette::WallStripe, {},
              art::Shading::Unlit);
    // A lamp over the barrels.
    Shape(PrimitiveType::Cylinder, "Cord", room, {0, 8.6f, 10}, {0.04f, 1.4f, 0.04f}, Palette::Glove);
    Shape(PrimitiveType::Sphere, "Lamp", room, {0, 7.1f, 10}, {0.7f, 0.4f, 0.7f}, Palette::Lamp, {},
          art::Shading::Unlit);
}

void BuildCrate(GameObject* parent, const Vector3& centre, const Vector3& size) {
    Shape(PrimitiveType::Cube, "Crate", parent, centre, size, Palette::Crate);
    Shape(PrimitiveType::Cube, "Slat", parent, centre + Vector3(0, 0, -size.z * 0.5f - 0.01f),
          {size.x * 0.96f, 0.1f, 0.02f}, Palette::CrateDark, {}, art::Shading::Unlit);
    Shape(PrimitiveType::Cube, "Slat", parent, centre + Vector3(0, 0, -size.z * 0.5f - 0.01f),
          {0.1f, size.y * 0.96f, 0.02f}, Palette::CrateDark, {}, art::Shading::Unlit);
}

// Builds one barrel in local space around its centre, with the crate it may need, and wires its
// animator to its TargetTrigger. The index must be within layout.Barrels, since nothing checks it
// here.
TargetTrigger* BuildBarrel(GameObject* root, const Layout& layout, int index) {
    const BarrelSpot& spot = layout.Barrels[size_t(index)];
    // Y 0.6 gives a bottom of 0 and no crate; Y 2.6 gives 2.0, so a crate 2.0 high is centred at
    // 1.0. The crate's width of 1.1 must stay equal to CrateWidth, which the parser uses to keep
    // columns apart.
    float bottom = spot.Y - BarrelHeight * 0.5f;
    // Crates under a barrel standing high, so it never floats.
    if (bottom > 0.05f) BuildCrate(root, {spot.X, bottom * 0.5f, layout.Z + 0.1f}, {1.1f, bottom, 1.1f});
    GameObject* barrel = art::Node("Barrel" + std::to_string(index), root, {spot.X, spot.Y, layout.Z});
    GameObject* body = art::Node("Body", barrel);
    float d = 2 * BarrelRadius;
    Shape(PrimitiveType::Cylinder, "Drum", body, {}, {d, BarrelHeight * 0.5f, d}, Palette::Barrel);
    for (float y : {-0.38f, 0.38f})
        Shape(PrimitiveType::Cylinder, "Hoop", body, {0, y, 0}, {d + 0.04f, 0.04f, d + 0.04f}, Palette::Hoop);
    // The flame sign on its face tells what the barrel holds.
    Shape(PrimitiveType::Cube, "Sign", body, {0, 0, -BarrelRadius - 0.01f}, {0.34f, 0.34f, 0.02f},
          Palette::Label, {0, 0, 45}, art::Shading::Unlit);
    Shape(PrimitiveType::Sphere, "SignFlame", body, {0, -0.02f, -BarrelRadius - 0.03f}, {0.14f, 0.2f, 0.02f},
          Palette::Head, {}, art::Shading::Unlit);
    // The blast and the burnt remains start hidden, beside Body rather than inside it, so hiding
    // the body would not take them along.
    GameObject* blast = Shape(PrimitiveType::Sphere, "Blast", barrel, {0, 0.1f, 0}, {0.3f, 0.3f, 0.3f},
                              Palette::Blast, {}, art::Shading::Unlit);
    blast->SetActive(false);
    GameObject* burnt = Shape(PrimitiveType::Cylinder, "Burnt", barrel, {0, -BarrelHeight * 0.5f + 0.08f, 0},
                              {d * 0.9f, 0.08f, d * 0.9f}, Palette::Burnt);
    burnt->SetActive(false);
    // The box covers the full barrel height, twice the y scale the drum is given. It is left
    // solid; the match tip and the crosshair carry the trigger colliders that meet it.
    auto* box = barrel->AddComponent<engine::BoxCollider>();
    box->SetSize({d, BarrelHeight, d});
    auto* animator = barrel->AddComponent<engine::Animator>();
    if (auto c = art::Controller(Owner, "Barrel")) animator->SetController(c);
    auto* target = barrel->AddComponent<TargetTrigger>();
    target->_targetAnimator = animator;
    return target;
}

// A matchstick standing along its local y, its lit head up.
void BuildMatchModel(GameObject* parent) {
    // The head at 0.24 overlaps the stick's upper end at 0.22. The core sits 0.03 toward negative
    // z, because centred it would be hidden inside the larger flame.
    Shape(PrimitiveType::Cylinder, "Stick", parent, {0, 0, 0}, {0.05f, 0.22f, 0.05f}, Palette::Stick);
    Shape(PrimitiveType::Sphere, "Head", parent, {0, 0.24f, 0}, {0.09f, 0.12f, 0.09f}, Palette::Head);
    Shape(PrimitiveType::Sphere, "Flame", parent, {0, 0.36f, 0}, {0.13f, 0.2f, 0.13f}, Palette::Flame, {},
          art::Shading::Unlit);
    Shape(PrimitiveType::Sphere, "Core", parent, {0, 0.34f, -0.03f}, {0.07f, 0.11f, 0.07f},
          Palette::FlameCore, {}, art::Shading::Unlit);
}

// What the template needs from the finished hand. BuildHand fills all four, and the pointers lead
// to parts of the tree, so this struct owns nothing.
struct Hand {
    engine::Animator* Finish = nullptr;
    engine::Transform* ModelParent = nullptr;
    engine::Animator* Animator = nullptr;
    GameObject* HeldMatch = nullptr;
};

// The gloved hand, pinching the match between finger and thumb.
Hand BuildHand(GameObject* root) {
    Hand out;
    // Finish is the common parent of the hand and the cheer, so one animator here can reach both.
    GameObject* finish = art::Node("Finish", root, HandAt);
    auto* finishAnimator = finish->AddComponent<engine::Animator>();
    if (auto c = art::Controller(Owner, "Finish")) finishAnimator->SetController(c);
    out.Finish = finishAnimator;
    GameObject* handRoot = art::Node("Hand", finish);
    // This node is the one turned toward the aim; the hand's own animator sits one node lower, so
    // turning and gestures use separate transforms.
    GameObject* parent = art::Node("ModelParent", handRoot);
    out.ModelParent = parent->GetTransform();
    GameObject* model = art::Node("HandModel", parent);
    auto* animator = model->AddComponent<engine::Animator>();
    if (auto c = art::Controller(Owner, "Hand")) animator->SetController(c);
    out.Animator = animator;
    GameObject* rig = art::Node("Rig", model);
    Shape(PrimitiveType::Capsule, "Sleeve", rig, {0.12f, -0.4f, -0.45f}, {0.3f, 0.45f, 0.3f}, Palette::Glove,
          {-55, 0, 0});
    Shape(PrimitiveType::Cylinder, "Cuff", rig, {0.03f, -0.13f, -0.1f}, {0.3f, 0.05f, 0.3f}, Palette::Glove,
          {-55, 0, 0});
    Shape(PrimitiveType::Sphere, "Fist", rig, {0, 0, 0}, {0.3f, 0.26f, 0.34f}, Palette::Skin);
    for (int i = 0; i < 3; ++i)
        Shape(PrimitiveType::Capsule, "Knuckle", rig,
              {0.12f - 0.06f * float(i), 0.02f - 0.03f * float(i), 0.15f}, {0.08f, 0.07f, 0.08f},
              Palette::SkinDark, {70, 0, 0});
    Shape(PrimitiveType::Capsule, "Finger", rig, {-0.02f, 0.08f, 0.2f}, {0.08f, 0.12f, 0.08f}, Palette::Skin,
          {60, 0, 0});
    Shape(PrimitiveType::Capsule, "Thumb", rig, {-0.1f, 0.12f, 0.12f}, {0.08f, 0.11f, 0.08f},
          Palette::SkinDark, {30, 0, 40});
    GameObject* held = art::Node("HeldMatch", rig, {-0.02f, 0.14f, 0.22f});
    BuildMatchModel(held);
    out.HeldMatch = held;
    // The cheer the finish shows.
    GameObject* cheer = art::Node("Cheer", finish, Vector3(0, 3.6f, 5.5f) - HandAt);
    // The parent's offset subtracts HandAt, so the text stands at (0, 3.6, 5.5) in the root's
    // space wherever the hand is placed.
    art::Label("Text", cheer, {}, "ALL LIT!", 0.55f, Palette::Label);
    cheer->SetActive(false);
    return out;
}

// Leaves FieldOfView to the fit component, which is why AimSpeedFit has to read it again each
// frame. The background has the wall's colour, so a view past the room's edges blends with the
// wall.
engine::Camera* BuildCamera(GameObject* root) {
    GameObject* cameraObject = art::Node("Camera", root, CameraPosition, {CameraPitch, 0, 0});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->ClearFlags = engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = Palette::Wall;
    camera->Near = 0.2f;
    camera->Far = 40.0f;
    auto* fit = cameraObject->AddComponent<art::FieldOfViewFit>();
    fit->HorizontalFieldOfView = 36.0f;
    fit->MinVerticalFieldOfView = 48.0f;
    fit->MaxVerticalFieldOfView = 75.0f;
    return camera;
}

} // namespace

// Captures the layout by value, so the builder can run after the caller's layout is gone.
engine::Template MakeMiniGameTemplate(const Layout& layout) {
    return engine::Template(MiniGameTemplateName, [layout] {
        GameObject* root = GameObject::CreateDetached("MatchAndFlick");
        // Held inactive while parts are added and wired, so an Awake that reads its references,
        // such as AimSpeedFit's, finds them set. The root is returned still inactive.
        root->SetActive(false);
        auto* game = root->AddComponent<MatchAndFlickMinigameManager>();
        game->_gameType = Managers::MiniGameTypes::MatchAndFlick;
        game->_useSkyBoxAsEnvironmentLightingSource = false;
        game->_ambientColor = Color(0.6f, 0.58f, 0.56f, 1.0f);
        auto* controller = root->AddComponent<MatchAndFlickController>();
        controller->_remainShoots = layout.Matches;
        controller->_successShootTarget = layout.HitsToWin;
        game->_controller = controller;

        BuildRoom(root);
        for (int i = 0; i < int(layout.Barrels.size()); ++i)
            BuildBarrel(root, layout, i);
        float midX = (layout.XMin + layout.XMax) * 0.5f;
        float midY = (layout.YMin + layout.YMax) * 0.5f;
        // With the plane at z 10 the wall spans 9.95 to 10.95, behind a barrel's front at 9.55.
        GameObject* miss = art::Node("MissWall", root, {midX, midY, layout.Z - MissFront + MissDepth * 0.5f});
        auto* missBox = miss->AddComponent<engine::BoxCollider>();
        missBox->SetIsTrigger(true);
        // Reaches two units past the aim box on each side, so a path ending on the box's very edge
        // still runs into the wall.
        missBox->SetSize({layout.XMax - layout.XMin + 4, layout.YMax - layout.YMin + 4, MissDepth});
        miss->AddComponent<MissTrigger>();

        engine::Camera* camera = BuildCamera(root);
        controller->_gameCamera = camera;
        Hand hand = BuildHand(root);
        controller->_finishAnimator = hand.Finish;

        // The aim point, with the crosshair on it.
        GameObject* aim = art::Node("LookTarget", root, {midX, midY, layout.Z});
        GameObject* crosshair = art::Node("Crosshair", aim);
        // The collider stays on the crosshair node, at the aim point itself, while CrosshairFacing
        // moves just the ring below it. Pulled 1 unit toward the camera with the ring, it would
        // miss the barrel's box, which reaches 0.45 in front of the aim plane.
        auto* sight = crosshair->AddComponent<engine::SphereCollider>();
        sight->SetIsTrigger(true);
        sight->SetRadius(0.05f);
        GameObject* ring = art::Node("Ring", crosshair, {}, {}, {0.7f, 0.7f, 0.7f});
        auto* ringSprite = ring->AddComponent<engine::SpriteRenderer>();
        ringSprite->Sprite = heist::content::screens::Ring(0.24f);
        ringSprite->Color = Palette::Aim;
        ring->AddComponent<CrosshairFacing>()->View = camera;
        auto* colours = crosshair->AddComponent<TargetColorChanger>();
        colours->_spriteRenderer = ringSprite;
        colours->_normalColor = Palette::Aim;
        colours->_targetColor = Palette::AimOnTarget;

        // The path: its spline through three points, drawn, and the flying match on it.
        GameObject* pathObject = art::Node("Path", root);
        GameObject* p1 = art::Node("Point1", pathObject, PathStart);
        GameObject* p2 = art::Node("Point2", pathObject, {midX, midY + SplineController::BendRise, BendZ});
        GameObject* p3 = art::Node("Point3", pathObject, {midX, midY, layout.Z});
        auto* spline = pathObject->AddComponent<engine::Spline>();
        // The order matters: hand, bend, aim. The line is drawn and the match flies through the
        // points in this sequence. The last one starts in the middle of the box, where the aim
        // point starts too.
        spline->SetControlPoints({Ref<engine::Transform>(p1->GetTransform()),
                                  Ref<engine::Transform>(p2->GetTransform()),
                                  Ref<engine::Transform>(p3->GetTransform())});
        GameObject* lineObject = art::Node("PathLine", root);
        auto* line = lineObject->AddComponent<engine::LineRenderer>();
        line->StartWidth = 0.05f;
        line->EndWidth = 0.09f;
        line->StartColor = Palette::Path;
        line->EndColor = Palette::Path;
        auto* drawn = lineObject->AddComponent<engine::SplineRenderer>();
        drawn->SetSpline(spline);
        drawn->SetLine(line);

        // With Speed 0 the match waits at the start of the path until another speed is set. The
        // collider and trigger are on this node and the model on a child, so the model can be
        // hidden while they stay.
        GameObject* match = art::Node("Match", root, PathStart);
        auto* follower = match->AddComponent<engine::SplineFollower>();
        follower->SetSpline(spline);
        follower->Speed = 0;
        follower->OrientToTangent = true;
        auto* tip = match->AddComponent<engine::SphereCollider>();
        tip->SetIsTrigger(true);
        tip->SetRadius(MatchRadius);
        auto* matchTrigger = match->AddComponent<MatchTrigger>();
        matchTrigger->_colorChanger = colours;
        // A second match like the one in the hand; it starts hidden, so that just one is seen
        // before the first flick.
        GameObject* flying = art::Node("Flying", match);
        BuildMatchModel(flying);
        flying->SetActive(false);

        // The controller gets the very points the spline was given, so moving them reshapes both
        // the drawn line and the flight.
        auto* splineController = pathObject->AddComponent<SplineController>();
        splineController->follower = follower;
        splineController->_lookTarget = aim->GetTransform();
        splineController->_point1 = p1->GetTransform();
        splineController->_point2 = p2->GetTransform();
        splineController->_point3 = p3->GetTransform();

        art::TouchCanvas touch = art::BuildTouchCanvas(root);
        controller->_gameCanvas = touch.Canvas;
        // The handler sits on the canvas's touch object, which is also where the scripted player
        // checks that its press arrives.
        auto* input = touch.Input->AddComponent<GameMechBehaviours::GameItems::DragInputHandler>();
        controller->_inputHandler = input;
        BuildMatchesLeft(touch.Canvas->GetGameObject(), layout.Matches, controller);

        auto* player = root->AddComponent<PlayerController>();
        player->_modelParent = hand.ModelParent;
        player->_modelAnimator = hand.Animator;
        player->_lookTarget = aim->GetTransform();
        player->_splineController = splineController;
        player->_matchTrigger = matchTrigger;
        player->_matchModel = flying;
        player->_animatorMatchModel = hand.HeldMatch;
        player->_crosshair = crosshair;
        player->_splineRenderer = drawn;
        // This is the box that ParseLayout tests the barrels against, so a barrel it accepted
        // stays within reach of the crosshair.
        player->_xClampMin = layout.XMin;
        player->_xClampMax = layout.XMax;
        player->_yClampMin = layout.YMin;
        player->_yClampMax = layout.YMax;
        controller->_playerController = player;
        auto* speed = root->AddComponent<AimSpeedFit>();
        speed->View = camera;
        speed->Player = player;
        // Measured along z: a plane at 10 and the camera at -1.5 give 11.5.
        speed->Distance = layout.Z - CameraPosition.z;
        // The hand starts turned to the aim point.
        hand.ModelParent->LookAt(aim->GetTransform()->Position());
        return root;
    });
}

} // namespace heist::content::matchandflick
