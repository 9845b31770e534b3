/*
 * Builds the sand game in code as one detached, inactive object tree, and turns level plans into
 * the data that tree plays. BuildMiniGame makes the manager, injector and initializer first, then
 * the picture, the spoon, the progress counters and the canvas, and links them by pointer as it
 * goes. The order matters: the counters are gathered from the areas already registered, and the
 * input manager exists only once the canvas is built. One area index ties together a quad's
 * height, its layer, its counter and the tube whose sand can land on it. Levels() loads and checks
 * the plans that are meant to be passed to MakeMiniGameTemplate.
 */
#include "content/minigames/SandPaint/SandPaintTemplates.h"

#include "content/minigames/SandPaint/SandPaintArt.h"
#include "content/minigames/SandPaint/SandPaintButtonRow.h"
#include "content/minigames/SandPaint/SandPaintCameraFit.h"
#include "content/minigames/shared/PrimitiveArt.h"
#include "content/screens/ScreenStyle.h"
#include "engine/core/GameObject.h"
#include "engine/extras/ChangeCounter.h"
#include "engine/extras/PaintableSurface.h"
#include "engine/extras/PaintableTexture.h"
#include "engine/extras/ParticleHitPainter.h"
#include "engine/log/Log.h"
#include "engine/physics3d/MeshCollider.h"
#include "engine/physics3d/PhysicsMesh.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Input/InputEventHandler.h"
#include "minigames/SandPaint/ChangeCounterBehaviour.h"
#include "minigames/SandPaint/ChangeCounterManager.h"
#include "minigames/SandPaint/ColorTubeBehaviour.h"
#include "minigames/SandPaint/LevelComponents.h"
#include "minigames/SandPaint/LevelDataInjector.h"
#include "minigames/SandPaint/ObjectInitializer.h"
#include "minigames/SandPaint/SandPaintMinigameManager.h"
#include "minigames/SandPaint/SkipButton.h"
#include "minigames/SandPaint/SpoonController.h"
#include "minigames/SandPaint/VacuumInputManager.h"
#include "services/boot/ContentPath.h"

#include <map>

namespace heist::content::sandpaint {

namespace {

using namespace MiniGame::SandPaint::Scripts;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;
namespace style = heist::content::screens;

constexpr const char* Owner = "SandPaint";
const Color Table{0.46f, 0.33f, 0.25f, 1.0f};
const Color Board{0.97f, 0.94f, 0.88f, 1.0f};
const Color Glass{0.9f, 0.95f, 1.0f, 1.0f};
const Color Steel{0.72f, 0.74f, 0.78f, 1.0f};
const Color CoverPaper{1.0f, 1.0f, 1.0f, 1.0f};
// Start height of both the spoon's target and its model, above the highest cover sheet at 0.67, so
// the sand falls onto the picture from above.
constexpr float SpoonHeight = 2.0f;

// A quad over the picture plane, facing up; uv (0, 0) at its (-x, -z) corner.
std::shared_ptr<engine::Mesh> PictureQuadMesh() {
    // Built on the first call and then shared by the areas, guides, covers and outline, so a
    // change to its vertices would show in all of them. What differs between quads belongs in
    // their materials.
    static std::shared_ptr<engine::Mesh> mesh = [] {
        auto m = std::make_shared<engine::Mesh>("SandPaintPicture");
        float hx = PictureHalfWidth;
        std::vector<Vector3> v = {
            {-hx, 0, PictureMinZ}, {-hx, 0, PictureMaxZ}, {hx, 0, PictureMaxZ}, {hx, 0, PictureMinZ}};
        std::vector<Vector2> uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        // The first three corners run (-x, -z), (-x, +z), (+x, +z), so the cross product of the
        // first two edges points along +y. Reversing the order would turn the face away from the
        // camera above.
        std::vector<int> tris = {0, 1, 2, 0, 2, 3};
        m->SetVertices(v);
        m->SetUVs(uv);
        m->SetTriangles(tris);
        m->RecalculateNormals();
        return m;
    }();
    return mesh;
}

// Has the same corners, UVs and triangles as PictureQuadMesh, so a point on the collider has the
// same texture coordinate as that point on the drawn quad. Change the two together, or sand would
// land in one place and show in another.
std::shared_ptr<engine::PhysicsMesh> PictureQuadPhysics() {
    auto pm = std::make_shared<engine::PhysicsMesh>();
    float hx = PictureHalfWidth;
    pm->Vertices = {{-hx, 0, PictureMinZ}, {-hx, 0, PictureMaxZ}, {hx, 0, PictureMaxZ}, {hx, 0, PictureMinZ}};
    pm->UV = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    pm->Triangles = {0, 1, 2, 0, 2, 3};
    return pm;
}

// The mesh is shared but the material is new for each quad, so tinting or texturing one leaves the
// others alone. The height is local to the parent: a guide given -0.05 lies just under its own
// area.
engine::MeshRenderer* PictureQuad(const std::string& name, GameObject* parent, float height,
                                  const Color& tint) {
    GameObject* go = art::Node(name, parent, {0, height, 0});
    go->AddComponent<engine::MeshFilter>()->SharedMesh = PictureQuadMesh();
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    auto material = std::make_shared<engine::Material>(engine::MaterialKind::Sprite, name);
    material->SetColor(tint);
    renderer->SetSharedMaterial(material);
    return renderer;
}

engine::GameObject* BuildArea(GameObject* parent, int index, ObjectInitializer* init) {
    // The three areas lie at 0, 0.12 and 0.24. With its guide 0.05 lower, area 1's guide is at
    // 0.07, still above area 0, and area 0's guide at -0.05 is above the board's top at -0.1. A
    // step of 0.05 or less would sink a guide into the area below it.
    float height = 0.12f * float(index);
    engine::MeshRenderer* quad = PictureQuad("Area" + std::to_string(index), parent, height, Color::White());
    GameObject* area = quad->GetGameObject();
    // Areas 0, 1 and 2 get layers 8, 9 and 10. TubeTemplate works out its collision mask from the
    // same sum, so the two must change together.
    area->SetLayer(FirstAreaLayer + index);
    area->AddComponent<engine::MeshCollider>()->SetMesh(PictureQuadPhysics());
    area->AddComponent<engine::PaintableTexture>();
    // Only the selected area takes sand; the first is selected when a level starts.
    area->AddComponent<engine::PaintableSurface>()->SetEnabled(index == 0);
    auto* counter = area->AddComponent<engine::ChangeCounter>();
    counter->SetEnabled(false);
    auto* watcher = area->AddComponent<ChangeCounterBehaviour>();
    watcher->Counter = counter;

    engine::MeshRenderer* guideQuad = PictureQuad("Guide", area, -0.05f, Color::White());
    auto* guide = guideQuad->GetGameObject()->AddComponent<MiniGame::SandPaint::Scripts::GuideSticker>();
    guide->Renderer = guideQuad;
    // True for the same area whose surface is enabled above, the one selected at the start of a
    // level.
    guide->_firstRun = index == 0;
    // The tree holds MaxAreas areas whatever the level, so a level with fewer leaves some spare.
    // They all start hidden.
    area->SetActive(false);

    SerializableObjects::PaintableObject paintable;
    paintable.Object = area;
    // Pushed in index order. BuildMiniGame fills the progress counters by walking this list, so
    // entry i means area i in both.
    init->PaintableObjects.push_back(paintable);
    return area;
}

// Covers start at 0.6 and rise by 0.03, above the outline at 0.45. The upper sheet is 0.01 over
// the lower one, so cover 0 ends at 0.61, clear of cover 1 at 0.63.
void BuildCover(GameObject* parent, int index, ObjectInitializer* init) {
    GameObject* cover =
        art::Node("Cover" + std::to_string(index), parent, {0, 0.6f + 0.03f * float(index), 0});
    GameObject* bender = art::Node("Bender", cover);
    SerializableObjects::BendingObject bending;
    bending.Bender = bender;
    bending.UpperSurface = PictureQuad("Upper", bender, 0.01f, CoverPaper);
    bending.BelowSurface = PictureQuad("Below", bender, 0.0f, CoverPaper);
    bending.SetActive(false);
    init->BendingObjects.push_back(bending);
    // One empty entry for each cover keeps this list as long as BendingObjects, with matching
    // indices.
    init->ParticleObjects.push_back({});
}

// Makes the target and the visible model as separate nodes at the same starting point and gives
// the controller both. It returns the node that the tubes hang from, which the caller hands to the
// injector.
GameObject* BuildSpoon(GameObject* root, SpoonController* spoon) {
    GameObject* targetRoot = art::Node("SpoonTargetRoot", root);
    GameObject* target = art::Node("SpoonTarget", targetRoot, {0, SpoonHeight, 0});
    GameObject* model = art::Node("Spoon", root, {0, SpoonHeight, 0});
    auto sphere = engine::Mesh::SharedPrimitive(engine::PrimitiveType::Sphere);
    auto cylinder = engine::Mesh::SharedPrimitive(engine::PrimitiveType::Cylinder);
    art::Shape(Owner, sphere, "Bowl", model, {0, 0.05f, 0}, {0.55f, 0.12f, 0.55f}, Steel, Vector3::Zero());
    art::Shape(Owner, cylinder, "Handle", model, {0.55f, 0.12f, -0.35f}, {0.08f, 0.4f, 0.08f}, Steel,
               {90, 0, 55});
    spoon->_targetPosWithoutLerp = target->GetTransform();
    spoon->CharacterModel = model;
    spoon->_xMin = -PictureHalfWidth;
    spoon->_xMax = PictureHalfWidth;
    // The picture lies flat in x and z, so the controller's y limits are filled with the picture's
    // z range.
    spoon->_yMin = PictureMinZ;
    spoon->_yMax = PictureMaxZ;
    // A child of the model, so whatever hangs here travels with the spoon.
    return art::Node("TubeContainer", model, {0, 0.15f, 0});
}

// Tube of area `index` in a colour: a glass cylinder of coloured sand whose
// stream falls onto that area's layer only.
engine::Template TubeTemplate(int index, PaintableLevelData::ButtonColor colorName) {
    // The name carries the area index and the colour's number: area 1 with colour number 4 gives
    // SandPaintTube1_4. Levels that use the same pair get templates with the same name.
    std::string name = "SandPaintTube" + std::to_string(index) + "_" + std::to_string(int(colorName));
    // Captures by value, because the builder can run after this function has returned.
    return engine::Template(name, [index, colorName, name] {
        Color color = SandColor(colorName);
        color.a = 1.0f;
        GameObject* root = GameObject::CreateDetached(name);
        auto* handler = root->AddComponent<ColorTubeHandler>();
        GameObject* inner = art::Node("Inner", root);
        auto cylinder = engine::Mesh::SharedPrimitive(engine::PrimitiveType::Cylinder);
        art::Shape(Owner, cylinder, "Glass", inner, {0, 0.75f, 0}, {0.34f, 0.5f, 0.34f}, Glass,
                   Vector3::Zero());
        art::Shape(Owner, cylinder, "Sand", inner, {0, 0.62f, 0}, {0.3f, 0.36f, 0.3f}, color,
                   Vector3::Zero());
        handler->_innerTube = inner;

        // The quarter turn about x points the stream's forward axis straight down, just as the
        // same angles make the camera look down.
        GameObject* stream = art::Node("Stream", root, {0, 0.0f, 0}, {90, 0, 0});
        auto* ps = stream->AddComponent<engine::ParticleSystem>();
        ps->Main.StartSpeed = engine::ParticleMinMaxCurve(4.5f, 5.5f);
        // Even before gravity, the slowest grain can travel 4.5 * 1.2 = 5.4 units, more than the
        // drop from a spoon at height 2 to the lowest area. A much shorter life would let grains
        // vanish in the air.
        ps->Main.StartLifetime = 1.2f;
        ps->Main.StartSize = engine::ParticleMinMaxCurve(0.05f, 0.08f);
        // In world space, grains already falling keep their own path when the spoon moves on,
        // instead of being dragged sideways with it.
        ps->Main.SimulationSpace = engine::ParticleSimulationSpace::World;
        ps->Main.MaxParticles = 600;
        ps->Main.GravityModifier = 0.3f;
        // Grains vary between a quarter of the way to black and 0.3 of the way to white. A channel
        // of 0.8 ranges from 0.6 to 0.86.
        Color dark = Color::Lerp(color, Color(0, 0, 0, 1), 0.25f);
        Color light = Color::Lerp(color, Color(1, 1, 1, 1), 0.3f);
        ps->Main.StartColor = engine::ParticleMinMaxGradient(dark, light);
        // Nothing pours at this rate, so a new tube stays shut until the rate is raised.
        ps->Emission.RateOverTime = 0;
        ps->Shape.ShapeType = engine::ParticleShapeType::Cone;
        ps->Shape.Angle = 3.0f;
        ps->Shape.Radius = 0.05f;
        ps->Collision.Enabled = true;
        // A bit mask with a single layer set: for area 2 it is 1 << 10. Sand from tube 0 therefore
        // falls through the higher areas 1 and 2 without touching them.
        ps->Collision.CollidesWith = 1 << (FirstAreaLayer + index);
        // A hit takes the grain's whole lifetime, so it disappears where it lands and does not
        // bounce or hit again.
        ps->Collision.LifetimeLoss = 1.0f;
        // The painter and the sand behaviour sit on this same object, where messages about
        // particle hits arrive. Without the messages a hit would go unreported.
        ps->Collision.SendCollisionMessages = true;
        auto* painter = stream->AddComponent<engine::ParticleHitPainter>();
        painter->Radius = 2.5f;
        stream->AddComponent<SandParticleSystemBehaviour>();
        return root;
    });
}

// All levels share this one template, so nothing here depends on a colour: both images are white,
// and the tube image is handed to SelectionButton to be filled in later. A new button starts at
// the deselected scale.
engine::Template ColorButtonTemplate() {
    static engine::Template t("SandPaintColorButton", [] {
        GameObject* go = GameObject::CreateDetached("ColorButton");
        auto* rect = go->AddComponent<engine::RectTransform>();
        rect->SetSizeDelta({190, 190});
        go->GetTransform()->SetLocalScale(Vector3::One() * ObjectInitializer::DeselectedScale);
        auto* ring = style::AddImage(go, Color::White(), style::Disc(), true);
        auto* button = go->AddComponent<ui::Button>();
        button->TargetGraphic = ring;
        GameObject* tube = style::Node(go, "Tube", {0.5f, 0.5f}, {0, 0}, {150, 150})->GetGameObject();
        auto* selection = go->AddComponent<SelectionButton>();
        selection->TubeImage = style::AddImage(tube, Color::White(), style::Disc());
        return go;
    });
    return t;
}

std::shared_ptr<engine::Sprite> StarSprite() {
    static std::shared_ptr<engine::Sprite> sprite = [] {
        constexpr int n = 64;
        constexpr int rim = 3; // texels of dark rim, so a star reads over yellow sand
        auto inside = [](int x, int y) {
            // Maps texel centres onto -1 to 1: x = 0 gives -0.984 and x = 63 gives 0.984. The rim
            // test below may ask about x = -3, which gives -1.078. That is fine, as this tests the
            // shape and reads no texel.
            float u = (float(x) + 0.5f) / n * 2 - 1, v = (float(y) + 0.5f) / n * 2 - 1;
            return InsideShape(AreaShape::Star, u, v);
        };
        auto texture = std::make_shared<engine::Texture2D>(n, n, engine::Color32(255, 255, 255, 0));
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Texels outside the star keep the transparent white the texture was filled with.
                if (!inside(x, y)) continue;
                // A texel belongs to the rim when the point 3 texels to its left, right, above or
                // below is outside the star. Diagonals are not tested.
                bool edge =
                    !inside(x - rim, y) || !inside(x + rim, y) || !inside(x, y - rim) || !inside(x, y + rim);
                texture->SetPixel(
                    x, y, edge ? engine::Color32(196, 106, 18, 255) : engine::Color32(255, 204, 40, 255));
            }
        return engine::Sprite::FromTexture(texture, 100.0f, "Star");
    }();
    return sprite;
}

// Both result buttons get the same place, so they should not be visible together. The returned
// component is what the skip handler uses to hide its button.
SkipButton* ResultButton(GameObject* canvas, const std::string& name, const std::string& label,
                         const Color& color, std::function<void()> onClick) {
    // Top right, beside the star label: the bottom band holds the colour
    // buttons above the banner.
    auto* rect = style::Node(canvas, name, {1, 1}, {-250, -250}, {230, 110}, {0, 0.5f});
    auto* button = style::AddButton(rect->GetGameObject(), color, label, 46, style::palette::White, 40);
    button->OnClick.AddListener(std::move(onClick));
    return rect->GetGameObject()->AddComponent<SkipButton>();
}

// Fills in the canvas side of objects the caller has already made, and hands the new input manager
// back through the last parameter. The caller needs it for the spoon and the tubes.
void BuildCanvas(GameObject* root, SandPaintMinigameManager* game, LevelDataInjector* injector,
                 ObjectInitializer* init, ChangeCounterManager* progress, VacuumInputManager*& input) {
    GameObject* canvasObject = GameObject::Create("Canvas", root);
    canvasObject->AddComponent<engine::RectTransform>();
    auto* canvas = canvasObject->AddComponent<ui::Canvas>();
    // Puts this canvas beneath those with a higher order, such as the default 0.
    canvas->SortingOrder = -10;
    auto* scaler = canvasObject->AddComponent<ui::CanvasScaler>();
    scaler->UiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
    scaler->ReferenceResolution = Vector2(1080, 1920);
    scaler->MatchWidthOrHeight = 0.5f;
    game->_canvas = canvas;

    // Covers the whole canvas and is added first, so the buttons created later lie over it and can
    // take their own touches. Moved to the end, it would cover them.
    GameObject* touch = style::FillNode(canvasObject, "Input")->GetGameObject();
    style::AddImage(touch, style::palette::Clear, nullptr, true);
    touch->AddComponent<InputEventHandler>();
    input = touch->AddComponent<VacuumInputManager>();

    // The bands above and below the picture hold the interface; the picture
    // starts about 410 units down on a 9:16 phone, lower on taller ones.
    auto* reference = style::Node(canvasObject, "Template", {0, 1}, {150, -270}, {200, 220});
    style::AddImage(reference->GetGameObject(), Color(1, 1, 1, 0.92f), style::RoundedBox(200, 220, 24));
    auto* picture = style::Node(reference->GetGameObject(), "Picture", {0.5f, 0.5f}, {0, 0}, {180, 198});
    init->Template = style::AddImage(picture->GetGameObject(), Color::White());

    // Clear of the banner's band at the bottom (about 170 units on a phone).
    auto* row = style::Node(canvasObject, "Buttons", {0.5f, 0}, {0, 270}, {1000, 200});
    row->GetGameObject()->AddComponent<SandPaintButtonRow>();
    injector->ButtonContainer = row->GetGameObject();

    // The click handlers keep Refs instead of raw pointers and test them on every click, so a
    // click after the manager has gone does nothing.
    engine::Ref<ChangeCounterManager> counted(progress);
    engine::Ref<SandPaintMinigameManager> owner(game);
    // The result sits in the top band, over the reference picture's card;
    // the star label's icon shows with it.
    auto* accuracy = style::Node(canvasObject, "Accuracy", {0.5f, 1}, {0, -100}, {760, 110});
    progress->AccuracyText =
        style::AddShadowedText(accuracy->GetGameObject(), "", 64, style::palette::White, {4, -4});
    auto* stars = style::Node(canvasObject, "StarCount", {0.5f, 1}, {0, -250}, {300, 120});
    auto* starIcon = style::Node(stars->GetGameObject(), "Icon", {0.5f, 0.5f}, {-55, 0}, {96, 96});
    style::AddImage(starIcon->GetGameObject(), Color::White(), StarSprite());
    starIcon->GetGameObject()->SetActive(false);
    auto* starNumber = style::Node(stars->GetGameObject(), "Number", {0.5f, 0.5f}, {45, 0}, {140, 120});
    progress->StarText =
        style::AddShadowedText(starNumber->GetGameObject(), "", 84, Color(1.0f, 0.8f, 0.16f, 1), {4, -4});

    engine::Ref<GameObject> icon(starIcon->GetGameObject());
    // The accuracy is worked out first because ResultShown is asked straight after it. The star
    // icon appears only if a result is shown, but the skip button hides either way. The handler
    // reaches that button through the manager, since the local pointer has no value yet when the
    // lambda is made.
    SkipButton* skip =
        ResultButton(canvasObject, "SkipButton", "SKIP", style::palette::Blue, [counted, icon] {
            auto* p = counted.Get();
            if (!p) return;
            p->CalculateAccuracy();
            if (auto* i = icon.Get(); i && p->ResultShown()) i->SetActive(true);
            if (auto* s = p->SkipButton.Get()) s->Hide();
        });
    SkipButton* next = ResultButton(canvasObject, "NextLevelButton", "NEXT", style::palette::Green, [owner] {
        if (auto* g = owner.Get()) g->Finish();
    });
    progress->SkipButton = skip;
    progress->NextLevelButton = next;

    GameObject* flight = style::FillNode(canvasObject, "Stars")->GetGameObject();
    for (int i = 0; i < 5; ++i) {
        // The five stars are centred at -140, -70, 0, 70 and 140. At 110 wide, neighbours overlap
        // by 40. They go into StarPrefabs from left to right, hidden.
        auto* star = style::Node(flight, "Star" + std::to_string(i), {0.5f, 0.5f}, {float(i - 2) * 70.0f, 0},
                                 {110, 110});
        style::AddImage(star->GetGameObject(), Color::White(), StarSprite());
        star->GetGameObject()->SetActive(false);
        progress->StarPrefabs.push_back(star);
    }
    // On a 1080 by 1920 canvas this is 160 units from the right edge and 100 from the top.
    progress->ToRectTransform = style::Node(flight, "StarTarget", {0.5f, 0.5f}, {380, 860}, {80, 80});
}

GameObject* BuildMiniGame(const std::vector<LevelPlan>& levels) {
    GameObject* root = GameObject::CreateDetached(MiniGameName);
    // Turned off before any component is added, so all the linking below happens on an inactive
    // tree.
    root->SetActive(false);
    auto* game = root->AddComponent<SandPaintMinigameManager>();
    game->_hasFailScreen = false;
    game->_useSkyBoxAsEnvironmentLightingSource = false;
    game->_ambientColor = Color(0.7f, 0.7f, 0.7f, 1.0f);
    auto* injector = root->AddComponent<LevelDataInjector>();
    auto* init = root->AddComponent<ObjectInitializer>();
    injector->_objectInitializer = init;
    game->LevelDataInjector = injector;
    game->ObjectInitializer = init;

    // Looks straight down from a height of 10. With the near and far planes at 1 and 30 it sees
    // heights from 9 down to -20, which takes in both the spoon and the frame.
    GameObject* cameraObject = art::Node("Camera", root, {0, 10, 0.15f}, {90, 0, 0});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->Orthographic = true;
    camera->ClearFlags = engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = Table;
    camera->Near = 1.0f;
    camera->Far = 30.0f;
    auto* fit = cameraObject->AddComponent<SandPaintCameraFit>();
    game->_camera = camera;

    GameObject* picture = art::Node("Picture", root);
    auto cube = engine::Mesh::SharedPrimitive(engine::PrimitiveType::Cube);
    // The frame is 0.3 larger than the picture, so 0.15 shows on each side. Its top at -0.2 meets
    // the underside of the board, whose own top at -0.1 stays below the lowest guide.
    art::Shape(Owner, cube, "Frame", picture, {0, -0.3f, (PictureMinZ + PictureMaxZ) / 2},
               {2 * PictureHalfWidth + 0.3f, 0.2f, PictureMaxZ - PictureMinZ + 0.3f},
               Color(0.85f, 0.62f, 0.36f, 1), Vector3::Zero());
    art::Shape(Owner, cube, "Board", picture, {0, -0.15f, (PictureMinZ + PictureMaxZ) / 2},
               {2 * PictureHalfWidth, 0.1f, PictureMaxZ - PictureMinZ}, Board, Vector3::Zero());
    for (int i = 0; i < MaxAreas; ++i)
        BuildArea(picture, i, init);
    init->StrokeObject = PictureQuad("Stroke", picture, 0.45f, Color::White());
    for (int i = 0; i < MaxAreas; ++i)
        BuildCover(picture, i, init);

    auto* spoon = root->AddComponent<SpoonController>();
    injector->TubeContainer = BuildSpoon(root, spoon);
    game->_controller = spoon;
    fit->Spoon = spoon;

    GameObject* progressObject = GameObject::Create("Progress", root);
    auto* progress = progressObject->AddComponent<ChangeCounterManager>();
    // Has to run after the BuildArea loop, which fills PaintableObjects. Before it, the list would
    // be empty and no area would be counted.
    for (auto& paintable : init->PaintableObjects)
        if (auto* go = paintable.Object.Get())
            progress->_changeCounters.push_back(go->GetComponent<ChangeCounterBehaviour>());

    // Stays null until BuildCanvas sets it, so the spoon and the tubes are linked to it only
    // afterwards.
    VacuumInputManager* input = nullptr;
    BuildCanvas(root, game, injector, init, progress, input);
    spoon->_inputManager = input;
    auto* tubes = root->AddComponent<ColorTubeBehaviour>();
    tubes->_inputManager = input;
    tubes->_objectInitializer = init;

    for (size_t l = 0; l < levels.size(); ++l) {
        auto data = std::make_shared<PaintableLevelData>();
        // Counts the plans given, not the file numbers. If the second file fails to load, the
        // third becomes level 1.
        data->LevelIndex = int(l);
        int index = 0;
        for (auto& area : levels[l].Areas) {
            // The tubes, stickers, guides and button colours are pushed together, so entry i of
            // each list describes area i. The same index picks the layer that the tube's sand can
            // hit.
            data->Tubes.push_back({TubeTemplate(index++, area.Color)});
            data->PaintableStickers.push_back(PaintableSticker(area));
            data->GuideStickers.push_back(GuideSticker(area));
            data->ButtonColors.push_back(area.Color);
        }
        data->StrokeSticker = StrokeSticker(levels[l]);
        data->TemplateImage = TemplateImage(levels[l]);
        data->Button = ColorButtonTemplate();
        injector->LevelData.push_back(data);
    }
    return root;
}

} // namespace

const std::vector<std::string>& LevelFiles() {
    static const std::vector<std::string> files = {
        "minigames/SandPaint/levels/Level1.json",
        "minigames/SandPaint/levels/Level2.json",
        "minigames/SandPaint/levels/Level3.json",
    };
    return files;
}

// The files are read on the first call and the result is kept, so a file that failed is not tried
// again. The list can be empty if none loads.
const std::vector<LevelPlan>& Levels() {
    static const std::vector<LevelPlan> levels = [] {
        std::vector<LevelPlan> out;
        for (auto& file : LevelFiles()) {
            auto path = heist::services::FindContentFile(file);
            if (!path) {
                engine::Log::Error("SandPaint: the level file {0} is missing", file);
                continue;
            }
            auto parsed = LoadLevelFile(*path);
            if (!parsed.Ok()) {
                for (auto& e : parsed.Errors)
                    engine::Log::Error("SandPaint: {0}", e);
                continue;
            }
            // Only MaxAreas quads are built. A fourth area would have index 3, and its sand would
            // look for layer 11, where no quad lies.
            if (int(parsed.Level->Areas.size()) > MaxAreas) {
                engine::Log::Error("SandPaint: {0} has more than {1} areas", file, MaxAreas);
                continue;
            }
            out.push_back(std::move(*parsed.Level));
        }
        return out;
    }();
    return levels;
}

// The builder keeps its own copy of the plans, so the caller's vector need not outlive the
// template.
engine::Template MakeMiniGameTemplate(const std::vector<LevelPlan>& levels) {
    return engine::Template(MiniGameName, [levels] { return BuildMiniGame(levels); });
}

} // namespace heist::content::sandpaint
