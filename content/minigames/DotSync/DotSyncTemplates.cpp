/*
 * Builds the puzzle's object trees in code and wraps each builder in a template that the game can
 * copy. Levels turns the level files into plans once, and MakeMiniGameTemplate makes one level
 * template per plan and captures the list in the template of the whole minigame. Each builder
 * starts from a detached root, hangs children under it and stores component pointers straight in
 * the fields of the game, the level data or the slots. A component must therefore exist before the
 * field that points to it is filled. The dot, line and burst templates are single shared ones,
 * reached through their own functions.
 */
#include "content/minigames/DotSync/DotSyncTemplates.h"

#include "content/minigames/DotSync/DotSyncArt.h"
#include "content/minigames/DotSync/DotSyncParts.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Input/InputEventHandler.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "minigames/DotSync/Dot.h"
#include "minigames/DotSync/DotSlot.h"
#include "minigames/DotSync/DotSyncAssets.h"
#include "minigames/DotSync/DotSyncInput.h"
#include "minigames/DotSync/DotSyncLevelData.h"
#include "minigames/DotSync/DotSyncMinigame.h"
#include "services/boot/ContentPath.h"

namespace heist::content::dotsync {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector2;
using engine::Vector3;

// Thin beside the 0.1 gap a crossing cuts, so the gap reads.
constexpr float LineWidth = 0.03f;
// The board plate: a little larger than where slots may stand.
constexpr float PlateMargin = 0.2f;

// Works in two passes, first making each slot object and then linking the slots to each other. The
// index counts from zero but the name from one, so index 0 gives "DotSyncLevel1", while the tag
// keeps the plain index.
GameObject* BuildLevel(const LevelPlan& level, int index) {
    GameObject* root = GameObject::CreateDetached("DotSyncLevel" + std::to_string(index + 1));
    auto* data = root->AddComponent<DotSync::DotSyncLevelData>();
    root->AddComponent<DotSyncLevelTag>()->LevelIndex = index;
    Vector3 tilt(level.Tilt, 0, 0);
    // The slots first: the level's tilt is read from the first child.
    GameObject* slots = Node("Slots", root, {}, tilt);
    // Dots and lines hang in their own groups with the same origin and tilt as the slots, so a
    // local position means the same point in each group.
    GameObject* dots = Node("Dots", root, {}, tilt);
    GameObject* lines = Node("Lines", root, {}, tilt);
    GameObject* board = Node("Board", root, {}, tilt);
    data->DotSlotParent = slots;
    data->DotParent = dots->GetTransform();
    data->LineParent = lines->GetTransform();

    float hw = BoardHalfWidth + PlateMargin, hh = BoardHalfHeight + PlateMargin;
    // The camera looks along +z, so a larger z lies further back: the slots are at 0, the plate at
    // 0.02 and the rim at 0.04. The rim is 0.06 larger on each side and shows as a border around
    // the plate.
    Shape(PlateMesh(hw + 0.06f, hh + 0.06f, 0.28f), "Rim", board, {0, 0, 0.04f}, Vector3::One(),
          Palette::BoardRim);
    Shape(PlateMesh(hw, hh, 0.22f), "Plate", board, {0, 0, 0.02f}, Vector3::One(), Palette::Board);

    // Runs parallel to level.Slots, so the slot built from plan i is built[i]. The linking pass
    // relies on this, so no plan may be skipped in the loop.
    std::vector<DotSync::DotSlot*> built;
    for (const SlotPlan& plan : level.Slots) {
        GameObject* go = Node("Slot" + plan.Id, slots, Vector3(plan.At.x, plan.At.y, 0));
        go->AddComponent<engine::MeshFilter>()->SharedMesh = DiscMesh();
        auto* renderer = go->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(FlatMaterial(Palette::Slot));
        renderer->CastShadows = false;
        renderer->ReceiveShadows = false;
        Node("MoveTo", go);
        auto* slot = go->AddComponent<DotSync::DotSlot>();
        slot->NeedsToChange = plan.Target;
        slot->DotColor = plan.Dot;
        slot->_hasStar = plan.Star;
        built.push_back(slot);
    }
    // Linking waits until all the slots exist, since a slot may name a neighbour that comes later
    // in the list and has no pointer before then.
    for (size_t i = 0; i < level.Slots.size(); ++i)
        for (const NeighbourPlan& n : level.Slots[i].Neighbours) {
            // A neighbour id that matches no slot leaves out that one link and the rest of the
            // level is still built.
            int to = level.IndexOf(n.To);
            if (to < 0) continue;
            // This adds the link in one direction. The way back exists only if the other slot's
            // plan names this slot too.
            built[i]->Neighbours.push_back(DotSync::Neighbour{built[size_t(to)], n.Way});
        }
    return root;
}

// The root carries the behaviour and the trail but no mesh; the visible ball and its highlight are
// children, so moving the root moves them all together.
GameObject* BuildDot() {
    GameObject* root = GameObject::CreateDetached("Dot");
    root->AddComponent<DotSync::Dot>();
    auto* trail = root->AddComponent<engine::TrailRenderer>();
    // Trail points live 0.22 seconds and the width runs down to zero, so the tail tapers and is
    // gone soon after the dot stops.
    trail->Time = 0.22f;
    trail->MinVertexDistance = 0.015f;
    trail->StartWidth = 0.2f;
    trail->EndWidth = 0.0f;
    trail->CastShadows = false;
    trail->ReceiveShadows = false;
    // The dot is 0.25 of its template: the ball is 0.28 across on the board.
    Shape(engine::Mesh::SharedPrimitive(PrimitiveType::Sphere), "Ball", root, {}, Vector3::One() * 1.1f,
          Palette::Red);
    // The offset is about 0.54 long and the ball's radius is 0.55, so the small sphere is centred
    // just under the surface and pokes through it. Negative z puts it on the camera's side.
    Shape(engine::Mesh::SharedPrimitive(PrimitiveType::Sphere), "Shine", root, {-0.21f, 0.21f, -0.45f},
          Vector3::One() * 0.28f, Palette::Shine);
    return root;
}

GameObject* BuildLine() {
    GameObject* root = GameObject::CreateDetached("Line");
    auto* line = root->AddComponent<engine::LineRenderer>();
    // In the lines' own space: the points turn with the board when it tilts.
    line->UseWorldSpace = false;
    line->StartWidth = LineWidth;
    line->EndWidth = LineWidth;
    line->CastShadows = false;
    line->ReceiveShadows = false;
    // Room for the two ends only. No positions are written here, so the code that copies the line
    // has to supply them.
    line->SetPositionCount(2);
    return root;
}

// A one-shot effect: it neither loops nor plays by itself, so a copy shows nothing until something
// plays it.
GameObject* BuildBurst() {
    GameObject* root = GameObject::CreateDetached("Burst");
    auto* ps = root->AddComponent<engine::ParticleSystem>();
    ps->Main.Duration = 0.6f;
    ps->Main.Looping = false;
    ps->Main.PlayOnAwake = false;
    ps->Main.StartLifetime = 0.45f;
    ps->Main.StartSpeed = 1.2f;
    ps->Main.StartSize = 0.07f;
    ps->Main.StartColor = Palette::Burst;
    ps->Main.MaxParticles = 32;
    // Particles already in flight stay on their own course if the emitter is moved.
    ps->Main.SimulationSpace = engine::ParticleSimulationSpace::World;
    // With no steady rate, the burst entry below is the only source of particles.
    ps->Emission.RateOverTime = 0.0f;
    ps->Emission.Bursts.push_back({0.0f, 18, 1, 0.01f});
    ps->Shape.ShapeType = engine::ParticleShapeType::Sphere;
    ps->Shape.Radius = 0.1f;
    ps->ColorOverLifetime.Enabled = true;
    ps->ColorOverLifetime.Start = Color(1, 1, 1, 1);
    ps->ColorOverLifetime.End = Color(1, 1, 1, 0);
    ps->SizeOverLifetime.Enabled = true;
    ps->SizeOverLifetime.Start = 1.0f;
    ps->SizeOverLifetime.End = 0.3f;
    ps->CastShadows = false;
    ps->ReceiveShadows = false;
    return root;
}

// Builds the bag and hands its animator and event detector to the game. The whole bag is drawn at
// half scale, so the sizes below count double: the sack's width of 1.25 comes out as 0.625.
void BuildBag(GameObject* root, DotSync::DotSyncMinigame* game) {
    GameObject* bag = Node("Bag", root, {0, BagHeight, 0.2f}, {}, Vector3::One() * 0.5f);
    auto* animator = bag->AddComponent<engine::Animator>();
    // Without a controller the bag is still built and the game still gets the animator, which then
    // has nothing to play.
    if (auto c = Controller("Bag")) animator->SetController(c);
    game->_bagAnimator = animator;
    game->_bagAnimDetector = bag->AddComponent<Utilities::AnimEventTriggerDetector>();
    auto sphere = engine::Mesh::SharedPrimitive(PrimitiveType::Sphere);
    GameObject* body = Node("Body", bag);
    Shape(sphere, "Sack", body, {0, -0.05f, 0}, {1.25f, 1.0f, 0.8f}, Palette::Sack);
    Shape(engine::Mesh::SharedPrimitive(PrimitiveType::Cylinder), "Neck", body, {0, 0.5f, 0},
          {0.42f, 0.16f, 0.42f}, Palette::SackDark);
    // Open: a dark mouth on top. Closed: a golden cord ties the neck.
    GameObject* mouth =
        Shape(sphere, "Mouth", bag, {0, 0.68f, -0.05f}, {0.62f, 0.2f, 0.4f}, Palette::SackDark);
    (void)mouth;
    // Band and knot share this parent so that one switch shows or hides the whole cord. It starts
    // hidden, which is the open bag.
    GameObject* cord = Node("Cord", bag);
    Shape(engine::Mesh::SharedPrimitive(PrimitiveType::Cylinder), "Band", cord, {0, 0.48f, 0},
          {0.5f, 0.05f, 0.5f}, Palette::Cord);
    Shape(sphere, "Knot", cord, {0.18f, 0.5f, -0.22f}, Vector3::One() * 0.16f, Palette::Cord);
    cord->SetActive(false);
    // A coin on the sack says what it is for.
    Shape(engine::Mesh::SharedPrimitive(PrimitiveType::Cylinder), "Coin", body, {0, -0.05f, -0.42f},
          {0.34f, 0.02f, 0.34f}, Palette::Star, {90, 0, 0});
}

// Wires the whole minigame together: settings and templates first, then assets, camera rig, bag
// and canvas, each stored in the game's fields as it is made.
GameObject* BuildMiniGame(const std::vector<engine::Template>& levelTemplates) {
    GameObject* root = GameObject::CreateDetached("DotSync");
    // The root is switched off before any component goes on and is still off when returned;
    // nothing in this builder switches it on.
    root->SetActive(false);
    auto* game = root->AddComponent<DotSync::DotSyncMinigame>();
    game->_gameType = Managers::MiniGameTypes::DotSync;
    game->_hasFailScreen = false;
    game->_useSkyBoxAsEnvironmentLightingSource = false;
    game->_ambientColor = Color(0.6f, 0.6f, 0.66f, 1.0f);
    game->_levels = levelTemplates;
    game->_dotPrefab = DotTemplate();
    game->_linePrefab = LineTemplate();

    GameObject* assetsObject = Node("Assets", root);
    auto* assets = assetsObject->AddComponent<DotSync::DotSyncAssets>();
    assets->GreenMaterial = FlatMaterial(Palette::Green);
    assets->RedMaterial = FlatMaterial(Palette::Red);
    assets->DefaultMaterial = FlatMaterial(Palette::Slot);
    assets->StarMaterial = FlatMaterial(Palette::Star);
    assets->NormalMesh = DiscMesh();
    assets->WaitingMesh = RingMesh();
    assets->StarMesh = StarMesh();
    assets->ParticleGO = BurstTemplate();
    game->_dotSyncAssets = assets;

    // The rig flies in ("Enter") and away ("Finish"); the camera under it keeps its framing.
    GameObject* rig = Node("CameraRig", root, {0, 0, -3});
    auto* rigAnimator = rig->AddComponent<engine::Animator>();
    if (auto c = Controller("Camera")) rigAnimator->SetController(c);
    game->_cameraAnimator = rigAnimator;
    game->_cameraAnimDetector = rig->AddComponent<Utilities::AnimEventTriggerDetector>();
    // The offset is relative to the rig. While the rig stands at z -3 the camera is 9.25 in front
    // of the board, and it is at CameraDistance only when the rig is at z 0.
    GameObject* cameraObject = Node("Camera", rig, {0, CameraHeight, -CameraDistance});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->ClearFlags = engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = Palette::Background;
    camera->Near = 0.5f;
    camera->Far = 60.0f;
    auto* fit = cameraObject->AddComponent<DotSyncCameraFit>();
    // Takes the same constant as the camera's own offset, so a change of CameraDistance reaches
    // both.
    fit->Distance = CameraDistance;
    game->_camera = camera;

    BuildBag(root, game);

    GameObject* canvasObject = GameObject::Create("Canvas", root);
    canvasObject->AddComponent<engine::RectTransform>();
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    // Below the game's own screens, which must stay tappable over the board.
    canvas->SortingOrder = -10;
    auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
    scaler->UiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
    scaler->ReferenceResolution = Vector2(1080, 1920);
    scaler->MatchWidthOrHeight = 0.5f;
    game->_canvas = canvas;

    GameObject* input = GameObject::Create("Input", canvasObject);
    input->AddComponent<engine::RectTransform>()->SetFill();
    input->AddComponent<DotSyncTouchArea>();
    input->AddComponent<InputEventHandler>();
    // Made before the hint because two users need the pointer: the game, and the hint band below.
    auto* swipes = input->AddComponent<DotSync::DotSyncInput>();
    game->_input = swipes;

    GameObject* band = GameObject::Create("Hint", canvasObject);
    auto* bandRect = band->AddComponent<engine::RectTransform>();
    // The anchors stretch the band along the bottom edge, so its width is relative to the canvas:
    // at 1080 wide, a size delta of -160 gives 920, or 80 free on each side. The pivot is at the
    // bottom, so the band spans heights 230 to 340.
    bandRect->SetAnchorMin({0, 0});
    bandRect->SetAnchorMax({1, 0});
    bandRect->SetPivot({0.5f, 0});
    bandRect->SetAnchoredPosition({0, 230});
    bandRect->SetSizeDelta({-160, 110});
    auto* bandImage = band->AddComponent<engine::ui::Image>();
    bandImage->Color = Color(0.02f, 0.02f, 0.06f, 0.55f);
    // The band lies over the input area. Neither it nor its text takes raycasts, so a swipe that
    // starts on the hint still reaches the area beneath.
    bandImage->RaycastTarget = false;
    band->AddComponent<DotSyncHint>()->Input = swipes;
    GameObject* textObject = GameObject::Create("Text", band);
    textObject->AddComponent<engine::RectTransform>()->SetFill();
    auto* text = textObject->AddComponent<engine::ui::Text>();
    text->SetText("Swipe: every dot slides one step");
    text->FontSize = 46;
    text->Alignment = engine::TextAnchor::MiddleCenter;
    text->Color = Color(1, 1, 1, 0.9f);
    text->RaycastTarget = false;
    return root;
}

} // namespace

const std::vector<std::string>& LevelFiles() {
    static const std::vector<std::string> files = {
        "minigames/DotSync/levels/Level1.json",
        "minigames/DotSync/levels/Level2.json",
        "minigames/DotSync/levels/Level3.json",
    };
    return files;
}

// The list is loaded on the first call and kept, so errors are logged once and later changes to
// the files are not seen. A missing file closes the gap: without Level2.json, the third level
// takes index 1 and is built as "DotSyncLevel2".
const std::vector<LevelPlan>& Levels() {
    static const std::vector<LevelPlan> levels = [] {
        std::vector<std::string> paths;
        for (auto& file : LevelFiles()) {
            if (auto path = heist::services::FindContentFile(file))
                paths.push_back(*path);
            else
                engine::Log::Error("DotSync: the level file {0} is missing", file);
        }
        // The result can hold errors and levels side by side, so one bad file does not cost the
        // player the others.
        auto loaded = LoadLevelList(paths);
        for (auto& e : loaded.Errors)
            engine::Log::Error("DotSync: {0}", e);
        return loaded.Levels;
    }();
    return levels;
}

// The lambda keeps its own copy of the plan, so the template does not depend on the caller's list
// staying alive.
engine::Template MakeLevelTemplate(const LevelPlan& level, int index) {
    return engine::Template("DotSync.Level" + std::to_string(index + 1),
                            [level, index] { return BuildLevel(level, index); });
}

engine::Template DotTemplate() {
    static const engine::Template t("DotSync.Dot", [] { return BuildDot(); });
    return t;
}

engine::Template LineTemplate() {
    static const engine::Template t("DotSync.Line", [] { return BuildLine(); });
    return t;
}

engine::Template BurstTemplate() {
    static const engine::Template t("DotSync.Burst", [] { return BuildBurst(); });
    return t;
}

// The template captures the vector by value because the local one ends with this call. An empty
// list still gives a template, for a game without levels.
engine::Template MakeMiniGameTemplate(const std::vector<LevelPlan>& levels) {
    std::vector<engine::Template> levelTemplates;
    for (size_t i = 0; i < levels.size(); ++i)
        levelTemplates.push_back(MakeLevelTemplate(levels[i], int(i)));
    return engine::Template(MiniGameTemplateName, [levelTemplates] { return BuildMiniGame(levelTemplates); });
}

} // namespace heist::content::dotsync
