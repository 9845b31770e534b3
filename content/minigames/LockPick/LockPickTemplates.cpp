/*
 * Builds the two lock scenes from primitives and wires their components together. A lock file is
 * loaded once into a LockPlan; the template keeps a copy and builds a fresh tree from it each time
 * it runs. Both builders go the same way: game and picking managers on the root, then camera and
 * scenery, the pick, one column per pin, the thief, and last the touch canvas. Positions derive
 * from the shear line and from where the pick stands at the start, so pins, springs and sweet
 * points agree with the plan.
 */
#include "content/minigames/LockPick/LockPickTemplates.h"

#include "content/minigames/LockPick/LockPickArt.h"
#include "content/minigames/LockPick/LockPickStage.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Haptics/AHAPVibrator.h"
#include "game/Input/InputEventHandler.h"
#include "minigames/LockPick/LockPickMinigameManager.h"
#include "minigames/LockPick/LockPickingManager.h"
#include "minigames/LockPick/PinBehaviour.h"
#include "minigames/LockPick/WindowLockPickController.h"
#include "minigames/LockPick/WindowLockPickMinigameManager.h"
#include "minigames/LockPick/WindowLockPickingManager.h"
#include "minigames/LockPick/WindowPinBehaviour.h"
#include "services/boot/ContentPath.h"

namespace heist::content::lockpick {

namespace {

using namespace MiniGame::LockPick_Minigame::LockPick_Scripts;
using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

// The pin moves _moveCoefficient / divisor per unit of pick travel; the pick
// object is scaled by that much so its tip stays on the pin.
constexpr float MoveCoefficient = 3.0f;
// Change of the spring's z scale for the same travel that moves a pin by MoveCoefficient; negative
// because the spring shortens. Neither number is passed to the picking manager from here, so they
// have to agree with the coefficients the picking code uses, or the pick's tip and the springs
// drift away from the pins.
constexpr float ExtensionCoefficient = -275.0f;
// World length of the spring per unit of its z scale: the spring shortens
// exactly as much as the pin pushes into it.
constexpr float SpringUnit = MoveCoefficient / -ExtensionCoefficient;
// Length of the driver behind each key pin. It is the same for every pin, so it takes room from
// the spring but does not shift the sweet point.
constexpr float TopLength = 0.5f;
constexpr float PinWidth = 0.34f;

// Returns empty both for a missing file and for one that fails its checks, with the reasons logged
// here. Callers have only to test the optional.
std::optional<LockPlan> LoadLock(const char* file) {
    auto path = heist::services::FindContentFile(file);
    if (!path) {
        engine::Log::Error("LockPick: the lock file {0} is missing", file);
        return std::nullopt;
    }
    auto loaded = LoadLockFile(*path);
    for (auto& e : loaded.Errors)
        engine::Log::Error("LockPick: {0}", e);
    return loaded.Lock;
}

void Vibration(LockPickingManager* picking, GameObject* root) {
    auto* vibrator =
        Node("Vibrator", root)->AddComponent<MiniGame::LitterBox_Minigame::LitterBox_Scripts::AHAPVibrator>();
    // A short double knock as the pin drops back.
    vibrator->AHAPFile = R"({"Version":1,"Pattern":[)"
                         R"({"Event":{"Time":0,"EventType":"HapticTransient","EventParameters":[)"
                         R"({"ParameterID":"HapticIntensity","ParameterValue":0.6}]}},)"
                         R"({"Event":{"Time":0.08,"EventType":"HapticTransient","EventParameters":[)"
                         R"({"ParameterID":"HapticIntensity","ParameterValue":1.0}]}}]})";
    // Timings in milliseconds, off and on by turns: no wait, 30 on, 50 off, 60 on. The second
    // pulse starts at 30 + 50 = 80 ms, matching the 0.08 s of the pattern above. The amplitudes
    // pair with the timings one to one, so both lists need the same length.
    vibrator->_wobbleAndroidPattern = {0, 30, 50, 60};
    vibrator->_wobbleAndroidAmplitude = {0, 120, 0, 220};
    picking->_ahapVibrator = vibrator;
}

engine::Camera* BuildCamera(GameObject* root, const Vector3& at, const Vector3& euler, float halfWidth,
                            float halfHeight) {
    GameObject* go = Node("Camera", root, at, euler);
    auto* camera = go->AddComponent<engine::Camera>();
    camera->Orthographic = true;
    camera->ClearFlags = engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = Palette::Wall;
    camera->Near = 1.0f;
    camera->Far = 40.0f;
    auto* fit = go->AddComponent<LockPickCameraFit>();
    fit->HalfWidth = halfWidth;
    fit->HalfHeight = halfHeight;
    // Stands until LockPickCameraFit starts and works out the size from the camera's real aspect,
    // with room for the bands.
    camera->OrthographicSize = halfHeight;
    return camera;
}

// The canvas: a full-screen touch area for the pick, and a hint that leaves at the first touch.
LockPickInputManager* BuildInput(GameObject* root, LockPickMinigameManager* game,
                                 const std::string& hintText) {
    GameObject* canvasObject = GameObject::Create("Canvas", root);
    canvasObject->AddComponent<engine::RectTransform>();
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    // Below zero, so canvases with the default order draw over this one.
    canvas->SortingOrder = -10;
    auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
    scaler->UiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
    scaler->ReferenceResolution = engine::Vector2(1080, 1920);
    scaler->MatchWidthOrHeight = 0.5f;
    game->Canvas = canvas;

    GameObject* input = GameObject::Create("Input", canvasObject);
    input->AddComponent<engine::RectTransform>()->SetFill();
    // The graphic draws nothing; it gives the full-screen object an area that touches can land on.
    input->AddComponent<LockPickTouchArea>();
    input->AddComponent<InputEventHandler>();
    auto* manager = input->AddComponent<LockPickInputManager>();

    GameObject* band = GameObject::Create("HintBand", canvasObject);
    auto* bandRect = band->AddComponent<engine::RectTransform>();
    // Stretched along the bottom edge: the size delta of -160 leaves 80 units free on each side,
    // and the band starts 230 units up, which keeps it off the banner.
    bandRect->SetAnchorMin({0, 0});
    bandRect->SetAnchorMax({1, 0});
    bandRect->SetPivot({0.5f, 0});
    bandRect->SetAnchoredPosition({0, 230});
    bandRect->SetSizeDelta({-160, 120});
    auto* bandImage = band->AddComponent<engine::ui::Image>();
    bandImage->Color = Color(0.05f, 0.06f, 0.1f, 0.65f);
    // The band and its text lie over the touch area; with raycasts off, a touch that begins on
    // them still reaches the pick.
    bandImage->RaycastTarget = false;
    GameObject* hintObject = GameObject::Create("Hint", band);
    hintObject->AddComponent<engine::RectTransform>()->SetFill();
    auto* hint = hintObject->AddComponent<engine::ui::Text>();
    hint->SetText(hintText);
    hint->FontSize = 40;
    hint->Alignment = engine::TextAnchor::MiddleCenter;
    hint->Color = Color(1, 1, 1, 0.9f);
    hint->RaycastTarget = false;
    // Placed on the band rather than on the text, because the hint deactivates its own object and
    // the text goes with it as a child.
    band->AddComponent<LockPickHint>()->Input = manager;
    return manager;
}

// Coils that squeeze with the spring: bands on a cylinder along the spring's own z.
void BuildSpring(GameObject* spring, float width) {
    // A cylinder is 2 units high, so a y scale of half a SpringUnit makes it one SpringUnit long.
    // Turned onto z and centred half a unit in, it runs from the spring's origin to SpringUnit,
    // and the parent's z scale stretches it from that fixed end.
    GameObject* coil = Shape(PrimitiveType::Cylinder, "Coil", spring, {0, 0, SpringUnit * 0.5f},
                             {width, SpringUnit * 0.5f, width}, Palette::Spring, {90, 0, 0});
    // Children of the coil, placed within its -1 to 1 height, so the gaps between the turns close
    // as the spring shortens.
    for (float y : {-0.8f, -0.4f, 0.0f, 0.4f, 0.8f})
        Shape(PrimitiveType::Cube, "Turn", coil, {0, y, 0}, {1.2f, 0.07f, 1.2f}, Palette::HousingEdge);
}

// ---- The door lock ----

GameObject* BuildLockPick(const LockPlan& lock) {
    // The door lock is seen from the front: pins stand side by side along x and rise along y,
    // pushed up by the hook from below. Pin heights here are measured on the y axis of the unmoved
    // Lock node.
    const LockPickVariant& v = LockPickVariant::PinTumbler();
    const float pickScale = MoveCoefficient / v.AxisDivisor;
    constexpr float HookHeight = 0.15f;
    const float shear = lock.ShearLine;
    // Where the springs hang. With a pin at its sweet point the driver ends at shear + 0.5, which
    // leaves 0.8 for the squeezed spring.
    const float ceiling = shear + 1.3f;
    // Where the hook's top stands when the picking starts: every pin rests on it.
    const float rest = v.ApproachTo + pickScale * lock.PickStart + HookHeight;

    GameObject* root = GameObject::CreateDetached("LockPick");
    // Inactive before the first AddComponent, so no component starts while its references are
    // still being filled in. The root is returned inactive too.
    root->SetActive(false);
    auto* game = root->AddComponent<LockPickMinigameManager>();
    game->_gameType = Managers::MiniGameTypes::LockPick;
    game->_hasFailScreen = false;
    game->_useSkyBoxAsEnvironmentLightingSource = false;
    game->_ambientColor = Color(0.6f, 0.6f, 0.65f, 1.0f);
    auto* picking = root->AddComponent<LockPickingManager>();
    auto* animator = root->AddComponent<engine::Animator>();
    // A controller that cannot be loaded leaves the animator empty, and the scene is still built.
    if (auto c = Controller("LockPick")) animator->SetController(c);
    game->_animator = animator;
    Vibration(picking, root);
    game->Camera = BuildCamera(root, {0, 2.2f, -10}, {}, 2.45f, 3.0f);

    Shape(PrimitiveType::Cube, "Floor", root, {0, -0.8f, 0}, {30, 0.6f, 6}, Palette::Night);
    // The leaf is 4.6 wide and centred 2.3 from this node, so its left edge lies on the hinge and
    // turning the node swings the door.
    GameObject* hinge = Node("DoorHinge", root, {-2.3f, 0, 0.8f});
    GameObject* leaf =
        Shape(PrimitiveType::Cube, "Leaf", hinge, {2.3f, 2.45f, 0}, {4.6f, 5.9f, 0.2f}, Palette::Door);
    // The panels' numbers are in the leaf's scaled units: z -0.6 is -0.12 in the world, and with a
    // thickness of 0.04 the panel stands just proud of the leaf's face at -0.1.
    Shape(PrimitiveType::Cube, "PanelTop", leaf, {0, 0.36f, -0.6f}, {0.8f, 0.18f, 0.2f}, Palette::DoorDark);
    Shape(PrimitiveType::Cube, "PanelLow", leaf, {0, -0.36f, -0.6f}, {0.8f, 0.12f, 0.2f}, Palette::DoorDark);

    GameObject* assembly = Node("Lock", root);
    // Each slab is given by its two ends, as their mean and their difference. With the shear line
    // at 3.0 the ceiling is 4.3, so the plug runs from 1.2 to 3.0, the body from 3.0 to 4.5 and
    // the frame behind them from 1.1 to 4.6. Body and plug must meet at the shear line.
    GameObject* housing = Node("Housing", assembly);
    Shape(PrimitiveType::Cube, "Frame", housing, {0, (1.1f + ceiling + 0.3f) * 0.5f, 0.35f},
          {3.6f, ceiling + 0.3f - 1.1f, 0.1f}, Palette::HousingEdge);
    Shape(PrimitiveType::Cube, "Body", housing, {0, (shear + ceiling + 0.2f) * 0.5f, 0.3f},
          {3.4f, ceiling + 0.2f - shear, 0.1f}, Palette::Housing);
    Shape(PrimitiveType::Cube, "Plug", housing, {0, (1.2f + shear) * 0.5f, 0.3f}, {3.4f, shear - 1.2f, 0.1f},
          Palette::Plug);
    Shape(PrimitiveType::Cube, "ShearLine", housing, {0, shear, -0.3f}, {3.4f, 0.035f, 0.02f},
          Palette::ShearLine);
    // A cover over the plug's half, in front of pins and pick. It is 0.02 larger than the plug, so
    // no edge shows around it, and the picking manager gets its renderer.
    GameObject* inner = Shape(PrimitiveType::Cube, "InnerLock", housing, {0, (1.2f + shear) * 0.5f, -0.4f},
                              {3.42f, shear - 1.2f + 0.02f, 0.04f}, Palette::InnerLock);
    picking->_transparentInnerLock = inner->GetComponent<engine::MeshRenderer>();

    // Starts far to the left, outside the play area's half width of 2.45. The height is already
    // that of the approach, on which rest is based.
    GameObject* pickObject =
        Node("Pick", assembly, {-13, v.ApproachTo, -0.15f}, {}, Vector3::One() * pickScale);
    auto* pick = pickObject->AddComponent<LockPickController>();
    pick->_stepSize = lock.Step;
    pick->_xMinPos = lock.Min;
    pick->_xMaxPos = lock.Max;
    // The model's frame: its z runs along world +x into the lock, its y down.
    GameObject* model = Node("Model", pickObject, {0, lock.PickStart, 0}, {0, 90, -180});
    // Undoes the pick object's scale for sizes meant in world units.
    const float s = 1.0f / pickScale;
    Shape(PrimitiveType::Cube, "Shaft", model, {0, 0, -3.5f}, {0.08f, 0.1f, 7.0f}, Palette::Pick);
    // The model's y points down, so the negative offset raises the hook. Its top ends HookHeight
    // above the model's origin, which is the height rest adds; change one and the pins no longer
    // sit on the pick.
    Shape(PrimitiveType::Cube, "Hook", model, {0, -HookHeight * s * 0.5f, 0}, {0.08f, HookHeight * s, 0.14f},
          Palette::Pick);
    Shape(PrimitiveType::Cube, "Handle", model, {0, 0, -7.5f}, {0.2f, 0.55f, 2.0f}, Palette::PickHandle);
    pick->CharacterModel = model;
    pick->_targetPosWithoutLerp = Node("PickTarget", pickObject)->GetTransform();
    picking->LockPicker = pick;

    for (size_t i = 0; i < lock.Pins.size(); ++i) {
        const PinPlan& p = lock.Pins[i];
        GameObject* column = Node("Pin" + std::to_string(i + 1), assembly, {p.At, 0, 0});
        auto* pin = column->AddComponent<PinBehaviour>();
        // From just under the pin's resting end up to the ceiling, 0.05 wider than the pin on each
        // side and behind it.
        Shape(PrimitiveType::Cube, "Chamber", column, {0, (rest - 0.05f + ceiling) * 0.5f, 0.2f},
              {PinWidth + 0.1f, ceiling - rest + 0.05f, 0.02f}, Palette::Chamber);
        // The body's origin is the key pin's lower end, the point that touches the hook. Key pin
        // and driver are stacked upwards from it, so moving this one node moves both.
        GameObject* body = Node("Body", column, {0, rest, 0});
        GameObject* keyPin = Shape(PrimitiveType::Cylinder, "KeyPin", body, {0, p.Length * 0.5f, 0},
                                   {PinWidth, p.Length * 0.5f, PinWidth}, Palette::KeyPin);
        GameObject* top = Shape(PrimitiveType::Cylinder, "Top", body, {0, p.Length + TopLength * 0.5f, 0},
                                {PinWidth, TopLength * 0.5f, PinWidth}, Palette::Driver);
        // What is left between the driver and the ceiling at rest. With the ceiling at 4.3, rest
        // at 2.0 and a length of 0.55 it is 1.25, a z scale of about 114.6. At the sweet point the
        // body has risen 0.45, and the spring is down to 0.8, or about 73.3.
        float springLength = ceiling - (rest + p.Length + TopLength);
        // Hung from the ceiling and turned so that its z points down, which keeps the upper end
        // still while the scale changes.
        GameObject* spring =
            Node("Spring", column, {0, ceiling, 0}, {90, 0, 0}, {1, 1, springLength / SpringUnit});
        BuildSpring(spring, PinWidth * 0.75f);
        pin->Pin = body;
        pin->Spring = spring;
        pin->Top = top;
        pin->_meshRenderer = keyPin->GetComponent<engine::MeshRenderer>();
        pin->_lockParent = housing->GetTransform();
        pin->_lockPickController = pick;
        // The resting position and scale that the body and spring were built with; the pin's
        // travel is reckoned from them, so they must stay equal to those above.
        pin->TargetYPosition = rest;
        pin->TargetZScale = springLength / SpringUnit;
        // The body height at which the key pin's far end meets the shear line: 3.0 - 0.55 = 2.45.
        // A longer pin sets lower.
        pin->SweetPoint = shear - p.Length;
        // Pins and PinPositions share one index, in the order of the lock file.
        picking->Pins.push_back(pin);
        picking->PinPositions.push_back(p.At);
    }

    // Faces -z, towards the camera.
    GameObject* thief = BuildThief(root, {-1.5f, -0.5f, -0.8f}, {0, 0, -1});
    auto* thiefAnimator = thief->AddComponent<engine::Animator>();
    if (auto c = Controller("LockPickThief")) thiefAnimator->SetController(c);
    game->_thiefAnimator = thiefAnimator;

    pick->_inputManager = BuildInput(root, game, "Raise each pin to the line and hold");
    return root;
}

// ---- The window latch ----

GameObject* BuildWindowLockPick(const LockPlan& lock) {
    // The same lock laid on its side: the pins are stacked along y, and the pick pushes them
    // towards -z. Shear line, ceiling and rest are therefore z coordinates, and the ceiling is the
    // smallest of them.
    const LockPickVariant& v = LockPickVariant::WindowLatch();
    // The divisor's sign is turned because a negative divisor must still give a positive scale.
    const float pickScale = MoveCoefficient / -v.AxisDivisor;
    const float shear = lock.ShearLine;
    // At its sweet point a pin's driver ends at shear - 0.5, which leaves 1.0 for the spring.
    const float ceiling = shear - 1.5f;
    // The pick's tip when the picking starts: every pin's near end rests on it.
    const float rest = v.ApproachTo + pickScale * lock.PickStart;

    GameObject* root = GameObject::CreateDetached("WindowLockPick");
    root->SetActive(false);
    auto* game = root->AddComponent<WindowLockPick_Scripts::WindowLockPickMinigameManager>();
    game->_gameType = Managers::MiniGameTypes::WindowLockPick;
    game->_hasFailScreen = false;
    game->_useSkyBoxAsEnvironmentLightingSource = false;
    game->_ambientColor = Color(0.6f, 0.6f, 0.65f, 1.0f);
    auto* picking = root->AddComponent<WindowLockPickingManager>();
    auto* animator = root->AddComponent<engine::Animator>();
    if (auto c = Controller("WindowLockPick")) animator->SetController(c);
    // The intro is this animator being enabled.
    animator->SetEnabled(false);
    game->_animator = animator;
    Vibration(picking, root);
    // Seen from the side (looking along +x): depth runs across the screen, -z to the right.
    game->Camera = BuildCamera(root, {-10, 1.35f, -2.45f}, {0, 90, 0}, 2.95f, 2.0f);

    Shape(PrimitiveType::Cube, "Ground", root, {0, -0.35f, 0}, {6, 0.7f, 30}, Palette::Night);
    Shape(PrimitiveType::Cube, "Wall", root, {1.6f, 1.7f, -3.9f}, {0.4f, 4.4f, 4.4f}, Palette::Brick);
    // Glass, rail and stile share this node, so the window can be moved as one piece.
    GameObject* sash = Node("Sash", root, {1.2f, 0, 0});
    Shape(PrimitiveType::Cube, "Glass", sash, {0, 2.0f, -3.6f}, {0.06f, 2.2f, 2.6f}, Palette::Glass);
    Shape(PrimitiveType::Cube, "Rail", sash, {-0.02f, 0.95f, -3.6f}, {0.1f, 0.12f, 2.7f}, Palette::Frame);
    Shape(PrimitiveType::Cube, "Stile", sash, {-0.02f, 2.0f, -2.3f}, {0.1f, 2.2f, 0.12f}, Palette::Frame);

    GameObject* latch = Node("Latch", root);
    // The pins hang under a node of their own, which each pin also receives as its lock parent; on
    // the door lock that is the housing.
    GameObject* holder = Node("PinHolder", latch);
    // The slabs run from low z to high z, so the ceiling comes first here. Larger x is further
    // from the camera: the frame lies behind body and plug, while the shear line and the cover are
    // on the near side at negative x.
    Shape(PrimitiveType::Cube, "Frame", latch, {0.35f, 1.0f, (ceiling - 0.3f + rest + 0.6f) * 0.5f},
          {0.1f, 1.9f, rest + 0.6f - ceiling + 0.3f}, Palette::HousingEdge);
    Shape(PrimitiveType::Cube, "Body", latch, {0.3f, 1.0f, (ceiling - 0.2f + shear) * 0.5f},
          {0.1f, 1.7f, shear - ceiling + 0.2f}, Palette::Housing);
    Shape(PrimitiveType::Cube, "Plug", latch, {0.3f, 1.0f, (shear + rest + 0.5f) * 0.5f},
          {0.1f, 1.7f, rest + 0.5f - shear}, Palette::Plug);
    Shape(PrimitiveType::Cube, "ShearLine", latch, {-0.3f, 1.0f, shear}, {0.02f, 1.7f, 0.035f},
          Palette::ShearLine);
    GameObject* inner =
        Shape(PrimitiveType::Cube, "InnerLock", latch, {-0.4f, 1.0f, (shear + rest + 0.5f) * 0.5f},
              {0.04f, 1.72f, rest + 0.5f - shear + 0.02f}, Palette::InnerLock);
    picking->_transparentInnerLock = inner->GetComponent<engine::MeshRenderer>();

    // Starts at z 3.0, past the play area's left edge at -2.45 + 2.95 = 0.5, and at the exit
    // height. The resting place of the pins is reckoned from ApproachTo instead, the z at which
    // the picking begins.
    GameObject* pickObject = Node("Pick", latch, {0, v.ExitTo, 3.0f}, {}, Vector3::One() * pickScale);
    auto* pick = pickObject->AddComponent<WindowLockPickController>();
    pick->_stepSize = lock.Step;
    pick->_xMinPos = lock.Min;
    pick->_xMaxPos = lock.Max;
    GameObject* model = Node("Model", pickObject, {0, 0, lock.PickStart});
    Shape(PrimitiveType::Cube, "Shaft", model, {0, 0, 2.5f}, {0.08f, 0.09f, 5.0f}, Palette::Pick);
    // The tip's near face is at the model's origin, so rest needs no extra height as the door's
    // hook does.
    Shape(PrimitiveType::Cube, "Tip", model, {0, 0, 0.04f}, {0.1f, 0.16f, 0.08f}, Palette::Pick);
    Shape(PrimitiveType::Cube, "Handle", model, {0, 0, 5.4f}, {0.2f, 0.45f, 1.4f}, Palette::PickHandle);
    pick->CharacterModel = model;
    pick->_targetPosWithoutLerp = Node("PickTarget", pickObject)->GetTransform();
    picking->LockPicker = pick;

    for (size_t i = 0; i < lock.Pins.size(); ++i) {
        const PinPlan& p = lock.Pins[i];
        GameObject* column = Node("Pin" + std::to_string(i + 1), holder, {0, p.At, 0});
        auto* pin = column->AddComponent<WindowPinBehaviour>();
        Shape(PrimitiveType::Cube, "Chamber", column, {0.2f, 0, (ceiling + rest + 0.05f) * 0.5f},
              {0.02f, PinWidth + 0.06f, rest + 0.05f - ceiling}, Palette::Chamber);
        // The origin is the end that the pick touches; key pin and driver extend from it towards
        // -z, their cylinders turned from y onto z.
        GameObject* body = Node("Body", column, {0, 0, rest});
        GameObject* keyPin =
            Shape(PrimitiveType::Cylinder, "KeyPin", body, {0, 0, -p.Length * 0.5f},
                  {PinWidth * 0.85f, p.Length * 0.5f, PinWidth * 0.85f}, Palette::KeyPin, {90, 0, 0});
        GameObject* top =
            Shape(PrimitiveType::Cylinder, "Top", body, {0, 0, -p.Length - TopLength * 0.5f},
                  {PinWidth * 0.85f, TopLength * 0.5f, PinWidth * 0.85f}, Palette::Driver, {90, 0, 0});
        // With the ceiling at -3.5, rest at -1.0 and a length of 0.5, the spring is -2.0 + 3.5 =
        // 1.5 long, a z scale of 137.5. It needs no turn, as its +z already points from the
        // ceiling to the pin.
        float springLength = (rest - p.Length - TopLength) - ceiling;
        GameObject* spring = Node("Spring", column, {0, 0, ceiling}, {}, {1, 1, springLength / SpringUnit});
        BuildSpring(spring, PinWidth * 0.6f);
        pin->Pin = body;
        pin->Spring = spring;
        pin->Top = top;
        pin->_meshRenderer = keyPin->GetComponent<engine::MeshRenderer>();
        pin->_lockParent = holder->GetTransform();
        pin->_lockPickController = pick;
        // Holds a z coordinate here despite its name, since this lock's pins move in depth.
        pin->TargetYPosition = rest;
        pin->TargetZScale = springLength / SpringUnit;
        // The length is added because the pin reaches towards -z: a shear line at -2.0 and a
        // length of 0.5 put the sweet point at -1.5.
        pin->SweetPoint = shear + p.Length;
        picking->Pins.push_back(pin);
        picking->PinPositions.push_back(p.At);
    }

    // Faces -x, where this scene's camera stands.
    GameObject* thief = BuildThief(root, {-0.6f, 0, 0.0f}, {-1, 0, 0});
    auto* thiefAnimator = thief->AddComponent<engine::Animator>();
    if (auto c = Controller("WindowThief")) thiefAnimator->SetController(c);
    game->_thiefAnimator = thiefAnimator;

    pick->_inputManager = BuildInput(root, game, "Push each pin to the line and hold");
    return root;
}

} // namespace

// Read on the first call and kept for the life of the process, a failure included: a lock that did
// not load is not tried again, and its errors are logged once.
const std::optional<LockPlan>& PinTumblerLock() {
    static const std::optional<LockPlan> lock = LoadLock(PinTumblerLockFile);
    return lock;
}

const std::optional<LockPlan>& WindowLatchLock() {
    static const std::optional<LockPlan> lock = LoadLock(WindowLatchLockFile);
    return lock;
}

// The lambda holds its own copy of the plan, so the template can build long after the caller's
// reference has gone.
engine::Template MakeLockPickTemplate(const LockPlan& lock) {
    return engine::Template(LockPickTemplateName, [lock] { return BuildLockPick(lock); });
}

engine::Template MakeWindowLockPickTemplate(const LockPlan& lock) {
    return engine::Template(WindowLockPickTemplateName, [lock] { return BuildWindowLockPick(lock); });
}

} // namespace heist::content::lockpick
