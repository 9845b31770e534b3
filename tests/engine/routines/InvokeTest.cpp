/*
 * Checks delayed and repeating invokes: the frames in which they call, cancelling by name or all
 * together, refused arguments, and their order relative to routines. Callbacks count their calls
 * or record the frame or time, and the tests compare this with due times worked out from delay,
 * period and time scale. Unlike routines, invokes go on while the host's object is inactive, but
 * destroying the host ends them. Many callbacks capture test locals by reference, so they must not
 * run once those locals are gone.
 */
#include "tests/engine/routines/RoutineTest.h"

#include <cmath>
#include <limits>
#include <stdexcept>

using namespace engine;
using heist::testing::Host;
using heist::testing::Probe;
using heist::testing::RoutineTest;

namespace {

// One row of the timing table. CallFrames lists the frames in which a call is expected, and an
// empty list means the invoke is still pending after the run. Period is read only when Repeating
// is set.
struct InvokeCase {
    const char* Name;
    bool Repeating;
    float Delay;
    float Period;
    float Scale;
    double Dt;
    int FramesToRun;
    std::vector<int> CallFrames;
};

TEST_F(RoutineTest, InvokeCallsComeInTheExpectedFrames) {
    // A call comes in the first frame whose scaled time reaches the due time. A delay of 0.25
    // takes 16 frames, so a default frame is 1/64 s, and 0.05 falls between frame 3 (0.047) and
    // frame 4 (0.0625). In the last row frame 4 moves time from 0.9375 to 1.25, passing the due
    // times 1.0 and 1.25. It makes one call, and the next is due at 1.5.
    const InvokeCase cases[] = {
        {"Invoke(0) is the next frame", false, 0, 0, 1, Dt, 5, {1}},
        {"Invoke(0.05)", false, 0.05f, 0, 1, Dt, 10, {4}},
        {"Invoke(0) at scale 0 is still the next frame", false, 0, 0, 0, Dt, 5, {1}},
        {"Invoke(0.05) at scale 0 never comes", false, 0.05f, 0, 0, Dt, 20, {}},
        {"Invoke(0.5) at scale 2", false, 0.5f, 0, 2, Dt, 40, {16}},
        {"negative delay waits like 0", false, -3, 0, 1, Dt, 5, {1}},
        {"repeating: first delay, then every period", true, 0.25f, 0.5f, 1, Dt, 100, {16, 48, 80}},
        {"repeating faster than the frames: one call per frame", true, 0, 0.01f, 1, 0.25, 4, {1, 2, 3, 4}},
        {"repeating at scale 0: only the first call", true, 0, 0.5f, 0, Dt, 40, {1}},
        {"long frames drop missed periods, keeping the grid",
         true,
         0.25f,
         0.25f,
         1,
         0.3125,
         6,
         {1, 2, 3, 4, 5, 6}},
    };
    for (const InvokeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Restart();
        Time::SetTimeScale(c.Scale);
        // Raises the cap on a single step so that the rows with frames of 0.25 and 0.3125 s
        // advance by their full length.
        Time::SetMaximumDeltaTime(1);
        std::vector<int> calls;
        Host* host = MakeHost();
        auto fn = [&calls] { calls.push_back(Time::FrameCount()); };
        if (c.Repeating)
            host->InvokeRepeating("tick", fn, c.Delay, c.Period);
        else
            host->Invoke(fn, c.Delay);
        EXPECT_TRUE(host->IsInvoking());
        Frames(c.FramesToRun, c.Dt);
        EXPECT_EQ(calls, c.CallFrames);
        // A one-shot invoke is pending only until it calls, so it is left over just in the rows
        // without a call. A repeating one does not finish by itself.
        EXPECT_EQ(host->IsInvoking(), c.Repeating || c.CallFrames.empty());
        // fn refers to calls, which dies at the end of this iteration, so nothing may stay
        // scheduled.
        host->CancelInvoke();
    }
}

TEST_F(RoutineTest, RepeatingInvokeKeepsItsPhaseAfterALongFrame) {
    // Period 0.25 from 0.25; one 0.75 s frame covers three due times but makes
    // one call, and the next comes at 1.0, not in a burst.
    Time::SetMaximumDeltaTime(1);
    std::vector<double> calls;
    Host* host = MakeHost();
    host->InvokeRepeating(
        "tick", [&calls] { calls.push_back(Time::ScaledTimeAsDouble()); }, 0.25f, 0.25f);
    // Reaches 0.75 and moves the next due time to 1.0. The following frame ends at 0.875 and calls
    // nothing; the last two end at 1.0 and 1.25 and call once each.
    Frame(0.75);
    Frame(0.125);
    Frame(0.125);
    Frame(0.25);
    EXPECT_EQ(calls, (std::vector<double>{0.75, 1.0, 1.25}));
}

TEST_F(RoutineTest, CancelInvokeByNameLeavesTheOthers) {
    Host* host = MakeHost();
    Host* other = MakeHost("Other");
    int a = 0, b = 0, once = 0, foreign = 0;
    host->InvokeRepeating(
        "a", [&a] { ++a; }, 0, 1.0f / 64);
    host->InvokeRepeating(
        "b", [&b] { ++b; }, 0, 1.0f / 64);
    host->Invoke([&once] { ++once; }, 0.5f);
    other->InvokeRepeating(
        "a", [&foreign] { ++foreign; }, 0, 1.0f / 64);
    Frames(2);
    // Names belong to a host: the other host also has an invoke called "a", and it must go on.
    host->CancelInvoke("a");
    EXPECT_FALSE(host->IsInvoking("a"));
    EXPECT_TRUE(host->IsInvoking("b"));
    EXPECT_TRUE(other->IsInvoking("a"));
    EXPECT_FALSE(host->IsInvoking("nope"));
    Frames(2);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(foreign, 4);
    host->CancelInvoke();
    EXPECT_FALSE(host->IsInvoking());
    EXPECT_TRUE(other->IsInvoking());
    // The unnamed one-shot was due at 0.5 s, which is frame 32. Running to frame 44 shows that the
    // call without a name removed it as well.
    Frames(40);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(once, 0);
}

TEST_F(RoutineTest, InvokesKeepRunningWhileTheHostIsDisabledOrInactive) {
    for (bool deactivate : {false, true}) {
        SCOPED_TRACE(deactivate ? "inactive object" : "disabled component");
        Restart();
        Host* host = MakeHost();
        int calls = 0;
        host->InvokeRepeating(
            "tick", [&calls] { ++calls; }, 0, 1.0f / 64);
        if (deactivate)
            host->GetGameObject()->SetActive(false);
        else
            host->SetEnabled(false);
        Frames(3);
        EXPECT_EQ(calls, 3);
        EXPECT_TRUE(host->IsInvoking("tick"));
        // And may be scheduled while inactive.
        host->Invoke([&calls] { calls += 10; }, 0);
        Frame();
        // After 3 earlier calls, this frame adds 1 from the repeating invoke and 10 from the
        // one-shot: 3 + 1 + 10 = 14.
        EXPECT_EQ(calls, 14);
    }
}

TEST_F(RoutineTest, InvokesEndAtTheHostsDestroyCall) {
    for (bool destroyObject : {false, true}) {
        SCOPED_TRACE(destroyObject ? "object" : "component");
        Restart();
        Host* host = MakeHost();
        int calls = 0;
        host->InvokeRepeating(
            "tick", [&calls] { ++calls; }, 0, 1.0f / 64);
        host->Invoke([&calls] { calls += 100; }, 0.1f);
        Frame();
        Object::Destroy(destroyObject ? static_cast<Object*>(host->GetGameObject()) : host);
        EXPECT_FALSE(host->IsInvoking()); // fields stay readable until the destroy phase
        // Runs well past the 0.1 s delay, so a one-shot that survived would have added 100.
        Frames(20);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(RoutineTest, BadInvokeArgumentsAreRefusedWithAnError) {
    struct Case {
        const char* Name;
        float Delay;
        float Period;
        bool GiveFn;
        const char* Log;
    };
    // NaN makes every ordered comparison false, so a test such as period <= 0 would let it
    // through. It needs rows of its own.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"period 0", 0, 0, true, "period of tick must be positive"},
        {"negative period", 0, -1, true, "period of tick must be positive"},
        {"NaN period", 0, nan, true, "period of tick must be positive"},
        {"infinite period", 0, INFINITY, true, "period of tick must be positive"},
        {"NaN delay", nan, 1, true, "the delay is NaN"},
        {"no function", 0, 1, false, "no function"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Restart();
        Host* host = MakeHost();
        int calls = 0;
        LogCapture log;
        // Stays empty when GiveFn is false. Such a function has to be refused when it is
        // scheduled, since calling it later would throw std::bad_function_call.
        std::function<void()> fn;
        if (c.GiveFn) fn = [&calls] { ++calls; };
        host->InvokeRepeating("tick", fn, c.Delay, c.Period);
        EXPECT_TRUE(log.Contains(c.Log, LogLevel::Error));
        EXPECT_FALSE(host->IsInvoking());
        Frames(3);
        EXPECT_EQ(calls, 0);
    }
}

TEST_F(RoutineTest, InvokesRunBeforeRoutineResumptionsInTheirPhase) {
    struct Waiter {
        static Routine Run(Probe* p) {
            co_await Wait::NextFrame();
            p->Mark(std::string("routine in ") + FramePhaseName(p->Phase));
        }
    };
    Host* host = MakeHost();
    host->StartRoutine(Waiter::Run(&P)); // started first, still runs second
    // Scheduled after the routine began its wait, so order of arrival would put it second. The
    // expected events show that invokes go first as a group.
    host->Invoke([this] { P.Mark(std::string("invoke in ") + FramePhaseName(P.Phase)); }, 0);
    Frame();
    EXPECT_EQ(P.Events, (std::vector<std::string>{"invoke in Routines@1", "routine in Routines@1"}));
}

TEST_F(RoutineTest, InvokeCallbacksMayCancelAndScheduleInvokes) {
    Host* host = MakeHost();
    int calls = 0;
    host->InvokeRepeating(
        "self",
        [host, &calls, this] {
            // Cancelling the invoke that is now calling must leave the rest of this callback
            // working, as it goes on to schedule another. The calls in frames 1 and 2 lead to
            // "chained" in frames 2 and 3.
            if (++calls == 2) host->CancelInvoke("self");
            // Scheduled from inside a call: comes next frame at the earliest.
            host->Invoke([this] { P.Mark("chained"); }, 0);
        },
        0, 1.0f / 64);
    Frames(4);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(P.Events, (std::vector<std::string>{"chained@2", "chained@3"}));
}

TEST_F(RoutineTest, ThrowingInvokeIsLoggedAndTheOthersRun) {
    Host* host = MakeHost("Invoker");
    int calls = 0;
    LogCapture log;
    host->InvokeRepeating(
        "bad", [] { throw std::runtime_error("invoke failed"); }, 0, 1.0f / 64);
    host->InvokeRepeating(
        "good", [&calls] { ++calls; }, 0, 1.0f / 64);
    Frames(2);
    EXPECT_EQ(calls, 2);
    // Two frames give two throws and two log entries, each under the name the invoke was scheduled
    // with.
    EXPECT_EQ(log.Count("invoke bad threw: invoke failed"), 2);
    EXPECT_TRUE(host->IsInvoking("bad")); // a throw does not cancel a repeating invoke
}

TEST_F(RoutineTest, StopAllCancelsInvokesToo) {
    Host* host = MakeHost();
    int calls = 0;
    host->InvokeRepeating(
        "tick", [&calls] { ++calls; }, 0, 1.0f / 64);
    // Comes before the first frame, so even a delay of 0 has not called yet.
    Routines::StopAll();
    EXPECT_FALSE(host->IsInvoking());
    Frames(2);
    EXPECT_EQ(calls, 0);
}

} // namespace
