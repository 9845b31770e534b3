/*
 * Builds the minigame's scene and its levels out of primitive shapes, in code. Levels() reads the
 * level files once; MakeMiniGameTemplate turns the plans it is given into templates through
 * BuildLevel and hands the list to the game manager. A template here is a name and a function that
 * creates a detached, inactive root, wires the behaviours' fields to the nodes below it and
 * returns it. Plans are captured by value, so a template does not depend on the caller's data. The
 * camera looks from negative z, so a smaller z in the positions is nearer to the viewer.
 */
#include "content/minigames/VaultLockPick/VaultLockPickTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Input/InputEventHandler.h"
#include "minigames/VaultLockPick/TurnableVaultLockBehaviour.h"
#include "minigames/VaultLockPick/VaultLockLevelManager.h"
#include "minigames/VaultLockPick/VaultLockNumberIndicator.h"
#include "minigames/VaultLockPick/VaultLockPickInputManager.h"
#include "minigames/VaultLockPick/VaultLockPickMinigameManager.h"
#include "services/boot/ContentPath.h"

#include <cmath>
#include <map>

namespace heist::content::vaultlockpick {

namespace {

using namespace MiniGame::VaultLockPick_Minigame::VaultLockPick_Scripts;
using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector2;
using engine::Vector3;

struct Palette {
    static constexpr Color Wall{0.20f, 0.27f, 0.33f};
    static constexpr Color Frame{0.36f, 0.40f, 0.46f};
    static constexpr Color Door{0.62f, 0.66f, 0.72f};
    static constexpr Color DoorRim{0.48f, 0.52f, 0.58f};
    static constexpr Color Dial{0.13f, 0.14f, 0.17f};
    static constexpr Color DialKnob{0.78f, 0.80f, 0.84f};
    static constexpr Color Marker{0.95f, 0.22f, 0.18f};
    static constexpr Color Steel{0.30f, 0.33f, 0.38f};
    static constexpr Color Gold{1.00f, 0.78f, 0.12f};
    static constexpr Color Dark{0.05f, 0.05f, 0.07f};
    static constexpr Color LampOff{0.25f, 0.27f, 0.30f};
    static constexpr Color LampOn{0.24f, 1.00f, 0.39f};
    static constexpr Color Skin{0.96f, 0.77f, 0.60f};
    static constexpr Color ThiefBlack{0.14f, 0.14f, 0.17f};
    static constexpr Color Paper{0.97f, 0.95f, 0.86f};
    static constexpr Color Ink{0.10f, 0.12f, 0.30f};
};

// Hands out one shared material for each colour and lighting mode, built at the first request and
// then kept in the cache. Shapes of the same colour hold the same object, so recolouring it
// through one of them would recolour the others too.
std::shared_ptr<engine::Material> FlatMaterial(const Color& color, bool lit = true) {
    static std::map<std::string, std::shared_ptr<engine::Material>> cache;
    std::string key = color.ToHex(true) + (lit ? "" : " unlit");
    auto& slot = cache[key];
    if (!slot) {
        slot = std::make_shared<engine::Material>(
            lit ? engine::MaterialKind::Lit : engine::MaterialKind::Unlit, "VaultLockPick " + key);
        slot->SetColor(color);
    }
    return slot;
}

GameObject* Node(const std::string& name, GameObject* parent, const Vector3& position = {},
                 const Vector3& euler = {}, const Vector3& scale = Vector3::One()) {
    GameObject* go = GameObject::Create(name, parent);
    auto* t = go->GetTransform();
    t->SetLocalPosition(position);
    t->SetLocalEulerAngles(euler);
    t->SetLocalScale(scale);
    return go;
}

// The scale goes on the shape's own object, so anything parented to it would be stretched too.
// That is why pieces hang side by side under unscaled nodes made with Node instead of under each
// other.
GameObject* Shape(PrimitiveType type, const std::string& name, GameObject* parent, const Vector3& position,
                  const Vector3& scale, const Color& color, const Vector3& euler = {}, bool lit = true) {
    GameObject* go = Node(name, parent, position, euler, scale);
    go->AddComponent<engine::MeshFilter>()->SharedMesh = engine::Mesh::SharedPrimitive(type);
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(FlatMaterial(color, lit));
    renderer->ReceiveShadows = false;
    renderer->CastShadows = false;
    return go;
}

// A disc facing the camera: a cylinder turned onto z, radius r, depth d.
GameObject* Disc(const std::string& name, GameObject* parent, const Vector3& position, float r, float d,
                 const Color& color) {
    // The cylinder primitive is 1 wide and 2 high before scaling, hence twice the radius across
    // and half the depth along its axis: radius 2.2 and depth 0.4 give a scale of 4.4, 0.2, 4.4.
    return Shape(PrimitiveType::Cylinder, name, parent, position, {r * 2, d * 0.5f, r * 2}, color, {90, 0, 0},
                 false);
}

engine::TextMesh* Label(const std::string& name, GameObject* parent, const Vector3& position,
                        const std::string& text, float height, const Color& color,
                        const Vector3& euler = {}) {
    GameObject* go = Node(name, parent, position, euler);
    auto* mesh = go->AddComponent<engine::TextMesh>();
    mesh->Text = text;
    mesh->FontSize = 64;
    // Dividing by 64 cancels the font size set above, so height alone sets how large the text
    // looks; change the two numbers together. A height of 0.56 gives a character size of 0.0875.
    mesh->CharacterSize = height * 10.0f / 64.0f;
    mesh->Anchor = engine::TextAnchor::MiddleCenter;
    mesh->Alignment = engine::TextAlignment::Center;
    mesh->Color = color;
    return mesh;
}

// The file is looked up and loaded on the first call and the outcome is kept, a failure included:
// a missing file is logged once and later calls get the same null pointer.
std::shared_ptr<engine::AnimatorController> IndicatorController() {
    static std::shared_ptr<engine::AnimatorController> controller = [] {
        std::shared_ptr<engine::AnimatorController> c;
        auto path =
            heist::services::FindContentFile("minigames/VaultLockPick/anim/Indicator.controller.json");
        if (!path) {
            engine::Log::Error("VaultLockPick: the indicator animation is missing; the lamps stay dark");
            return c;
        }
        auto loaded = engine::AnimatorController::LoadFile(*path);
        if (!loaded.Ok()) engine::Log::Error("VaultLockPick: {0}", loaded.Error);
        return loaded.Controller;
    }();
    return controller;
}

// A UI raycast target that draws nothing: the whole screen takes the finger.
class VaultTouchArea : public engine::ui::Graphic {
public:
    void PopulateMesh(engine::ui::UIMesh& mesh) override { mesh.Clear(); }
};

// ---- Pieces of a level ----

void BuildThief(GameObject* thiefParent) {
    GameObject* thief = Node("Thief", thiefParent);
    Shape(PrimitiveType::Capsule, "Body", thief, {0, 0.9f, 0}, {0.9f, 0.75f, 0.6f}, Palette::ThiefBlack);
    Shape(PrimitiveType::Sphere, "Head", thief, {0, 2.0f, 0}, {0.7f, 0.7f, 0.7f}, Palette::Skin);
    Shape(PrimitiveType::Sphere, "Beanie", thief, {0, 2.18f, 0.02f}, {0.74f, 0.48f, 0.74f},
          Palette::ThiefBlack);
    Shape(PrimitiveType::Cube, "Mask", thief, {0, 2.02f, -0.3f}, {0.66f, 0.16f, 0.1f}, Palette::ThiefBlack);
    // Eyes through the mask, looking at the vault (to the right).
    Shape(PrimitiveType::Sphere, "EyeL", thief, {0.06f, 2.02f, -0.36f}, {0.1f, 0.1f, 0.05f}, Palette::Paper,
          {}, false);
    Shape(PrimitiveType::Sphere, "EyeR", thief, {0.24f, 2.02f, -0.34f}, {0.1f, 0.1f, 0.05f}, Palette::Paper,
          {}, false);
    Shape(PrimitiveType::Cube, "Bag", thief, {-0.5f, 1.0f, 0.2f}, {0.4f, 0.7f, 0.5f},
          Color(0.45f, 0.3f, 0.16f));
}

// Returns the hand in its low starting pose at y -9.5 and writes a separate node at y -4.1 through
// target, which must not be null. That node hangs on the level and not on the hand, so it stays
// put when the hand moves.
GameObject* BuildHintHand(GameObject* level, const VaultLevelPlan& plan, GameObject** target) {
    GameObject* hand = Node("HintHandWithPaper", level, {2.4f, -9.5f, -3.0f}, {0, 0, 8});
    Shape(PrimitiveType::Cube, "Paper", hand, {0, 0, 0}, {2.3f, 1.4f, 0.02f}, Palette::Paper, {}, false);
    // The file may list the places in any order, so the digits are taken from InPlaceOrder: 3, 7,
    // 1 and 5 for First to Fourth read "3 7 1 5".
    std::string code;
    for (auto& n : plan.InPlaceOrder())
        code += (code.empty() ? "" : " ") + std::to_string(n.Digit);
    Label("Code", hand, {0, 0.14f, -0.03f}, code, 0.56f, Palette::Ink);
    Label("Caption", hand, {-0.3f, -0.45f, -0.03f}, "the code", 0.24f, Palette::Ink);
    // A hand holding the paper's lower corner.
    Shape(PrimitiveType::Capsule, "Palm", hand, {0.9f, -0.9f, 0.05f}, {0.55f, 0.45f, 0.35f}, Palette::Skin,
          {0, 0, -25});
    Shape(PrimitiveType::Capsule, "Thumb", hand, {0.55f, -0.55f, -0.08f}, {0.18f, 0.28f, 0.18f},
          Palette::Skin, {0, 0, 40});
    Shape(PrimitiveType::Capsule, "Sleeve", hand, {1.3f, -1.7f, 0.1f}, {0.6f, 0.7f, 0.45f},
          Palette::ThiefBlack, {0, 0, -25});
    *target = Node("HandTarget", level, {0.7f, -4.1f, -3.0f});
    return hand;
}

// The digit windows across the top of the screen, under the HUD's band, on
// the level's own canvas: one label for each tumbler.
std::vector<engine::Ref<engine::ui::Text>> BuildDigitWindows(GameObject* canvas) {
    std::vector<engine::Ref<engine::ui::Text>> labels;
    GameObject* row = GameObject::Create("DigitWindows", canvas);
    auto* rowRect = row->AddComponent<engine::RectTransform>();
    rowRect->SetAnchorMin({0.5f, 1});
    rowRect->SetAnchorMax({0.5f, 1});
    rowRect->SetPivot({0.5f, 1});
    rowRect->SetAnchoredPosition({0, -300});
    rowRect->SetSizeDelta({760, 190});
    // Four cells of 190 fill the 760-wide row, with centres at x 95, 285, 475 and 665; a box of
    // 160 leaves a gap of 30 between neighbours. A higher PlaceCount would run past the row.
    for (int i = 0; i < TurnableVaultLockBehaviour::PlaceCount; ++i) {
        GameObject* box = GameObject::Create("Window" + std::to_string(i + 1), row);
        auto* rect = box->AddComponent<engine::RectTransform>();
        rect->SetAnchorMin({0, 0.5f});
        rect->SetAnchorMax({0, 0.5f});
        rect->SetAnchoredPosition({95.0f + 190.0f * float(i), 0});
        rect->SetSizeDelta({160, 180});
        auto* image = box->AddComponent<engine::ui::Image>();
        image->Color = Color(0.05f, 0.06f, 0.09f, 0.85f);
        // The windows' canvas sorts above the one with the touch area, so the box and its text
        // must let the finger through, or a touch starting on them would not reach the input
        // below.
        image->RaycastTarget = false;
        GameObject* textObject = GameObject::Create("Digit", box);
        textObject->AddComponent<engine::RectTransform>()->SetFill();
        auto* text = textObject->AddComponent<engine::ui::Text>();
        text->SetText("?");
        text->FontSize = 120;
        text->Alignment = engine::TextAnchor::MiddleCenter;
        text->Color = Color(0.7f, 0.72f, 0.78f, 1.0f);
        text->RaycastTarget = false;
        labels.emplace_back(text);
    }
    return labels;
}

engine::Template BuildLevel(const VaultLevelPlan& plan, const std::string& name) {
    return engine::Template(name, [plan, name] {
        GameObject* root = GameObject::CreateDetached(name);
        root->SetActive(false);
        auto* level = root->AddComponent<VaultLockLevelManager>();

        Shape(PrimitiveType::Cube, "Wall", root, {0, 0, 1.2f}, {30, 40, 0.4f}, Palette::Wall, {}, false);
        Disc("Frame", root, {0, 0.6f, 0.6f}, 2.55f, 0.6f, Palette::Frame);
        // Dark inside the frame until the door has swung open; gold waits behind it.
        GameObject* inside = Node("Inside", root, {0, 0.6f, 0});
        Disc("Back", inside, {0, 0, 0.28f}, 2.25f, 0.1f, Palette::Dark);
        for (int i = 0; i < 3; ++i)
            Shape(PrimitiveType::Cube, "GoldBar", inside, {-0.9f + 0.9f * float(i), -0.9f, 0.15f},
                  {0.8f, 0.32f, 0.2f}, Palette::Gold);
        // Rests over the gap between the first two bars: their tops are at -0.9 + 0.16 = -0.74,
        // which is also its own underside, -0.58 - 0.16.
        Shape(PrimitiveType::Cube, "GoldBarTop", inside, {-0.45f, -0.58f, 0.15f}, {0.8f, 0.32f, 0.2f},
              Palette::Gold);
        GameObject* plane = Disc("Plane", root, {0, 0.6f, 0.2f}, 2.25f, 0.05f, Palette::Dark);
        level->_plane = plane;

        // The door turns on a hinge at its left edge.
        GameObject* hinge = Node("DoorHinge", root, {-2.2f, 0.6f, -0.1f});
        level->_vaultDoor = hinge->GetTransform();
        // The door sits 2.2 to the right of the hinge, exactly its leaf's radius, so turning the
        // hinge swings it about its left edge, and its centre is at x 0 when shut. The dial,
        // handle and tumblers are built under the door and swing along.
        GameObject* door = Node("Door", hinge, {2.2f, 0, 0});
        Disc("Leaf", door, {0, 0, 0}, 2.2f, 0.4f, Palette::Door);
        Disc("Rim", door, {0, 0, -0.21f}, 1.95f, 0.02f, Palette::DoorRim);
        for (int i = 0; i < 8; ++i) {
            float a = float(i) * 45.0f * float(M_PI) / 180.0f;
            Disc("Bolt", door, {std::cos(a) * 2.0f, std::sin(a) * 2.0f, -0.22f}, 0.09f, 0.04f,
                 Palette::Steel);
        }
        // An empty node that holds a pose. Its position equals the hinge's and just the 105
        // degrees about y differ, so the door can turn between the two poses without sliding; move
        // both nodes together.
        GameObject* open = Node("DoorOpenPose", root, {-2.2f, 0.6f, -0.1f}, {0, 105, 0});
        level->_vaultDoorOpenTransform = open->GetTransform();

        // The dial: its mount turns the dial's y axis onto the camera.
        GameObject* mount = Node("DialMount", door, {0, -0.25f, -0.25f}, {-90, 0, 0});
        // In here y is depth towards the camera and z points up the screen, so the knob and grip
        // stand out by their y, and turning the centre about y spins the dial in its own plane.
        GameObject* center = Node("TurnableCenter", mount);
        Shape(PrimitiveType::Cylinder, "Face", center, {0, 0, 0}, {2.1f, 0.06f, 2.1f}, Palette::Dial, {},
              false);
        Shape(PrimitiveType::Cylinder, "Knob", center, {0, 0.12f, 0}, {0.7f, 0.08f, 0.7f}, Palette::DialKnob);
        Shape(PrimitiveType::Cube, "Grip", center, {0, 0.2f, 0.22f}, {0.1f, 0.04f, 0.18f}, Palette::Steel);
        for (int d = 0; d < 10; ++d) {
            // Digit d comes under the marker when the dial stands at d x 36 degrees.
            float phi = -float(d) * DegreesPerDigit * float(M_PI) / 180.0f;
            // Zero is at the top and higher digits go round anticlockwise, against the turn that
            // brings them back up. Digit 3 has phi -108 degrees, so it stands at x -0.76, z -0.25,
            // left of and below the middle, and a turn of 108 degrees lifts it to the marker.
            Vector3 at(std::sin(phi) * 0.8f, 0.08f, std::cos(phi) * 0.8f);
            Label("Mark" + std::to_string(d), center, at, std::to_string(d), 0.26f, Palette::Paper,
                  {90, 0, -float(d) * DegreesPerDigit});
        }
        // Hangs on the door, not on the dial, so it stays at the top while the marks turn past
        // beneath it. The half turn points the cone's tip down at them.
        Shape(PrimitiveType::Cone, "Marker", door, {0, 0.95f, -0.26f}, {0.2f, 0.14f, 0.05f}, Palette::Marker,
              {0, 0, 180}, false);

        auto* dial = center->AddComponent<TurnableVaultLockBehaviour>();
        dial->_turnableCenter = center->GetTransform();
        dial->_turnSpeed = plan.TurnSpeed;
        level->_turnableVaultLockBehaviour = dial;

        // The handle wheel, lower right of the door.
        GameObject* handle = Node("Handle", door, {1.2f, -1.15f, -0.3f});
        level->_vaultDoorHandle = handle->GetTransform();
        Disc("Hub", handle, {0, 0, 0}, 0.14f, 0.12f, Palette::Steel);
        for (int i = 0; i < 3; ++i)
            Shape(PrimitiveType::Cube, "Spoke", handle, {0, 0, -0.02f}, {0.75f, 0.07f, 0.07f}, Palette::Steel,
                  {0, 0, float(i) * 60.0f}, false);

        // Four tumblers above the dial, each with a lamp that lights when its digit is found.
        std::vector<engine::Ref<VaultLockNumberIndicator>> indicators;
        for (int i = 0; i < TurnableVaultLockBehaviour::PlaceCount; ++i) {
            // Slots run left to right at x -0.9, -0.3, 0.3 and 0.9, and the order matters:
            // indicators[0] belongs to the first place, and the pairing with labels and lock
            // numbers further down relies on it.
            GameObject* slot =
                Node("Slot" + std::to_string(i + 1), door, {-0.9f + 0.6f * float(i), 1.45f, -0.24f});
            Disc("Socket", slot, {0, 0, 0.02f}, 0.24f, 0.03f, Palette::Steel);
            GameObject* tumblerParent = Node("TumblerMount", slot, {}, {0, -90, 0});
            // The two quarter turns add up to half a turn about y, which carries the notch from z
            // 0.03 to -0.03, the side of the wheel that faces the camera.
            GameObject* tumbler = Node("Tumbler", tumblerParent, {}, {0, -90, 0});
            Shape(PrimitiveType::Cylinder, "Wheel", tumbler, {}, {0.36f, 0.02f, 0.36f}, Palette::LampOff,
                  {90, 0, 0}, false);
            Shape(PrimitiveType::Cube, "Notch", tumbler, {0, 0.12f, 0.03f}, {0.05f, 0.1f, 0.02f},
                  Palette::Paper);
            Shape(PrimitiveType::Cylinder, "Lit", slot, {0, 0, -0.06f}, {0.3f, 0.02f, 0.3f}, Palette::LampOn,
                  {90, 0, 0}, false)
                ->SetActive(false);
            // Sits on the slot, the common parent of the tumbler's mount and the lit disc, and
            // starts disabled. Without a controller the animator stays empty and the level is
            // still built.
            auto* animator = slot->AddComponent<engine::Animator>();
            if (auto c = IndicatorController()) animator->SetController(c);
            animator->SetEnabled(false);
            auto* indicator = tumbler->AddComponent<VaultLockNumberIndicator>();
            indicator->_animator = animator;
            indicators.emplace_back(indicator);
        }
        GameObject* canvasObject = GameObject::Create("LevelCanvas", root);
        canvasObject->AddComponent<engine::RectTransform>();
        auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
        // One above the minigame canvas's -10, so the digit windows are drawn over it.
        canvas->SortingOrder = -9;
        auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
        scaler->UiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
        scaler->ReferenceResolution = Vector2(1080, 1920);
        scaler->MatchWidthOrHeight = 0.5f;
        auto labels = BuildDigitWindows(canvasObject);
        for (size_t i = 0; i < indicators.size() && i < labels.size(); ++i)
            indicators[i]->_label = labels[i];
        // The dial gets the numbers in the file's order, each carrying its place; the slot comes
        // from the place instead, so First goes to index 0. A number whose place matches no slot
        // is still passed to the dial, but without an indicator.
        for (auto& n : plan.Numbers) {
            LockNumber number;
            number.PasswordPlace = n.Place;
            number.CorrectAngle = n.Angle;
            int slot = int(n.Place) - 1;
            if (slot >= 0 && slot < int(indicators.size())) {
                number.NumberIndicator = indicators[size_t(slot)];
                indicators[size_t(slot)]->CorrectNumber = n.Digit;
            }
            dial->_lockNumbers.push_back(number);
        }

        // Starts off to the left; the level walks him in to local x -2.
        GameObject* thiefParent = Node("ThiefParent", root, {-6.5f, -5.0f, -2.0f});
        BuildThief(thiefParent);
        level->_thiefParent = thiefParent->GetTransform();

        GameObject* handTarget = nullptr;
        GameObject* hand = BuildHintHand(root, plan, &handTarget);
        dial->_hintHandWithPaper = hand;
        dial->_handTargetTransform = handTarget->GetTransform();
        return root;
    });
}

} // namespace

const std::vector<std::string>& LevelFiles() {
    static const std::vector<std::string> files = {
        "minigames/VaultLockPick/levels/Level1.json",
        "minigames/VaultLockPick/levels/Level2.json",
    };
    return files;
}

// Read once, on the first call; later edits to the files show after a restart. Skipping a bad file
// closes the gap: if Level1.json fails, the plan from Level2.json becomes entry 0.
const std::vector<VaultLevelPlan>& Levels() {
    static const std::vector<VaultLevelPlan> levels = [] {
        std::vector<VaultLevelPlan> out;
        for (auto& file : LevelFiles()) {
            auto path = heist::services::FindContentFile(file);
            if (!path) {
                engine::Log::Error("VaultLockPick: the level file {0} is missing", file);
                continue;
            }
            auto parsed = LoadVaultLevelFile(*path);
            if (!parsed.Ok()) {
                for (auto& e : parsed.Errors)
                    engine::Log::Error("VaultLockPick: {0}", e);
                continue;
            }
            out.push_back(std::move(*parsed.Level));
        }
        return out;
    }();
    return levels;
}

engine::Template MakeLevelTemplate(const VaultLevelPlan& level, int index) {
    return BuildLevel(level, "MiniGame.VaultLockPick.Level" + std::to_string(index + 1));
}

engine::Template MakeMiniGameTemplate(const std::vector<VaultLevelPlan>& levels) {
    // The level templates are made now, but their scenes are built later, when a template is run.
    // The list is copied into the function below, so levels need not outlive this call.
    std::vector<engine::Template> levelTemplates;
    for (size_t i = 0; i < levels.size(); ++i)
        levelTemplates.push_back(MakeLevelTemplate(levels[i], int(i)));
    return engine::Template(MiniGameTemplateName, [levelTemplates] {
        GameObject* root = GameObject::CreateDetached("VaultLockPick");
        root->SetActive(false);
        auto* game = root->AddComponent<VaultLockPickMinigameManager>();
        game->_gameType = Managers::MiniGameTypes::VaultLockPick;
        game->_hasFailScreen = false;
        game->_useSkyBoxAsEnvironmentLightingSource = false;
        game->_ambientColor = Color(0.45f, 0.46f, 0.5f, 1.0f);
        game->_levelPrefabs = levelTemplates;

        GameObject* cameraObject = Node("Camera", root, CameraStartPosition);
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->FieldOfView = 60.0f;
        camera->ClearFlags = engine::CameraClearFlags::SolidColor;
        // The same colour as the unlit wall, so the wall's edges do not show if the view reaches
        // past them.
        camera->BackgroundColor = Palette::Wall;
        camera->Near = 0.5f;
        camera->Far = 60.0f;
        game->_camera = camera;
        // Beside the camera under the root, not a child of it, so the end pose stays fixed while
        // the camera travels the 4.5 units in z towards it.
        game->_cameraTarget = Node("CameraTarget", root, CameraEndPosition)->GetTransform();

        GameObject* canvasObject = GameObject::Create("Canvas", root);
        canvasObject->AddComponent<engine::RectTransform>();
        auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
        canvas->SortingOrder = -10;
        auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
        scaler->UiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
        scaler->ReferenceResolution = Vector2(1080, 1920);
        scaler->MatchWidthOrHeight = 0.5f;
        game->_canvas = canvas;

        GameObject* input = GameObject::Create("Input", canvasObject);
        input->AddComponent<engine::RectTransform>()->SetFill();
        // Gives the object something for the finger to hit; the event handler and input manager
        // share the object with it.
        input->AddComponent<VaultTouchArea>();
        input->AddComponent<InputEventHandler>();
        game->_inputManager = input->AddComponent<VaultLockPickInputManager>();

        return root;
    });
}

} // namespace heist::content::vaultlockpick
