/*
 * Builds the KeyDots scene trees in code, one object and component at a time. MakeMiniGameTemplate
 * wraps BuildMiniGame, which assembles the root, camera, canvas, tables, finished keys and
 * flashes, and gives the gameplay component one template per plan from Levels(). The levels
 * themselves are not built there: BuildLevel runs when a level template's builder is called. Depth
 * follows one rule throughout: the camera stands at z -10, so a smaller z is nearer to the player.
 * From back to front that gives table, key, track, ghost, pin and flash.
 */
#include "content/minigames/KeyDots/KeyDotsTemplates.h"

#include "content/minigames/KeyDots/KeyDotsArt.h"
#include "content/minigames/shared/PrimitiveArt.h"
#include "engine/anim/Animator.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "minigames/KeyDots/KeyDots_CompleteKey.h"
#include "minigames/KeyDots/KeyDots_Dots.h"
#include "minigames/KeyDots/KeyDots_Gameplay.h"
#include "minigames/KeyDots/KeyDots_Key.h"
#include "minigames/KeyDots/KeyDots_Level.h"
#include "minigames/KeyDots/KeyDots_MinigameManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace heist::content::keydots {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

// The key plate behind the pins, and its bow below them.
GameObject* BuildKey(GameObject* parent, const std::string& name, float halfWidth, const Color& plate,
                     const Color& rim) {
    // The parts overlap by depth alone: the plate's front face is 0.05 nearer than the rim's, so
    // the rim shows as a border 0.1 wide. The hole is a disc in the background colour laid before
    // the bow, not an opening.
    GameObject* key = Node(name, parent);
    Shape(PrimitiveType::Cube, "Rim", key, {0, 0, 0.4f}, {halfWidth * 2 + 0.3f, 3.9f, 0.1f}, rim);
    Shape(PrimitiveType::Cube, "Plate", key, {0, 0, 0.35f}, {halfWidth * 2 + 0.1f, 3.7f, 0.1f}, plate);
    Shape(PrimitiveType::Cube, "Shaft", key, {0, -2.3f, 0.4f}, {0.5f, 0.8f, 0.1f}, rim);
    Shape(PrimitiveType::Cylinder, "Bow", key, {0, -3.0f, 0.4f}, {1.2f, 0.05f, 1.2f}, rim, {90, 0, 0});
    Shape(PrimitiveType::Cylinder, "Hole", key, {0, -3.0f, 0.3f}, {0.45f, 0.05f, 0.45f}, Palette::Background,
          {90, 0, 0});
    return key;
}

// Turns one plan into a level tree. Pins are made in a first pass and linked in a second, and the
// returned root has no parent.
GameObject* BuildLevel(const LevelPlan& plan) {
    GameObject* root = Node("KeyDotsLevel", nullptr);
    auto* level = root->AddComponent<KeyDots_Level>();
    level->levelKeyType = plan.KeyType;
    level->environment = plan.Environment;
    // Half the plate's width, at least 0.5 and symmetrical about x 0 even if the pins all lie on
    // one side. With the farthest pin at X -0.9 it becomes 1.35, so the plate is 2.8 wide and the
    // rim 3.0.
    float halfWidth = 0.5f;
    for (auto& pin : plan.Pins)
        halfWidth = std::max(halfWidth, std::abs(pin.X) + 0.45f);
    GameObject* key = BuildKey(root, "Key", halfWidth, Palette::Brass, Palette::BrassDark);
    key->AddComponent<KeyDots_Key>();
    level->_myKey = key;
    // "Begin": the key hops up and settles as its pins come alive.
    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetController(art::Controller("KeyDots", "Level"));
    level->_levelAnimator = animator;
    for (size_t i = 0; i < plan.Pins.size(); ++i) {
        const PinPlan& p = plan.Pins[i];
        // The track is centred between the two ends and longer by one pin diameter, so that the
        // disc still lies on it at either end. Top 1 and Bottom -1 give a track 2.5 high, from
        // -1.25 to 1.25.
        float length = std::abs(p.Top - p.Bottom);
        Shape(PrimitiveType::Cube, "Track" + std::to_string(i), root, {p.X, (p.Top + p.Bottom) * 0.5f, 0.2f},
              {0.14f, length + PinDiameter, 0.05f}, Palette::Track);
        // Ghost and pin are both created at Bottom. The plan's Start and Ghost values are not
        // applied here but handed to the KeyDots_Dots below. The 90 degree turn makes the flat
        // face of each cylinder look at the camera.
        GameObject* ghost =
            Shape(PrimitiveType::Cylinder, "Ghost" + std::to_string(i), root, {p.X, p.Bottom, 0.1f},
                  {PinDiameter, 0.02f, PinDiameter}, Palette::Ghost, {90, 0, 0});
        GameObject* pinObject =
            Shape(PrimitiveType::Cylinder, "Pin" + std::to_string(i), root, {p.X, p.Bottom, 0},
                  {PinDiameter, 0.05f, PinDiameter}, Palette::Pin, {90, 0, 0});
        // Wider than the disc: a finger need not hit it exactly.
        pinObject->AddComponent<engine::BoxCollider>()->SetSize({1.4f, 4.0f, 1.4f});
        auto* dot = pinObject->AddComponent<KeyDots_Dots>();
        // The order matters: Top first, then Bottom.
        dot->_borders = {p.Top, p.Bottom};
        dot->_initialPosition = p.Start;
        dot->_correctPosition = p.Ghost;
        dot->_ghost = ghost->GetComponent<engine::MeshRenderer>();
        dot->_greenMat = FlatMaterial(Palette::PinGreen);
        // Pushed in plan order, so _dots[i] belongs to plan.Pins[i]; the link pass below relies on
        // that.
        level->_dots.push_back(dot);
    }
    // Links need a pass of their own because a pin may be driven by one that comes later in the
    // plan. Each link is stored on the driven pin: if pin 2 lists From 0, _dots[2] receives
    // _dots[0] with the effect. From is used as an index unchecked, so it must name an existing
    // pin.
    for (size_t i = 0; i < plan.Pins.size(); ++i)
        for (auto& link : plan.Pins[i].Links)
            level->_dots[i]->_whoEffectThis.push_back({level->_dots[size_t(link.From)], link.Effect});
    return root;
}

GameObject* BuildEnvironment(GameObject* root, const std::string& name, const Color& base, const Color& line,
                             bool vertical) {
    // The whole table lies behind the key, whose rearmost parts are near z 0.4. It starts
    // inactive, so several environments can share the same place.
    GameObject* env = Node(name, root, {0, 0, 1.0f});
    env->SetActive(false);
    Shape(PrimitiveType::Quad, "Table", env, {0, 0, 0.2f}, {20, 20, 1}, base);
    // Thirteen lines, named Line0 to Line12. Vertical ones run from x -5.4 to 5.4; horizontal ones
    // from y -7.8 to 7.8, tilted by the signed remainder of i: -5 gives -8 degrees, 4 gives 4, and
    // multiples of 3 stay level.
    for (int i = -6; i <= 6; ++i) {
        Vector3 at = vertical ? Vector3(float(i) * 0.9f, 0, 0) : Vector3(0, float(i) * 1.3f, 0);
        Vector3 size = vertical ? Vector3(0.06f, 20, 1) : Vector3(20, 0.05f, 1);
        Shape(PrimitiveType::Quad, "Line" + std::to_string(i + 6), env, at, size, line,
              vertical ? Vector3() : Vector3(0, 0, float(i % 3) * 4.0f));
    }
    return env;
}

KeyDots_CompleteKey* BuildFinishedKey(GameObject* root, int k) {
    // k goes into the name only; the keys are otherwise alike. The key, its mesh and its dots are
    // each switched off separately, so activating the key alone shows none of its parts.
    GameObject* go = Node("FinishedKey" + std::to_string(k), root);
    go->SetActive(false);
    auto* key = go->AddComponent<KeyDots_CompleteKey>();
    GameObject* mesh = Node("Mesh", go);
    mesh->SetActive(false);
    Shape(PrimitiveType::Cylinder, "Bow", mesh, {0, -3.0f, 0.2f}, {1.25f, 0.05f, 1.25f}, Palette::Gold,
          {90, 0, 0});
    Shape(PrimitiveType::Cylinder, "Hole", mesh, {0, -3.0f, 0.1f}, {0.45f, 0.05f, 0.45f}, Palette::Background,
          {90, 0, 0});
    key->completeMesh = mesh;
    // Five ring slots, all left at the key's origin for their user to place. A ring is 0.65 wide
    // against the pin's 0.5, so it shows as a border around a pin.
    for (int d = 0; d < 5; ++d) {
        GameObject* dot = Node("Dot" + std::to_string(d), go);
        dot->SetActive(false);
        Shape(PrimitiveType::Cylinder, "Ring", dot, {0, 0, 0.05f},
              {PinDiameter * 1.3f, 0.02f, PinDiameter * 1.3f}, Palette::Gold, {90, 0, 0});
        key->_dots.push_back(dot->GetTransform());
    }
    return key;
}

// "Complete": a ring of light sweeps out from the finished key and goes.
engine::Animator* BuildCompleteFlash(GameObject* root, const std::string& name, const Vector3& at,
                                     const Color& color) {
    // The animator goes on the holder, which stays active; on Flash it would be switched off
    // together with the ring.
    GameObject* holder = Node(name, root, at);
    GameObject* flash = Node("Flash", holder, Vector3(), Vector3(), Vector3(0.4f, 0.4f, 1));
    Shape(PrimitiveType::Cylinder, "Ring", flash, Vector3(), {1, 0.01f, 1}, color, {90, 0, 0});
    flash->SetActive(false);
    auto* animator = holder->AddComponent<engine::Animator>();
    animator->SetController(art::Controller("KeyDots", "Complete"));
    return animator;
}

// Assembles the mini-game under an inactive root and never activates it here, so that is left to
// the caller.
GameObject* BuildMiniGame() {
    GameObject* root = GameObject::CreateDetached("KeyDots");
    root->SetActive(false);
    auto* game = root->AddComponent<KeyDots_MinigameManager>();
    game->_gameType = Managers::MiniGameTypes::KeyDots;
    // There is no way to fail.
    game->_hasFailScreen = false;
    game->_useSkyBoxAsEnvironmentLightingSource = false;

    GameObject* cameraObject = Node("Camera", root, {0, -0.5f, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->Orthographic = true;
    camera->ClearFlags = engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = Palette::Background;
    camera->Near = 1.0f;
    camera->Far = 30.0f;
    cameraObject->AddComponent<engine::PhysicsRaycaster>();
    // A half height of 3.7 around the camera's y of -0.5 spans -4.2 to 3.2, which holds the rim's
    // top at 1.95 and the bow's lower edge at -3.6.
    auto* fit = cameraObject->AddComponent<OrthoStageFit>();
    fit->HalfWidth = 2.4f;
    fit->HalfHeight = 3.7f;
    game->_camera = camera;

    GameObject* canvasObject = GameObject::Create("Canvas", root);
    canvasObject->AddComponent<engine::RectTransform>();
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    canvas->SortingOrder = -10;
    auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
    scaler->UiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
    scaler->ReferenceResolution = engine::Vector2(1080, 1920);
    scaler->MatchWidthOrHeight = 0.5f;
    game->_canvas = canvas;

    auto* gameplay = Node("Gameplay", root)->AddComponent<KeyDots_Gameplay>();
    game->_gameplay = gameplay;
    // Only templates are stored, in the order of Levels(), so a list index equals the plan's index
    // while the template name counts from 1.
    const auto& levels = Levels();
    for (size_t i = 0; i < levels.size(); ++i)
        gameplay->_levels.push_back(MakeLevelTemplate(levels[i], int(i)));
    // The push order fixes the indices: 0 plain, 1 wood, 2 marble. Reordering changes what an
    // index into this list selects.
    gameplay->_environments.push_back(
        BuildEnvironment(root, "Default", Palette::Plain, Palette::Background, true));
    gameplay->_environments.push_back(
        BuildEnvironment(root, "Wood", Palette::Wood, Palette::WoodGrain, false));
    gameplay->_environments.push_back(
        BuildEnvironment(root, "Marble", Palette::Marble, Palette::MarbleVein, false));
    for (int k = 0; k < 3; ++k)
        gameplay->_keyTypes.push_back(BuildFinishedKey(root, k));
    // Both flashes sit at z -0.3, before the pins; the second is centred on the bow at y -3.
    gameplay->_syncAnimator1 =
        BuildCompleteFlash(root, "CompleteFlash", {0, 0, -0.3f}, Color(1, 1, 1, 0.45f));
    gameplay->_syncAnimator2 =
        BuildCompleteFlash(root, "CompleteBowFlash", {0, -3.0f, -0.3f}, Color(1.0f, 0.84f, 0.2f, 0.6f));
    return root;
}

} // namespace

// The plan is captured by value, so the template does not depend on the caller's object staying
// alive.
engine::Template MakeLevelTemplate(const LevelPlan& plan, int index) {
    return engine::Template("MiniGame.KeyDots.Level" + std::to_string(index + 1),
                            [plan] { return BuildLevel(plan); });
}

// Levels() is read when the builder runs, not when this template is made.
engine::Template MakeMiniGameTemplate() {
    return engine::Template(MiniGameTemplateName, [] { return BuildMiniGame(); });
}

} // namespace heist::content::keydots
