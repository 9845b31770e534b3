/*
 * Builds the whole minigame as a tree of objects from primitive shapes, text and generated
 * textures, and wires the gameplay components by setting their fields directly. BuildMiniGame
 * makes the root, camera, canvas and joystick, then two stages, each with a screen to dust and a
 * row of cards. One brush, steered by the joystick, is shared by both stages. Depth matters
 * throughout: the camera looks from z -10 towards positive z, so a smaller z is nearer to the
 * viewer. Parts that must not show at the start are built and then switched off.
 */
#include "content/minigames/FingerPrint/FingerPrintTemplates.h"

#include "content/minigames/FingerPrint/FingerPrintLevelData.h"
#include "content/minigames/KeyDots/KeyDotsArt.h"
#include "content/minigames/shared/PrimitiveArt.h"
#include "engine/anim/Animator.h"
#include "engine/extras/ChangeCounter.h"
#include "engine/extras/PaintableSurface.h"
#include "engine/extras/PaintableTexture.h"
#include "engine/extras/SpherePainter.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Input/InputEventHandler.h"
#include "minigames/FingerPrint/FingerPrint_Brush.h"
#include "minigames/FingerPrint/FingerPrint_Gameplay.h"
#include "minigames/FingerPrint/FingerPrint_MiniGameManager.h"
#include "minigames/FingerPrint/FingerPrint_PaintStage.h"
#include "minigames/FingerPrint/FingerPrint_PickCell.h"
#include "minigames/FingerPrint/FingerPrint_PickStage.h"
#include "minigames/FingerPrint/FingerPrint_Screen.h"
#include "minigames/shared/JoystickRatio_InputManager.h"
#include "minigames/shared/JoystickTouchSurface.h"

#include <string>

namespace heist::content::fingerprint {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector2;
using engine::Vector3;

GameObject* Node(const std::string& name, GameObject* parent, const Vector3& at = {},
                 const Vector3& euler = {}, const Vector3& scale = Vector3::One()) {
    return art::Node(name, parent, at, euler, scale);
}

GameObject* Shape(PrimitiveType type, const std::string& name, GameObject* parent, const Vector3& at,
                  const Vector3& scale, const Color& color, const Vector3& euler = {}) {
    return art::Shape(Owner, engine::Mesh::SharedPrimitive(type), name, parent, at, scale, color, euler,
                      {art::MaterialStyle{art::Shading::Unlit}});
}

// If no controller is found under this name, the animator is still added and returned, just
// without one.
engine::Animator* AnimatorOn(GameObject* go, const std::string& controller) {
    auto* animator = go->AddComponent<engine::Animator>();
    if (auto c = art::Controller(Owner, controller)) animator->SetController(c);
    return animator;
}

// A quad that shows a texture through a blended material of its own.
engine::MeshRenderer* Layer(const std::string& name, GameObject* parent, float z, const Color& tint) {
    GameObject* go = Node(name, parent, {0, 0, z}, {}, {GlassWidth, GlassHeight, 1});
    go->AddComponent<engine::MeshFilter>()->SharedMesh = engine::Mesh::SharedPrimitive(PrimitiveType::Quad);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    // Both stages have layers of the same names, so a shared material would carry a tint or
    // texture set on one glass over to the other.
    auto material =
        std::make_shared<engine::Material>(engine::MaterialKind::Transparent, "FingerPrint " + name);
    material->SetColor(tint);
    renderer->SetMaterial(material);
    renderer->CastShadows = false;
    renderer->ReceiveShadows = false;
    return renderer;
}

// From back to front: the frame's face is at z 0.05, the back plate's at 0.03, then come the dust
// at 0, the glass at -0.01 and the revealed print at -0.02. The small gaps fix the order in which
// the layers cover each other; equal depths would leave it undefined.
FingerPrint_PaintStage* BuildScreen(GameObject* parent, const std::string& name) {
    GameObject* root = Node(name, parent);
    Shape(PrimitiveType::Cube, "Frame", root, {0, 0, 0.15f}, {GlassWidth + 0.4f, GlassHeight + 0.4f, 0.2f},
          Palette::Frame);
    Shape(PrimitiveType::Cube, "Back", root, {0, 0, 0.04f}, {GlassWidth, GlassHeight, 0.02f}, Palette::Back);
    auto* stage = root->AddComponent<FingerPrint_PaintStage>();
    auto* screen = root->AddComponent<FingerPrint_Screen>();
    // The dust lands here, under the glass.
    engine::MeshRenderer* dust = Layer("Dust", root, 0.0f, Color::White());
    auto* paint = dust->GetGameObject()->AddComponent<engine::PaintableTexture>();
    // Each screen gets a clear texture of its own, in the size set by the print data. Thresholds
    // are given in texels of that size, so another resolution here would put the counts out of
    // scale with them.
    paint->SetSourceTexture(
        std::make_shared<engine::Texture2D>(Prints().Width, Prints().Height, engine::Color32(0, 0, 0, 0)));
    dust->GetGameObject()->AddComponent<engine::PaintableSurface>();
    auto* counter = dust->GetGameObject()->AddComponent<engine::ChangeCounter>();
    // The counter and the screen refer to the same paintable texture, so what is counted is what
    // is shown.
    counter->Paintable = paint;
    screen->_screen = paint;
    screen->_glass = Layer("Glass", root, -0.01f, Color::White());
    // This tint has alpha 0, so the layer starts out invisible.
    screen->_revealedMesh = Layer("Revealed", root, -0.02f, Palette::Revealed);
    stage->_counter = counter;
    stage->_screen = screen;
    return stage;
}

FingerPrint_PickCell* BuildCell(GameObject* cards, int index) {
    // Index 1 is the middle: with a spacing of 1.3 the three cells stand at x -1.3, 0 and 1.3. The
    // offset is used again with its sign turned for _animStartPos, which cancels it within the
    // cell's own space, so the three cards share one middle column there.
    float x = float(index - 1) * CardSpacing;
    GameObject* go = Node("Cell" + std::to_string(index), cards, {x, 0, 0});
    // The collider sits on the cell and not on the card below it, so moving the card leaves the
    // tap area in place. At 1.15 wide and 1.3 apart, neighbouring areas keep a gap of 0.15.
    go->AddComponent<engine::BoxCollider>()->SetSize({1.15f, 1.5f, 0.4f});
    go->AddComponent<InputEventHandler>();
    auto* cell = go->AddComponent<FingerPrint_PickCell>();
    GameObject* card = Node("Card", go);
    GameObject* body = Node("Body", card);
    Shape(PrimitiveType::Cube, "Paper", body, {0, 0, 0}, {1.05f, 1.4f, 0.05f}, Palette::Card);
    GameObject* printObject = Node("Print", body, {0, 0, -0.04f});
    auto* sprite = printObject->AddComponent<engine::SpriteRenderer>();
    sprite->Color = Palette::Ink;
    sprite->CastShadows = false;
    // Green and red are larger plates behind the paper, 1.21 against 1.05 wide, so 0.08 shows on
    // each side as a rim. They fill the same space, so at most one should be active at a time.
    GameObject* green =
        Shape(PrimitiveType::Cube, "Green", card, {0, 0, 0.04f}, {1.21f, 1.56f, 0.04f}, Palette::Green);
    green->SetActive(false);
    GameObject* red =
        Shape(PrimitiveType::Cube, "Red", card, {0, 0, 0.04f}, {1.21f, 1.56f, 0.04f}, Palette::Red);
    red->SetActive(false);
    // The disc is turned 90 degrees about x so that its flat face looks at the camera, and the two
    // tilted bars lie just in front of it to form the tick.
    GameObject* check = Node("Check", card, {0.38f, 0.55f, -0.12f});
    Shape(PrimitiveType::Cylinder, "Disc", check, {}, {0.42f, 0.02f, 0.42f}, Palette::Green, {90, 0, 0});
    Shape(PrimitiveType::Cube, "Short", check, {-0.06f, -0.02f, -0.03f}, {0.05f, 0.14f, 0.01f},
          Palette::White, {0, 0, 40});
    Shape(PrimitiveType::Cube, "Long", check, {0.04f, 0.02f, -0.03f}, {0.05f, 0.24f, 0.01f}, Palette::White,
          {0, 0, -35});
    check->SetActive(false);
    cell->_cellAnimator = AnimatorOn(go, "Cell");
    cell->_print = sprite;
    // The card's own transform is handed over, not the cell's, so the paper, rims and tick move
    // together while the collider stays.
    cell->_moveParent = card->GetTransform();
    // Up under the glass, beside the print it matches.
    cell->_animStartPos = Vector3(-x, 2.35f, -0.6f);
    return cell;
}

// The stage object stays active and carries the animator, while the cards and their question sit
// in a child that starts hidden.
FingerPrint_PickStage* BuildPickStage(GameObject* parent, const std::string& name) {
    GameObject* go = Node(name, parent, {0, CardsY, 0});
    auto* stage = go->AddComponent<FingerPrint_PickStage>();
    GameObject* cards = Node("Cards", go);
    art::Label("Ask", cards, {0, 1.05f, -0.1f}, "Which print matches?", 0.32f, Palette::White);
    // The cells are added from left to right, so a cell's place in the list matches its column.
    for (int i = 0; i < FingerPrint_PickStage::CellCount; ++i)
        stage->_cells.push_back(BuildCell(cards, i));
    cards->SetActive(false);
    stage->_stageAnimator = AnimatorOn(go, "PickStage");
    return stage;
}

FingerPrint_Brush* BuildBrush(GameObject* container, JoystickRatio_InputManager* input) {
    GameObject* go = Node("Brush", container, {0, 0, -0.45f});
    auto* brush = go->AddComponent<FingerPrint_Brush>();
    GameObject* model = Node("Model", go);
    Shape(PrimitiveType::Sphere, "Bristles", model, {0, 0, 0}, {0.62f, 0.62f, 0.34f}, Palette::Bristles);
    Shape(PrimitiveType::Cylinder, "Ferrule", model, {0.22f, 0.34f, -0.08f}, {0.2f, 0.14f, 0.2f},
          Palette::Ferrule, {0, 0, -33});
    Shape(PrimitiveType::Cube, "Handle", model, {0.58f, 0.9f, -0.12f}, {0.14f, 1.15f, 0.14f}, Palette::Handle,
          {0, 0, -33});
    // Only the looks are hidden here; the brush object and its component stay active. The painter
    // and the dust below start switched off in the same way.
    model->SetActive(false);
    // Its sphere sits on the dust layer: the brush floats in front of the glass.
    GameObject* painterObject = Node("Painter", go, {0, 0, 0.45f});
    auto* painter = painterObject->AddComponent<engine::SpherePainter>();
    // With its centre on the dust layer the sphere meets it in a circle of the full 0.4 radius.
    // Left at the brush's own depth, 0.45 in front, it would not touch the layer at all.
    painter->Radius = PainterRadius;
    painter->Color = engine::Color32(226, 216, 190, 255);
    painterObject->SetActive(false);
    GameObject* dust = Node("Dust", go, {0, 0, 0.1f});
    auto* ps = dust->AddComponent<engine::ParticleSystem>();
    ps->Main.StartLifetime = engine::ParticleMinMaxCurve(0.3f, 0.6f);
    ps->Main.StartSpeed = engine::ParticleMinMaxCurve(0.2f, 0.6f);
    ps->Main.StartSize = engine::ParticleMinMaxCurve(0.05f, 0.11f);
    ps->Main.StartColor = Color(0.92f, 0.88f, 0.78f, 0.8f);
    // At 30 particles a second living at most 0.6 seconds, about 18 are alive at once, well under
    // this cap.
    ps->Main.MaxParticles = 40;
    // World space leaves the dust where it was shed instead of dragging it along with the brush.
    ps->Main.SimulationSpace = engine::ParticleSimulationSpace::World;
    ps->Emission.RateOverTime = 30.0f;
    ps->Shape.ShapeType = engine::ParticleShapeType::Sphere;
    ps->Shape.Radius = 0.3f;
    ps->CastShadows = false;
    dust->SetActive(false);
    brush->_input = input;
    brush->_particlesContainer = dust;
    brush->_animator = AnimatorOn(go, "Brush");
    brush->_painter = painter;
    // The limits are half the glass size, x from -1.5 to 1.5 and y from -2 to 2. They fit because
    // the brush container and the screen share the same origin.
    brush->_minClampX = -GlassWidth * 0.5f;
    brush->_maxClampX = GlassWidth * 0.5f;
    brush->_minClampY = -GlassHeight * 0.5f;
    brush->_maxClampY = GlassHeight * 0.5f;
    return brush;
}

void BuildDesk(GameObject* root) {
    GameObject* desk = Node("Desk", root, {0, 0, 1.0f});
    Shape(PrimitiveType::Quad, "Top", desk, {0, 0, 0.1f}, {24, 24, 1}, Palette::Desk);
    // Seventeen lines run from y -8.8 to 8.8, and adding 8 to the index keeps their names from
    // Line0 to Line16. They lie 0.1 nearer to the camera than the desk top, so they are not hidden
    // by it.
    for (int i = -8; i <= 8; ++i)
        Shape(PrimitiveType::Quad, "Line" + std::to_string(i + 8), desk, {0, float(i) * 1.1f, 0},
              {24, 0.05f, 1}, Palette::DeskLine);
}

GameObject* BuildDone(GameObject* root) {
    // The depth of -0.8 puts the text in front of the cards, whose height it shares.
    GameObject* done = Node("Done", root, {0, CardsY, -0.8f});
    art::Label("Text", done, {0, 0, 0}, "Match!", 0.7f, Palette::Green);
    done->SetActive(false);
    return done;
}

GameObject* BuildMiniGame() {
    GameObject* root = GameObject::CreateDetached("FingerPrint");
    // The root is switched off before anything is added, so the tree is not active while its
    // fields are still being filled in.
    root->SetActive(false);
    auto* game = root->AddComponent<FingerPrint_MiniGameManager>();
    game->_gameType = Managers::MiniGameTypes::FingerPrint;
    // A wrong card only costs a second: there is no way to fail.
    game->_hasFailScreen = false;
    game->_useSkyBoxAsEnvironmentLightingSource = false;
    game->_ambientColor = Color(0.6f, 0.6f, 0.6f, 1.0f);

    GameObject* cameraObject = Node("Camera", root, {0, -1.05f, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->Orthographic = true;
    camera->ClearFlags = engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = Palette::Desk;
    // Seen from z -10, the range of 1 to 30 covers z -9 to 20, which holds everything from the
    // brush handle to the desk top at 1.1.
    camera->Near = 1.0f;
    camera->Far = 30.0f;
    cameraObject->AddComponent<engine::PhysicsRaycaster>();
    auto* fit = cameraObject->AddComponent<keydots::OrthoStageFit>();
    // With the camera at y -1.05 these half sizes frame x from -2.1 to 2.1 and y from -4.7 to 2.6.
    // The glass frame reaches up to 2.2, and the card rims reach down to -4.38 and out to about
    // 1.9, so moving the glass or the cards means checking these numbers again.
    fit->HalfWidth = 2.1f;
    fit->HalfHeight = 3.65f;
    game->_camera = camera;

    GameObject* canvasObject = GameObject::Create("Canvas", root);
    canvasObject->AddComponent<engine::RectTransform>();
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    canvas->SortingOrder = -10;
    auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
    scaler->UiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
    scaler->ReferenceResolution = Vector2(1080, 1920);
    scaler->MatchWidthOrHeight = 0.5f;
    game->_canvas = canvas;
    GameObject* joystickObject = GameObject::Create("Joystick", canvasObject);
    // The joystick fills the canvas, so a press need not start on any particular spot.
    joystickObject->AddComponent<engine::RectTransform>()->SetFill();
    joystickObject->AddComponent<JoystickTouchSurface>();
    joystickObject->AddComponent<InputEventHandler>();
    auto* joystick = joystickObject->AddComponent<JoystickRatio_InputManager>();
    GameObject* hintObject = GameObject::Create("Hint", canvasObject);
    auto* hintRect = hintObject->AddComponent<engine::RectTransform>();
    // The anchors stretch the hint along the bottom edge, so its size is relative to the canvas
    // width: at 1080 the -120 leaves it 960 wide with 60 free on each side.
    hintRect->SetAnchorMin({0, 0});
    hintRect->SetAnchorMax({1, 0});
    hintRect->SetPivot({0.5f, 0});
    hintRect->SetAnchoredPosition({0, 250});
    hintRect->SetSizeDelta({-120, 90});
    auto* hint = hintObject->AddComponent<engine::ui::Text>();
    hint->SetText("Rub anywhere to dust the glass");
    hint->FontSize = 46;
    hint->Alignment = engine::TextAnchor::MiddleCenter;
    hint->Color = Color(1, 1, 1, 0.85f);
    // The hint lies over the joystick, and as a raycast target it would swallow presses meant for
    // it.
    hint->RaycastTarget = false;

    BuildDesk(root);
    auto* gameplay = Node("Gameplay", root)->AddComponent<FingerPrint_Gameplay>();
    game->_gameplay = gameplay;
    // The levels were already checked against the same prints, so load both from this data and do
    // not mix in another set. Either list can be empty when its files fail to load.
    gameplay->_levels = Levels();
    gameplay->_prints = MakePrints(Prints());
    gameplay->_levelCanvas = canvas;

    GameObject* stage1 = Node("Stage1", root);
    GameObject* stage2 = Node("Stage2", root);
    // The order of these pushes is the phase number: index 0 is the first stage and 1 the second,
    // and the picking stages below must follow the same order.
    gameplay->_paintStages.push_back(BuildScreen(stage1, "Screen"));
    gameplay->_paintStages.push_back(BuildScreen(stage2, "Screen"));
    GameObject* firstContainer = Node("BrushContainer", stage1);
    // There is only one brush, built under the first stage. The second stage has just an empty
    // container, whose transform gives the gameplay a place to put the brush.
    gameplay->_brushSecondContainer = Node("BrushContainer", stage2)->GetTransform();
    gameplay->_brush = BuildBrush(firstContainer, joystick);
    gameplay->_pickingStages.push_back(BuildPickStage(stage1, "PickStage"));
    gameplay->_pickingStages.push_back(BuildPickStage(stage2, "PickStage"));
    // Switching off the second stage hides its screen, cards and container in one go; their own
    // active flags stay as they were built.
    stage2->SetActive(false);
    BuildDone(root);
    gameplay->_miniGameAnimator = AnimatorOn(root, "Main");
    return root;
}

} // namespace

engine::Template MakeMiniGameTemplate() {
    // The template holds a function and not a finished object, so each call of it builds a new
    // tree with its own dust textures and layer materials.
    return engine::Template(MiniGameTemplateName, [] { return BuildMiniGame(); });
}

} // namespace heist::content::fingerprint
