/*
 * Builds a playable lock for either variant and gives tests the means to run it frame by frame.
 * Start registers a scene whose builder is BuildRig, loads it, listens for the score and the
 * finish, and runs one frame; the intro's animation event then starts the picking. From there a
 * test waits with UntilFollowing, moves the finger with Press, Drag and Lift, and reads the pick,
 * the pins and the recorded haptics. The components are looked up in the scene on each call, so
 * the accessors are of use only after Start.
 */
#pragma once
// A lock of either kind built in code, without content: the minigame and its
// pin sequence on one root with a small intro animator, a full-screen touch
// area for the pick's input, the pick and its model, and pins with a body,
// a spring and a top part. The harness activates it headless on the stepped
// clock; tests press, drag and lift a finger as a player does and look at
// the pick, the pins, the haptics and the minigame's outcome.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/extras/Haptics.h"
#include "engine/input/Input.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/Input/InputEventHandler.h"
#include "game/Managers/AssetsManager.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "minigames/LockPick/LockPickMinigameManager.h"
#include "minigames/LockPick/LockPickTypes.h"
#include "minigames/LockPick/LockPickingManager.h"
#include "minigames/LockPick/WindowLockPickController.h"
#include "minigames/LockPick/WindowLockPickMinigameManager.h"
#include "minigames/LockPick/WindowLockPickingManager.h"
#include "minigames/LockPick/WindowPinBehaviour.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace heist::testing {

namespace LP = MiniGame::LockPick_Minigame::LockPick_Scripts;

struct RigPin {
    float Position = 0;     // where the pick stands under it
    float Rest = 1.0f;      // TargetYPosition
    // With the default rest of 1, the pin gets here after a drag of 12.5 pixels on the pin-tumbler
    // lock and of -9 on the window, whose pin moves against the drag.
    float Sweet = 1.5f;     // SweetPoint
    float RestScale = 50;   // TargetZScale
    float Displaced = 0.4f; // how far the body starts from its rest
};

struct RigConfig {
    // Start overwrites this with the test parameter, so setting it in a test has no effect.
    bool Window = false;
    // One default pin unless replaced; an empty list is valid and builds a lock without pins.
    std::vector<RigPin> Pins{RigPin{}};
    // Replaces the pins' own positions when set.
    std::optional<std::vector<float>> PinPositions;
    int Level = 0;
    // Kept away from 1 so that a test can tell an alpha that was left alone from one set to
    // opaque.
    float PinAlpha = 0.5f;
};

// Takes the whole screen for the pick's input without drawing anything.
class RigTouchArea : public engine::ui::Graphic {
public:
    void PopulateMesh(engine::ui::UIMesh& mesh) override { mesh.Clear(); }
};

// The window's controller begins in its Intro state and so plays as soon as its animator runs. The
// pin-tumbler one waits in Idle for a trigger and knows only Intro_0 and Intro_1, so any other
// level index finds no intro; a test for a further level needs its trigger, state and transition
// added here.
inline std::shared_ptr<engine::AnimatorController> RigIntroController(bool window) {
    // The event sits at time 0, so the picking starts when the clip does and not after its 0.2 s.
    // The animator shares its object with the picking manager, whose StartLockPicking the event
    // names.
    std::string clip = R"({"name": "Intro", "length": 0.2, "loop": false, "curves": [],
                          "events": [{"time": 0, "function": "StartLockPicking"}]})";
    std::string idle = R"({"name": "Idle", "length": 1, "loop": true, "curves": []})";
    std::string json;
    if (window) {
        json = R"({"parameters": [{"name": "Finish", "type": "Trigger"}],
                   "clips": {"Intro": )" +
               clip + R"(, "Idle": )" + idle + R"(},
                   "layers": [{"name": "Base", "defaultState": "Intro", "states": [
                     {"name": "Intro", "clip": "Intro", "transitions": [
                       {"to": "Finished", "conditions": [{"parameter": "Finish", "mode": "If"}]}]},
                     {"name": "Finished", "clip": "Idle", "transitions": []}]}]})";
    } else {
        json =
            R"({"parameters": [{"name": "Intro_0", "type": "Trigger"}, {"name": "Intro_1", "type": "Trigger"},
                                  {"name": "Finish", "type": "Trigger"}],
                   "clips": {"Intro": )" +
            clip + R"(, "Idle": )" + idle + R"(},
                   "layers": [{"name": "Base", "defaultState": "Idle", "states": [
                     {"name": "Idle", "clip": "Idle", "transitions": [
                       {"to": "Intro_0", "conditions": [{"parameter": "Intro_0", "mode": "If"}]},
                       {"to": "Intro_1", "conditions": [{"parameter": "Intro_1", "mode": "If"}]}]},
                     {"name": "Intro_0", "clip": "Intro", "transitions": [
                       {"to": "Finished", "conditions": [{"parameter": "Finish", "mode": "If"}]}]},
                     {"name": "Intro_1", "clip": "Intro", "transitions": [
                       {"to": "Finished", "conditions": [{"parameter": "Finish", "mode": "If"}]}]},
                     {"name": "Finished", "clip": "Idle", "transitions": []}]}]})";
    }
    auto parsed = engine::AnimatorController::FromJsonText(json, "rig intro");
    // EXPECT and not ASSERT, because ASSERT returns without a value and compiles only in functions
    // that return void.
    EXPECT_TRUE(parsed.Ok()) << parsed.Error;
    return parsed.Controller;
}

// Runs as the scene's builder. It creates the parts from the root down, so each reference is
// filled with an object that already exists, and ends with the manipulator that points at the
// finished game.
inline void BuildRig(const RigConfig& c) {
    using engine::GameObject;
    using engine::Vector3;
    const LP::LockPickVariant& v =
        c.Window ? LP::LockPickVariant::WindowLatch() : LP::LockPickVariant::PinTumbler();

    GameObject::Create("Assets")->AddComponent<Managers::AssetsManager>()->Initialize();

    GameObject* root = GameObject::Create("Lock");
    // Kept inactive while the references below are filled in; nothing in this function switches it
    // on again.
    root->SetActive(false);
    LP::LockPickMinigameManager* game =
        c.Window ? static_cast<LP::LockPickMinigameManager*>(
                       root->AddComponent<LP::WindowLockPick_Scripts::WindowLockPickMinigameManager>())
                 : root->AddComponent<LP::LockPickMinigameManager>();
    game->_gameType = c.Window ? Managers::MiniGameTypes::WindowLockPick : Managers::MiniGameTypes::LockPick;
    game->_hasFailScreen = false;
    LP::LockPickingManager* picking =
        c.Window ? static_cast<LP::LockPickingManager*>(root->AddComponent<LP::WindowLockPickingManager>())
                 : root->AddComponent<LP::LockPickingManager>();
    auto* animator = root->AddComponent<engine::Animator>();
    animator->SetController(RigIntroController(c.Window));
    // The window's default state is its intro, so an enabled animator would start the picking
    // without the minigame's doing; the intro test checks that the minigame enables it.
    if (c.Window) animator->SetEnabled(false);
    game->_animator = animator;
    GameObject* thief = GameObject::Create("Thief", root);
    game->_thiefAnimator = thief->AddComponent<engine::Animator>();
    picking->_ahapVibrator =
        GameObject::Create("Vibrator", root)
            ->AddComponent<MiniGame::LitterBox_Minigame::LitterBox_Scripts::AHAPVibrator>();

    GameObject* inner = GameObject::Create("InnerLock", root);
    auto* innerRenderer = inner->AddComponent<engine::MeshRenderer>();
    innerRenderer->SetSharedMaterial(std::make_shared<engine::Material>(engine::MaterialKind::Transparent));
    picking->_transparentInnerLock = innerRenderer;

    GameObject* canvasObject = GameObject::Create("Canvas", root);
    canvasObject->AddComponent<engine::RectTransform>();
    game->Canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    GameObject* input = GameObject::Create("Input", canvasObject);
    input->AddComponent<engine::RectTransform>()->SetFill();
    input->AddComponent<RigTouchArea>();
    input->AddComponent<InputEventHandler>();
    auto* inputManager = input->AddComponent<LP::LockPickInputManager>();

    // The pick starts away from its approach coordinate so the first leg shows.
    Vector3 pickStart = c.Window ? Vector3(0, 3, 0) : Vector3(-13, 3, 0);
    GameObject* pickObject = GameObject::Create("Pick", root);
    // The first leg thus has a real distance to cover: y from 3 down to 2.1 on the pin-tumbler
    // lock, z from 0 to -2.81 on the window.
    pickObject->GetTransform()->SetPosition(pickStart);
    LP::LockPickController* pick =
        c.Window
            ? static_cast<LP::LockPickController*>(pickObject->AddComponent<LP::WindowLockPickController>())
            : pickObject->AddComponent<LP::LockPickController>();
    pick->_inputManager = inputManager;
    pick->CharacterModel = GameObject::Create("Model", pickObject);
    pick->_targetPosWithoutLerp = GameObject::Create("Target", pickObject)->GetTransform();
    picking->LockPicker = pick;

    GameObject* lockBody = GameObject::Create("LockBody", root);
    for (size_t i = 0; i < c.Pins.size(); ++i) {
        const RigPin& p = c.Pins[i];
        GameObject* column = GameObject::Create("Pin" + std::to_string(i), lockBody);
        // Pins are lined up along y on the window and along x on the pin-tumbler lock; the pick is
        // later expected at the same coordinate.
        column->GetTransform()->SetLocalPosition(c.Window ? Vector3(0, p.Position, 0)
                                                          : Vector3(p.Position, 0, 0));
        LP::PinBehaviour* pin =
            c.Window ? static_cast<LP::PinBehaviour*>(column->AddComponent<LP::WindowPinBehaviour>())
                     : column->AddComponent<LP::PinBehaviour>();
        GameObject* body = GameObject::Create("Body", column);
        Vector3 at;
        // The body starts off its rest, by default at 1 + 0.4 = 1.4 along the pin axis, so that
        // the reset has something to bring back. The spring below starts 10 above its rest scale
        // for the same reason.
        LP::SetAxis(at, v.PinAxis, p.Rest + p.Displaced);
        body->GetTransform()->SetLocalPosition(at);
        auto* renderer = body->AddComponent<engine::MeshRenderer>();
        // Each pin has its own material, so the colour written for one pin cannot show up on
        // another.
        auto material = std::make_shared<engine::Material>(engine::MaterialKind::Transparent);
        material->SetColor(engine::Color(0.3f, 0.2f, 0.6f, c.PinAlpha));
        renderer->SetSharedMaterial(material);
        GameObject* spring = GameObject::Create("Spring", column);
        spring->GetTransform()->SetLocalScale(Vector3(1, 1, p.RestScale + 10));
        pin->Pin = body;
        pin->Spring = spring;
        pin->Top = GameObject::Create("Top", body);
        pin->_lockParent = lockBody->GetTransform();
        pin->_meshRenderer = renderer;
        pin->_lockPickController = pick;
        pin->TargetYPosition = p.Rest;
        pin->TargetZScale = p.RestScale;
        pin->SweetPoint = p.Sweet;
        // Pins and PinPositions are matched by index, so both lists grow together in this loop.
        picking->Pins.push_back(pin);
        picking->PinPositions.push_back(p.Position);
    }
    // Replaces the whole list, whatever its length, which is how a test makes it disagree with the
    // number of pins.
    if (c.PinPositions) picking->PinPositions = *c.PinPositions;

    // Created at the top of the scene and not under the root, which is still inactive.
    auto* manipulator = GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = game;
    manipulator->_miniGameLevelIndex = c.Level;
}

// The bool parameter is true for the window and false for the pin-tumbler lock. Each test gets a
// new engine and records haptics instead of playing them.
class LockPickRigTest : public ::testing::TestWithParam<bool> {
public:
    static constexpr double Dt = EngineHarness::Dt;

    void SetUp() override {
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
        _engine = std::make_unique<EngineHarness>();
        LP::RegisterLockPickTypes();
        engine::Haptics::UseRecording();
        engine::Haptics::ClearRecorded();
    }
    void TearDown() override {
        // The engine goes first, so anything its shutdown still changes in the configuration or
        // the game's static state is reset by the next two calls.
        _engine.reset();
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
    }

    bool Window() const { return GetParam(); }
    const LP::LockPickVariant& Variant() const {
        return Window() ? LP::LockPickVariant::WindowLatch() : LP::LockPickVariant::PinTumbler();
    }

    // Builds the lock and runs its first frame (the intro starts the picking in the next animation update).
    void Start(RigConfig config) {
        config.Window = Window();
        _config = config;
        // The builder captures its own copy of the configuration, so it does not depend on this
        // function's argument.
        engine::SceneManager::RegisterScene("LockPickRig", [config] { BuildRig(config); });
        engine::SceneManager::LoadSceneNow("LockPickRig");
        ASSERT_NE(Game(), nullptr);
        // Attached before the first frame, so no score or finish can pass unheard.
        Game()->Finished.Attach([this](bool won, auto) {
            _finished = won;
            _finishedAt = engine::Time::ScaledTimeAsDouble();
        });
        Game()->Scored.Attach([this](int amount, auto) {
            _scores.push_back(amount);
            _scoredAt = engine::Time::ScaledTimeAsDouble();
        });
        // Taken before the first frame, so Now() already includes that frame when Start returns.
        _start = engine::Time::ScaledTimeAsDouble();
        Frame();
    }

    void Frame() { _engine->Frame(); }
    void Seconds(double s) { _engine->Seconds(s); }
    bool StepUntil(const std::function<bool()>& pred, double seconds = 10.0) {
        return _engine->StepUntil(pred, seconds);
    }
    // Game time from the start when pred first holds; negative when it never did.
    double TimeWhen(const std::function<bool()>& pred, double seconds = 10.0) {
        // The negative value lets a timing check fail with its own message instead of stopping the
        // test here.
        if (!StepUntil(pred, seconds)) return -1.0;
        return Now();
    }
    double Now() const { return engine::Time::ScaledTimeAsDouble() - _start; }
    // Steps until pin i follows the pick and takes drags.
    bool UntilFollowing(int i = 0) {
        // All three conditions are needed: the pick is enabled about 0.4 s before the pin follows
        // it, and the index tells one pin's turn from the next.
        return StepUntil(
            [&] { return Picking()->Index() == i && Picking()->IsFollowing() && Pick()->IsEnabled(); });
    }

    LP::LockPickMinigameManager* Game() const {
        return engine::Scene::FindObjectOfType<LP::LockPickMinigameManager>(true);
    }
    LP::LockPickingManager* Picking() const {
        return engine::Scene::FindObjectOfType<LP::LockPickingManager>(true);
    }
    LP::LockPickController* Pick() const { return Picking()->LockPicker.Get(); }
    // The index is not checked, so it must be below the number of pins in the configuration.
    LP::PinBehaviour* PinAt(int i) const { return Picking()->Pins[size_t(i)].Get(); }
    engine::Transform* Body(int i) const { return PinAt(i)->Pin->GetTransform(); }
    float SpringScale(int i) const { return PinAt(i)->Spring->GetTransform()->LocalScale().z; }
    // A world coordinate, while the pin helpers read local ones; the variant's approach, align and
    // exit targets are compared with this.
    float PickWorld(LP::LockAxis axis) const { return LP::AxisOf(Pick()->GetTransform()->Position(), axis); }
    engine::Vector3 ModelEuler() const { return Pick()->CharacterModel->GetTransform()->LocalEulerAngles(); }

    // ---- A finger ----
    void Press() {
        // Every press lands on the same point, whatever the drags before it added to the finger.
        _finger = engine::Vector2(360, 640);
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, _finger);
        Frame();
    }
    // Moves the finger by `pixels` along the variant's drag axis, in one move.
    void Drag(float pixels) {
        // The finger's position adds up over calls, and each call is one touch event and one
        // frame, so a long drag reaches the pick as a single jump. Call Press first, as a move
        // needs a touch that has begun.
        if (Variant().DragUsesX)
            _finger.x += pixels;
        else
            _finger.y += pixels;
        engine::Input::InjectTouch(0, engine::TouchPhase::Moved, _finger);
        Frame();
    }
    void Lift() {
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, _finger);
        Frame();
    }

    // ---- The haptics played ----
    static int Count(engine::HapticOperation op,
                     engine::HapticPattern pattern = engine::HapticPattern::None) {
        // The pattern matters for PlayPreset only. Counting presets without naming one therefore
        // finds just those recorded with None, not all presets.
        int n = 0;
        for (auto& call : engine::Haptics::Recorded())
            if (call.Operation == op &&
                (op != engine::HapticOperation::PlayPreset || call.Pattern == pattern))
                ++n;
        return n;
    }
    // These are unscaled times and must not be compared with Now(), which runs on scaled time from
    // the start.
    static std::vector<float> TimesOf(engine::HapticOperation op) {
        std::vector<float> out;
        for (auto& call : engine::Haptics::Recorded())
            if (call.Operation == op) out.push_back(call.UnscaledTime);
        return out;
    }

    std::unique_ptr<EngineHarness> _engine;
    RigConfig _config;
    // Empty until the minigame reports its end, which keeps "not over yet" apart from "lost".
    std::optional<bool> _finished;
    double _finishedAt = 0;
    // Engine time, like _finishedAt, and not time from the start; subtract _start before comparing
    // it with Now().
    double _scoredAt = 0;
    double _start = 0;
    // Holds each payment in order, so a score paid twice shows up as a second entry.
    std::vector<int> _scores;
    engine::Vector2 _finger;
};

// Replaces the default pin as well, so an empty argument gives a lock with no pins at all.
inline RigConfig WithPins(std::vector<RigPin> pins) {
    RigConfig c;
    c.Pins = std::move(pins);
    return c;
}
inline RigConfig AtLevel(int level) {
    RigConfig c;
    c.Level = level;
    return c;
}

// The test framework adds this to the test's name, so the two results must differ and hold only
// letters, digits or underscores.
inline std::string VariantName(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "WindowLockPick" : "LockPick";
}

} // namespace heist::testing
