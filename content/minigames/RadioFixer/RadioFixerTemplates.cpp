/*
 * Builds the radio minigame's whole object tree from primitives and loads the level plans. The
 * root is made first, inactive, with the manager on it; camera, canvas, radio, intro hint and
 * notes are then hung under it, and their components are joined by setting each other's fields.
 * The radio part links manager, waves, meters, knobs and controller, and the input manager is
 * linked once the controller exists. Level plans are read on first use and kept, apart from the
 * template.
 */
#include "content/minigames/RadioFixer/RadioFixerTemplates.h"

#include "content/minigames/RadioFixer/RadioFixerArt.h"
#include "content/minigames/RadioFixer/RadioFixerCameraFit.h"
#include "content/minigames/RadioFixer/RadioFixerTouchArea.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/Input/InputEventHandler.h"
#include "minigames/RadioFixer/RadioController.h"
#include "minigames/RadioFixer/RadioFixerInputManager.h"
#include "minigames/RadioFixer/RadioFixerMinigameManager.h"
#include "minigames/RadioFixer/RadioWaveBehaviour.h"
#include "services/boot/ContentPath.h"

namespace heist::content::spectrumfixer {

namespace {

using namespace MiniGame::SpectrumFixer_Minigame::SpectrumFixer_Scripts;
using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

// Places are in the radio's own space, y up, with the camera on the negative z side. The two
// screens stand 1.65 apart; each is 1.45 high plus 0.16 of rim, 1.61 in all, which leaves a gap of
// 0.04, so changing the height means moving them as well.
constexpr float ScreenWidth = 4.1f;
constexpr float ScreenHeight = 1.45f;
constexpr float TargetScreenY = 2.65f;
constexpr float PlayerScreenY = 1.0f;
constexpr float PercentageY = -0.3f;
constexpr float Bar1Y = -0.9f;
constexpr float Bar2Y = -1.38f;
constexpr float LightY = -2.0f;
constexpr float KnobY = -3.05f;
constexpr float KnobX = 1.3f;
constexpr float FrontZ = -0.05f;
// The wave's own units to the screen's: the widest wave (spacing 2, flat) fits.
constexpr float WaveScaleX = 0.213f;
constexpr float WaveScaleY = 0.25f;
// The percentage is laid out at em 12 and its object scaled by this, so it shows at 12 * 0.05 =
// 0.6 units.
constexpr float PercentageScale = 0.05f;
constexpr int IntroLayer = SpectrumFixerMinigameManager::IntroLayer;

engine::TextMesh* Label(GameObject* parent, const std::string& name, const std::string& text,
                        const Vector3& at, float em, const Color& color,
                        engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter) {
    GameObject* go = Node(name, parent, at);
    auto* mesh = go->AddComponent<engine::TextMesh>();
    mesh->Text = text;
    mesh->FontSize = 48;
    // Sized so that FontSize * CharacterSize / 10 equals em: for em 0.3 this is 0.0625, and 48 *
    // 0.0625 / 10 = 0.3. The 48 here must match the font size above.
    mesh->CharacterSize = em * 10.0f / 48.0f;
    mesh->Anchor = anchor;
    mesh->Alignment = engine::TextAlignment::Center;
    mesh->Color = color;
    // Above the sprites and the wave line, whose orders here run from 1 to 3.
    mesh->SortingOrder = 5;
    return mesh;
}

engine::SpriteRenderer* Sprite(GameObject* parent, const std::string& name,
                               const std::shared_ptr<engine::Sprite>& sprite, const Vector3& at,
                               const Vector3& scale, const Color& color, int order) {
    GameObject* go = Node(name, parent, at, {}, scale);
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->Sprite = sprite;
    r->Color = color;
    r->SortingOrder = order;
    return r;
}

// A wave screen: the dark glass, its rim, a grid and the wave on it.
SpectrumBehaviour* WaveScreen(GameObject* radio, const std::string& name, float y, const std::string& caption,
                              const Color& waveColor, bool solution) {
    GameObject* screen = Node(name, radio, {0, y, FrontZ});
    // Layers step towards the camera so that none hides the next: the rim's front lies at -0.01,
    // the glass's at -0.04, the grid's at -0.0475, then the wave at -0.06 and the caption at
    // -0.07.
    Shape(PrimitiveType::Cube, "Rim", screen, {0, 0, 0.02f},
          {ScreenWidth + 0.16f, ScreenHeight + 0.16f, 0.06f}, Palette::ScreenRim);
    Shape(PrimitiveType::Cube, "Glass", screen, {0, 0, -0.02f}, {ScreenWidth, ScreenHeight, 0.04f},
          Palette::Screen);
    for (int i = -1; i <= 1; ++i)
        Shape(PrimitiveType::Cube, "GridRow", screen, {0, i * ScreenHeight * 0.3f, -0.045f},
              {ScreenWidth - 0.1f, 0.015f, 0.005f}, Palette::Grid);
    for (int i = -3; i <= 3; ++i)
        Shape(PrimitiveType::Cube, "GridColumn", screen, {i * ScreenWidth / 7.0f, 0, -0.045f},
              {0.015f, ScreenHeight - 0.1f, 0.005f}, Palette::Grid);
    Label(screen, "Caption", caption, {-ScreenWidth * 0.5f + 0.1f, ScreenHeight * 0.5f - 0.08f, -0.07f}, 0.2f,
          waveColor, engine::TextAnchor::UpperLeft);

    GameObject* waveObject =
        Node("Wave", screen, {-ScreenWidth * 0.5f + 0.12f, -0.13f, -0.06f}, {}, {WaveScaleX, WaveScaleY, 1});
    auto* line = waveObject->AddComponent<engine::LineRenderer>();
    // In world space: the wave places its points itself (see SpectrumBehaviour).
    line->UseWorldSpace = true;
    line->CastShadows = false;
    line->ReceiveShadows = false;
    line->StartWidth = line->EndWidth = 0.06f;
    line->StartColor = line->EndColor = waveColor;
    line->SortingOrder = 3;
    auto* wave = waveObject->AddComponent<SpectrumBehaviour>();
    wave->Length = WaveLength;
    wave->Solution = solution;
    return wave;
}

// A cartoon glove holding a knob from its lower right, under the knob's own turn.
GameObject* Glove(GameObject* parent, const std::string& name) {
    // Parts are placed from the parent's centre, so the same glove fits either knob and the
    // travelling node. Under a knob it turns along with it.
    GameObject* hand = Node(name, parent);
    Shape(PrimitiveType::Cylinder, "Sleeve", hand, {1.25f, -1.05f, -0.3f}, {0.4f, 0.55f, 0.4f}, Palette::Cuff,
          {0, 0, 50});
    Shape(PrimitiveType::Cylinder, "Cuff", hand, {0.86f, -0.72f, -0.36f}, {0.5f, 0.12f, 0.5f}, Palette::Glove,
          {0, 0, 50});
    Shape(PrimitiveType::Sphere, "Palm", hand, {0.56f, -0.44f, -0.42f}, {0.62f, 0.56f, 0.3f}, Palette::Glove);
    for (int i = 0; i < 3; ++i)
        Shape(PrimitiveType::Capsule, "Finger", hand, {0.26f - 0.04f * i, 0.08f - 0.2f * i, -0.47f},
              {0.17f, 0.24f, 0.17f}, Palette::Glove, {0, 0, 90});
    Shape(PrimitiveType::Capsule, "Thumb", hand, {0.3f, -0.66f, -0.47f}, {0.16f, 0.2f, 0.16f}, Palette::Glove,
          {0, 0, 35});
    return hand;
}

// The cylinders are tipped 90 degrees about x so that their round faces look at the camera. On its
// own a round dial shows no turning; the notch, set 0.36 off centre, does.
GameObject* Knob(GameObject* radio, const std::string& name, float x) {
    GameObject* knob = Node(name, radio, {x, KnobY, FrontZ});
    Shape(PrimitiveType::Cylinder, "Ring", knob, {0, 0, 0.0f}, {1.45f, 0.04f, 1.45f}, Palette::KnobRing,
          {90, 0, 0});
    Shape(PrimitiveType::Cylinder, "Dial", knob, {0, 0, -0.16f}, {1.15f, 0.16f, 1.15f}, Palette::Knob,
          {90, 0, 0});
    Shape(PrimitiveType::Cube, "Notch", knob, {0, 0.36f, -0.33f}, {0.12f, 0.34f, 0.03f}, Palette::Notch);
    return knob;
}

GameObject* BarRow(GameObject* radio, const std::string& name, const std::string& number, float y,
                   engine::SpriteRenderer*& fill) {
    GameObject* row = Node(name, radio, {0, y, FrontZ});
    // The meter reads from its middle: right (green) for a good turn, left (red) for a wrong one.
    Sprite(row, "Frame", BarSprite(), {-2.06f, 0, -0.01f}, {0.2575f, 0.21f, 1}, Palette::BarFrame, 1);
    // The bar sprite is 16 units long with its pivot at the left, so the frame's 0.2575 makes
    // 4.12, from -2.06 to 2.06, and this mark's 0.0019 makes about 0.03 around zero.
    Sprite(row, "Zero", BarSprite(), {-0.015f, 0, -0.03f}, {0.0019f, 0.24f, 1}, Palette::Label, 3);
    // Starts at x scale 0, so nothing shows. Its pivot lies on the zero mark: a positive scale
    // grows to the right, a negative one to the left, and 0.12875 would fill one half.
    fill = Sprite(row, "Fill", BarSprite(), {0, 0, -0.02f}, {0, 0.15f, 1}, Palette::PlayerWave, 2);
    Label(row, "Number", number, {-2.25f, 0, -0.03f}, 0.3f, Palette::Label);
    return row;
}

// The casing comes first, then the waves, meters, lights, knobs and gloves, and the controller
// last, because it refers to the player's wave, the lights, the knobs and the gloves made before
// it.
GameObject* BuildRadio(GameObject* root, SpectrumFixerMinigameManager* game) {
    GameObject* radio = Node("Radio", root, {0, 0, 0});
    Shape(PrimitiveType::Cube, "Body", radio, {0, 0.1f, 0.5f}, {5.2f, 7.9f, 1.0f}, Palette::Body);
    Shape(PrimitiveType::Cube, "Face", radio, {0, 0.1f, 0.0f}, {4.9f, 7.6f, 0.04f}, Palette::BodyDark);
    Shape(PrimitiveType::Cube, "ScreenPanel", radio, {0, 1.82f, -0.02f}, {4.6f, 3.6f, 0.04f}, Palette::Panel);
    Shape(PrimitiveType::Cube, "TrimTop", radio, {0, 4.05f, 0.5f}, {5.3f, 0.14f, 1.06f}, Palette::Trim);
    Shape(PrimitiveType::Cube, "TrimBottom", radio, {0, -3.85f, 0.5f}, {5.3f, 0.14f, 1.06f}, Palette::Trim);
    Shape(PrimitiveType::Cube, "Handle", radio, {0, 4.55f, 0.5f}, {3.0f, 0.18f, 0.3f}, Palette::Trim);
    for (float x : {-1.4f, 1.4f})
        Shape(PrimitiveType::Cube, "HandlePost", radio, {x, 4.3f, 0.5f}, {0.18f, 0.5f, 0.3f}, Palette::Trim);
    GameObject* antenna = Node("Antenna", radio, {1.9f, 4.1f, 0.5f}, {0, 0, -18});
    Shape(PrimitiveType::Cylinder, "Rod", antenna, {0, 0.9f, 0}, {0.07f, 0.9f, 0.07f}, Palette::KnobRing);
    Shape(PrimitiveType::Sphere, "Tip", antenna, {0, 1.85f, 0}, {0.2f, 0.2f, 0.2f}, Palette::LightOff);
    for (float x : {-2.0f, 2.0f})
        Shape(PrimitiveType::Cube, "Foot", radio, {x, -4.05f, 0.5f}, {0.7f, 0.3f, 0.8f}, Palette::BodyDark);

    auto* player =
        WaveScreen(radio, "PlayerScreen", PlayerScreenY, "YOUR SIGNAL", Palette::PlayerWave, false);
    auto* target = WaveScreen(radio, "TargetScreen", TargetScreenY, "TARGET", Palette::TargetWave, true);
    target->SinY = SpectrumBehaviour::TargetSinY;
    target->SinX = SpectrumBehaviour::TargetSinX;
    target->Noise = SpectrumBehaviour::TargetNoise;
    player->SinY = 0.0f;
    game->_spectrumBehaviour = player;
    game->_spectrumBehaviourSolution = target;

    // The percentage over the two meters; the second meter drops into place
    // when the first knob is done.
    auto* percentage =
        Label(radio, "Percentage", "0%", {0, PercentageY, FrontZ - 0.03f}, 12.0f, Palette::PlayerWave);
    percentage->GetTransform()->SetLocalScale(Vector3::One() * PercentageScale);
    engine::SpriteRenderer* fill1 = nullptr;
    engine::SpriteRenderer* fill2 = nullptr;
    GameObject* bars = Node("Bars", radio);
    BarRow(bars, "Bar1", "1", Bar1Y, fill1);
    // An empty node that only marks where the second meter ends up. The row itself is built 0.6
    // lower, at y -1.98, and hidden.
    GameObject* slot = Node("Bar2Slot", bars, {0, Bar2Y, FrontZ});
    GameObject* row2 = BarRow(bars, "Bar2", "2", Bar2Y - 0.6f, fill2);
    row2->SetActive(false);
    // Bar_2's parent is the row: it is shown and slides into the slot.
    player->Bar_1 = fill1;
    player->Bar_2 = fill2;
    player->ChildBar = fill1;
    player->BarContainer = bars;
    player->Percentage = percentage;
    player->_bar2SlideTarget = slot->GetTransform()->Position();

    // Lights and knobs.
    auto* light1 = Sprite(radio, "Light1", DiscSprite(), {-KnobX, LightY, FrontZ - 0.01f},
                          Vector3::One() * 0.5f, Palette::LightOff, 2);
    auto* light2 = Sprite(radio, "Light2", DiscSprite(), {KnobX, LightY, FrontZ - 0.01f},
                          Vector3::One() * 0.5f, Palette::LightOff, 2);
    Label(light1->GetGameObject(), "Number", "1", {0, 0, -0.01f}, 0.6f, Palette::Banner);
    Label(light2->GetGameObject(), "Number", "2", {0, 0, -0.01f}, 0.6f, Palette::Banner);
    for (float x : {-0.45f, 0.0f, 0.45f})
        Shape(PrimitiveType::Cube, "Grille", radio, {x, KnobY, -0.02f}, {0.14f, 1.3f, 0.03f}, Palette::Panel);
    GameObject* knob1 = Knob(radio, "Knob1", -KnobX);
    GameObject* knob2 = Knob(radio, "Knob2", KnobX);
    GameObject* hand1 = Glove(knob1, "Hand1");
    GameObject* hand2 = Glove(knob2, "Hand2");
    // Just one glove shows at the start, the one on knob 1. The second knob's and the travelling
    // one are built but switched off, and the travelling node starts at knob 1's place.
    hand2->SetActive(false);
    GameObject* travelling = Node("TravellingHand", radio, {-KnobX, KnobY, FrontZ});
    GameObject* transit = Glove(travelling, "Hand");
    transit->SetActive(false);

    GameObject* controllerObject = Node("RadioController", radio);
    auto* controller = controllerObject->AddComponent<RadioController>();
    // Not known inside this function: BuildMiniGame fills it in after the radio is built.
    controller->_inputManager = nullptr;
    controller->_spectrum = player;
    controller->_targetPosWithoutLerp = Node("KnobStart", radio)->GetTransform();
    controller->CharacterModel = knob1->GetTransform();
    controller->Button_2 = knob2->GetTransform();
    controller->AnimationButton = travelling->GetTransform();
    controller->Hand_1 = hand1;
    controller->Hand_2 = hand2;
    controller->AnimationHand = transit;
    controller->Light_1 = light1;
    controller->Light_2 = light2;
    controller->LitColor = Palette::PlayerWave;
    // Drag pixels times this give the knob's units; the scripted player divides by it to get
    // pixels back, so both directions rest on the same field.
    controller->_stepSize = KnobStep;
    controller->_xMinRot = -KnobBound;
    controller->_xMaxRot = KnobBound;
    // The wave and the controller point at each other; the scripted player finds the controller
    // through this link, and without it would stay waiting.
    player->_radioController = controller;
    return radio;
}

// The intro's hint (layer 9): what to do, and an up-down arrow at the first knob.
void BuildIntro(GameObject* root) {
    GameObject* intro = Node("Intro", root);
    GameObject* banner = Node("Banner", intro, {0, 1.82f, -0.4f});
    Shape(PrimitiveType::Cube, "Back", banner, {0, 0, 0}, {4.7f, 1.5f, 0.05f}, Palette::Banner);
    Label(banner, "Text", "Drag up and down\nto match the target", {0, 0, -0.05f}, 0.42f, Palette::Label);
    GameObject* arrow = Node("Arrow", intro, {-2.45f, KnobY, -0.6f});
    Shape(PrimitiveType::Cube, "Shaft", arrow, {0, 0, 0}, {0.12f, 1.3f, 0.05f}, Palette::Notch);
    // Four strokes from one by mirroring: the sign product turns top right and bottom left by 45
    // degrees and the other two by -45, so the strokes at each end lean opposite ways and form a
    // point.
    for (float end : {1.0f, -1.0f})
        for (float side : {1.0f, -1.0f})
            Shape(PrimitiveType::Cube, "Head", arrow, {side * 0.14f, end * 0.52f, 0}, {0.12f, 0.42f, 0.05f},
                  Palette::Notch, {0, 0, side * end * 45.0f});
    // Comes after all the parts, since only objects that already exist get the layer; a part added
    // below this call would miss it.
    SetLayerRecursively(intro, IntroLayer);
}

// The radio plays: notes rise above it at the finish.
void BuildNotes(GameObject* root) {
    GameObject* notes = Node("Notes", root, {0, 0, -0.5f});
    const Vector3 at[] = {{-1.6f, 4.6f, 0}, {0.2f, 5.0f, 0}, {1.5f, 4.5f, 0}};
    for (int i = 0; i < 3; ++i) {
        GameObject* note =
            Node("Note" + std::to_string(i + 1), notes, at[i], {0, 0, i == 1 ? -10.0f : 12.0f});
        Shape(PrimitiveType::Sphere, "Head", note, {0, 0, 0}, {0.42f, 0.32f, 0.2f}, Palette::Note,
              {0, 0, 25});
        Shape(PrimitiveType::Cube, "Stem", note, {0.18f, 0.45f, 0}, {0.07f, 0.9f, 0.06f}, Palette::Note);
        Shape(PrimitiveType::Cube, "Flag", note, {0.33f, 0.78f, 0}, {0.3f, 0.1f, 0.06f}, Palette::Note,
              {0, 0, -30});
    }
    notes->SetActive(false);
}

GameObject* BuildMiniGame() {
    GameObject* root = GameObject::CreateDetached("SpectrumFixer");
    // Off before anything is added, so the tree stays inactive while its references are still
    // being filled in. Nothing here switches it on again.
    root->SetActive(false);
    auto* game = root->AddComponent<SpectrumFixerMinigameManager>();
    game->_gameType = Managers::MiniGameTypes::SpectrumFixer;
    game->_hasFailScreen = false;
    game->_useSkyBoxAsEnvironmentLightingSource = false;
    game->_ambientColor = Color(0.55f, 0.55f, 0.6f, 1.0f);
    auto* animator = root->AddComponent<engine::Animator>();
    if (auto c = Controller()) animator->SetController(c);
    game->_animator = animator;

    GameObject* cameraObject = Node("Camera", root, {0, 0.55f, -12.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->Orthographic = true;
    camera->OrthographicSize = 6.0f;
    camera->ClearFlags = engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = Palette::Background;
    // From z -12 the view covers -11 to 18, which holds the whole radio; a part moved nearer than
    // -11 would vanish.
    camera->Near = 1.0f;
    camera->Far = 30.0f;
    // Overrides the size of 6 set above when the screen is narrow. At 9:16 the width needs 3.1 /
    // 0.5625 = 5.5, so 6 stays; at 9:19.5 it needs 3.1 / 0.4615 = 6.7 and that wins.
    cameraObject->AddComponent<SpectrumFixerCameraFit>();
    game->Camera = camera;

    GameObject* canvasObject = GameObject::Create("Canvas", root);
    canvasObject->AddComponent<engine::RectTransform>();
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    // Below the game's own screens, which must stay tappable over the radio.
    canvas->SortingOrder = -10;
    auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
    scaler->UiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
    scaler->ReferenceResolution = engine::Vector2(1080, 1920);
    scaler->MatchWidthOrHeight = 0.5f;
    game->Canvas = canvas;
    GameObject* input = GameObject::Create("Input", canvasObject);
    // Fills the canvas, so the input area is the whole screen and not just the knobs; the scripted
    // player presses at half the width for either one.
    input->AddComponent<engine::RectTransform>()->SetFill();
    input->AddComponent<SpectrumFixerTouchArea>();
    input->AddComponent<InputEventHandler>();
    auto* inputManager = input->AddComponent<SpectrumFixerInputManager>();

    BuildRadio(root, game);
    // The root is still inactive, so the search has to be told, by true, to look at inactive
    // objects as well.
    if (auto* controller = root->GetComponentInChildren<RadioController>(true))
        controller->_inputManager = inputManager;
    BuildIntro(root);
    BuildNotes(root);
    return root;
}

} // namespace

// The order is the level order: a plan's place in the list is matched against the minigame level
// index, and index 0 plays the noise stage.
const std::vector<std::string>& LevelFiles() {
    static const std::vector<std::string> files = {
        "minigames/RadioFixer/levels/Level1.json",
        "minigames/RadioFixer/levels/Level2.json",
        "minigames/RadioFixer/levels/Level3.json",
    };
    return files;
}

// Reads the files on the first call and keeps the plans for the process. A file that is missing or
// fails its checks is logged and left out, so the list may be shorter than the file list, or
// empty, and the plans after a gap move down one index.
const std::vector<LevelPlan>& Levels() {
    static const std::vector<LevelPlan> levels = [] {
        std::vector<LevelPlan> out;
        for (auto& file : LevelFiles()) {
            auto path = heist::services::FindContentFile(file);
            if (!path) {
                engine::Log::Error("SpectrumFixer: the level file {0} is missing", file);
                continue;
            }
            auto parsed = LoadLevelFile(*path);
            if (!parsed.Ok()) {
                for (auto& e : parsed.Errors)
                    engine::Log::Error("SpectrumFixer: {0}", e);
                continue;
            }
            out.push_back(std::move(*parsed.Level));
        }
        return out;
    }();
    return levels;
}

// Holds a builder, not a finished tree: BuildMiniGame makes a new one each time the template calls
// it.
engine::Template MakeMiniGameTemplate() {
    return engine::Template(MiniGameTemplateName, [] { return BuildMiniGame(); });
}

} // namespace heist::content::spectrumfixer
