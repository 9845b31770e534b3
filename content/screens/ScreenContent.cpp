/*
 * Assembles the main scene's screen canvas in code. BuildScreens registers types and templates,
 * creates the canvas and its manager, then calls one builder per group of screens. The builders
 * share that canvas, and their call order decides what draws over what. Those that must hand
 * something to the manager also take it by reference. Most screens start inactive, and the
 * pointers a caller needs afterwards come back in BuiltScreens.
 */
#include "content/screens/ScreenContent.h"

#include "content/screens/FloatingOverlayContent.h"
#include "content/screens/OverlayCameraView.h"
#include "content/screens/ScreenAnimations.h"
#include "content/screens/ScreenEffectView.h"
#include "content/screens/ScreenParts.h"
#include "content/screens/ScreenStyle.h"
#include "engine/core/Layers.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RawImage.h"
#include "game/FrameworkTypes.h"
#include "screens/Managers/UIManager.h"
#include "screens/Overlays/Floating3DItemOverlayUIsHandler.h"
#include "screens/ScreenTypes.h"
#include "screens/Transition/AlphaTweenTransitionUI.h"
#include "screens/Transition/MinigameTransitionParticleUI.h"
#include "screens/Tutorial/TutorialManager.h"

namespace heist::content::screens {

namespace {
namespace p = palette;

// Above every minigame's own canvas.
constexpr int ScreensSortingOrder = 100;
} // namespace

// The object is already inactive when the caller adds components to it, so their OnEnable waits
// for the first opening, when all their fields have been set.
engine::GameObject* ScreenObject(engine::GameObject* canvas, const char* name) {
    engine::GameObject* go = FillNode(canvas, name)->GetGameObject();
    go->SetActive(false);
    return go;
}

void RegisterScreenContent() {
    heist::game::RegisterFrameworkTypes();
    UI::RegisterScreenTypes();
    // Each template is looked up by name before it is registered, so calling this again adds no
    // duplicates.
    if (!engine::Template::Find(SecondChanceTemplateName))
        engine::Template::Register(SecondChancePopupContent());
    if (!engine::Template::Find(SkipTemplateName)) engine::Template::Register(SkipPopupContent());
    if (!engine::Template::Find(LevelCompleteBarTemplateName))
        engine::Template::Register(LevelCompleteBarContent());
}

// Builds the two transitions and makes the confetti the manager's default. The confetti lives in
// world space: two emitters are filmed by their own camera, and ScreenEffectView carries the
// picture to a raw image on the canvas.
void BuildTransitions(engine::GameObject* canvas, Managers::UIManager& manager) {
    using Type = UI::Transition::Enums::TransitionParticleTypes;

    // The win confetti: a burst from the bottom of the screen, on real time.
    engine::GameObject* go = ScreenObject(canvas, "HeavenParticlesTransition");
    auto* transition = go->AddComponent<UI::Transition::MinigameTransitionParticleUI>();
    transition->_type = Type::HeavenParticles;
    auto* view = go->AddComponent<ScreenEffectView>();
    auto* image = FillNode(go, "View")->GetGameObject()->AddComponent<engine::ui::RawImage>();
    // The view covers the whole canvas, so as a raycast target it would swallow taps meant for the
    // screens below.
    image->RaycastTarget = false;
    view->View = image;

    int layer = engine::LayerMask::NameToLayer("UI");
    engine::GameObject* cameraObject = engine::GameObject::Create("EffectCamera", go);
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->Orthographic = true;
    // Half the visible height: the camera sees 10 units from top to bottom, and the emitter
    // offsets below are chosen against that.
    camera->OrthographicSize = 5.0f;
    camera->ClearFlags = engine::CameraClearFlags::SolidColor;
    // Cleared to zero alpha, so the screens stay visible around the confetti.
    camera->BackgroundColor = engine::Color(0, 0, 0, 0);
    // Only the UI layer is drawn. If that layer does not exist, -1 sets every bit and the emitters
    // keep the layer they were created with, so they are still seen.
    camera->CullingMask = layer >= 0 ? 1 << layer : -1;
    camera->EventMask = 0;
    view->EffectCamera = camera;

    // Two cannons low on either side, shooting up and a little outwards.
    auto material = std::make_shared<engine::Material>(engine::MaterialKind::Particle, "Confetti");
    // Hard-edged sparks: soft ones would darken on the way through the effect's texture.
    material->SetMainTexture(Disc()->Texture());
    engine::ParticleSystem* first = nullptr;
    // The sign picks the side: -1 is the left cannon and 1 the right one. It also mirrors the
    // offset and the turn, and selects the colours.
    for (float side : {-1.0f, 1.0f}) {
        engine::GameObject* emitter =
            engine::GameObject::Create(side < 0 ? "ConfettiLeft" : "ConfettiRight", go);
        if (layer >= 0) emitter->SetLayer(layer);
        auto* ps = emitter->AddComponent<engine::ParticleSystem>();
        ps->Main.Duration = 0.5f;
        ps->Main.Looping = false;
        ps->Main.StartLifetime = engine::ParticleMinMaxCurve(1.4f, 2.2f);
        ps->Main.StartSpeed = engine::ParticleMinMaxCurve(10.0f, 15.5f);
        ps->Main.StartSize = engine::ParticleMinMaxCurve(0.11f, 0.2f);
        ps->Main.StartColor =
            side < 0 ? engine::ParticleMinMaxGradient(p::Gold, engine::Color(1.0f, 0.97f, 0.86f, 1))
                     : engine::ParticleMinMaxGradient(engine::Color(1.0f, 0.62f, 0.72f, 1), p::Gold);
        ps->Main.GravityModifier = 1.4f;
        // Particles already in the air do not follow the emitter if it moves.
        ps->Main.SimulationSpace = engine::ParticleSimulationSpace::World;
        ps->Main.UseUnscaledTime = true;
        ps->Main.PlayOnAwake = true;
        // Comfortably above what one cannon emits: 90 per second for 0.5 seconds is 45, plus the
        // burst of 36, makes about 81.
        ps->Main.MaxParticles = 200;
        ps->Emission.RateOverTime = 90.0f;
        ps->Emission.Bursts = {{0.0f, 36, 1, 0.01f}};
        ps->Shape.ShapeType = engine::ParticleShapeType::Cone;
        ps->Shape.Angle = 13.0f;
        ps->Shape.Radius = 0.3f;
        ps->SetSharedMaterial(material);
        // The view puts the emitters in place on every enable, so their positions are set here and
        // not on the transforms. At y = -5.4 they sit 0.4 units below the visible edge at -5,
        // which hides the muzzle. A pitch of -85 leaves a lean of 5 degrees from straight up, and
        // the yaw turns that lean outwards.
        view->Emitters.push_back({emitter->GetTransform(), engine::Vector3(side * 2.0f, -5.4f, 0),
                                  engine::Vector3(-85.0f, side * 90.0f, 0)});
        if (!first) first = ps;
    }
    // The transition holds a single particle system, so the left cannon stands for both. Their
    // timing settings are the same; only colour, place and turn differ.
    auto* ps = first;
    transition->_particleSystem = ps;

    // The dimming image (no caller asks for it yet).
    engine::GameObject* dim = ScreenObject(canvas, "AlphaTransition");
    auto* alpha = dim->AddComponent<UI::Transition::AlphaTweenTransitionUI>();
    alpha->_type = Type::AlphaTransition;
    // Starts at zero alpha, so opening the object does not darken the screen by itself.
    alpha->_image =
        AddImage(FillNode(dim, "Image")->GetGameObject(), engine::Color(0.03f, 0.04f, 0.09f, 0.0f));

    // Replaces the whole list, so the confetti is the only default.
    manager._defaultTransitions = {Type::HeavenParticles};
}

// Builds the floating message and gives the manager its animator and label. Unlike the screens,
// this node stays active; it is invisible at first because the pill and the text both start at
// zero alpha.
void BuildFeedbackMessage(engine::GameObject* canvas, Managers::UIManager& manager) {
    constexpr float w = 820, h = 124;
    engine::RectTransform* node = Node(canvas, "FeedbackText", {0.5f, 0.27f}, {0, 0}, {w, h});
    // Real time: the message may come from a screen over a stopped game.
    manager._feedbackAnimator = AddAnimator(node->GetGameObject(), "toast", true);
    engine::RectTransform* pill = FillNode(node->GetGameObject(), "Pill");
    // A radius of half the height (62) turns the short ends into half circles.
    AddImage(pill->GetGameObject(), engine::Color(0.05f, 0.06f, 0.11f, 0.0f), RoundedBox(w, h, h * 0.5f));
    manager._feedbackText = AddText(FillNode(pill->GetGameObject(), "Text")->GetGameObject(), "", 50,
                                    engine::Color(1, 1, 1, 0), true);
}

// Builds everything in one pass. The manager is created before the screens because
// BuildTransitions and BuildFeedbackMessage write into it.
BuiltScreens BuildScreens() {
    RegisterScreenContent();
    engine::GameObject* canvas = engine::GameObject::Create("UI");
    canvas->AddComponent<engine::RectTransform>();
    auto* c = canvas->AddComponent<engine::ui::Canvas>();
    c->SortingOrder = ScreensSortingOrder;
    auto* scaler = canvas->AddComponent<engine::ui::CanvasScaler>();
    scaler->UiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
    scaler->ReferenceResolution = engine::Vector2(1080, 1920);
    // Gives width and height equal weight when the screen's shape differs from 1080 x 1920.
    scaler->MatchWidthOrHeight = 0.5f;
    auto* manager = canvas->AddComponent<Managers::UIManager>();
    manager->_canvas = c;
    manager->_startPanel = UI::Panels::Enums::PanelTypes::GamePanel;

    // Later siblings draw on top: the frozen last frame of a level, the HUD,
    // the overlays over the level, the popups, the prompt, the effects, then
    // the floating message.
    engine::GameObject* background = ScreenObject(canvas, "SnapshotBackground");
    // Returned in BuiltScreens with its object still inactive, so the image shows only once
    // something activates it.
    auto* snapshotImage = background->AddComponent<engine::ui::RawImage>();
    snapshotImage->RaycastTarget = false;
    // The bubbles and key slots: over the level's canvases, under the HUD.
    engine::GameObject* overlays3D = ScreenObject(canvas, "Overlays3DView");
    // ScreenObject made it inactive, but this view is on from the start.
    overlays3D->SetActive(true);
    auto* overlaysView = overlays3D->AddComponent<OverlayCameraView>();
    BuildHud(canvas);
    BuildDescriptionOverlay(canvas);
    BuildTutorialHandOverlay(canvas);
    BuildLevelEndPopup(canvas);
    BuildFailPopups(canvas);
    BuildLevelCompletePopup(canvas);
    BuildRateUs(canvas);
    BuildTransitions(canvas, *manager);
    BuildFeedbackMessage(canvas, *manager);
    // The bubbles and key slots, in the world in front of their own camera.
    manager->_floating3DItemOverlayUIsHandler = BuildFloatingOverlays();
    // The view had to be created early for its place among the siblings, while its camera exists
    // only after BuildFloatingOverlays. The two are joined here.
    overlaysView->OverlayCamera = manager->_floating3DItemOverlayUIsHandler->_camera;

    BuiltScreens built;
    built.UIManager = manager;
    built.SnapshotBackground = snapshotImage;
    built.TutorialManager =
        engine::GameObject::Create("TutorialManager", canvas)->AddComponent<Managers::TutorialManager>();
    return built;
}

} // namespace heist::content::screens
