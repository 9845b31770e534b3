/*
 * Builds the two office mini games as trees of primitive shapes with their components wired
 * together. Level files are read once into plans, and MakeTemplate wraps the plans in a builder.
 * The builder makes the canvas before the levels, because the thieves need its input controller. A
 * level holds an owner and its thieves, and each thief carries its own progress object. One flag
 * picks the data or the diamond variant all the way down. The camera looks along +z, so a smaller
 * z is drawn in front.
 */
#include "content/minigames/StealData/StealDataTemplates.h"

#include "content/minigames/StealData/StealDataArt.h"
#include "content/minigames/StealData/StealDataParts.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Input/InputEventHandler.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "minigames/StealData/StealDataVesk_Bar.h"
#include "minigames/StealData/StealDataVesk_Diamond.h"
#include "minigames/StealData/StealDataVesk_Gameplay.h"
#include "minigames/StealData/StealDataVesk_Level.h"
#include "minigames/StealData/StealDataVesk_Minigame.h"
#include "minigames/StealData/StealDataVesk_Owner.h"
#include "minigames/StealData/StealDataVesk_Thief.h"
#include "services/boot/ContentPath.h"

namespace heist::content::stealdata {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;

// The vent, the desk, the laptop or cushion and the thief's path all take their x from here, so
// moving it shifts the whole column together.
constexpr float VentX = -1.2f;
// The two ends of the thief's drop, 3.2 units apart. His head hangs 0.45 below these points, so at
// the lower one it is at y -1.2, just above the laptop at -1.44.
const Vector3 ThiefUp(VentX, 2.45f, 0);
const Vector3 ThiefDown(VentX, -0.75f, 0);
const Vector3 OwnerAt(1.55f, -1.0f, 0);

// Adds the diamond type or the plain one and hands back the base pointer, so callers fill the same
// fields for both variants. Vesk must derive from T, or the first return does not compile.
template <class T, class Vesk> T* AddEither(GameObject* go, bool diamonds) {
    if (diamonds) return go->AddComponent<Vesk>();
    return go->AddComponent<T>();
}

void BuildRoom(GameObject* root) {
    GameObject* room = Node("Room", root);
    // The floor's top is at -5.5 + 3 = -2.5, and the desk legs reach down to exactly that height:
    // -2.05 - 0.45. Change one and the other has to follow.
    Shape(PrimitiveType::Cube, "Floor", room, {0.5f, -5.5f, 0.5f}, {12, 6.0f, 1}, Palette::Floor);
    // Up to the top of any screen: the rope runs up into it.
    Shape(PrimitiveType::Cube, "Ceiling", room, {0.5f, 5.7f, -0.5f}, {12, 6.0f, 1}, Palette::Ceiling);
    // The ceiling's front face is at z -1, so the vent at -1.1 sits just in front of it. The thief
    // hangs at z 0, behind the ceiling, which hides whatever part of him is above its lower edge
    // at y 2.7.
    Shape(PrimitiveType::Cube, "Vent", room, {VentX, 2.72f, -1.1f}, {1.1f, 0.12f, 0.1f}, Palette::Vent);
    // The thief's desk and laptop under the vent.
    Shape(PrimitiveType::Cube, "Desk", room, {VentX, -1.55f, 0.3f}, {1.8f, 0.15f, 0.8f}, Palette::Desk);
    // The leg's top at -1.6 reaches slightly into the desk top, whose underside is at -1.625, so
    // no gap shows between them.
    Shape(PrimitiveType::Cube, "DeskLeg", room, {VentX, -2.05f, 0.3f}, {0.15f, 0.9f, 0.5f}, Palette::Desk);
    // The owner's desk and monitor on the right.
    Shape(PrimitiveType::Cube, "BossDesk", room, {2.55f, -1.55f, 0.3f}, {1.3f, 0.15f, 0.8f}, Palette::Desk);
    Shape(PrimitiveType::Cube, "BossDeskLeg", room, {2.55f, -2.05f, 0.3f}, {0.15f, 0.9f, 0.5f},
          Palette::Desk);
    Shape(PrimitiveType::Cube, "Monitor", room, {2.75f, -1.05f, 0.2f}, {0.1f, 0.7f, 0.6f}, Palette::Laptop);
}

// What the scene's "Win" and "Fail" play: a green tick over the laptop, a red alarm lamp in the ceiling.
engine::Animator* BuildOutcome(GameObject* root) {
    GameObject* go = Node("Outcome", root);
    // Both signs start at zero scale while staying active, so neither is seen until an animation
    // gives it a size.
    GameObject* tick = Node("Tick", go, {0.25f, 0.2f, -0.6f}, {}, Vector3::Zero());
    Shape(PrimitiveType::Cylinder, "Disc", tick, {0, 0, 0.05f}, {0.9f, 0.02f, 0.9f}, Palette::BarUnit,
          {90, 0, 0});
    Shape(PrimitiveType::Cube, "Short", tick, {-0.12f, -0.05f, 0}, {0.1f, 0.3f, 0.02f}, Palette::Tick,
          {0, 0, 45});
    Shape(PrimitiveType::Cube, "Long", tick, {0.1f, 0.04f, 0}, {0.1f, 0.5f, 0.02f}, Palette::Tick,
          {0, 0, -35});
    // The alarm hangs at y 2.55, and its z of -0.6 puts it in front of the owner and the wall
    // pieces.
    GameObject* alarm = Node("Alarm", go, {1.9f, 2.55f, -0.6f}, {}, Vector3::Zero());
    Shape(PrimitiveType::Sphere, "Lamp", alarm, {}, {0.45f, 0.45f, 0.45f}, Palette::SignMark);
    Shape(PrimitiveType::Cube, "Base", alarm, {0, 0.2f, 0}, {0.55f, 0.1f, 0.3f}, Palette::Vent);
    auto* animator = go->AddComponent<engine::Animator>();
    // Without a controller the animator is still returned, so the game's _animator is set in
    // either case.
    if (auto c = Controller("Scene")) animator->SetController(c);
    return animator;
}

// Builds the seated owner and passes him the timing and the seed from the plan. His nose points to
// +x, away from the thief's column on the left, so the unturned pose is the one with his back to
// the thief.
StealData_Owner* BuildOwner(GameObject* level, bool diamonds, const LevelPlan& plan) {
    GameObject* go = Node("Owner", level, OwnerAt);
    Shape(PrimitiveType::Cube, "Chair", go, {-0.1f, -0.75f, 0.4f}, {0.7f, 0.12f, 0.6f}, Palette::Vent);
    GameObject* body = Node("Body", go);
    Shape(PrimitiveType::Cube, "Torso", body, {0, 0, 0}, {0.7f, 1.1f, 0.5f}, Palette::Shirt);
    // Face, hair, nose and eye hang under this one node, so turning it carries them round
    // together.
    GameObject* head = Node("Head", go, {0, 0.85f, 0});
    Shape(PrimitiveType::Sphere, "Face", head, {0, 0, 0}, {0.6f, 0.6f, 0.6f}, Palette::Skin);
    // Hair on the back of the head and the nose in front: his facing reads at a glance.
    Shape(PrimitiveType::Sphere, "Hair", head, {-0.09f, 0.1f, 0}, {0.52f, 0.5f, 0.56f}, Palette::Hair);
    Shape(PrimitiveType::Cube, "Nose", head, {0.32f, -0.02f, 0}, {0.12f, 0.1f, 0.1f}, Palette::Skin);
    Shape(PrimitiveType::Cube, "Eye", head, {0.22f, 0.08f, -0.2f}, {0.07f, 0.07f, 0.05f}, Palette::Eye);
    auto* owner = AddEither<StealData_Owner, StealDataVesk_Owner>(go, diamonds);
    auto* animator = go->AddComponent<engine::Animator>();
    if (auto c = Controller("Owner")) animator->SetController(c);
    owner->_animator = animator;
    // The detector sits on the same object as the animator, and the owner gets a pointer to both.
    owner->_animEventDetector = go->AddComponent<Utilities::AnimEventTriggerDetector>();
    // A warning sign above his head: the bar and the dot together read as an exclamation mark. The
    // disc is turned 90 degrees about x to show its flat face to the camera, and lies 0.05 behind
    // the marks.
    GameObject* sign = Node("Sign", go, {0, 1.75f, -1.2f});
    Shape(PrimitiveType::Cylinder, "Disc", sign, {0, 0, 0.05f}, {0.62f, 0.02f, 0.62f}, Palette::Sign,
          {90, 0, 0});
    Shape(PrimitiveType::Cube, "Bar", sign, {0, 0.07f, 0}, {0.1f, 0.3f, 0.02f}, Palette::SignMark);
    Shape(PrimitiveType::Cube, "Dot", sign, {0, -0.17f, 0}, {0.1f, 0.09f, 0.02f}, Palette::SignMark);
    // The sign starts hidden, and the owner holds the pointer through which it can be shown.
    sign->SetActive(false);
    owner->_suspectSign = sign;
    owner->_minSafeDelay = plan.MinSafeDelay;
    owner->_minWarningDelay = plan.MinWarningDelay;
    owner->_seed = plan.Seed;
    return owner;
}

// Builds what shows the progress of one thief: a row of bar units and a laptop for data, a row of
// diamonds for the other variant. Either way the bar component ends up linked to the thief.
StealData_Bar* BuildProgress(GameObject* level, StealData_Thief* thief, bool diamonds, const LevelPlan& plan,
                             GameObject* collectPoint) {
    // The parent passed in as level is the thief's own object, so the bar and its props are
    // switched on and off with that thief's skin.
    GameObject* go = Node("Progress", level);
    auto* bar = AddEither<StealData_Bar, StealDataVesk_Bar>(go, diamonds);
    bar->_durationForOneUnit = plan.UnitSeconds;
    if (!diamonds) {
        // The download's bar on the wall between the two desks.
        constexpr float unit = 0.4f;
        // The row is centred on at.x. With 5 units it is 2.0 wide, and the centres run from 0.35 -
        // 1.0 + 0.2 = -0.45 to 1.15 in steps of 0.4. The frame adds 0.08 on either side, and slots
        // 0.34 wide leave gaps of 0.06.
        float width = unit * float(plan.Units);
        Vector3 at(0.35f, 1.7f, 0.4f);
        Shape(PrimitiveType::Cube, "Frame", go, at, {width + 0.16f, 0.5f, 0.05f}, Palette::BarFrame);
        for (int i = 0; i < plan.Units; ++i) {
            Vector3 p(at.x - width * 0.5f + unit * (float(i) + 0.5f), at.y, at.z - 0.05f);
            // Each layer steps towards the camera so that it covers the one behind: frame at z
            // 0.4, slot at 0.35, filled unit at 0.31, then the strip at 0.3.
            Shape(PrimitiveType::Cube, "Slot" + std::to_string(i), go, p, {unit - 0.06f, 0.34f, 0.02f},
                  Palette::BarEmpty);
            GameObject* filled =
                Shape(PrimitiveType::Cube, "Unit" + std::to_string(i), go, {p.x, p.y, p.z - 0.04f},
                      {unit - 0.06f, 0.34f, 0.02f}, Palette::BarUnit);
            // The empty slot shows until this unit is switched on over it.
            filled->SetActive(false);
            // Units are added from left to right, so an index in the list is also a place on the
            // bar.
            bar->_fillingBars.push_back(filled);
        }
        // A shine sweeping the bar while the data flows, and a flash when it is full.
        // The strip spans the bar, so the clips work in its width whatever the unit count.
        GameObject* strip = Node("Strip", go, {at.x, at.y, at.z - 0.1f}, {}, {width, 1, 1});
        // Inside the strip -0.5 is the bar's left end and 0.5 its right, because the strip is
        // scaled by the width. The shine starts at the left end with no height, and the flash with
        // neither width nor height, so both stay unseen until a clip sizes them.
        Shape(PrimitiveType::Cube, "Shine", strip, {-0.5f, 0, 0}, {0.1f, 0, 0.02f}, Palette::BarShine);
        Shape(PrimitiveType::Cube, "Flash", strip, {0, 0, -0.02f}, {0, 0, 0.02f}, Palette::BarFlash);
        auto* animator = go->AddComponent<engine::Animator>();
        if (auto c = Controller("Bar")) animator->SetController(c);
        bar->_animator = animator;
        // The laptop, and its screen lit while the data flows.
        Shape(PrimitiveType::Cube, "Laptop", go, {VentX, -1.44f, 0.2f}, {0.8f, 0.07f, 0.5f}, Palette::Laptop);
        // The lid stands at the laptop's left edge and the glow lies against its right side, so
        // the screen faces the room. The laptop's underside, -1.44 - 0.035, meets the desk top at
        // -1.475.
        Shape(PrimitiveType::Cube, "Lid", go, {VentX - 0.38f, -1.15f, 0.2f}, {0.06f, 0.55f, 0.5f},
              Palette::Laptop);
        GameObject* glow = Shape(PrimitiveType::Cube, "Transferring", go, {VentX - 0.33f, -1.15f, 0.2f},
                                 {0.04f, 0.45f, 0.42f}, Palette::Screen);
        glow->SetActive(false);
        // What _transferringText holds here is the lit screen, not a text. It starts switched off.
        bar->_transferringText = glow;
    } else {
        // Diamonds on a cushion under the vent; each flies up into the vent.
        Shape(PrimitiveType::Cube, "Cushion", go, {VentX, -1.42f, 0.2f}, {1.6f, 0.1f, 0.5f},
              Palette::Cushion);
        for (int i = 0; i < plan.Units; ++i) {
            // Spreads the diamonds evenly over 1.2 units around the vent's x: three stand at -1.8,
            // -1.2 and -0.6. A single one takes the middle, which also avoids dividing by zero.
            float x = VentX - 0.6f + 1.2f * (plan.Units > 1 ? float(i) / float(plan.Units - 1) : 0.5f);
            // A cube turned 45 degrees about z shows the camera a corner-up square, which reads as
            // a diamond.
            GameObject* d = Shape(PrimitiveType::Cube, "Diamond" + std::to_string(i), go, {x, -1.22f, -0.1f},
                                  {0.2f, 0.2f, 0.2f}, Palette::Diamond, {0, 0, 45});
            // The bar keeps the diamonds in order from left to right.
            bar->_diamonds.push_back(d->AddComponent<StealDataVesk_Diamond>());
        }
        // All diamonds of a level share one target, which lies under the level and not under the
        // thief, so it stays put when he moves.
        bar->_collectPoint = collectPoint->GetTransform();
    }
    thief->_bar = bar;
    return bar;
}

// Builds one thief skin, with all of his shapes under a single body node. The thief component
// moves that node between the two markers, which belong to the level and are shared by its skins.
// Skin 0 is black and any other is purple.
StealData_Thief* BuildThief(GameObject* level, bool diamonds, int skin, StealData_InputController* input,
                            GameObject* up, GameObject* down) {
    GameObject* go = Node("Thief" + std::to_string(skin), level);
    auto* thief = AddEither<StealData_Thief, StealDataVesk_Thief>(go, diamonds);
    GameObject* body = Node("Body", go, ThiefUp);
    Color suit = skin == 0 ? Palette::ThiefBlack : Palette::ThiefPurple;
    // The rope runs from 0.4 to 4.4 above the body. With the body down at -0.75 its top is still
    // at 3.65, above the ceiling's edge at 2.7, so the loose end stays hidden. A deeper drop needs
    // a longer rope.
    Shape(PrimitiveType::Cube, "Rope", body, {0, 2.4f, 0.1f}, {0.05f, 4.0f, 0.05f}, Palette::Rope);
    // Head down: he hangs from the vent by his feet.
    Shape(PrimitiveType::Cube, "Legs", body, {0, 0.55f, 0}, {0.4f, 0.5f, 0.35f}, suit);
    Shape(PrimitiveType::Cube, "Torso", body, {0, 0.05f, 0}, {0.5f, 0.6f, 0.4f}, suit);
    Shape(PrimitiveType::Sphere, "Head", body, {0, -0.45f, 0}, {0.45f, 0.45f, 0.45f}, Palette::Skin);
    Shape(PrimitiveType::Cube, "Mask", body, {0, -0.42f, -0.2f}, {0.46f, 0.12f, 0.08f}, suit);
    Shape(PrimitiveType::Cube, "EyeL", body, {-0.09f, -0.42f, -0.25f}, {0.06f, 0.06f, 0.03f}, Palette::Skin);
    Shape(PrimitiveType::Cube, "EyeR", body, {0.09f, -0.42f, -0.25f}, {0.06f, 0.06f, 0.03f}, Palette::Skin);
    Shape(PrimitiveType::Cube, "Arms", body, {0, -0.3f, 0.05f}, {0.75f, 0.12f, 0.15f}, suit);
    thief->_movement = body->GetTransform();
    thief->_upTransform = up->GetTransform();
    thief->_downTransform = down->GetTransform();
    thief->_input = input;
    // Skin 0 alone starts visible. The others are built and wired in full but wait inactive.
    go->SetActive(skin == 0);
    return thief;
}

// Builds one level from its plan and returns it inactive. The index counts from 0 and the name
// from 1, so index 0 becomes "Level1".
GameObject* BuildLevel(GameObject* parent, bool diamonds, const LevelPlan& plan, int index,
                       StealData_InputController* input) {
    GameObject* go = Node("Level" + std::to_string(index + 1), parent);
    auto* level = AddEither<StealData_Level, StealDataVesk_Level>(go, diamonds);
    level->_lookingDuration = plan.LookingDuration;
    level->_owner = BuildOwner(go, diamonds, plan);
    GameObject* up = Node("Up", go, ThiefUp);
    GameObject* down = Node("Down", go, ThiefDown);
    GameObject* collect = Node("CollectPoint", go, {VentX, 2.75f, 0});
    // The data game gets one thief for each skin, the diamond game a single one.
    int thieves = diamonds ? 1 : ThiefSkins;
    for (int skin = 0; skin < thieves; ++skin) {
        auto* thief = BuildThief(go, diamonds, skin, input, up, down);
        BuildProgress(thief->GetGameObject(), thief, diamonds, plan, collect);
        // The diamond level keeps its thief in a single field. The data level keeps a list whose
        // index is the skin number, so the order of this loop matters.
        if (diamonds)
            level->_thief = thief;
        else
            level->_thiefs.push_back(thief);
    }
    go->SetActive(false);
    return go;
}

// Builds the canvas with its full-screen hold area and the hint, and returns the input controller
// that every thief is then given.
StealData_InputController* BuildCanvas(GameObject* root, StealData_Minigame* game, bool diamonds) {
    GameObject* canvasObject = GameObject::Create("Canvas", root);
    canvasObject->AddComponent<engine::RectTransform>();
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    // The negative order puts this canvas beneath those left at zero or above.
    canvas->SortingOrder = -10;
    auto* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
    scaler->UiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
    scaler->ReferenceResolution = engine::Vector2(1080, 1920);
    // Weighs width and height equally when scaling from the 1080 by 1920 reference.
    scaler->MatchWidthOrHeight = 0.5f;
    game->_canvas = canvas;

    GameObject* inputObject = GameObject::Create("Input", canvasObject);
    inputObject->AddComponent<engine::RectTransform>()->SetFill();
    // The touch area draws nothing, but being a graphic that fills the screen it gives the canvas
    // something to hit wherever the finger lands.
    inputObject->AddComponent<StealDataTouchArea>();
    inputObject->AddComponent<InputEventHandler>();
    auto* input = inputObject->AddComponent<StealData_InputController>();

    GameObject* band = GameObject::Create("Hint", canvasObject);
    auto* bandRect = band->AddComponent<engine::RectTransform>();
    // Anchored along the bottom edge: the width follows the canvas less 160, so 80 stays free on
    // each side, and the band spans heights 230 to 340.
    bandRect->SetAnchorMin({0, 0});
    bandRect->SetAnchorMax({1, 0});
    bandRect->SetPivot({0.5f, 0});
    bandRect->SetAnchoredPosition({0, 230});
    bandRect->SetSizeDelta({-160, 110});
    auto* bandImage = band->AddComponent<engine::ui::Image>();
    bandImage->Color = Color(0.02f, 0.02f, 0.06f, 0.6f);
    // The band comes after the hold area and so lies over it. With raycasts off here and on the
    // text, a press on the hint still reaches the input.
    bandImage->RaycastTarget = false;
    // The hint has to sit on the band, since it switches off its own object on the first hold and
    // the text goes with it as a child.
    band->AddComponent<StealDataHint>()->Input = input;
    GameObject* textObject = GameObject::Create("Text", band);
    textObject->AddComponent<engine::RectTransform>()->SetFill();
    auto* text = textObject->AddComponent<engine::ui::Text>();
    text->SetText(diamonds ? "Hold to grab, let go when he turns" : "Hold to download, let go when he turns");
    text->FontSize = 40;
    text->Alignment = engine::TextAnchor::MiddleCenter;
    text->Color = Color(1, 1, 1, 0.92f);
    text->RaycastTarget = false;
    return input;
}

// Assembles one complete mini game and returns its root. An empty list of plans still gives a
// room, a camera and a canvas, with no levels in the gameplay.
GameObject* BuildMiniGame(bool diamonds, const std::vector<LevelPlan>& levels) {
    GameObject* root = GameObject::CreateDetached(diamonds ? "StealDiamonds" : "StealData");
    // Switched off before anything is added, so the whole tree is put together inactive and is
    // handed back that way.
    root->SetActive(false);
    auto* game = AddEither<StealData_Minigame, StealDataVesk_Minigame>(root, diamonds);
    game->_gameType = diamonds ? Managers::MiniGameTypes::StealDiamonds : Managers::MiniGameTypes::StealData;
    game->_hasFailScreen = true;

    GameObject* cameraObject = Node("Camera", root, {0.5f, 0.1f, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->Orthographic = true;
    camera->ClearFlags = engine::CameraClearFlags::SolidColor;
    camera->BackgroundColor = Palette::Wall;
    // From z -10 these planes cover depths -9 to 20, while the office lies between about -1.3 and
    // 1. Moving the camera along z means checking both.
    camera->Near = 1.0f;
    camera->Far = 30.0f;
    // Sets the view size from the screen's shape. The height asks for 3.2 / 0.7, about 4.57, and
    // the width for 2.9 / aspect, so at an aspect of 0.5 the width wins with 5.8.
    cameraObject->AddComponent<StealDataCameraFit>();
    game->_camera = camera;

    BuildRoom(root);
    game->_animator = BuildOutcome(root);
    // This has to come before the levels, whose thieves take the controller it returns.
    auto* input = BuildCanvas(root, game, diamonds);
    GameObject* gameplayObject = Node("Gameplay", root);
    auto* gameplay = AddEither<StealData_Gameplay, StealDataVesk_Gameplay>(gameplayObject, diamonds);
    game->_gamePlay = gameplay;
    // Levels are added in the order of the plans, so an index into _levels is also an index into
    // the list the template was made from.
    for (size_t i = 0; i < levels.size(); ++i)
        gameplay->_levels.push_back(
            BuildLevel(gameplayObject, diamonds, levels[i], int(i), input)->GetComponent<StealData_Level>());
    return root;
}

// Resolves the files and loads the plans. A missing file is logged and left out, and load errors
// are logged without dropping the levels that did load. The result can therefore be shorter than
// the file list, or empty, and an index need not match a file's place in it.
std::vector<LevelPlan> Load(const std::vector<std::string>& files, const char* name) {
    std::vector<std::string> paths;
    for (auto& file : files) {
        if (auto path = heist::services::FindContentFile(file))
            paths.push_back(*path);
        else
            engine::Log::Error("{0}: the level file {1} is missing", name, file);
    }
    auto loaded = LoadLevelList(paths);
    for (auto& e : loaded.Errors)
        engine::Log::Error("{0}: {1}", name, e);
    return loaded.Levels;
}

} // namespace

const std::vector<std::string>& DataLevelFiles() {
    // The order here is the order in which the levels are loaded.
    static const std::vector<std::string> files = {"minigames/StealData/levels/Data1.json",
                                                   "minigames/StealData/levels/Data2.json"};
    return files;
}

const std::vector<std::string>& DiamondLevelFiles() {
    static const std::vector<std::string> files = {"minigames/StealData/levels/Diamonds1.json",
                                                   "minigames/StealData/levels/Diamonds2.json"};
    return files;
}

// The files are read on the first call and the result is kept for the rest of the run. Later calls
// return the same list, neither seeing changed files nor logging errors again.
const std::vector<LevelPlan>& DataLevels() {
    static const std::vector<LevelPlan> levels = Load(DataLevelFiles(), "StealData");
    return levels;
}

const std::vector<LevelPlan>& DiamondLevels() {
    static const std::vector<LevelPlan> levels = Load(DiamondLevelFiles(), "StealDiamonds");
    return levels;
}

// The builder captures its own copy of the plans, so the caller's list may go away first. Each
// time it runs it builds a separate tree.
engine::Template MakeTemplate(bool diamonds, const std::vector<LevelPlan>& levels) {
    return engine::Template(diamonds ? DiamondsTemplateName : DataTemplateName,
                            [diamonds, levels] { return BuildMiniGame(diamonds, levels); });
}

} // namespace heist::content::stealdata
