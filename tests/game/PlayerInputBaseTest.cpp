// Pointer routing of the input base, its relay and the ready-made drag
// input: touch sequences delivered to the relay as the event system does,
// and real injected touches through the event system where activation matters.
#include "game/Input/PlayerInputBase.h"
#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Input/DragInputHandler.h"
#include "game/Input/ExtendedInputEventHandler.h"
#include "game/Input/InputEventHandler.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using heist::testing::EngineHarness;

namespace {

// Writes every hook it hears as text: "select(1)", "drag(1)", "other(2)",
// "release(1)", "changed(1>2)".
class RecordingInput : public PlayerInputBase {
public:
    // Copied into the base on activation, so a test sets it before the first frame or calls
    // ActivateController again afterwards. Changing it alone has no effect on routing.
    bool WantMultiTouch = false;
    std::vector<std::string> Log;
    // Counts InitOnActivate runs, which shows that every activation calls the hook and not just
    // the first.
    int Activations = 0;

protected:
    void OnMultitouchOtherFingersDragged(const engine::PointerEventData& d) override {
        Add("other", d.PointerId);
    }
    void OnObjectDragged(const engine::PointerEventData& d) override { Add("drag", d.PointerId); }
    void OnObjectSelected(const engine::PointerEventData& d) override { Add("select", d.PointerId); }
    void OnObjectReleased(const engine::PointerEventData& d) override { Add("release", d.PointerId); }
    // The old finger arrives as full pointer data and the new one as a bare id, so the log entry
    // reads "changed(1>2)" when finger 1 lifts and 2 takes over.
    void OnFingerChanged(const engine::PointerEventData& old, int next) override {
        Log.push_back("changed(" + std::to_string(old.PointerId) + ">" + std::to_string(next) + ")");
    }
    void InitOnActivate() override {
        MultiTouchSupport = WantMultiTouch;
        ++Activations;
    }

private:
    void Add(const char* what, int id) { Log.push_back(std::string(what) + "(" + std::to_string(id) + ")"); }
};

std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (auto& p : parts)
        out += (out.empty() ? "" : " ") + p;
    return out;
}

// Sets the id and leaves the other fields at their defaults. That is enough for the sequences
// below, since the hooks recorded here log nothing but ids.
engine::PointerEventData Pointer(int id) {
    engine::PointerEventData d;
    d.PointerId = id;
    return d;
}

// "d1 m2 u1": down, move (drag) and up of the numbered pointers, as the relay gets them.
void Deliver(InputEventHandler& relay, const std::string& sequence) {
    std::istringstream in(sequence);
    std::string step;
    while (in >> step) {
        // The id is whatever follows the letter, so ids of several digits work too: "d12" is a
        // down of pointer 12.
        auto d = Pointer(std::stoi(step.substr(1)));
        switch (step[0]) {
        case 'd':
            relay.OnPointerDown(d);
            break;
        case 'm':
            relay.OnDrag(d);
            break;
        case 'u':
            relay.OnPointerUp(d);
            break;
        default:
            // FAIL returns from Deliver, so the remaining steps are dropped, but the calling test
            // goes on and may report further mismatches caused by the cut sequence.
            FAIL() << "bad step " << step;
        }
    }
}

class PlayerInputBaseTest : public ::testing::Test {
protected:
    EngineHarness H;

    RecordingInput* Make(bool multiTouch) {
        // AddComponent comes first and the flag second, which works because activation waits for
        // the first frame. Running the frame before setting the flag would activate with
        // multi-touch off.
        auto* input = engine::GameObject::Create("Input")->AddComponent<RecordingInput>();
        input->WantMultiTouch = multiTouch;
        H.Frame(); // Start: hooks the relay and activates
        return input;
    }
};

struct RoutingCase {
    const char* Name;
    bool MultiTouch;
    const char* Touches;
    const char* Hooks;
};

TEST_F(PlayerInputBaseTest, RoutesTouchSequences) {
    // One case traced: "d1 d2 d3 u1 m3 m2 u2 m3 u3" builds the list 1, 2, 3 with 1 tracked.
    // Lifting 1 hands over to 2, so m3 is "other" and m2 is "drag". Lifting 2 hands over to 3,
    // whose next move is a "drag" and whose lift, as the last finger, is the one "release". Downs
    // of later fingers log nothing.
    const RoutingCase cases[] = {
        {"one finger", false, "d0 m0 m0 u0", "select(0) drag(0) drag(0) release(0)"},
        {"one finger with multi-touch", true, "d0 m0 u0", "select(0) drag(0) release(0)"},
        {"second finger without multi-touch is ignored", false, "d1 d2 m2 u2 u1", "select(1) release(1)"},
        {"second finger ignored even after the first moved", false, "d1 m1 d2 m2 m1 u2 u1",
         "select(1) drag(1) drag(1) release(1)"},
        {"a later finger selects once the first lifted", false, "d1 u1 d2 m2 u2",
         "select(1) release(1) select(2) drag(2) release(2)"},
        {"second finger with multi-touch drags as the other finger", true, "d1 d2 m2 m1 u2 u1",
         "select(1) other(2) drag(1) release(1)"},
        {"tracked finger lifts while others remain", true, "d1 d2 d3 u1 m3 m2 u2 m3 u3",
         "select(1) changed(1>2) other(3) drag(2) changed(2>3) drag(3) release(3)"},
        {"hand-over goes to the earliest remaining finger, not the lowest id", true, "d5 d3 d4 u5 u3 u4",
         "select(5) changed(5>3) changed(3>4) release(4)"},
        {"a non-primary finger lifting changes nothing but the list", true, "d1 d2 d3 u2 u1 u3",
         "select(1) changed(1>3) release(3)"},
        {"after a full release the next finger is selected", true, "d1 d2 u1 u2 d7 u7",
         "select(1) changed(1>2) release(2) select(7) release(7)"},
        {"moves and lifts of unknown fingers do nothing", false, "m4 u4 d1 u9 u1", "select(1) release(1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets its own object, so neither the finger list nor the log carries over from
        // the one before.
        RecordingInput* input = Make(c.MultiTouch);
        Deliver(*input->Relay(), c.Touches);
        EXPECT_EQ(Join(input->Log), c.Hooks);
        // Every sequence ends with all its fingers lifted, so whatever the routing did in between,
        // the input has to be back at -1, meaning no tracked finger, with an empty list.
        EXPECT_EQ(input->TouchingInputID(), -1);
        EXPECT_TRUE(input->TouchIDList().empty());
        engine::Object::Destroy(input->GetGameObject());
        H.Frame();
    }
}

TEST_F(PlayerInputBaseTest, TheListKeepsTheOrderFingersWentDown) {
    RecordingInput* input = Make(true);
    // The list grows to 4, 2, 9 and then loses 2 from the middle. The tracked finger stays 4, the
    // first one down, although 2 was the lower id.
    Deliver(*input->Relay(), "d4 d2 d9 u2");
    EXPECT_EQ(input->TouchingInputID(), 4);
    EXPECT_EQ(input->TouchIDList(), (std::vector<int>{4, 9}));
    // The last data follows the last event delivered, here the lift of 2, and not the tracked
    // finger.
    EXPECT_EQ(input->LastData().PointerId, 2);
}

TEST_F(PlayerInputBaseTest, CreationAddsOneRelayAndReusesAnExistingOne) {
    auto* bare = engine::GameObject::Create("Bare");
    auto* input = bare->AddComponent<RecordingInput>();
    // No frame has run yet, so the relay must already exist when AddComponent returns. Subscribers
    // can attach to it straight away.
    EXPECT_NE(input->Relay(), nullptr);
    EXPECT_EQ(bare->GetComponents<InputEventHandler>().size(), 1u);

    auto* prepared = engine::GameObject::Create("Prepared");
    auto* relay = prepared->AddComponent<Utilities::ExtendedInputEventHandler>();
    auto* second = prepared->AddComponent<RecordingInput>();
    // The prepared relay is of a derived type, and the input must accept it in place of a plain
    // InputEventHandler. A second relay on the object would make the count below 2.
    EXPECT_EQ(second->Relay(), relay);
    EXPECT_EQ(prepared->GetComponents<InputEventHandler>().size(), 1u);
}

TEST_F(PlayerInputBaseTest, ActivationRunsInitOnActivateAndDeactivationSilencesTheRelay) {
    RecordingInput* input = Make(false);
    // Make has already run the first activation, so the count starts at 1 and the explicit
    // ActivateController below brings it to 2.
    EXPECT_EQ(input->Activations, 1);
    EXPECT_TRUE(input->Relay()->Enabled());
    input->DeactivateController();
    // Deactivation works by disabling the relay component. The input object itself stays, which is
    // why the same relay can be switched on again.
    EXPECT_FALSE(input->Relay()->Enabled());
    input->ActivateController();
    EXPECT_EQ(input->Activations, 2);
    EXPECT_TRUE(input->Relay()->Enabled());
}

TEST(InputEventHandlerTest, StaticSubscribersHearEveryRelayAfterItsOwnSubscribers) {
    EngineHarness h;
    auto* a = engine::GameObject::Create("A")->AddComponent<InputEventHandler>();
    auto* b = engine::GameObject::Create("B")->AddComponent<InputEventHandler>();
    std::vector<std::string> heard;
    a->PointerDowned.Attach(
        [&](const engine::PointerEventData& d) { heard.push_back("a" + std::to_string(d.PointerId)); });
    // The static events are shared by all relays and outlive this test, so the handles are kept
    // for detaching. The subscribers on a and b need none, as those events belong to their relays.
    auto down = InputEventHandler::PointerDownStatic.Attach(
        [&](const engine::PointerEventData& d) { heard.push_back("down" + std::to_string(d.PointerId)); });
    auto up = InputEventHandler::PointerUpStatic.Attach(
        [&](const engine::PointerEventData& d) { heard.push_back("up" + std::to_string(d.PointerId)); });
    b->PointerUpped.Attach(
        [&](const engine::PointerEventData& d) { heard.push_back("b" + std::to_string(d.PointerId)); });
    a->OnPointerDown(Pointer(1));
    b->OnPointerDown(Pointer(2));
    b->OnPointerUp(Pointer(2));
    // A drag has no static event subscribed here and a has no drag subscriber, so this call must
    // add nothing to the list.
    a->OnDrag(Pointer(1));
    // These lambdas hold a reference to the local vector. Left attached, they would write to it
    // after the test has ended, as soon as another test pressed a pointer.
    InputEventHandler::PointerDownStatic.Detach(down);
    InputEventHandler::PointerUpStatic.Detach(up);
    // The down on a reaches its own subscriber before the static one. The down on b has no
    // subscriber of its own, so only "down2" appears, and its up gives "b2" before "up2".
    EXPECT_EQ(Join(heard), "a1 down1 down2 b2 up2");
}

// ---- Through the event system, with injected touches ----

class InputThroughEventSystem : public ::testing::Test {
protected:
    EngineHarness H;
    engine::GameObject* Target = nullptr;

    // A full-screen image with the component on it, as a minigame's canvas holds it.
    template <class T> T* OnScreen() {
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::ui::Canvas>();
        Target = engine::GameObject::Create("Target", canvas);
        // Filling the canvas makes every point from At land on the target, so the tests can choose
        // positions freely.
        Target->AddComponent<engine::RectTransform>()->SetFill();
        Target->AddComponent<engine::ui::Image>();
        T* t = Target->AddComponent<T>();
        // Lets the new component start before any touch arrives. A RecordingInput is therefore
        // already activated with multi-touch off when OnScreen returns.
        H.Frame();
        return t;
    }
    static engine::Vector2 At(float fx, float fy) {
        return engine::Vector2(engine::Screen::Width() * fx, engine::Screen::Height() * fy);
    }
    // Runs one frame per injected phase, so the event system has handled a step before the next
    // one is injected or an expectation reads the result.
    void Touch(int id, engine::TouchPhase phase, engine::Vector2 p) {
        engine::Input::InjectTouch(id, phase, p);
        H.Frame();
    }
};

TEST_F(InputThroughEventSystem, AFingerLiftedWhileInputWasOffDoesNotBlockTheNextPress) {
    auto* input = OnScreen<RecordingInput>();
    Touch(0, engine::TouchPhase::Began, At(0.5f, 0.5f));
    input->DeactivateController();
    Touch(0, engine::TouchPhase::Ended, At(0.5f, 0.5f)); // the relay hears nothing
    // The lift went unheard, so the id is stale at this point. Nothing corrects it while the input
    // is off; that happens on the next activation.
    EXPECT_EQ(input->TouchingInputID(), 0);

    input->ActivateController();
    // Activation drops the finger that is no longer on the screen. If 0 stayed tracked, the next
    // press would count as a second finger and, without multi-touch, be ignored.
    EXPECT_EQ(input->TouchingInputID(), -1);
    Touch(0, engine::TouchPhase::Began, At(0.4f, 0.4f));
    Touch(0, engine::TouchPhase::Moved, At(0.45f, 0.4f));
    Touch(0, engine::TouchPhase::Ended, At(0.45f, 0.4f));
    // Two selects but one release: the finger lost while the input was off is dropped silently,
    // with no release hook for it.
    EXPECT_EQ(Join(input->Log), "select(0) select(0) drag(0) release(0)");
}

TEST_F(InputThroughEventSystem, AFingerStillHeldAcrossReactivationKeepsItsRole) {
    auto* input = OnScreen<RecordingInput>();
    input->WantMultiTouch = true;
    // OnScreen has already activated the input with the flag off, so a second activation is needed
    // for multi-touch to take effect.
    input->ActivateController();
    Touch(0, engine::TouchPhase::Began, At(0.5f, 0.5f));
    Touch(1, engine::TouchPhase::Began, At(0.3f, 0.3f));
    input->DeactivateController();
    Touch(1, engine::TouchPhase::Ended, At(0.3f, 0.3f)); // lost while off
    input->ActivateController();
    // Only the lifted finger 1 is removed. Finger 0 is still down, so it keeps its place and stays
    // the tracked one.
    EXPECT_EQ(input->TouchingInputID(), 0);
    EXPECT_EQ(input->TouchIDList(), (std::vector<int>{0}));
    Touch(0, engine::TouchPhase::Moved, At(0.6f, 0.5f));
    Touch(0, engine::TouchPhase::Ended, At(0.6f, 0.5f));
    // Finger 0 is not selected a second time after the reactivation, and its drag and release go
    // on as if there had been no pause. The press and the lost lift of finger 1 leave no entry.
    EXPECT_EQ(Join(input->Log), "select(0) drag(0) release(0)");
}

TEST_F(InputThroughEventSystem, DragInputRaisesForThePrimaryFingerOnlyAndNothingAtHandOver) {
    auto* drag = OnScreen<GameMechBehaviours::GameItems::DragInputHandler>();
    EXPECT_TRUE(drag->MultiTouchSupport);
    std::vector<std::string> heard;
    // The inner lambda copies the label, because the parameter is gone once note returns. The list
    // is captured by reference and has to outlive the touches.
    auto note = [&](const char* what) {
        return [&heard, what](const engine::PointerEventData& d) {
            heard.push_back(std::string(what) + std::to_string(d.PointerId));
        };
    };
    drag->PointerDownInput.Attach(note("down"));
    drag->DragInput.Attach(note("drag"));
    drag->PointerUpInput.Attach(note("up"));

    Touch(0, engine::TouchPhase::Began, At(0.5f, 0.5f));
    Touch(1, engine::TouchPhase::Began, At(0.2f, 0.2f));
    Touch(1, engine::TouchPhase::Moved, At(0.25f, 0.2f)); // the other finger: nothing
    Touch(0, engine::TouchPhase::Moved, At(0.55f, 0.5f));
    Touch(0, engine::TouchPhase::Ended, At(0.55f, 0.5f)); // hand-over to 1: nothing
    Touch(1, engine::TouchPhase::Moved, At(0.3f, 0.2f));
    Touch(1, engine::TouchPhase::Ended, At(0.3f, 0.2f));
    // After the hand-over the moves of finger 1 count as drags and its lift ends the gesture. A
    // subscriber therefore sees one down and one up per gesture, but the two ids can differ: down0
    // and up1 here.
    EXPECT_EQ(Join(heard), "down0 drag0 drag1 up1");
}

TEST_F(InputThroughEventSystem, DragInputWithoutMultiTouchIgnoresTheSecondFinger) {
    auto* drag = OnScreen<GameMechBehaviours::GameItems::DragInputHandler>();
    // OnScreen has activated the component with multi-touch on, so the field is changed first and
    // the controller activated again before any touch.
    drag->_multiTouchSupport = false;
    drag->ActivateController();
    std::vector<int> downs, ups;
    drag->PointerDownInput.Attach([&](const engine::PointerEventData& d) { downs.push_back(d.PointerId); });
    drag->PointerUpInput.Attach([&](const engine::PointerEventData& d) { ups.push_back(d.PointerId); });
    Touch(0, engine::TouchPhase::Began, At(0.5f, 0.5f));
    Touch(1, engine::TouchPhase::Began, At(0.2f, 0.2f));
    Touch(0, engine::TouchPhase::Ended, At(0.5f, 0.5f));
    Touch(1, engine::TouchPhase::Ended, At(0.2f, 0.2f));
    EXPECT_EQ(downs, (std::vector<int>{0}));
    // Finger 1 is still held when 0 lifts. Without multi-touch there is no hand-over, so the up is
    // raised for 0 at once and the later lift of 1 raises nothing.
    EXPECT_EQ(ups, (std::vector<int>{0}));
}

TEST_F(InputThroughEventSystem, TheExtendedRelayHearsThePointerEnterAndLeave) {
    auto* relay = OnScreen<Utilities::ExtendedInputEventHandler>();
    int entered = 0, exited = 0;
    relay->PointerEntered.Attach([&](const engine::PointerEventData&) { ++entered; });
    relay->PointerExited.Attach([&](const engine::PointerEventData&) { ++exited; });
    Touch(0, engine::TouchPhase::Began, At(0.5f, 0.5f));
    // A touch has no hover phase, so the press itself counts as entering the target and the lift
    // as leaving it, without any movement in between.
    EXPECT_EQ(entered, 1);
    Touch(0, engine::TouchPhase::Ended, At(0.5f, 0.5f));
    EXPECT_EQ(exited, 1);
}

} // namespace
