/*
 * Builds the game and its levels from primitives as detached object trees, wrapped in templates.
 * BuildMiniGame turns each loaded plan into a level template of its own, and BuildLevel later
 * makes the wall, finish, obstacles, coins, thief, rope and camera from that plan. The wall's face
 * lies at WallZ and the open side is towards -z, so things in front of it have negative z offsets.
 * The order matters near the end: the rope is tied to the grip that BuildThief returns, and the
 * camera hangs from the thief.
 */
#include "content/minigames/RopeDrop/RopeDropTemplates.h"

#include "content/minigames/shared/PrimitiveArt.h"
#include "content/minigames/shared/TouchCanvas.h"
#include "engine/anim/Animator.h"
#include "engine/extras/Rope.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "minigames/RopeDrop/RopeDropCamera.h"
#include "minigames/RopeDrop/RopeDropCharacter.h"
#include "minigames/RopeDrop/RopeDropCollision.h"
#include "minigames/RopeDrop/RopeDropInput.h"
#include "minigames/RopeDrop/RopeDropLevelData.h"
#include "minigames/RopeDrop/RopeDropMinigameManager.h"
#include "screens/Tutorial/EasyTutorialHandler.h"

#include <string>

namespace heist::content::ropedrop {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;
using namespace ::RopeDrop;

GameObject* Node(const std::string& name, GameObject* parent, const Vector3& at = {},
                 const Vector3& euler = {}, const Vector3& scale = Vector3::One()) {
    return art::Node(name, parent, at, euler, scale);
}

GameObject* Shape(PrimitiveType type, const std::string& name, GameObject* parent, const Vector3& at,
                  const Vector3& size, const Color& color, const Vector3& euler = {}) {
    return art::Shape(Owner, engine::Mesh::SharedPrimitive(type), name, parent, at, size, color, euler);
}

engine::Animator* AnimatorOn(GameObject* go, const char* controller) {
    auto* animator = go->AddComponent<engine::Animator>();
    // Without a controller the animator is still added and returned, so callers can store the
    // result unchecked.
    if (auto c = art::Controller(Owner, controller)) animator->SetController(c);
    return animator;
}

// Centre and size are in the object's own space, measured from its origin.
engine::BoxCollider* Trigger(GameObject* go, const Vector3& center, const Vector3& size) {
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetCenter(center);
    box->SetSize(size);
    box->SetIsTrigger(true);
    return box;
}

void BuildWall(GameObject* root, const LevelPlan& plan) {
    float height = plan.RoofY - plan.GroundY;
    // The centre is half the depth behind WallZ, which puts the front face exactly on it: 1.5 - 3
    // / 2 = 0. With the foot at 0 and the roof at 100 the cube is 100 high, centred at 50.
    Shape(PrimitiveType::Cube, "Wall", root, {0, plan.GroundY + height * 0.5f, plan.WallZ + 1.5f},
          {24, height, 3}, Palette::Brick);
    // Brick courses and windows on the face, so the descent reads as motion.
    int course = 0;
    // Each strip is 0.04 deep and centred 0.02 out, so it rests on the face without sinking in. A
    // wall from 0 to 20 gets courses at 3, 9 and 15.
    for (float y = plan.GroundY + 3.0f; y < plan.RoofY; y += 6.0f, ++course)
        Shape(PrimitiveType::Cube, "Course" + std::to_string(course), root, {0, y, plan.WallZ - 0.02f},
              {24, 0.35f, 0.04f}, Palette::BrickDark);
    int window = 0;
    // Rows start 10 below the roof and stop while still more than 8 above the foot. From 100 down
    // to 0 that is 90, 72, 54, 36 and 18, so ten windows.
    for (float y = plan.RoofY - 10.0f; y > plan.GroundY + 8.0f; y -= 18.0f)
        for (float x : {-7.0f, 7.0f}) {
            std::string n = std::to_string(window++);
            Shape(PrimitiveType::Cube, "Frame" + n, root, {x, y, plan.WallZ - 0.05f}, {5.2f, 7.2f, 0.1f},
                  Palette::Frame);
            // The pane's front is 0.15 out and the frame's 0.1, so the pane shows and the frame is
            // left as a border.
            Shape(PrimitiveType::Cube, "Window" + n, root, {x, y, plan.WallZ - 0.1f}, {4.4f, 6.4f, 0.1f},
                  Palette::Window);
        }
    // Half the thickness is added to the roof's height and taken from the ground's, so the slab's
    // underside meets RoofY and the ground's top meets GroundY.
    Shape(PrimitiveType::Cube, "Roof", root, {0, plan.RoofY + 0.6f, plan.WallZ + 0.5f}, {26, 1.2f, 5},
          Palette::Roof);
    Shape(PrimitiveType::Cube, "Ground", root, {0, plan.GroundY - 0.5f, plan.WallZ - 18.0f}, {70, 1, 40},
          Palette::Ground);
}

void BuildFinishLine(GameObject* root, const LevelPlan& plan) {
    // Offsets below are from the foot of the wall. The trigger runs from 1 behind the face to 16
    // in front of it (-7.5 with 8.5 either way), past the -15 that limits a coin's depth.
    GameObject* finish = Node("FinishLine", root, {0, plan.GroundY, plan.WallZ});
    // A band on the ground in front of the wall, as wide as the swing.
    Trigger(finish, {0, 0.75f, -7.5f}, {20, 1.5f, 17});
    finish->AddComponent<RopeDropCollision>()->CollisionType = CollisionTypes::FinishLine;
    // Tiles float 0.005 above the ground (0.03 less half of 0.05), so the two surfaces don't share
    // a plane. Names run from 0 to 15 here, and the column below carries on from 16.
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 2; ++j)
            Shape(PrimitiveType::Cube, "Chequer" + std::to_string(i * 2 + j), finish,
                  {-3.5f + float(j) * 1.0f, 0.03f, -0.5f - float(i) * 1.0f}, {1, 0.05f, 1},
                  (i + j) % 2 ? Palette::White : Palette::Chequer);
    for (int i = 0; i < 8; ++i)
        Shape(PrimitiveType::Cube, "Chequer" + std::to_string(16 + i), finish,
              {-1.5f, 0.03f, -0.5f - float(i) * 1.0f}, {1, 0.05f, 1},
              i % 2 ? Palette::Chequer : Palette::White);
}

// The trigger covers 3 units above and below y and reaches 1.2 out from the wall, so a body box
// swung out beyond that passes in front of the spikes.
void BuildObstacle(GameObject* root, float y, float wallZ, int index) {
    GameObject* go = Node("Obstacle" + std::to_string(index), root, {0, y, wallZ});
    Trigger(go, {0, 0, -0.6f}, {8, 6, 1.2f});
    auto* collision = go->AddComponent<RopeDropCollision>();
    collision->CollisionType = CollisionTypes::Die;
    collision->_animator = AnimatorOn(go, "Obstacle");
    GameObject* spikes = Node("Spikes", go);
    Shape(PrimitiveType::Cube, "Plate", spikes, {0, 0, -0.25f}, {8, 6, 0.5f}, Palette::Danger);
    // The -90 turn about x lays each cone's axis along z, pointing out of the wall. Columns stand
    // at -3, -1, 1 and 3, rows at -1.5 and 1.5, and the two colours alternate along and across.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 4; ++col)
            Shape(PrimitiveType::Cone, "Spike" + std::to_string(row * 4 + col), spikes,
                  {-3.0f + float(col) * 2.0f, -1.5f + float(row) * 3.0f, -0.9f}, {1.2f, 0.8f, 1.2f},
                  row == col % 2 ? Palette::Spike : Palette::Danger, {-90, 0, 0});
}

void BuildCoin(GameObject* root, const CoinPlan& plan, int index) {
    GameObject* go = Node("Coin" + std::to_string(index), root, {0, plan.Y, plan.Z});
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    // Slightly more than the disc's radius of 0.8, so a near touch counts too.
    sphere->SetRadius(0.9f);
    sphere->SetIsTrigger(true);
    auto* collision = go->AddComponent<RopeDropCollision>();
    collision->CollisionType = CollisionTypes::Coin;
    collision->_animator = AnimatorOn(go, "Coin");
    GameObject* disc = Node("Disc", go);
    // Turned 90 degrees about z, the cylinder's axis lies along x and its round face in the y-z
    // plane, the one in which the coins are laid out.
    Shape(PrimitiveType::Cylinder, "Face", disc, {}, {1.6f, 0.12f, 1.6f}, Palette::Gold, {0, 0, 90});
    GameObject* sparkle = Node("Sparkle", go, {}, {}, Vector3(0.2f, 0.2f, 0.2f));
    sparkle->SetActive(false);
    for (int i = 0; i < 4; ++i) {
        // Quarter turns from about 45 degrees put the four stars on the diagonals. The parent's
        // scale of 0.2 draws them in, from 1.6 to 0.32 from the centre.
        float a = float(i) * 1.5707964f + 0.78f;
        Shape(PrimitiveType::Cube, "Star" + std::to_string(i), sparkle,
              {0, std::sin(a) * 1.6f, std::cos(a) * 1.6f}, {0.3f, 0.3f, 0.3f}, Palette::White, {45, 0, 45});
    }
    // The field takes a plain object, here a group of cubes. It starts inactive, and nothing in
    // this builder shows it.
    collision->_particleSystem = sparkle;
}

// Carries what the later steps need from BuildThief: the character for the rope, camera and level
// data, and the grip, which sits deep inside the posed model.
struct Thief {
    RopeDropCharacter* Character = nullptr;
    engine::Transform* Grip = nullptr;
};

// The model's own units are a tenth of the world's (its end poses are
// authored in them); its rest point is where the end poses start.
constexpr float ModelScale = 0.1f;
constexpr Vector3 ModelRest{25.0f, 215.0f, 0.0f};

Thief BuildThief(GameObject* level, const LevelPlan& plan) {
    GameObject* root = Node("Thief", level, {0, plan.StartY, plan.WallZ});
    Trigger(root, BodyCenter, BodySize);
    auto* character = root->AddComponent<RopeDropCharacter>();
    // Turned to face the wall: the model's +z points out of it.
    GameObject* rig = Node("Rig", root, {ModelRest.x * ModelScale, -ModelRest.y * ModelScale, 0}, {0, 180, 0},
                           Vector3(ModelScale, ModelScale, ModelScale));
    // The rig's offset cancels the rest point. The rig stands at (2.5, -21.5, 0); the model's (25,
    // 215, 0), scaled by 0.1 and turned half round, adds (-2.5, 21.5, 0), so the model starts on
    // the thief's root. Change ModelRest and both follow.
    GameObject* model = Node("Model", rig, ModelRest);
    // The animator sits on the model, below the scaled rig, so the positions it plays are in model
    // units. The event detector shares its object.
    character->_animator = AnimatorOn(model, "Thief");
    character->_animEventTriggerDetector = model->AddComponent<Utilities::AnimEventTriggerDetector>();
    // Back in world units and world axes, the body a little out from the wall.
    GameObject* body = Node("Body", model, {0, 0, -BodyCenter.z / ModelScale}, {0, 180, 0},
                            Vector3(1 / ModelScale, 1 / ModelScale, 1 / ModelScale));
    // Two half turns and the scales 0.1 and 10 have cancelled out by now, so offsets from here on
    // are in world units. The -10 tilt leans him out from the wall: the head, 2.35 up, moves about
    // 0.4 towards -z.
    GameObject* pose = Node("Pose", body, {}, {-10, 0, 0});
    Shape(PrimitiveType::Cube, "Torso", pose, {0, 0.5f, 0}, {1.5f, 2.4f, 1.0f}, Palette::Suit);
    Shape(PrimitiveType::Cube, "Stripe", pose, {0, 0.9f, 0}, {1.55f, 0.3f, 1.05f}, Palette::Stripe);
    Shape(PrimitiveType::Sphere, "Head", pose, {0, 2.35f, 0}, {1.2f, 1.2f, 1.2f}, Palette::Skin);
    Shape(PrimitiveType::Cube, "Mask", pose, {0, 2.45f, 0.05f}, {1.25f, 0.3f, 1.15f}, Palette::Mask);
    Shape(PrimitiveType::Cube, "Nose", pose, {0, 2.2f, 0.62f}, {0.2f, 0.25f, 0.3f}, Palette::Skin);
    Shape(PrimitiveType::Cube, "Cap", pose, {0, 2.85f, 0.1f}, {1.25f, 0.35f, 1.3f}, Palette::Mask);
    Shape(PrimitiveType::Cube, "Peak", pose, {0, 2.72f, 0.75f}, {1.1f, 0.1f, 0.6f}, Palette::Mask);
    for (int side = 0; side < 2; ++side) {
        float x = side ? 0.4f : -0.4f;
        // The leg's -25 adds to the body's -10, so its lower end, 2.2 from the hip, reaches about
        // 1.26 towards the wall (2.2 times the sine of 35).
        GameObject* leg = Node(side ? "LegR" : "LegL", pose, {x, -0.7f, 0}, {-25, 0, 0});
        Shape(PrimitiveType::Cube, "Leg", leg, {0, -1.1f, 0}, {0.55f, 2.2f, 0.6f}, Palette::Suit);
        Shape(PrimitiveType::Cube, "Shoe", leg, {0, -2.2f, 0.15f}, {0.6f, 0.35f, 0.9f}, Palette::Mask);
        // An arm hangs down at zero, so -150 raises it up and towards the wall. The hand, 1.8
        // along it, ends near y 3.06 and z 0.9 in the pose, a little under the grip at 3.9.
        GameObject* arm = Node(side ? "ArmR" : "ArmL", pose, {side ? 0.95f : -0.95f, 1.5f, 0}, {-150, 0, 0});
        Shape(PrimitiveType::Cube, "Arm", arm, {0, -0.85f, 0}, {0.4f, 1.7f, 0.4f}, Palette::Suit);
        Shape(PrimitiveType::Sphere, "Hand", arm, {0, -1.8f, 0}, {0.45f, 0.45f, 0.45f}, Palette::Mask);
    }
    GameObject* grip = Node("Grip", pose, {0, 3.9f, 0.5f});

    // Hung on the root at foot height and not on the model, so the animated poses don't carry it
    // away.
    GameObject* puffObject = Node("Puff", root, {0, -FeetBelow, -0.2f});
    auto* puff = puffObject->AddComponent<engine::ParticleSystem>();
    puff->Main.Looping = false;
    puff->Main.PlayOnAwake = false;
    puff->Main.StartLifetime = 0.35f;
    puff->Main.StartSpeed = 5.0f;
    puff->Main.StartSize = 0.25f;
    puff->Main.StartColor = Palette::Dust;
    // Takes its limit from the character's own constant, so the two stay in step if the puff
    // grows.
    puff->Main.MaxParticles = RopeDropCharacter::PuffParticles;
    // In world space, particles already out stay where they appeared while the thief drops on.
    puff->Main.SimulationSpace = engine::ParticleSimulationSpace::World;
    // With emission off and no play on awake, the system gives out nothing by itself; it waits for
    // particles to be asked for.
    puff->Emission.Enabled = false;
    puff->Shape.ShapeType = engine::ParticleShapeType::Sphere;
    puff->Shape.Radius = 0.4f;
    puff->SetSharedMaterial(art::FlatMaterial(Owner, Palette::Dust, {art::Shading::Unlit}));
    character->_puff = puff;
    return {character, grip->GetTransform()};
}

void BuildRope(GameObject* level, const LevelPlan& plan, Thief& thief) {
    // The rope belongs to the level, not to the thief, so its upper end stays at the roof while he
    // moves.
    GameObject* rope = Node("Rope", level, {0, plan.RoofY, plan.WallZ - 0.6f});
    GameObject* strand = Node("Strand", rope);
    auto* line = strand->AddComponent<engine::LineRenderer>();
    line->StartWidth = line->EndWidth = 0.3f;
    line->SetSharedMaterial(art::FlatMaterial(Owner, Palette::Rope, {art::Shading::Unlit}));
    auto* simulated = strand->AddComponent<engine::Rope>();
    constexpr int Particles = 24;
    float length = plan.RoofY - plan.StartY;
    // 24 particles make 23 links, hence the minus one: a drop of 46 from roof to start gives links
    // of 2. The length is measured to StartY, not to the grip.
    simulated->Build(Particles, length / float(Particles - 1));
    // The first particle is pinned to the roof and the last to the grip, so the strand follows the
    // hands through swings and poses.
    simulated->AddAttachment(0, engine::Ref<engine::Transform>(rope->GetTransform()));
    simulated->AddAttachment(Particles - 1, engine::Ref<engine::Transform>(thief.Grip));
    simulated->SetLine(line);
    // The character gets the parent object, which holds the strand with its line and simulation.
    thief.Character->_rope = rope;
}

GameObject* BuildLevel(const LevelPlan& plan, int index) {
    // The number in the name counts from 1 and is more than a label: the scripted player reads it
    // back to choose its release heights.
    GameObject* root = GameObject::CreateDetached(LevelNamePrefix + std::to_string(index + 1));
    auto* data = root->AddComponent<RopeDropLevelData>();
    BuildWall(root, plan);
    BuildFinishLine(root, plan);
    for (size_t i = 0; i < plan.Obstacles.size(); ++i)
        BuildObstacle(root, plan.Obstacles[i], plan.WallZ, int(i));
    for (size_t i = 0; i < plan.Coins.size(); ++i)
        BuildCoin(root, plan.Coins[i], int(i));
    // The thief comes before the rope, which needs his grip and stores itself in his character.
    Thief thief = BuildThief(root, plan);
    BuildRope(root, plan, thief);
    data->Character = thief.Character;

    // A child of the thief, so the camera travels with him. The rig between it and the camera has
    // its own animator, whose movement adds to his.
    GameObject* follow = Node("CameraFollow", thief.Character->GetGameObject());
    data->CameraFollowTransform = follow->GetTransform();
    GameObject* rigObject = Node("RopeCamera", follow);
    auto* rig = rigObject->AddComponent<RopeDropCamera>();
    rig->_animator = AnimatorOn(rigObject, "Camera");
    GameObject* cameraObject = Node("Cam", rigObject, CameraOffset);
    // Aims 4 below him and 3 out from the wall, which brings more of the way down into view. The
    // camera already hangs in its place here, as the direction depends on where it stands.
    cameraObject->GetTransform()->LookAt(thief.Character->GetTransform()->Position() + Vector3(0, -4, -3));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->ClearFlags = engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = Palette::Sky;
    camera->FieldOfView = 45.0f;
    camera->Near = 1.0f;
    camera->Far = 300.0f;
    data->Camera = camera;
    data->RopeCamera = rig;
    // The win view hangs on the level root, so it stays put while the thief moves. GroundY plus
    // FeetBelow is his height once his feet are on the ground; the view is 6 above that.
    rig->_cameraWinTransform =
        Node("CameraWin", root, {CameraOffset.x + 6, plan.GroundY + FeetBelow + 6, CameraOffset.z - 8})
            ->GetTransform();
    return root;
}

GameObject* BuildMiniGame() {
    GameObject* root = GameObject::CreateDetached("RopeDrop");
    // Switched off before the first component is added, so the manager's fields are filled in on
    // an inactive object. Nothing here switches it on again.
    root->SetActive(false);
    auto* game = root->AddComponent<RopeDropMinigameManager>();
    game->_gameType = Managers::MiniGameTypes::RopeEscape;
    game->_hasFailScreen = true;
    game->_useSkyBoxAsEnvironmentLightingSource = false;
    game->_ambientColor = Color(0.55f, 0.55f, 0.6f, 1.0f);
    const auto& levels = Levels();
    // The position in Levels() becomes the number in the level's name, so this order has to match
    // the list the scripted player indexes.
    for (size_t i = 0; i < levels.size(); ++i)
        game->_levels.push_back(MakeLevelTemplate(levels[i], int(i)));

    // The press area over the whole screen, below the game's own screens.
    auto touch = art::BuildTouchCanvas(root);
    game->_canvas = touch.Canvas;
    game->_inputManager = touch.Input->AddComponent<RopeDropInput>();

    // Phase 0: the hand presses below the thief, where a thumb would hold.
    auto* hand = root->AddComponent<GameMechBehaviours::Tutorial::EasyTutorialHandler>();
    GameMechBehaviours::Tutorial::EasyTutorialHandler::HandMovementDataWithTransforms press;
    press.HandActionType = Managers::TutorialManager::HandMovementData::HandActionTypes::Click;
    press.FromObject = Node("TutorialPress", root, {0, -9, -3})->GetTransform();
    // Start and end are the same transform, so the hand taps in place. That transform hangs on the
    // game root and doesn't move with the thief.
    press.ToObject = press.FromObject;
    press.LoopType = Managers::TutorialManager::HandMovementData::LoopTypes::Normal;
    press.Time = 0.8f;
    hand->_tutorialPhases.push_back(press);
    return root;
}

} // namespace

// The plan is captured by copy, so the builder doesn't depend on the caller's plan still being
// alive when it runs.
engine::Template MakeLevelTemplate(const LevelPlan& plan, int index) {
    return engine::Template("MiniGame.RopeDrop.Level" + std::to_string(index + 1),
                            [plan, index] { return BuildLevel(plan, index); });
}

// Levels are read inside the builder, so this call by itself needs no plan.
engine::Template MakeMiniGameTemplate() {
    return engine::Template(MiniGameTemplateName, [] { return BuildMiniGame(); });
}

} // namespace heist::content::ropedrop
