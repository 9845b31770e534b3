/*
 * Turns DrawEscape's level plans into scene objects. Levels reads the plans once,
 * MakeMiniGameTemplate wraps them with the manager, camera and canvas, and running a level
 * template calls BuildLevel, which makes one thief and then the rooms in order. BuildRoom fills a
 * Stage by passing it through the room builders and finishes with the police, the drawer and the
 * camera view. Behaviours are wired by writing their fields directly, so a part has to exist
 * before the line that hands it on. StageOrigins and EntryPoint fix the placement that thief,
 * drawers and corridors share.
 */
#include "content/minigames/DrawEscape/DrawEscapeTemplates.h"

#include "content/minigames/DrawEscape/DrawEscapeArt.h"
#include "content/minigames/DrawEscape/DrawEscapeLevelTag.h"
#include "content/minigames/DrawEscape/DrawEscapeRoomBuilders.h"
#include "content/minigames/DrawEscape/DrawEscapeTouchArea.h"
#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/extras/PaintableTexture.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/CapsuleCollider.h"
#include "engine/physics3d/MeshCollider.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Input/InputEventHandler.h"
#include "minigames/DrawEscape/AnimatorEventTriggerController.h"
#include "minigames/DrawEscape/DrawEscapeCameraFit.h"
#include "minigames/DrawEscape/DrawEscapeCollectableObject.h"
#include "minigames/DrawEscape/DrawEscapeFloorBrush.h"
#include "minigames/DrawEscape/DrawEscapeInputManager.h"
#include "minigames/DrawEscape/DrawEscapeLevelManager.h"
#include "minigames/DrawEscape/DrawEscapeMinigameManager.h"
#include "minigames/DrawEscape/DrawEscapePathDrawer.h"
#include "minigames/DrawEscape/DrawEscapePathNodeBehaviour.h"
#include "minigames/DrawEscape/DrawEscapePoliceBehaviour.h"
#include "minigames/DrawEscape/DrawEscapeThiefBehaviour.h"
#include "services/boot/ContentPath.h"

#include <cmath>

namespace heist::content::drawescape {

// Finds or claims the two collision layers by name. Layer 0 stands for "no free slot", which
// ApplyLayerRules checks for before it touches the matrix.
DrawEscapeLayers Layers() {
    auto claim = [](const char* name) {
        int layer = engine::LayerMask::NameToLayer(name);
        if (layer >= 0) return layer;
        // Searches slots 8 to 31 for one without a name; lower slots are never claimed here. A
        // slot that refuses the name is passed over and the search goes on.
        for (int i = 8; i < 32; ++i)
            if (engine::LayerMask::LayerToName(i).empty() && engine::LayerMask::SetLayerName(i, name))
                return i;
        return 0;
    };
    // Claimed once, at the first call, and kept for the life of the program. The node's claim runs
    // first and names its slot, so the drawer's search cannot land on the same one.
    static const DrawEscapeLayers layers{claim("DrawEscapeNode"), claim("DrawEscapeDrawer")};
    return layers;
}

// The centre is in the object's own space. As a trigger the sphere reports overlaps and pushes
// nothing away.
engine::SphereCollider* SphereTrigger(engine::GameObject* go, float radius, const engine::Vector3& center) {
    auto* c = go->AddComponent<engine::SphereCollider>();
    c->SetRadius(radius);
    c->SetCenter(center);
    c->SetIsTrigger(true);
    return c;
}

// Returns the animator even when no controller is found under that name, so callers can store the
// result without a check; it then simply has no controller set.
engine::Animator* AnimatorOn(engine::GameObject* go, const std::string& controller) {
    auto* animator = go->AddComponent<engine::Animator>();
    if (auto c = Controller(controller)) animator->SetController(c);
    return animator;
}

namespace {

using namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts;
using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

// In floor units, like the room sizes: the drawer's trigger is half a unit across.
constexpr float DrawerRadius = 0.25f;
constexpr float DrawerHeight = 0.3f;
constexpr float FrameSideMargin = 0.3f;
constexpr float ThiefScale = DrawEscapeThiefBehaviour::ReappearScale;
// Metres of floor per pixel of finger movement across the screen, at the
// camera's 720 x 1280, for a drawer without its camera (the level hands it
// the camera, which gives the exact step at any size).
constexpr float StepSize = 2.0f * CameraOrthographicSize / 1280.0f;

// The collision matrix is reset with the physics, so each level build sets its rows again.
void ApplyLayerRules() {
    // Contacts of the node layer are ignored with all 32 layers but the drawer's, its own
    // included, so nodes do not react to the thief, the police or each other. If either claim fell
    // back to 0 the rules are skipped, because they would otherwise switch off contacts for the
    // default layer.
    DrawEscapeLayers l = Layers();
    if (l.Node == 0 || l.Drawer == 0) return;
    for (int other = 0; other < 32; ++other)
        engine::Physics::IgnoreLayerCollision(l.Node, other, other != l.Drawer);
}

// ---- The thief ----

// A costume: the body parts under "Rig", the animator and relay on its root.
GameObject* BuildCostume(GameObject* thief, const std::string& name, Outfit outfit) {
    // Parts hang under "Rig" while the animator sits on the costume above it, so switching the
    // costume object on or off takes body, animator and relay together. The part names and this
    // nesting matter to anything that looks parts up by path.
    GameObject* costume = Node(name, thief);
    GameObject* rig = Node("Rig", costume);
    Color body = outfit == Outfit::Police  ? Palette::PoliceBlue
                 : outfit == Outfit::Thief ? Palette::ThiefBlack
                                           : Palette::PrisonerOrange;
    Shape(PrimitiveType::Capsule, "Body", rig, {0, 0.62f, 0}, {0.56f, 0.42f, 0.46f}, body);
    Shape(PrimitiveType::Sphere, "Head", rig, {0, 1.2f, 0}, {0.44f, 0.44f, 0.44f}, Palette::Skin);
    // The face looks along +z: eyes and a nose say where he is heading.
    Shape(PrimitiveType::Sphere, "EyeL", rig, {-0.09f, 1.26f, 0.19f}, {0.07f, 0.09f, 0.05f}, Palette::Eye);
    Shape(PrimitiveType::Sphere, "EyeR", rig, {0.09f, 1.26f, 0.19f}, {0.07f, 0.09f, 0.05f}, Palette::Eye);
    Shape(PrimitiveType::Sphere, "Nose", rig, {0, 1.18f, 0.25f}, {0.1f, 0.1f, 0.16f}, Palette::Skin);
    // Seen from above the face hides under the head: a cap peak in a dark
    // colour sticks out in front, so his heading reads at a glance.
    Color peak = outfit == Outfit::Police  ? Palette::PoliceCap
                 : outfit == Outfit::Thief ? Color(0.55f, 0.56f, 0.6f, 1.0f)
                                           : Color(0.45f, 0.2f, 0.04f, 1.0f);
    for (const char* side : {"ArmL", "ArmR"}) {
        // The fourth letter of the name picks the side: "ArmL" gives x = -0.33, "ArmR" gives 0.33.
        // A renamed arm must keep its letter at that place.
        float x = side[3] == 'L' ? -0.33f : 0.33f;
        // The arm's node sits at shoulder height and the sleeve and hand hang below it, so turning
        // the node swings the whole arm. The hand ends up at 0.92 - 0.5 = 0.42 above the feet.
        GameObject* arm = Node(side, rig, {x, 0.92f, 0});
        Shape(PrimitiveType::Capsule, "Sleeve", arm, {0, -0.25f, 0}, {0.15f, 0.22f, 0.15f}, body);
        Shape(PrimitiveType::Sphere, "Hand", arm, {0, -0.5f, 0}, {0.13f, 0.13f, 0.13f}, Palette::Skin);
    }
    switch (outfit) {
    case Outfit::Prisoner:
        // Three flat discs, scaled slightly wider than the body (0.58 against 0.56, 0.48 against
        // 0.46) so that they show around it instead of vanishing inside.
        for (float y : {0.42f, 0.62f, 0.82f})
            Shape(PrimitiveType::Cylinder, "Stripe", rig, {0, y, 0}, {0.58f, 0.025f, 0.48f}, Palette::White);
        Shape(PrimitiveType::Cylinder, "Cap", rig, {0, 1.38f, 0}, {0.42f, 0.06f, 0.42f},
              Palette::PrisonerOrange);
        Shape(PrimitiveType::Cube, "Peak", rig, {0, 1.37f, 0.3f}, {0.32f, 0.04f, 0.26f}, peak);
        break;
    case Outfit::Thief:
        Shape(PrimitiveType::Sphere, "Beanie", rig, {0, 1.3f, -0.02f}, {0.47f, 0.3f, 0.47f},
              Palette::ThiefBlack);
        Shape(PrimitiveType::Cube, "Mask", rig, {0, 1.26f, 0.17f}, {0.42f, 0.09f, 0.12f},
              Palette::ThiefBlack);
        Shape(PrimitiveType::Cube, "Bag", rig, {0, 0.7f, -0.3f}, {0.36f, 0.4f, 0.2f}, Palette::DarkWood);
        Shape(PrimitiveType::Cube, "Peak", rig, {0, 1.4f, 0.28f}, {0.32f, 0.04f, 0.24f}, peak);
        break;
    case Outfit::Police:
        Shape(PrimitiveType::Cylinder, "Cap", rig, {0, 1.4f, 0}, {0.46f, 0.06f, 0.46f}, Palette::PoliceCap);
        Shape(PrimitiveType::Cube, "Brim", rig, {0, 1.37f, 0.3f}, {0.32f, 0.04f, 0.26f}, peak);
        Shape(PrimitiveType::Cube, "Badge", rig, {0.12f, 0.86f, 0.23f}, {0.1f, 0.1f, 0.03f}, Palette::Gold);
        break;
    }
    AnimatorOn(costume, "Thief");
    costume->AddComponent<AnimatorEventTriggerController>();
    // The prisoner costume alone starts visible. This has to match the Outfit that BuildThief
    // sets, or the thief would begin with a look that differs from his state.
    costume->SetActive(outfit == Outfit::Prisoner);
    return costume;
}

// The thief belongs to the level, not to a room, and the same one is handed to each room's drawer.
// The start is in the level's space.
DrawEscapeThiefBehaviour* BuildThief(GameObject* level, const Vector3& start) {
    GameObject* go = Node("Thief", level, start, {}, Vector3::One() * ThiefScale);
    auto* thief = go->AddComponent<DrawEscapeThiefBehaviour>();
    auto* body = go->AddComponent<engine::CapsuleCollider>();
    // Sizes are in the thief's own space, before ThiefScale. Height 1.6 centred at 0.8 puts the
    // capsule's foot at 0, on the floor; change the two together.
    body->SetRadius(0.4f);
    body->SetHeight(1.6f);
    body->SetCenter({0, 0.8f, 0});
    body->SetIsTrigger(true);

    GameObject* prisoner = BuildCostume(go, "Prisoner", Outfit::Prisoner);
    GameObject* thiefCostume = BuildCostume(go, "ThiefCostume", Outfit::Thief);
    GameObject* police = BuildCostume(go, "PoliceCostume", Outfit::Police);
    // The lookups rely on BuildCostume putting the animator and the relay on the costume's root.
    // Each outfit has its own animator, but the relay handed over is the prisoner's.
    thief->Animator = prisoner->GetComponent<engine::Animator>();
    thief->ThiefAnimator = thiefCostume->GetComponent<engine::Animator>();
    thief->PoliceCostumeAnimator = police->GetComponent<engine::Animator>();
    thief->AnimatorEventTriggerController = prisoner->GetComponent<AnimatorEventTriggerController>();
    thief->Outfit = Outfit::Prisoner;

    // The key in his hand: its object keeps the hand scale the unlock returns it to.
    GameObject* handKey = Node("HandKey", go, {0.36f, 0.5f, 0.22f}, {},
                               Vector3::One() * DrawEscapeThiefBehaviour::HandKeyScale);
    // Dividing by HandKeyScale cancels the scale of the node above, so the size passed comes to
    // 0.7 in the thief's space whatever that scale is.
    BuildKeyModel(handKey, 0.7f / DrawEscapeThiefBehaviour::HandKeyScale);
    handKey->SetActive(false);
    thief->Key = handKey;

    GameObject* puff = Node("Puff", go);
    const Vector3 clouds[] = {
        {0, 0.5f, 0}, {0.3f, 0.8f, 0.1f}, {-0.3f, 0.7f, -0.1f}, {0.1f, 1.1f, -0.25f}, {-0.15f, 0.3f, 0.3f}};
    for (auto& c : clouds)
        Shape(PrimitiveType::Sphere, "Cloud", puff, c, Vector3::One() * 0.55f, Palette::Puff);
    // The clouds are built up front and hidden as a group, so showing the puff means switching one
    // object on.
    puff->SetActive(false);
    thief->PuffParent = puff;
    // A child of the thief, 0.9 up in his own space, so the point travels with him.
    thief->DrawerStartPoint = Node("DrawerStartPoint", go, {0, 0.9f, 0});
    return thief;
}

// ---- A room ----

void BuildPoliceModel(GameObject* rig) {
    // Much like the police costume of the thief, but with its own numbers: a change to one does
    // not reach the other.
    Shape(PrimitiveType::Capsule, "Body", rig, {0, 0.62f, 0}, {0.6f, 0.44f, 0.5f}, Palette::PoliceBlue);
    Shape(PrimitiveType::Sphere, "Head", rig, {0, 1.22f, 0}, {0.44f, 0.44f, 0.44f}, Palette::Skin);
    Shape(PrimitiveType::Sphere, "EyeL", rig, {-0.09f, 1.27f, 0.19f}, {0.07f, 0.09f, 0.05f}, Palette::Eye);
    Shape(PrimitiveType::Sphere, "EyeR", rig, {0.09f, 1.27f, 0.19f}, {0.07f, 0.09f, 0.05f}, Palette::Eye);
    Shape(PrimitiveType::Cylinder, "Cap", rig, {0, 1.42f, 0}, {0.48f, 0.07f, 0.48f}, Palette::PoliceCap);
    Shape(PrimitiveType::Cube, "Brim", rig, {0, 1.37f, 0.21f}, {0.32f, 0.03f, 0.18f}, Palette::PoliceCap);
    Shape(PrimitiveType::Cube, "Badge", rig, {0.13f, 0.88f, 0.25f}, {0.11f, 0.11f, 0.03f}, Palette::Gold);
    Shape(PrimitiveType::Sphere, "Torch", rig, {0.3f, 0.7f, 0.3f}, {0.14f, 0.14f, 0.2f}, Palette::Hazard);
}

DrawEscapePoliceBehaviour* BuildPolice(const RoomContext& ctx, const PolicePlan& plan, int n) {
    // The number restarts at 0 in each room, so police names are unique within a room and not
    // across the level.
    GameObject* go = Node("Police" + std::to_string(n), ctx.Room, OnFloor(plan.At), {0, plan.Facing, 0});
    auto* police = go->AddComponent<DrawEscapePoliceBehaviour>();
    // The area that senses and the light that shows it both take their size from plan.Radar. Keep
    // them on the same value, or the player sees a reach that differs from the real one.
    auto* radarArea = go->AddComponent<engine::MeshCollider>();
    radarArea->SetConvex(true);
    radarArea->SetMesh(RadarWedge(plan.Radar));
    radarArea->SetIsTrigger(true);
    GameObject* rig = Node("Rig", go);
    BuildPoliceModel(rig);
    // Pitched by 90 degrees to lie flat, and raised 0.04 so that it does not flicker against the
    // floor at the same height.
    GameObject* radar = Node("Radar", go, {0, 0.04f, 0}, {90, 0, 0}, Vector3::One() * plan.Radar);
    auto* light = radar->AddComponent<engine::SpriteRenderer>();
    light->Sprite = RadarSprite();
    light->Color = Palette::Radar;
    light->CastShadows = false;
    police->RadarLight = light;
    police->Animator = AnimatorOn(go, "Police");
    police->AnimTrigger = go->AddComponent<AnimatorEventTriggerController>();
    // Sleeping police close their eyes through the animation: the relay switches the radar off.
    police->IsHavingAnimTrigger = plan.Status == StartStatus::Sleeping;
    police->StartStatus = plan.Status;
    // Patrol points are children of the room, not of the officer; under him they would move along
    // as he walks and never be reached. The second point of the first officer is called
    // "PatrolPoint0_1". An empty patrol leaves the list empty.
    for (size_t i = 0; i < plan.Patrol.size(); ++i)
        police->_patrolPoints.push_back(Node("PatrolPoint" + std::to_string(n) + "_" + std::to_string(i),
                                             ctx.Room, OnFloor(plan.Patrol[i]))
                                            ->GetTransform());
    return police;
}

// Builds one room in its own space, centred on zero, and returns the Stage the manager keeps. New
// police are appended to the list passed in, which gathers those of the whole level.
Stage BuildRoom(const RoomContext& ctx, DrawEscapeThiefBehaviour* thief,
                std::vector<Ref<DrawEscapePoliceBehaviour>>& polices) {
    const StagePlan& s = ctx.Plan;
    GameObject* room = ctx.Room;
    float hx = s.HalfWidth(), hz = s.HalfDepth();
    Stage stage;
    // In this order: what is made first hears its contacts first.
    BuildFloor(ctx, stage);
    // Also sets the stage's ExitWayStart and ExitWayEnd, the ends of the walk out through the
    // door.
    BuildWalls(ctx, stage);
    BuildDoor(ctx, stage);
    BuildNodes(ctx);
    BuildObstacles(ctx);
    BuildPickups(ctx, stage);
    for (size_t i = 0; i < s.Police.size(); ++i) {
        auto* police = BuildPolice(ctx, s.Police[i], int(i));
        polices.push_back(police);
        // The flag and the list are filled together, so one holder is enough to raise the flag and
        // several all end up in the list. Other police go into the level's list alone.
        if (s.Police[i].HoldsDoor) {
            stage.IsPoliceHoldingDoor = true;
            stage.HolderPolices.push_back(police);
        }
    }

    // The drawer starts under the thief's feet.
    Vector2 entry = EntryPoint(ctx.Level, ctx.Index);
    GameObject* drawerObject = Node("PathDrawer", room, OnFloor(entry, DrawerHeight));
    // Contacts with nodes depend on this layer: ApplyLayerRules leaves it as the one layer nodes
    // still react to.
    drawerObject->SetLayer(Layers().Drawer);
    auto* drawer = drawerObject->AddComponent<DrawEscapePathDrawer>();
    SphereTrigger(drawerObject, DrawerRadius);
    drawer->ThiefBehaviour = thief;
    // The limits are measured from the room's centre, so no origin is added. The north side, where
    // the door is, has its own margin of 0.35: a half depth of 5 gives MaxZ = 4.65.
    drawer->MinX = -hx + WallMargin;
    drawer->MaxX = hx - WallMargin;
    drawer->MinZ = -hz + WallMargin;
    drawer->MaxZ = hz - 0.35f;
    // 2 * 8.4 / 1280 is 0.013125 units per pixel, so a drag of 100 pixels is about 1.31 units.
    drawer->_stepSize = StepSize;
    GameObject* pen = Node("Pen", drawerObject);
    Shape(PrimitiveType::Sphere, "Tip", pen, {0, 0.05f, 0}, Vector3::One() * 0.28f, Palette::Path);
    auto* brush = pen->AddComponent<DrawEscapeFloorBrush>();
    // Copied from the stage at this moment, so the room builders above must have filled it in
    // before the pen is made.
    brush->Surface = stage.DrawableArea;
    brush->Color = engine::Color32(Palette::Path);
    // The pen starts switched off; the drawer gets it as PainterObj.
    pen->SetActive(false);
    drawer->PainterObj = pen;
    stage.PathDrawer = drawer;

    // Hung on the level root instead of the room, which is why the room's origin is added by hand.
    // Offset and pitch are those of the minigame's camera, so every room is framed alike.
    GameObject* view = Node("CameraView" + std::to_string(ctx.Index), ctx.LevelRoot,
                            ctx.Origin + CameraOffset(), {CameraPitch, 0, 0});
    stage.CameraViewTransform = view->GetTransform();
    return stage;
}

// The index counts from 0 and the object's name from 1. The root is created detached and returned
// to the caller.
GameObject* BuildLevel(const LevelPlan& level, int index) {
    ApplyLayerRules();
    GameObject* root = GameObject::CreateDetached("DrawEscapeLevel" + std::to_string(index + 1));
    auto* manager = root->AddComponent<DrawEscapeLevelManager>();
    root->AddComponent<DrawEscapeLevelTag>()->LevelIndex = index;
    auto origins = StageOrigins(level);
    // Reading origins[0] is valid even for a level without rooms, because StageOrigins never
    // returns an empty list; the thief then stands at zero.
    auto* thief = BuildThief(root, origins[0] + OnFloor(EntryPoint(level, 0)));
    manager->ThiefBehaviour = thief;
    for (size_t i = 0; i < level.Stages.size(); ++i) {
        GameObject* room = Node("Stage" + std::to_string(i + 1), root, origins[i]);
        bool last = i + 1 == level.Stages.size();
        // The last room has no successor, so its own origin fills the place of the next one and
        // the read past the end of origins is avoided. Code that uses NextOrigin must look at Last
        // first, as BuildWalls does.
        RoomContext ctx{
            level, int(i), root, room, level.Stages[i], origins[i], last ? origins[i] : origins[i + 1], last};
        // Stages are appended in plan order, so a stage's position in _stages equals its index in
        // the plan.
        manager->_stages.push_back(BuildRoom(ctx, thief, manager->_polices));
    }
    return root;
}

} // namespace

const std::vector<std::string>& LevelFiles() {
    static const std::vector<std::string> files = {
        "minigames/DrawEscape/levels/Level1.json",
        "minigames/DrawEscape/levels/Level2.json",
        "minigames/DrawEscape/levels/Level3.json",
        "minigames/DrawEscape/levels/Level4.json",
    };
    return files;
}

const std::vector<LevelPlan>& Levels() {
    // The files are read at the first call and the result is kept, so a later change to a file is
    // not seen until the program restarts.
    static const std::vector<LevelPlan> levels = [] {
        std::vector<LevelPlan> out;
        for (auto& file : LevelFiles()) {
            auto path = heist::services::FindContentFile(file);
            if (!path) {
                engine::Log::Error("DrawEscape: the level file {0} is missing", file);
                // Skipping closes the gap: if the second file fails, the third becomes index 1 and
                // is named as level 2. An index is therefore a place in this list, not the number
                // in a file name.
                continue;
            }
            auto parsed = LoadLevelFile(*path);
            if (!parsed.Ok()) {
                for (auto& e : parsed.Errors)
                    engine::Log::Error("DrawEscape: {0}", e);
                continue;
            }
            out.push_back(std::move(*parsed.Level));
        }
        return out;
    }();
    return levels;
}

Vector3 CameraOffset() {
    float pitch = CameraPitch * engine::Mathf::Deg2Rad;
    // Steps back from the room's centre against the view direction. At a pitch of 55 degrees and a
    // distance of 25 this is about (0, 20.5, -14.3), and a camera pitched by the same angle looks
    // straight at the centre.
    return Vector3(0, std::sin(pitch), -std::cos(pitch)) * CameraDistance;
}

std::vector<Vector3> StageOrigins(const LevelPlan& level) {
    std::vector<Vector3> origins;
    float z = 0.0f;
    for (size_t i = 0; i < level.Stages.size(); ++i) {
        // From centre to centre: half the previous room, its north wall, the corridor, half this
        // room. Half depths of 5 and 6 with a corridor of 3 give 14 plus WallThickness. BuildWalls
        // works its corridor end back from these origins, so spacing changes here carry over to
        // it.
        if (i > 0)
            z += level.Stages[i - 1].HalfDepth() + WallThickness + CorridorLength +
                 level.Stages[i].HalfDepth();
        origins.push_back(Vector3(0, 0, z));
    }
    // Guarantees at least one entry for callers that read the first without asking.
    if (origins.empty()) origins.push_back(Vector3::Zero());
    return origins;
}

Vector2 EntryPoint(const LevelPlan& level, int stage) {
    // The first room uses the plan's ThiefStart, or its centre when none is given. A stage number
    // out of range gets the same answer instead of an error.
    if (stage <= 0 || size_t(stage) >= level.Stages.size()) {
        const StagePlan* first = level.Stages.empty() ? nullptr : &level.Stages[0];
        return first && first->ThiefStart ? *first->ThiefStart : Vector2(0, 0);
    }
    const StagePlan& s = level.Stages[size_t(stage)];
    // Rooms share the line x = 0, so the previous door's x is also the entrance's x here. He
    // stands 1 unit inside the south edge: a half depth of 5 gives z = -4. A ThiefStart in a later
    // room has no effect. The second component is the floor's z.
    return Vector2(level.Stages[size_t(stage - 1)].DoorX, -s.HalfDepth() + 1.0f);
}

engine::Template MakeLevelTemplate(const LevelPlan& level, int index) {
    // The plan is captured by value, so the template keeps working after the caller's list is
    // gone.
    return engine::Template("DrawEscape.Level" + std::to_string(index + 1),
                            [level, index] { return BuildLevel(level, index); });
}

engine::Template MakeMiniGameTemplate(const std::vector<LevelPlan>& levels) {
    std::vector<engine::Template> levelTemplates;
    for (size_t i = 0; i < levels.size(); ++i)
        levelTemplates.push_back(MakeLevelTemplate(levels[i], int(i)));
    return engine::Template(MiniGameTemplateName, [levelTemplates] {
        GameObject* root = GameObject::CreateDetached("DrawEscape");
        // Switched off before any component is added and returned that way: nothing in this
        // function switches it on.
        root->SetActive(false);
        auto* game = root->AddComponent<DrawEscapeMinigameManager>();
        game->_gameType = Managers::MiniGameTypes::DrawEscape;
        game->_hasFailScreen = true;
        game->_useSkyBoxAsEnvironmentLightingSource = false;
        game->_ambientColor = Color(0.36f, 0.38f, 0.44f, 1.0f);
        game->_levelPrefabs = levelTemplates;

        // The first room is at the origin, so this pose equals its camera view and the opening
        // needs no move.
        GameObject* cameraObject = Node("Camera", root, CameraOffset(), {CameraPitch, 0, 0});
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->Orthographic = true;
        // Half the height: the view covers 16.8 units from top to bottom, and at 720 x 1280 4.725
        // to either side of the middle.
        camera->OrthographicSize = CameraOrthographicSize;
        camera->ClearFlags = engine::CameraClearFlags::SolidColor;
        // The night outside the rooms is the camera's clear colour: no ground
        // mesh under the floors to shade twice.
        camera->BackgroundColor = Palette::Ground;
        // Wide limits around the real depths: at this view size the floor lies about 19 to 31
        // units from the camera, with a room's centre at 25.
        camera->Near = 1.0f;
        camera->Far = 80.0f;
        game->_camera = camera;
        // Both side walls of the widest room the levels may have, with a
        // little floor of night beside them, on every phone shape.
        auto* fit = cameraObject->AddComponent<DrawEscapeCameraFit>();
        fit->FrameHalfWidth = MaxRoomWidth * 0.5f + WallThickness + FrameSideMargin;
        fit->FrameHalfHeight = CameraOrthographicSize;

        GameObject* canvasObject = GameObject::Create("Canvas", root);
        canvasObject->AddComponent<engine::RectTransform>();
        auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
        // Below the game's own screens, which must stay tappable over the floor.
        canvas->SortingOrder = -10;
        // Laid out like the game's screens: for a 1080 x 1920 portrait, scaled to fit.
        auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
        scaler->UiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
        scaler->ReferenceResolution = engine::Vector2(1080, 1920);
        // Halfway between fitting the width and fitting the height.
        scaler->MatchWidthOrHeight = 0.5f;
        game->_canvas = canvas;

        GameObject* input = GameObject::Create("Input", canvasObject);
        // Fills the canvas, so a stroke may start anywhere on the screen. The touch area, the
        // event handler and the input manager share this one object.
        input->AddComponent<engine::RectTransform>()->SetFill();
        input->AddComponent<DrawEscapeTouchArea>();
        input->AddComponent<InputEventHandler>();
        game->_inputManager = input->AddComponent<DrawEscapeInputManager>();

        GameObject* band = GameObject::Create("HintBand", canvasObject);
        auto* bandRect = band->AddComponent<engine::RectTransform>();
        // Stretched along the bottom edge. At the reference width of 1080 the size of -200 leaves
        // 880, 100 free on either side, and the band reaches from 60 to 160 above the edge.
        bandRect->SetAnchorMin({0, 0});
        bandRect->SetAnchorMax({1, 0});
        bandRect->SetPivot({0.5f, 0});
        bandRect->SetAnchoredPosition({0, 60});
        bandRect->SetSizeDelta({-200, 100});
        auto* bandImage = band->AddComponent<engine::ui::Image>();
        bandImage->Color = Color(0.05f, 0.06f, 0.1f, 0.6f);
        // The band lies over the input area; with raycasts on it would swallow strokes that start
        // there. The same goes for its text below.
        bandImage->RaycastTarget = false;
        GameObject* hintObject = GameObject::Create("Hint", band);
        hintObject->AddComponent<engine::RectTransform>()->SetFill();
        auto* hint = hintObject->AddComponent<engine::ui::Text>();
        hint->SetText("Draw the thief's way out");
        hint->FontSize = 48;
        hint->Alignment = engine::TextAnchor::MiddleCenter;
        hint->Color = Color(1, 1, 1, 0.85f);
        hint->RaycastTarget = false;
        // The manager gets the band, not the text: the text is its child and is hidden along with
        // it.
        game->_hintBand = band;
        return root;
    });
}

} // namespace heist::content::drawescape
