/*
 * Builds the mini-game's object trees in code and wraps them in templates. BuildMiniGame makes the
 * lasting part: manager, controller, light, camera, digging tool and input canvas. BuildLevel
 * makes one level from its plan: slab, pockets, balls, camera steps, cup, hazard, digging plane,
 * start and finish. The controller holds the level templates, and SafeExplodeLevel holds the parts
 * of a level that others need. Both trees share some values that must stay in step, such as the
 * plane's layer and the camera's starting height.
 */
#include "content/minigames/SafeExplode/SafeExplodeTemplates.h"

#include "content/minigames/KeyDots/KeyDotsArt.h"
#include "content/minigames/shared/PrimitiveArt.h"
#include "engine/anim/Animator.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Input/DragInputHandler.h"
#include "game/Input/InputEventHandler.h"
#include "minigames/SafeExplode/Ball.h"
#include "minigames/SafeExplode/SafeExplodeMinigameManager.h"
#include "minigames/SafeExplode/StartAnimEvents.h"
#include "minigames/SafeExplode/TargetPlane.h"
#include "minigames/SafeExplode/Triggers.h"

#include <string>

namespace heist::content::safeexplode {

namespace SE = MiniGame::SafeExplode_Minigame::SafeExplode_Scripts;
using art::Node;
using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr const char* Owner = "SafeExplode";
// How far the cup's centre lies below the slab's bottom edge. Floor, walls, finish trigger and
// finishing character are all placed from it, so they move together.
constexpr float CupDepth = 1.2f;

struct Palette {
    static constexpr Color Background{0.16f, 0.12f, 0.10f};
    static constexpr Color Slab{0.42f, 0.26f, 0.12f};
    static constexpr Color Back{0.30f, 0.22f, 0.16f};
    static constexpr Color Collected{1.00f, 0.78f, 0.10f};
    static constexpr Color Plain{0.80f, 0.82f, 0.86f};
    static constexpr Color Cup{0.25f, 0.55f, 0.95f};
    static constexpr Color Floor{0.22f, 0.18f, 0.16f};
    static constexpr Color Hazard{0.95f, 0.18f, 0.15f};
    static constexpr Color Digger{1.0f, 1.0f, 1.0f, 0.35f};
    static constexpr Color Suit{0.14f, 0.14f, 0.18f};
    static constexpr Color Skin{0.96f, 0.76f, 0.60f};
    static constexpr Color Cap{0.20f, 0.65f, 0.30f};
    static constexpr Color Lid{0.40f, 0.42f, 0.48f};
};

// Shapes are unlit unless the last argument asks for light. The mesh is the shared primitive, so
// the size comes from the node's scale alone.
GameObject* Shape(PrimitiveType type, const std::string& name, GameObject* parent, const Vector3& position,
                  const Vector3& scale, const Color& color, const Vector3& euler = {}, bool lit = false) {
    art::ShapeStyle style;
    style.material.shading = lit ? art::Shading::Lit : art::Shading::Unlit;
    return art::Shape(Owner, engine::Mesh::SharedPrimitive(type), name, parent, position, scale, color, euler,
                      style);
}

// The cube and its collider node are siblings at the same place, so moving one without the other
// parts what is seen from what is hit.
void Box2D(GameObject* parent, const std::string& name, const Vector3& at, const Vector2& size,
           const Color& color) {
    Shape(PrimitiveType::Cube, name, parent, at, {size.x, size.y, 0.6f}, color, {}, true);
    // The collider sits on a plain node: the cube's scale must not scale it twice.
    Node(name + "Body", parent, at)->AddComponent<engine::BoxCollider2D>()->SetSize(size);
}

// Body, collider and trail sit on an unscaled node, and only the child "Look" is scaled, to twice
// the radius, so the collider's radius holds as given.
SE::Ball* BuildBall(GameObject* parent, const Vector3& at, bool collected, int index) {
    GameObject* go = Node((collected ? "CollectedBall" : "Ball") + std::to_string(index), parent, at);
    auto* body = go->AddComponent<engine::Rigidbody2D>();
    // Keeps a ball that lies still in the simulation, so it can fall as soon as the ground under
    // it is dug away.
    body->SetSleepMode(engine::RigidbodySleepMode2D::NeverSleep);
    auto* collider = go->AddComponent<engine::CircleCollider2D>();
    collider->SetRadius(BallRadius);
    collider->SetFriction(0.1f);
    collider->SetBounciness(0.1f);
    auto* ball = go->AddComponent<SE::Ball>();
    ball->collected = collected;
    auto collectedMat = art::FlatMaterial(Owner, Palette::Collected);
    // Plain balls get the collected material too; at the start the two kinds differ in the flag,
    // the look's colour and the trail's material.
    ball->collectedDropMat = collectedMat;
    GameObject* look =
        Shape(PrimitiveType::Sphere, "Look", go, {0, 0, -0.2f}, Vector3::One() * (BallRadius * 2.0f),
              collected ? Palette::Collected : Palette::Plain);
    ball->_renderer = look->GetComponent<engine::MeshRenderer>();
    auto* trail = go->AddComponent<engine::TrailRenderer>();
    trail->Time = 0.35f;
    trail->StartWidth = BallRadius * 1.6f;
    trail->EndWidth = 0.0f;
    trail->SetSharedMaterial(collected ? collectedMat : art::FlatMaterial(Owner, Palette::Plain));
    ball->_trailRenderer = trail;
    return ball;
}

engine::Animator* AnimatorOn(GameObject* go, const char* controller) {
    auto* animator = go->AddComponent<engine::Animator>();
    animator->SetController(art::Controller(Owner, controller));
    return animator;
}

// The character at the cup: dark suit, a face, a green cap whose peak shows the way he faces.
void BuildFinishCharacter(GameObject* level, SE::SafeExplodeLevel* data, const Vector3& cup) {
    // The walker starts 1.9 to the right of the cup's centre and the walk target is at 1.0, so the
    // way is 0.9 to the left and ends outside the cup's right wall, which stands at 0.65. Peak and
    // nose are on the negative x side, towards the cup.
    GameObject* walker = Node("Finisher", level, cup + Vector3(1.9f, -0.35f, -0.4f));
    GameObject* body = Node("Body", walker);
    Shape(PrimitiveType::Capsule, "Torso", body, {0, 0, 0}, {0.45f, 0.4f, 0.35f}, Palette::Suit, {}, true);
    Shape(PrimitiveType::Sphere, "Head", body, {0, 0.5f, 0}, {0.38f, 0.38f, 0.38f}, Palette::Skin, {}, true);
    Shape(PrimitiveType::Cylinder, "Cap", body, {0, 0.68f, 0}, {0.4f, 0.07f, 0.4f}, Palette::Cap);
    Shape(PrimitiveType::Cube, "Peak", body, {-0.22f, 0.65f, -0.05f}, {0.24f, 0.04f, 0.28f}, Palette::Cap);
    Shape(PrimitiveType::Sphere, "Nose", body, {-0.19f, 0.48f, -0.1f}, {0.09f, 0.09f, 0.09f}, Palette::Skin);
    data->_finishAnimator = AnimatorOn(walker, "Finish");
    data->_finishAnimatorWalkTarget =
        Node("WalkTarget", level, cup + Vector3(1.0f, -0.35f, -0.4f))->GetTransform();
}

// Builds one level as a detached tree and returns its root. The index counts from zero but the
// name from one, and the scripted player reads that number back to find the plan, so a change of
// name must be made in both places.
GameObject* BuildLevel(const LevelPlan& plan, int index) {
    GameObject* level = GameObject::CreateDetached("SafeExplodeLevel" + std::to_string(index + 1));
    auto* data = level->AddComponent<SE::SafeExplodeLevel>();
    Vector3 origin = SlabOrigin(plan);
    // Turns slab coordinates into the level's own. On a slab 5 wide the origin is at x -2.5, so a
    // point at x 2.5 lands on 0. The camera looks from z -10, so a smaller z is nearer to it.
    auto at = [&](const Vector2& p, float z = 0.0f) { return origin + Vector3(p.x, p.y, z); };

    // The back wall reaches 3 below the slab and 1 above it: for a height of 12 its centre is at 5
    // and it is 16 tall, from -3 to 13. That puts it behind the cup as well.
    Shape(PrimitiveType::Cube, "Back", level, at({plan.Width() * 0.5f, plan.Height() * 0.5f - 1.0f}, 1.4f),
          {plan.Width() + 1.2f, plan.Height() + 4.0f, 0.1f}, Palette::Back);

    // The node stands on the slab's lower left corner, the zero point of the plan's coordinates,
    // not on its middle.
    GameObject* slab = Node("Slab", level, origin);
    auto* terrain = slab->AddComponent<SE::Terrain::DestructibleTerrain>();
    terrain->material = art::FlatMaterial(Owner, Palette::Slab, {art::Shading::Unlit});
    terrain->resolutionX = plan.Columns;
    terrain->resolutionY = plan.Rows;
    terrain->blockSize = plan.BlockSize;
    terrain->depth = 1.0f;
    terrain->simplifyEpsilonPercent = 1.0f;
    data->_destructibleTerrain = terrain;

    // The start clips carve the pockets on the first frame.
    GameObject* pockets = Node("Pockets", level);
    // Each clip is tied to this level's terrain, so the slab has to be built before the pockets.
    for (size_t i = 0; i < plan.Pockets.size(); ++i) {
        GameObject* go = Node("Pocket" + std::to_string(i), pockets, at(plan.Pockets[i].At));
        auto* clip = go->AddComponent<SE::Terrain::AwakeCircleClipper>();
        clip->terrain = terrain;
        clip->diameter = plan.Pockets[i].Diameter;
        clip->segmentCount = 16;
    }

    GameObject* balls = Node("Balls", level);
    for (size_t i = 0; i < plan.Collected.size(); ++i)
        BuildBall(balls, at(plan.Collected[i]), true, int(i));
    for (size_t i = 0; i < plan.Plain.size(); ++i)
        BuildBall(balls, at(plan.Plain[i]), false, int(i));

    // Each step is a thin trigger bar that reaches 1 past the slab on both sides, so a ball
    // falling near the edge still crosses it.
    for (size_t i = 0; i < plan.CameraSteps.size(); ++i) {
        GameObject* go =
            Node("CameraStep" + std::to_string(i), level, at({plan.Width() * 0.5f, plan.CameraSteps[i]}));
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->SetSize({plan.Width() + 2.0f, 0.3f});
        box->SetIsTrigger(true);
        go->AddComponent<SE::CameraMoveTrigger>();
    }

    // The cup under the slab, on a floor that runs its width.
    Vector3 cup = at({plan.CupX, -CupDepth});
    // The floor's top lies 0.3 below the cup's centre, since its middle is at 0.45 and it is 0.3
    // thick. The cup's walls, 0.7 high around 0.05, reach down to that same height and so stand on
    // it.
    Box2D(level, "Floor", at({plan.Width() * 0.5f, -CupDepth - 0.45f}), {plan.Width() + 4.0f, 0.3f},
          Palette::Floor);
    Box2D(level, "CupLeft", cup + Vector3(-0.65f, 0.05f, 0), {0.14f, 0.7f}, Palette::Cup);
    Box2D(level, "CupRight", cup + Vector3(0.65f, 0.05f, 0), {0.14f, 0.7f}, Palette::Cup);
    // Only a look, without a collider of its own; the floor's collider below carries the balls.
    Shape(PrimitiveType::Cube, "CupBottom", level, cup + Vector3(0, -0.25f, 0), {1.44f, 0.12f, 0.6f},
          Palette::Cup, {}, true);
    GameObject* finish = Node("Finish", level, cup);
    auto* finishBox = finish->AddComponent<engine::BoxCollider2D>();
    // The walls leave a gap of 1.16 (1.3 between their middles less 0.14 of thickness), so a
    // trigger 1.1 wide stays inside the cup.
    finishBox->SetSize({1.1f, 0.5f});
    finishBox->SetIsTrigger(true);
    finish->AddComponent<SE::FinishTrigger>();

    // The hazard is optional. Its trigger has the planned size, and the spikes are spread by that
    // width: for a width of 2 they stand at -0.6, 0 and 0.6.
    if (plan.Hazard) {
        GameObject* hazard = Node("Hazard", level, at(plan.Hazard->At));
        auto* box = hazard->AddComponent<engine::BoxCollider2D>();
        box->SetSize(plan.Hazard->Size);
        box->SetIsTrigger(true);
        auto* trigger = hazard->AddComponent<SE::ParticleTrigger>();
        for (int s = 0; s < 3; ++s)
            Shape(PrimitiveType::Cone, "Spike" + std::to_string(s), hazard,
                  {(float(s) - 1.0f) * plan.Hazard->Size.x * 0.3f, -plan.Hazard->Size.y * 0.25f, -0.3f},
                  {0.3f, 0.45f, 0.3f}, Palette::Hazard);
        // The puffs are built switched off and handed to the trigger. Once active, each one emits
        // for 0.6 seconds at 30 a second, about 18 particles, and does not loop.
        for (int e = 0; e < 3; ++e) {
            GameObject* puff = Node("Puff" + std::to_string(e), hazard, {0, 0, -0.5f});
            auto* ps = puff->AddComponent<engine::ParticleSystem>();
            ps->Main.Duration = 0.6f;
            ps->Main.Looping = false;
            ps->Main.StartLifetime = engine::ParticleMinMaxCurve(0.4f, 0.7f);
            ps->Main.StartSpeed = engine::ParticleMinMaxCurve(1.0f, 2.0f);
            ps->Main.StartSize = engine::ParticleMinMaxCurve(0.1f, 0.2f);
            ps->Main.StartColor = engine::ParticleMinMaxGradient(Palette::Hazard, Palette::Collected);
            ps->Emission.RateOverTime = 30.0f;
            ps->CastShadows = false;
            puff->SetActive(false);
            trigger->_destroyParticles.push_back(puff);
        }
    }

    // The digging plane over the slab's face, on its own layer.
    GameObject* plane =
        Node("DigPlane", level, at({plan.Width() * 0.5f, plan.Height() * 0.5f - 1.0f}, -0.05f));
    // ClipperController's mask in BuildMiniGame is made from the same constant; with another layer
    // here the mask would no longer pick out this plane.
    plane->SetLayer(PlaneLayer);
    // A 3D box, unlike the 2D colliders of balls and cup. For a slab 12 high it runs from -4 to
    // 14, which covers the dig path where it dips up to 2 below the slab.
    plane->AddComponent<engine::BoxCollider>()->SetSize({plan.Width() + 3.0f, plan.Height() + 6.0f, 0.02f});
    plane->AddComponent<SE::TargetPlane>();

    // The start: a lid over the top lifts, and the halo round the collected ball lights.
    GameObject* start = Node("Start", level, at({plan.Width() * 0.5f, plan.Height()}));
    // The lid is a child of the animated node, so it moves with it.
    Shape(PrimitiveType::Cube, "Lid", start, {0, 0.15f, -0.3f}, {plan.Width() + 0.4f, 0.3f, 0.8f},
          Palette::Lid, {}, true);
    data->_startAnimator = AnimatorOn(start, "Start");
    auto* events = start->AddComponent<SE::StartAnimEvents>();
    // One halo for each collected ball, flat and just behind it. The halos hang from the level
    // rather than from the start node, so they stay put when the lid moves, and they are off until
    // the start events use the list.
    for (const Vector2& c : plan.Collected) {
        GameObject* halo = Shape(PrimitiveType::Sphere, "Halo", level, at(c, 0.3f), {0.8f, 0.8f, 0.05f},
                                 Color(1.0f, 0.9f, 0.4f, 0.5f));
        halo->SetActive(false);
        events->_objectToActivate.push_back(halo);
    }

    // Start and end lie on the slab's middle line: 3.5 below its top, and 1.2 above its bottom
    // edge. For a height of 12 the view begins at 8.5. MakeMiniGameTemplate repeats the 3.5 for
    // the camera's first place, so the two must change together.
    data->_cameraStartTransform =
        Node("CameraStart", level, at({plan.Width() * 0.5f, plan.Height() - 3.5f}, -10.0f))->GetTransform();
    data->_cameraEndTransform =
        Node("CameraEnd", level, at({plan.Width() * 0.5f, 1.2f}, -10.0f))->GetTransform();
    BuildFinishCharacter(level, data, cup);
    return level;
}

// Builds the part that outlives a single level and connects its components. Levels go in as
// templates, not as built trees, so no level exists until one is made from them.
GameObject* BuildMiniGame(const std::vector<engine::Template>& levels, float startY) {
    GameObject* root = GameObject::CreateDetached("SafeExplode");
    // Switched off before any component is added, and returned that way, so whoever makes the
    // mini-game has to turn it on once the references below are set.
    root->SetActive(false);
    auto* game = root->AddComponent<SE::SafeExplodeMinigameManager>();
    game->_gameType = Managers::MiniGameTypes::SafeExplode;
    // Goes with the scripted player, which has no losing run either.
    game->_hasFailScreen = false;
    game->_useSkyBoxAsEnvironmentLightingSource = false;
    game->_ambientColor = Color(0.30f, 0.28f, 0.27f, 1.0f);
    auto* controller = root->AddComponent<SE::SafeExplodeController>();
    game->_controller = controller;
    controller->_levels = levels;

    GameObject* sunObject = Node("Sun", root, {}, {30, -25, 0});
    auto* sun = sunObject->AddComponent<engine::Light>();
    sun->Color = Color(1.0f, 0.96f, 0.9f);
    game->_customSun = sun;

    GameObject* cameraObject = Node("Camera", root, {0, startY, -10});
    // The orthographic size is not set here; SafeExplodeCameraFit works it out from the aspect.
    // From z -10 the near and far values show z -9 to 30, which holds all the level's art.
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->Orthographic = true;
    camera->ClearFlags = engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = Palette::Background;
    camera->Near = 1.0f;
    camera->Far = 40.0f;
    cameraObject->AddComponent<SafeExplodeCameraFit>();
    // The follower sits on the root and is given the camera, so it moves another object than its
    // own.
    auto* follow = root->AddComponent<SE::CameraController>();
    follow->_gameCamera = camera;
    follow->_cameraLerpSpeed = 3.0f;
    controller->_cameraController = follow;

    GameObject* tool = Node("Digger", root);
    auto* clip = tool->AddComponent<SE::Terrain::UpdateCircleClipper>();
    // The clip and the ring below use the same diameter, so the ring shows just what is cut.
    clip->diameter = DigDiameter;
    clip->segmentCount = 14;
    Shape(PrimitiveType::Sphere, "Ring", tool, {0, 0, -0.5f}, {DigDiameter, DigDiameter, 0.02f},
          Palette::Digger);
    // Off at the start; ClipperController gets both the node and its clip.
    tool->SetActive(false);
    auto* clipper = root->AddComponent<SE::ClipperController>();
    clipper->_clipperParent = tool->GetTransform();
    clipper->_clipper = clip;
    // A mask with one bit, not the layer's number: a layer of 3 would give 8.
    clipper->_planeLayer = 1 << PlaneLayer;
    controller->_clipperController = clipper;

    GameObject* canvasObject = GameObject::Create("Canvas", root);
    canvasObject->AddComponent<engine::RectTransform>();
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    canvas->SortingOrder = -10;
    auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
    scaler->UiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
    scaler->ReferenceResolution = engine::Vector2(1080, 1920);
    // Halfway between fitting the width and fitting the height of the reference size.
    scaler->MatchWidthOrHeight = 0.5f;
    controller->_miniGameCanvas = canvas;
    GameObject* input = GameObject::Create("Input", canvasObject);
    input->AddComponent<engine::RectTransform>()->SetFill();
    // Fully transparent, and filling the canvas through SetFill above, so it can take drags
    // anywhere on the screen without being seen.
    input->AddComponent<engine::ui::Image>()->Color = Color(0, 0, 0, 0);
    input->AddComponent<InputEventHandler>();
    controller->_inputHandler = input->AddComponent<GameMechBehaviours::GameItems::DragInputHandler>();
    return root;
}

} // namespace

// Sets the size from the camera's current aspect, so it has to run again when the aspect changes.
// Without a camera on the same object it does nothing.
void SafeExplodeCameraFit::Fit() {
    auto* camera = GetComponent<engine::Camera>();
    if (camera)
        camera->OrthographicSize = keydots::OrthoStageFit::SizeFor(camera->Aspect(), HalfWidth, HalfHeight);
}

// Centres the slab on x 0 with its bottom edge at y 0; a width of 5 gives x -2.5. The scripted
// player places its path with this function too, so finger and slab follow the same origin.
Vector3 SlabOrigin(const LevelPlan& level) {
    return {-level.Width() * 0.5f, 0.0f, 0.0f};
}

// The lambda holds its own copy of the plan, so the template can be used after the caller's plan
// is gone.
engine::Template MakeLevelTemplate(const LevelPlan& level, int index) {
    return engine::Template("MiniGame.SafeExplode.Level" + std::to_string(index + 1),
                            [level, index] { return BuildLevel(level, index); });
}

engine::Template MakeMiniGameTemplate(const std::vector<LevelPlan>& levels) {
    std::vector<engine::Template> levelTemplates;
    for (size_t i = 0; i < levels.size(); ++i)
        levelTemplates.push_back(MakeLevelTemplate(levels[i], int(i)));
    // Matches the first level's CameraStart, so the camera need not jump when that level begins; 6
    // stands in when there are no levels.
    float startY = levels.empty() ? 6.0f : levels[0].Height() - 3.5f;
    return engine::Template(MiniGameTemplateName,
                            [levelTemplates, startY] { return BuildMiniGame(levelTemplates, startY); });
}

} // namespace heist::content::safeexplode
