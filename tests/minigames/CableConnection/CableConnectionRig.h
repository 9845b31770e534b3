/*
 * Builds a playable CableConnection scene from a small spec and gives tests the moves to play it.
 * Start puts the spec into the static behind CableRig and loads a scene whose manager holds one
 * level template; the template's function reads the spec back when the level is built. The spec
 * must therefore be in place before the load, and changing it later leaves a built level as it is.
 * From then on the fixture acts through the level's relays, and collects what the manager reports
 * in _finished and Scores.
 */
#pragma once
// CableConnection's rules alone, headless on the stepped clock: a bare
// level built here (no content) of either kind, whose animators carry spy
// controllers (one state per trigger, entered from any state, and the
// float "Speed"), so a test reads the last trigger an animator got from
// its state. There are no clips: a test raises the animation events the
// clips would raise. Cable ends are trigger boxes on the plane z = 0 in
// front of the camera; a test drags them through their pointer relays.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/Input/InputEventHandler.h"
#include "game/MiniGames/Template/Manipulator.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "minigames/CableConnection/CableConnectionLevel1.h"
#include "minigames/CableConnection/CableConnectionLevel2.h"
#include "minigames/CableConnection/CableConnectionMinigameManager.h"
#include "minigames/CableConnection/CableConnectionTypes.h"
#include "minigames/CableConnection/RopeController.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace heist::testing {

namespace CC = ::CableConnection;

// X and Y are local to the level's root; the builder supplies z = 0.
struct RigEnd {
    SlotColors Color = SlotColors::Red;
    float X = 0, Y = 0;
};

// Box picks the level kind: CableConnectionLevel2 when true, CableConnectionLevel1 when false.
// Ends are built in list order, so a position in this list is the index a test passes to End, Join
// or DragEndTo. Left empty, it gives a level without ropes.
struct CableRigSpec {
    bool Box = false;
    int GainedScore = 150;
    std::vector<RigEnd> Ends;
};

// Four pairs across the board, each colour's rest points on two sides.
inline std::vector<RigEnd> FourPairs() {
    // Matching indices are 0 and 5 for red, 1 and 7 for blue, 2 and 4 for green, 3 and 6 for
    // purple, so Join(0, 5) brings red to red and Join(0, 7) red to blue.
    return {{SlotColors::Red, -1.5f, 1.5f},    {SlotColors::Blue, -1.5f, 0.5f},
            {SlotColors::Green, -1.5f, -0.5f}, {SlotColors::Purple, -1.5f, -1.5f},
            {SlotColors::Green, 1.5f, 1.5f},   {SlotColors::Red, 1.5f, 0.5f},
            {SlotColors::Purple, 1.5f, -0.5f}, {SlotColors::Blue, 1.5f, -1.5f}};
}

// The template's function takes no arguments, so the spec reaches it through this static. Being
// local to an inline function, it is one object for the whole program and outlives a test, which
// is why SetUp clears it.
inline CableRigSpec& CableRig() {
    static CableRigSpec spec;
    return spec;
}

// Writes the controller as JSON text and parses it. For {"Finish"} the parameters are Speed and
// Finish, the states Idle and Finish, with one any-state transition to Finish on its trigger.
// Names go in unescaped, so a quote or backslash in one would spoil the JSON.
inline std::shared_ptr<engine::AnimatorController> SpyController(const std::vector<std::string>& triggers) {
    std::string params = "{\"name\": \"Speed\", \"type\": \"Float\", \"default\": 0}";
    std::string states = "{\"name\": \"Idle\"}";
    std::string any;
    for (auto& t : triggers) {
        params += ", {\"name\": \"" + t + "\", \"type\": \"Trigger\"}";
        states += ", {\"name\": \"" + t + "\"}";
        // The other two lists open with a fixed entry and can put a comma before each addition;
        // this one starts empty, so its first entry must go without.
        any += std::string(any.empty() ? "" : ", ") + "{\"to\": \"" + t +
               "\", \"conditions\": [{\"parameter\": \"" + t + "\", \"mode\": \"If\"}]}";
    }
    std::string json = "{\"parameters\": [" + params +
                       "], \"layers\": [{\"name\": \"Base\", \"defaultState\": " + "\"Idle\", \"states\": [" +
                       states + "], \"anyStateTransitions\": [" + any + "]}]}";
    auto result = engine::AnimatorController::FromJsonText(json, "spy");
    // A fatal ASSERT returns without a value and can't be used in a function that returns one. A
    // parse error is recorded here and the run goes on with whatever controller the result holds.
    EXPECT_TRUE(result.Ok()) << result.Error;
    return result.Controller;
}

// The position is local to the parent, so moving a parent carries the object along.
inline engine::GameObject* RigObject(const std::string& name, engine::GameObject* parent,
                                     const engine::Vector3& at = {}) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition(at);
    return go;
}

// The relay goes on the same object as the animator, and is written straight into the field whose
// address the caller passes. Without an address no relay is added, as for the door.
inline engine::Animator* Spy(engine::GameObject* go, const std::vector<std::string>& triggers,
                             engine::Ref<Utilities::AnimEventTriggerDetector>* relay = nullptr) {
    auto* animator = go->AddComponent<engine::Animator>();
    animator->SetController(SpyController(triggers));
    if (relay) *relay = go->AddComponent<Utilities::AnimEventTriggerDetector>();
    return animator;
}

// Runs when the template is instantiated, not when it is registered, and reads the spec at that
// moment. The root is created detached and handed back to the template.
inline engine::GameObject* BuildCableRigLevel() {
    const CableRigSpec& spec = CableRig();
    engine::GameObject* root = engine::GameObject::CreateDetached("CableRigLevel");
    // Both kinds derive from CableConnectionLevelData, so the branch wires its own animators and
    // the shared fields are filled once below through this pointer.
    CC::CableConnectionLevelData* data = nullptr;
    if (spec.Box) {
        auto* box = root->AddComponent<CC::CableConnectionLevel2>();
        box->_boxAnimator =
            Spy(RigObject("Box", root), {"ScrewdriverEnter", "BoxOpening", "BoxOpen", "Finish"},
                &box->_boxAnimatorEventHandler);
        box->_thiefAnimator = Spy(RigObject("Thief", root), {"Finish"}, &box->_thiefAnimatorEventHandler);
        box->_doorAnimator = Spy(RigObject("Door", root), {"Finish"});
        data = box;
    } else {
        auto* car = root->AddComponent<CC::CableConnectionLevel1>();
        car->_carAnimator = Spy(RigObject("Car", root), {"CrowbarEnter", "DoorOpen", "BoxOpen", "Finish"},
                                &car->_carAnimatorEventHandler);
        data = car;
    }
    data->GainedScore = spec.GainedScore;
    data->DirectionalLight = RigObject("Sun", root)->AddComponent<engine::Light>();
    // The numbers here differ from one another, so two fields swapped on their way to the scene
    // would show in a comparison.
    data->AmbientColor = engine::Color(0.3f, 0.4f, 0.5f, 1.0f);
    data->UseFog = true;
    data->FogStart = 7.0f;
    data->FogEnd = 70.0f;
    data->UseCustomShadowDistance = true;
    data->CustomShadowDistance = 12.0f;
    // The animator sits on the rig and the camera on its child. From z = -10 the cable ends at z =
    // 0 are 10 units away.
    engine::GameObject* rig = RigObject("CameraRig", root, {0, 0, -10});
    data->_cameraAnimator = Spy(rig, {"Start", "Continue", "Finish"}, &data->_cameraAnimEventTriggerDetector);
    data->Camera = RigObject("Cam", rig)->AddComponent<engine::Camera>();
    engine::GameObject* canvasObject = RigObject("Canvas", root);
    canvasObject->AddComponent<engine::RectTransform>();
    data->Canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    engine::GameObject* input = RigObject("Input", canvasObject);
    input->AddComponent<engine::RectTransform>();
    data->_canvasInput = input->AddComponent<CC::CableConnectionCanvasInput>();
    int n = 0;
    for (const RigEnd& e : spec.Ends) {
        // The post-increment names the objects End0, End1 and so on, in step with the spec's
        // indices.
        engine::GameObject* go = RigObject("End" + std::to_string(n++), root, {e.X, e.Y, 0});
        auto* box = go->AddComponent<engine::BoxCollider>();
        // Each box reaches 0.3 from its centre. Ends 1 apart, as in FourPairs, leave a gap of 0.4,
        // so neighbours don't touch until one is moved.
        box->SetSize({0.6f, 0.6f, 0.6f});
        box->SetIsTrigger(true);
        auto* rope = go->AddComponent<CC::RopeController>();
        rope->SlotColor = e.Color;
        rope->_particle = RigObject("Spark", go);
        // The spark starts switched off, so finding it active later means the game turned it on.
        rope->_particle->SetActive(false);
        data->RopeControllers.push_back(rope);
    }
    return root;
}

inline void BuildCableRigScene() {
    engine::GameObject* root = engine::GameObject::Create("CableConnection");
    // The root is switched off before the manager is added, so the manager isn't active while its
    // fields are still empty.
    root->SetActive(false);
    auto* game = root->AddComponent<CC::CableConnectionMinigameManager>();
    game->_gameType = Managers::MiniGameTypes::CableConnection;
    game->_useSkyBoxAsEnvironmentLightingSource = false;
    game->_levelDatas.push_back(engine::Template("CableRigLevel", [] { return BuildCableRigLevel(); }));
    auto* manipulator = engine::GameObject::Create("Manipulator")
                            ->AddComponent<GameMechBehaviours::MiniGames::Template::Manipulator>();
    manipulator->_manager = game;
    // Index 0 is the single template pushed above.
    manipulator->_miniGameLevelIndex = 0;
}

class CableConnectionRig : public ::testing::Test {
public:
    static constexpr double Dt = EngineHarness::Dt;

    void SetUp() override {
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
        _engine = std::make_unique<EngineHarness>();
        CC::RegisterCableConnectionTypes();
        CableRig() = {};
    }
    void TearDown() override {
        // The engine goes first, so the scene's objects are gone before the static state they may
        // read is reset for the next test.
        _engine.reset();
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
    }

    // Observers are attached after the load but before the first frame, so a result raised during
    // that frame is recorded too. A failed ASSERT leaves Start alone; the test body carries on
    // unless it checks for the failure.
    void Start(CableRigSpec spec) {
        CableRig() = std::move(spec);
        engine::SceneManager::RegisterScene("CableRig", [] { BuildCableRigScene(); });
        engine::SceneManager::LoadSceneNow("CableRig");
        ASSERT_NE(Game(), nullptr);
        Game()->Finished.Attach([this](bool won, auto) { _finished = won; });
        Game()->Scored.Attach([this](int amount, auto) { Scores.push_back(amount); });
        Frame();
        ASSERT_NE(Level(), nullptr) << "the level was built at activation";
    }

    void Frame() { _engine->Frame(); }
    void Frames(int n) { _engine->Frames(n); }
    void Seconds(double s) { _engine->Seconds(s); }

    // Looked up again on each call, so no stored pointer outlives its scene.
    CC::CableConnectionMinigameManager* Game() const {
        return engine::Scene::FindObjectOfType<CC::CableConnectionMinigameManager>(true);
    }
    CC::CableConnectionLevelData* Level() const { return Game() ? Game()->CurrentLevel() : nullptr; }
    // Null when the level is of the other kind or absent, since dynamic_cast passes null through.
    // ToSecondPart uses this to tell the kinds apart.
    CC::CableConnectionLevel1* Car() const { return dynamic_cast<CC::CableConnectionLevel1*>(Level()); }
    CC::CableConnectionLevel2* Box() const { return dynamic_cast<CC::CableConnectionLevel2*>(Level()); }
    // The index isn't checked: it must be below the number of ends in the spec.
    CC::RopeController* End(int i) const { return Level()->RopeControllers[size_t(i)].Get(); }

    // The last trigger the animator took (its state after a frame).
    static std::string StateOf(engine::Animator* animator) {
        return animator ? animator->GetCurrentAnimatorStateInfo(0).Name : "";
    }
    std::string CameraState() const { return StateOf(Level()->_cameraAnimator.Get()); }
    static void Raise(Utilities::AnimEventTriggerDetector* relay, const std::string& name) {
        ASSERT_NE(relay, nullptr);
        relay->OnAnimEvent(name);
    }
    void RaiseCamera(const std::string& name) { Raise(Level()->_cameraAnimEventTriggerDetector.Get(), name); }

    // Through the first part to the cables, the way each kind's clips would.
    void ToSecondPart() {
        // The order is the point: the camera's opening ends, then the car reports CrowbarEnter and
        // End or the box reports BoxFullOpened, and last the camera's second move ends. The
        // closing frame lets the level act on it.
        RaiseCamera("StartFinished");
        if (auto* car = Car()) {
            Raise(car->_carAnimatorEventHandler.Get(), "CrowbarEnter");
            Raise(car->_carAnimatorEventHandler.Get(), "End");
        } else {
            Raise(Box()->_boxAnimatorEventHandler.Get(), "BoxFullOpened");
        }
        RaiseCamera("ContinueFinished");
        Frame();
    }

    static engine::PointerEventData Pointer(const engine::Vector2& at) {
        engine::PointerEventData d;
        d.PointerId = 0;
        d.Position = at;
        // The press position is set to the current one in each event, so even a drag event shows
        // no distance from where the press began.
        d.PressPosition = at;
        return d;
    }
    engine::Vector2 ScreenOf(const engine::Vector3& world) const {
        engine::Vector3 s = Level()->Camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // The screen input of the first part.
    void ScreenPress() { Level()->CanvasInput()->Relay()->PointerDowned.Raise(Pointer({100, 100})); }
    // Moves 20 across and 10 along y from the press point; the lift comes at the same spot. None
    // of the three runs a frame.
    void ScreenDrag() { Level()->CanvasInput()->Relay()->PointerDragged.Raise(Pointer({120, 110})); }
    void ScreenLift() { Level()->CanvasInput()->Relay()->PointerUpped.Raise(Pointer({120, 110})); }

    // Picks end i up and moves it to the world point, a frame per step.
    void DragEndTo(int i, const engine::Vector3& to, int steps = 4) {
        auto* relay = End(i)->Relay();
        // Taken once before the press, so the path stays a fixed straight line even while the end
        // itself moves.
        engine::Vector3 from = End(i)->GetTransform()->Position();
        relay->PointerDowned.Raise(Pointer(ScreenOf(from)));
        Frame();
        // Counting from 1 makes the last step land exactly on the target. From x = -1.5 to 1.5 in
        // 4 steps the pointer visits -0.75, 0, 0.75 and 1.5. With 0 steps the end is pressed but
        // not dragged.
        for (int s = 1; s <= steps; ++s) {
            relay->PointerDragged.Raise(Pointer(ScreenOf(from + (to - from) * (float(s) / float(steps)))));
            Frame();
        }
        Frames(2);
    }
    void DropEnd(int i) {
        // Lifts where the end is now, which need not be the last pointer position. No frame runs
        // here; Join adds one.
        End(i)->Relay()->PointerUpped.Raise(Pointer(ScreenOf(End(i)->GetTransform()->Position())));
    }
    void Join(int i, int j) {
        // The target's position is read before the drag starts, so end j has to stay put
        // meanwhile.
        DragEndTo(i, End(j)->GetTransform()->Position());
        DropEnd(i);
        Frame();
    }

    std::unique_ptr<EngineHarness> _engine;
    // Empty until the manager reports an end, which keeps "not finished" apart from false, a loss.
    std::optional<bool> _finished;
    std::vector<int> Scores;
};

} // namespace heist::testing
