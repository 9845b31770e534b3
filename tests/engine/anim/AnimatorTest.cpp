/*
 * Drives an Animator in frames of 0.25 s over controllers written as JSON, and checks the states,
 * parameters, poses and clip events that result. The fixture builds a parent with a listener and
 * an animator, and one child for the curves to move. Clip events reach the listener by registered
 * method name, and it appends a line for each to a list that tests compare whole, so order and
 * repeats count. Tests that need other clips replace the controller or build their own object. The
 * AnimationData tests use no scene: they cover parse errors and loading clips from disk.
 */
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/log/Log.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;
using heist::testing::EngineTest;

namespace {

// Points at the running fixture's Events and owns nothing. The listener is created by
// AddComponent, which is given no list to write to, so it finds the list here.
std::vector<std::string>* g_events = nullptr;

// Each handler notes its name and argument, so one line tells both which method ran and what it
// received. Floats go through std::to_string, which prints six decimals: 1.5 becomes "Float
// 1.500000".
struct Listener : Component {
    void None() { Note("None"); }
    void Int(int v) { Note("Int " + std::to_string(v)); }
    void Float(float v) { Note("Float " + std::to_string(v)); }
    void Str(std::string v) { Note("Str " + v); }
    void Bool(bool v) { Note(v ? "Bool true" : "Bool false"); }
    // Runs while the animator is still handing out events, and switches that animator off from
    // inside. The note comes first, so the call itself is on record.
    void Stop() {
        Note("Stop");
        GetComponent<Animator>()->SetEnabled(false);
    }
    // Does nothing outside the span from SetUp to TearDown, when the pointer is null.
    void Note(const std::string& s) {
        if (g_events) g_events->push_back(s);
    }
};

// Two states: "Idle" (1 s, looping, events at 0 and 0.5) and "Open" (1 s,
// once, lid x from 0 to 90, events at 0.5 and the end).
const char* kController = R"({
  "parameters": [
    {"name": "Open", "type": "Trigger"},
    {"name": "Closed", "type": "Bool", "default": true},
    {"name": "Rate", "type": "Float", "default": 1},
    {"name": "Count", "type": "Int", "default": 3}
  ],
  "clips": {
    "Idle": {"length": 1, "loop": true, "curves": [], "events": [
      {"time": 0, "function": "Int", "int": 0},
      {"time": 0.5, "function": "Int", "int": 5}]},
    "Open": {"length": 1, "loop": false,
      "curves": [{"path": "Lid", "property": "localEulerAngles.x", "keys": [[0, 0], [1, 90]]},
                 {"path": "", "property": "localScale.y", "keys": [[0, 1], [1, 2]]}],
      "events": [{"time": 0.5, "function": "Str", "string": "half"},
                 {"time": 1, "function": "Float", "float": 1.5}]},
    "Shut": {"length": 1, "loop": false, "events": [{"time": 0, "function": "Bool", "bool": true}]}
  },
  "layers": [{"name": "Base", "defaultState": "Idle", "states": [
    {"name": "Idle", "clip": "Idle", "speedParameter": "Rate",
     "transitions": [{"to": "Open", "conditions": [{"parameter": "Open", "mode": "If"}]}]},
    {"name": "Open", "clip": "Open",
     "transitions": [{"to": "Shut", "hasExitTime": true, "exitTime": 1,
                      "conditions": [{"parameter": "Closed", "mode": "If"}]}]},
    {"name": "Shut", "clip": "Shut"}
  ]}]
})";

class AnimatorFixture : public EngineTest {
protected:
    // The engine is set up first, then the listener's methods are registered under the names used
    // in the clips, and only then are objects and the controller made. A fatal failure in here
    // makes gtest skip the test body, so tests may use the members unchecked.
    void SetUp() override {
        EngineTest::SetUp();
        // SetUp runs once per test, but the static flag lasts for the whole process, so the type
        // is registered a single time.
        static bool registered = false;
        if (!registered) {
            registered = true;
            TypeRegistry::Register<Listener>("Tests.AnimListener")
                .Method("None", &Listener::None)
                .Method("Int", &Listener::Int)
                .Method("Float", &Listener::Float)
                .Method("Str", &Listener::Str)
                .Method("Bool", &Listener::Bool)
                .Method("Stop", &Listener::Stop);
        }
        Animator::Install();
        g_events = &Events;
        auto result = AnimatorController::FromJsonText(kController, "test.json");
        ASSERT_TRUE(result.Ok()) << result.Error;
        Controller = result.Controller;
        Chest = GameObject::Create("Chest");
        // The name matters: curves find their target by path, so "Lid" means this child, while an
        // empty path means the animator's own object.
        Lid = GameObject::Create("Lid", Chest);
        Chest->AddComponent<Listener>();
        Anim = Chest->AddComponent<Animator>();
        Anim->SetController(Controller);
    }
    // The pointer is cleared before the engine is torn down, so a handler called during the
    // teardown writes nothing.
    void TearDown() override {
        g_events = nullptr;
        EngineTest::TearDown();
    }
    // The frame step in seconds. A quarter is exact in binary, so four frames add up to exactly 1
    // and clip ends and event times are hit without rounding.
    static constexpr double Q = 0.25;
    std::string State() const { return Anim->GetCurrentAnimatorStateInfo(0).Name; }
    float Normalized() const { return Anim->GetCurrentAnimatorStateInfo(0).NormalizedTime; }

    std::shared_ptr<AnimatorController> Controller;
    GameObject* Chest = nullptr;
    GameObject* Lid = nullptr;
    Animator* Anim = nullptr;
    std::vector<std::string> Events;
};

using Lines = std::vector<std::string>;

// The first frame takes Idle to 0.25 and its entry event is cleared away. The second takes it to
// 0.5, which fires "Int 5", and then the trigger moves it to Open. Within one update, events of
// the old state thus come before the transition.
TEST_F(AnimatorFixture, ATriggerStaysSetUntilATransitionConsumesIt) {
    Frame(Q);
    Events.clear();
    Anim->SetTrigger("Open");
    EXPECT_TRUE(Anim->GetBool("Open"));
    Frame(Q);
    EXPECT_EQ(State(), "Open");
    EXPECT_FALSE(Anim->GetBool("Open")) << "the firing transition clears its trigger";
    EXPECT_EQ(Events, (Lines{"Int 5"})) << "Idle crossed 0.5 before the cut";
}

// Both calls come before any frame, so no update ever sees the trigger set.
TEST_F(AnimatorFixture, ResetTriggerCancelsItAndTheStateStays) {
    Anim->SetTrigger("Open");
    Anim->ResetTrigger("Open");
    Frames(3, Q);
    EXPECT_EQ(State(), "Idle");
}

// Moves every parameter off its default and the state off Idle, then turns the object off and on.
// Rate goes from 2 back to 1, Count from 9 to 3 and Closed to true, the defaults in the
// controller's JSON.
TEST_F(AnimatorFixture, BecomingEnabledRestartsTheDefaultStateWithDefaultParameters) {
    Anim->SetFloat("Rate", 2);
    Anim->SetInteger("Count", 9);
    Anim->SetBool("Closed", false);
    Anim->SetTrigger("Open");
    Frame(Q);
    ASSERT_EQ(State(), "Open");
    Chest->SetActive(false);
    Anim->SetTrigger("Open"); // ignored while not running
    Chest->SetActive(true);
    // Read without a frame in between: the restart happens as the object becomes active, not at
    // the next update.
    EXPECT_EQ(State(), "Idle");
    EXPECT_EQ(Normalized(), 0.0f);
    EXPECT_EQ(Anim->GetFloat("Rate"), 1.0f);
    EXPECT_EQ(Anim->GetInteger("Count"), 3);
    EXPECT_TRUE(Anim->GetBool("Closed"));
    EXPECT_FALSE(Anim->GetBool("Open"));
}

// Two frames bring the lid halfway, 0.5 of 90 degrees, which is 45. Four more would finish the
// clip at 90 if the animator still ran, and the Play call while disabled is dropped with a log
// line.
TEST_F(AnimatorFixture, WhileDisabledNothingRunsAndThePoseStays) {
    Anim->Play("Open");
    Frames(2, Q);
    float x = Lid->GetTransform()->LocalEulerAngles().x;
    EXPECT_NEAR(x, 45, 1e-3f);
    LogCapture log;
    Anim->SetEnabled(false);
    Anim->Play("Idle");
    Frames(4, Q);
    EXPECT_NEAR(Lid->GetTransform()->LocalEulerAngles().x, 45, 1e-3f);
    EXPECT_TRUE(log.Contains("ignored: the animator is not running"));
}

// Play only records a request. The next update enters the state at 0.5 and advances it by the
// frame's 0.25, so the first visible time is 0.75, not 0.5.
TEST_F(AnimatorFixture, PlayShowsInTheStateInfoAfterTheNextUpdate) {
    Frame(Q);
    Anim->Play("Open", 0, 0.5f);
    EXPECT_EQ(State(), "Idle");
    Frame(Q);
    EXPECT_EQ(State(), "Open");
    EXPECT_FLOAT_EQ(Normalized(), 0.75f);
    EXPECT_FLOAT_EQ(Anim->GetCurrentAnimatorStateInfo(0).Length, 1.0f);
    EXPECT_TRUE(Anim->GetCurrentAnimatorStateInfo(0).IsName("Open"));
    EXPECT_TRUE(Anim->HasState(0, "Shut"));
    EXPECT_FALSE(Anim->HasState(0, "Nope"));
    // The controller has one layer; asking about a layer it does not have gives false, even for a
    // state name that exists.
    EXPECT_FALSE(Anim->HasState(1, "Open"));
}

// Closed is true by default, so the condition holds from the start and only the exit time holds
// the state back. Three frames reach 0.75; the fourth reaches 1, writes the pose and then leaves.
TEST_F(AnimatorFixture, ExitTimeHoldsTheTransitionUntilTheClipEnds) {
    Anim->Play("Open");
    Frames(3, Q);
    EXPECT_EQ(State(), "Open");
    EXPECT_FLOAT_EQ(Normalized(), 0.75f);
    Frame(Q);
    EXPECT_EQ(State(), "Shut");
    EXPECT_NEAR(Lid->GetTransform()->LocalEulerAngles().x, 90, 1e-3f)
        << "the end pose was applied before the cut";
}

// Eight frames are 2 s on a 1 s clip. The exit time is long past, but an exit time does not
// replace the condition: both must hold.
TEST_F(AnimatorFixture, AConditionThatDoesNotHoldKeepsTheState) {
    Anim->SetBool("Closed", false);
    Anim->Play("Open");
    Frames(8, Q);
    EXPECT_EQ(State(), "Open");
    EXPECT_FLOAT_EQ(Normalized(), 1.0f) << "a clip that does not loop clamps at its end";
}

TEST_F(AnimatorFixture, NegativeSpeedPlaysBackwardsAndClampsAtZero) {
    // With Closed left true, Open would have its exit condition met while starting at its exit
    // time of 1.
    Anim->SetBool("Closed", false);
    Anim->Play("Open", 0, 1.0f);
    Anim->Speed = -1;
    Frame(Q);
    EXPECT_FLOAT_EQ(Normalized(), 0.75f);
    // Six more frames ask for 1.5 s backwards with only 0.75 left, so the clip stops at its first
    // keys: angle 0 and scale 1.
    Frames(6, Q);
    EXPECT_FLOAT_EQ(Normalized(), 0.0f);
    EXPECT_NEAR(Lid->GetTransform()->LocalEulerAngles().x, 0, 1e-3f);
    EXPECT_EQ(Chest->GetTransform()->LocalScale().y, 1.0f);
}

// Idle names Rate as its speed parameter, so one frame gives 0.25 * 0.5 = 0.125 of its 1 s clip.
TEST_F(AnimatorFixture, TheSpeedParameterScalesTime) {
    Anim->SetFloat("Rate", 0.5f);
    Frame(Q);
    EXPECT_FLOAT_EQ(Normalized(), 0.125f);
}

// The same frame is run twice, first on scaled time, which stands still at scale 0, then on
// unscaled time, which still moves by 0.25.
TEST_F(AnimatorFixture, UnscaledModeRunsAtTimeScaleZero) {
    Time::SetTimeScale(0);
    Frame(Q);
    EXPECT_FLOAT_EQ(Normalized(), 0.0f);
    Anim->UpdateMode = AnimatorUpdateMode::UnscaledTime;
    Frame(Q);
    EXPECT_FLOAT_EQ(Normalized(), 0.25f);
}

// The start time itself counts as crossed, in either direction: Idle from 0 fires its event at 0,
// and Open played backwards from 1 fires its end event first. The clamped case runs on for four
// frames after the end, and the end event must not repeat.
TEST_F(AnimatorFixture, EventsFireWhenPlaybackCrossesTheirTime) {
    struct Case {
        const char* Name;
        const char* Start;
        float StartTime;
        float Speed;
        int Frames;
        Lines Expected;
    } cases[] = {
        // Idle loops: 0 at entry, 0.5, 0 again at the wrap (with 1.0 = the next loop's 0).
        {"loop forward", "Idle", 0, 1, 5, {"Int 0", "Int 5", "Int 0"}},
        {"loop backward", "Idle", 0.75f, -1, 4, {"Int 5", "Int 0"}},
        // Open clamps: 0.5, then the end event in the update that reaches it, once.
        {"clamped end", "Open", 0, 1, 8, {"Str half", "Float 1.500000"}},
        {"reverse to start", "Open", 1, -1, 6, {"Float 1.500000", "Str half"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Off and on again restarts the animator, so no state or parameter carries over from the
        // previous case. The parameters must be set after this, since enabling puts the defaults
        // back. Speed is set anew for each case.
        Anim->SetEnabled(false);
        Anim->SetEnabled(true);
        // Keeps Open from moving on to Shut at its end, whose own event would add "Bool true" to
        // the list.
        Anim->SetBool("Closed", false);
        Anim->Speed = c.Speed;
        Anim->Play(c.Start, 0, c.StartTime);
        // Cleared after Play and before the first frame, so the list holds only what the updates
        // fire.
        Events.clear();
        Frames(c.Frames, Q);
        EXPECT_EQ(Events, c.Expected);
    }
}

TEST_F(AnimatorFixture, EveryArgumentKindReachesItsMethodAndAnEntryEventAtZeroFires) {
    auto r = AnimatorController::FromJsonText(R"({
      "clips": {"A": {"length": 1, "events": [
        {"time": 0, "function": "None"}, {"time": 0.1, "function": "Int", "int": -4},
        {"time": 0.2, "function": "Float", "float": 0.25}, {"time": 0.3, "function": "Str", "string": "x"},
        {"time": 0.4, "function": "Bool", "bool": false}]}},
      "layers": [{"states": [{"name": "A", "clip": "A"}]}]})",
                                              "args.json");
    ASSERT_TRUE(r.Ok()) << r.Error;
    Anim->SetController(r.Controller);
    // The first frame covers 0 to 0.25 with the events at 0, 0.1 and 0.2; the second covers the
    // ones at 0.3 and 0.4. Events within one frame arrive in time order.
    Frames(2, Q);
    EXPECT_EQ(Events, (Lines{"None", "Int -4", "Float 0.250000", "Str x", "Bool false"}));
}

// One frame spans 0 to 0.25 and so crosses all three events. The handler at 0.15 disables the
// animator, and the one at 0.2, though already crossed, is not delivered.
TEST_F(AnimatorFixture, AHandlerThatDisablesTheAnimatorDropsTheRestOfTheUpdatesEvents) {
    auto r = AnimatorController::FromJsonText(R"({
      "clips": {"A": {"length": 1, "events": [
        {"time": 0.1, "function": "Int", "int": 1}, {"time": 0.15, "function": "Stop"},
        {"time": 0.2, "function": "Int", "int": 3}]}},
      "layers": [{"states": [{"name": "A", "clip": "A"}]}]})",
                                              "stop.json");
    ASSERT_TRUE(r.Ok()) << r.Error;
    Anim->SetController(r.Controller);
    Frame(Q);
    EXPECT_EQ(Events, (Lines{"Int 1", "Stop"}));
    // Enabling restarts the clip from 0 and the dropped event is not made up for, so the same two
    // lines are added again.
    Anim->SetEnabled(true);
    Frame(Q);
    EXPECT_EQ(Events, (Lines{"Int 1", "Stop", "Int 1", "Stop"})) << "re-enabled, it starts over";
}

// Ten frames are 2.5 loops, so each event is crossed three times: at 0.1, 1.1 and 2.1 for Int, and
// likewise for Nobody. Int arrives three times although its listener is disabled; the missing
// method is logged only the first time.
TEST_F(AnimatorFixture, EventsReachDisabledReceiversAndAMissingOneLogsOnce) {
    Chest->GetComponent<Listener>()->SetEnabled(false);
    auto r = AnimatorController::FromJsonText(R"({
      "clips": {"A": {"length": 1, "loop": true, "events": [
        {"time": 0.1, "function": "Int", "int": 1}, {"time": 0.2, "function": "Nobody"}]}},
      "layers": [{"states": [{"name": "A", "clip": "A"}]}]})",
                                              "missing.json");
    ASSERT_TRUE(r.Ok()) << r.Error;
    Anim->SetController(r.Controller);
    LogCapture log;
    Frames(10, Q);
    EXPECT_EQ(Events.size(), 3u);
    EXPECT_EQ(log.Count("animation event Nobody of clip A has no receiver"), 1);
}

// A parameter is looked up by name and type together. "Open" exists, but as a Trigger, so setting
// it as a Float is reported the same way as an unknown name.
TEST_F(AnimatorFixture, UnknownParametersAreIgnoredWithADebugLog) {
    LogCapture log;
    Anim->SetTrigger("Opne");
    Anim->SetFloat("Open", 1); // wrong type
    Anim->Play("Nowhere");
    EXPECT_TRUE(log.Contains("no Trigger parameter \"Opne\"", LogLevel::Debug));
    EXPECT_TRUE(log.Contains("no Float parameter \"Open\"", LogLevel::Debug));
    EXPECT_TRUE(log.Contains("no state \"Nowhere\"", LogLevel::Debug));
    EXPECT_TRUE(Anim->HasParameter("Open", AnimatorControllerParameterType::Trigger));
    EXPECT_FALSE(Anim->HasParameter("Open", AnimatorControllerParameterType::Bool));
    // Two frames give a wrongly accepted call the chance to act; had SetFloat set the trigger,
    // Idle would have moved to Open.
    Frames(2, Q);
    EXPECT_EQ(State(), "Idle");
}

// An error starts with the file name, then the path of the field with its indexes. Some texts have
// a second fault: the one with the unknown type also has an empty layers list, and the parameter
// must be named first.
TEST(AnimationData, BadControllersAndClipsNameTheFileAndField) {
    struct Case {
        const char* Json;
        const char* Error;
    } cases[] = {
        {"{", "c.json: not valid JSON"},
        {R"({"layers": []})", "c.json: layers: needs at least one layer"},
        {R"({"layers": [{"states": [{"name": "A"}], "defaultState": "B"}]})",
         "c.json: layers[0].defaultState: no state \"B\""},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "Z"}]}]}]})",
         "c.json: layers[0].states[0].transitions[0].to: no state \"Z\""},
        {R"({"parameters": [{"name": "p", "type": "Float"}],
             "layers": [{"states": [{"name": "A", "transitions": [{"to": "A",
               "conditions": [{"parameter": "p", "mode": "If"}]}]}]}]})",
         "c.json: layers[0].states[0].transitions[0].conditions[0].mode: If does not apply to parameter "
         "\"p\""},
        {R"({"parameters": [{"name": "p", "type": "Vector"}], "layers": []})",
         "c.json: parameters[0].type: unknown type \"Vector\""},
        {R"({"clips": {"A": {"length": 0}}, "layers": [{"states": [{"name": "A"}]}]})",
         "c.json: clips.A.length: must be above 0"},
        {R"({"clips": {"A": {"length": 1, "curves": [{"property": "position.x", "keys": [[0, 0]]}]}},
             "layers": [{"states": [{"name": "A"}]}]})",
         "c.json: clips.A.curves[0].property: unknown property \"position.x\""},
        {R"({"clips": {"A": {"length": 1, "curves": [{"property": "active", "keys": [[1, 0], [0, 1]]}]}},
             "layers": [{"states": [{"name": "A"}]}]})",
         "c.json: clips.A.curves[0].keys[1]: times must increase"},
        {R"({"clips": {"A": {"length": 1, "events": [{"time": 2, "function": "F"}]}},
             "layers": [{"states": [{"name": "A"}]}]})",
         "c.json: clips.A.events[0].time: must lie within the clip's length"},
        {R"({"layers": [{"states": [{"name": "A", "clip": "missing.json"}]}]})",
         "c.json: layers[0].states[0].clip: \"missing.json\": "},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Json);
        // The third argument is the folder for clip files. It does not exist, so the case that
        // names missing.json cannot find one.
        auto r = AnimatorController::FromJsonText(c.Json, "c.json", "/nonexistent");
        EXPECT_FALSE(r.Ok());
        // rfind with position 0 matches only at the very start, so this is a prefix check. What
        // follows the prefix, such as the reason a clip file could not be read, is left open.
        EXPECT_EQ(r.Error.rfind(c.Error, 0), 0u) << r.Error;
    }
}

// The clip is named relative to the controller's own folder, so the pair loads from wherever the
// temporary folder lies.
TEST(AnimationData, AControllerLoadsItsClipFilesFromItsFolder) {
    heist::testing::TempDir tmp("heist-anim");
    ASSERT_TRUE(tmp.Ok());
    const auto& dir = tmp.Path();
    std::filesystem::create_directories(dir / "clips");
    // The stream is a temporary, closed at the end of the statement, so the file is complete on
    // disk before the controller is loaded.
    std::ofstream(dir / "clips" / "wave.json") << R"({"length": 2, "loop": true,
        "curves": [{"property": "localPosition.y", "keys": [[0, 0], [1, 1], [2, 0]]}]})";
    std::ofstream(dir / "hand.json")
        << R"({"layers": [{"states": [{"name": "Wave", "clip": "clips/wave.json"}]}]})";
    auto r = AnimatorController::LoadFile((dir / "hand.json").string());
    ASSERT_TRUE(r.Ok()) << r.Error;
    // Fatal because the checks below go through the clip pointer.
    ASSERT_TRUE(r.Controller->Layers[0].States[0].Clip);
    EXPECT_EQ(r.Controller->Layers[0].States[0].Clip->Length, 2.0f);
    EXPECT_TRUE(r.Controller->Layers[0].States[0].Clip->Loop);
    // The argument is in the keys' seconds, not a fraction of the clip: half of this 2 s clip
    // would be the key at 1 and give 1.
    EXPECT_FLOAT_EQ(r.Controller->Layers[0].States[0].Clip->Curves[0].Curve.Evaluate(0.5f), 0.5f)
        << "linear keys";
}

} // namespace

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

// Each target starts with values that differ from one another, so a write to a wrong channel
// shows. At 0.5 s the alpha is half of 1 and the lid's y half of 10, while its x and z keep 3 and
// 5.
TEST_F(AnimatorFixture, ClipsWriteOnlyTheirPropertiesColourAndActiveIncluded) {
    auto* img = GameObject::Create("Glow", Chest)->AddComponent<ui::Image>();
    img->Color = Color(0.2f, 0.4f, 0.6f, 1);
    auto* spark = GameObject::Create("Spark", Chest);
    Lid->GetTransform()->SetLocalPosition({3, 4, 5});
    auto r = AnimatorController::FromJsonText(R"({
      "clips": {"Fade": {"length": 1, "curves": [
        {"path": "Glow", "property": "color.a", "keys": [[0, 1], [1, 0]]},
        {"path": "Spark", "property": "active", "keys": [[0, 1], [0.5, 1], [0.6, 0]]},
        {"path": "Lid", "property": "localPosition.y", "keys": [[0, 0], [1, 10]]}]}},
      "layers": [{"states": [{"name": "Fade", "clip": "Fade"}]}]})",
                                              "fade.json");
    ASSERT_TRUE(r.Ok()) << r.Error;
    Anim->SetController(r.Controller);
    Frames(2, Q);
    EXPECT_NEAR(img->Color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(img->Color.r, 0.2f, 1e-6f) << "channels without a curve keep their value";
    EXPECT_EQ(Lid->GetTransform()->LocalPosition(), Vector3(3, 5, 5));
    EXPECT_TRUE(spark->ActiveSelf());
    // Goes on to 1 s, past the key at 0.6 that turns Spark off. At 0.5 its curve was still 1. The
    // animator sits on the parent, so hiding this child does not stop the other curves.
    Frames(2, Q);
    EXPECT_FALSE(spark->ActiveSelf());
    EXPECT_NEAR(img->Color.a, 0.0f, 1e-4f);
}

} // namespace

// A looping 1 s "Walk" with an exit-time transition at 0.5 that also needs "Stop".
const char* kLoopExit = R"({
  "parameters": [{"name": "Stop", "type": "Bool", "default": false}],
  "clips": {"Walk": {"length": 1, "loop": true, "curves": []},
            "Rest": {"length": 1, "loop": false, "curves": []}},
  "layers": [{"name": "Base", "defaultState": "Walk", "states": [
    {"name": "Walk", "clip": "Walk",
     "transitions": [{"to": "Rest", "hasExitTime": true, "exitTime": 0.5,
                      "conditions": [{"parameter": "Stop", "mode": "If"}]}]},
    {"name": "Rest", "clip": "Rest"}
  ]}]
})";

// Walk passes its exit point at 0.5, 1.5 and 2.5 s, which are frames 2, 6 and 10. Stop alone does
// not end it: once set, the state still runs on to the next of these points.
TEST_F(AnimatorFixture, ALoopingStatesExitTimeComesRoundOnEveryLoop) {
    auto loaded = AnimatorController::FromJsonText(kLoopExit, "loop.json");
    ASSERT_TRUE(loaded.Ok()) << loaded.Error;
    struct Case {
        const char* Name;
        int StopAfterFrames; // frames of 0.25 s before Stop is set
        int RestAtFrame;     // the frame whose update leaves Walk
    };
    const Case cases[] = {
        {"stop set from the start leaves at the first exit point", 0, 2},
        {"stop set just before the first exit point", 1, 2},
        {"stop set after the first exit point waits for the next loop's", 3, 6},
        {"stop set on the frame after the second exit point waits for the third", 6, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every case gets its own walker, so Walk starts at 0 and Stop at its default of false.
        auto* go = GameObject::Create("Walker");
        auto* anim = go->AddComponent<Animator>();
        anim->SetController(loaded.Controller);
        int restAt = -1;
        // Twelve frames are three full loops, enough for the latest expected exit at frame 10. If
        // Walk is never left, restAt stays -1 and the case fails instead of looping on.
        for (int frame = 1; frame <= 12 && restAt < 0; ++frame) {
            // Set before the frame runs, so that update already sees it. With 3 frames elapsed,
            // Stop is set ahead of frame 4, at 0.75 s, and the next exit point is frame 6.
            if (frame - 1 == c.StopAfterFrames) anim->SetBool("Stop", true);
            Frame(Q);
            if (anim->GetCurrentAnimatorStateInfo(0).Name == "Rest") restAt = frame;
        }
        EXPECT_EQ(restAt, c.RestAtFrame);
        Object::Destroy(go);
        Frame(Q);
    }
}
