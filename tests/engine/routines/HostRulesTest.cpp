/*
 * Checks how a routine ends through its host (deactivation, destruction, an explicit stop, an
 * exception, an engine reset) and when a start is refused. The test routines write events to a
 * shared probe and most hold a guard local, so the events show how far a body got and the
 * destroyed count shows when its frame died. A handle may report that a routine has stopped before
 * its frame is freed, so many tests check both. Tests that loop over cases call Restart first,
 * because each case expects its counts to begin at zero.
 */
#include "tests/engine/routines/RoutineTest.h"

#include <algorithm>
#include <stdexcept>

using namespace engine;
using heist::testing::Guard;
using heist::testing::Host;
using heist::testing::Probe;
using heist::testing::RoutineTest;

namespace {

// Marks "start", then "tick" every frame, with a guard local in its frame.
Routine Ticker(Probe* p) {
    // Built when the body starts and destroyed with the coroutine frame, so Destroyed counts
    // frames that began and were then freed. As the first local it is there at whichever wait the
    // routine is stopped.
    Guard guard(&p->Destroyed);
    p->Mark("start");
    for (;;) {
        co_await Wait::NextFrame();
        p->Mark("tick");
    }
}

// Has no guard and uses its own event name, so next to a Ticker it changes neither the tick count
// nor the destroyed count.
Routine EveryFrameCounter(Probe* p) {
    for (;;) {
        co_await Wait::NextFrame();
        p->Mark("count");
    }
}

// Recorded events end in a frame suffix, as in "tick@1", so only their beginning is compared.
// rfind from position 0 can match only at index 0, so text that holds the prefix further on is not
// counted.
int Count(const Probe& p, const std::string& prefix) {
    int n = 0;
    for (auto& e : p.Events)
        if (e.rfind(prefix, 0) == 0) ++n;
    return n;
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesForGood) {
    struct Case {
        const char* Name;
        bool ViaParent;
    };
    for (Case c : {Case{"object itself", false}, Case{"its parent", true}}) {
        SCOPED_TRACE(c.Name);
        Restart();
        GameObject* parent = GameObject::Create("Parent");
        Host* host = MakeHost("Child", parent);
        // The host sits on the child object, so switching off the parent makes it inactive without
        // a SetActive call on the object itself.
        GameObject* toggled = c.ViaParent ? parent : host->GetGameObject();
        RoutineHandle h = host->StartRoutine(Ticker(&P));
        Frames(2);
        ASSERT_EQ(Count(P, "tick"), 2);

        toggled->SetActive(false);
        EXPECT_FALSE(h.IsRunning()); // at once, before any routine phase
        Frame();
        EXPECT_EQ(P.Destroyed, 1); // the frame is gone by the next routine phase
        toggled->SetActive(true);
        Frames(3);
        // Still the 2 ticks from before the deactivation: three frames after the reactivation add
        // none, because a stopped routine is not revived.
        EXPECT_EQ(Count(P, "tick"), 2);
        EXPECT_FALSE(h.IsRunning());
        // A new routine on the reactivated object runs.
        host->StartRoutine(Ticker(&P));
        Frame();
        // The new Ticker reached its first wait inside StartRoutine, so one frame adds one tick: 2
        // + 1 = 3.
        EXPECT_EQ(Count(P, "tick"), 3);
    }
}

TEST_F(RoutineTest, DeactivatedAndReactivatedInOneFrameStillStops) {
    Host* host = MakeHost();
    RoutineHandle h = host->StartRoutine(Ticker(&P));
    // Both calls fall between two routine phases. A check of the active state made only in that
    // phase would find the object active and miss the stop, so the stop has to take effect at this
    // call.
    host->GetGameObject()->SetActive(false);
    host->GetGameObject()->SetActive(true);
    Frames(2);
    EXPECT_EQ(Count(P, "tick"), 0);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(P.Destroyed, 1);
}

TEST_F(RoutineTest, StartOnAnInactiveObjectIsRefusedWithALog) {
    struct Case {
        const char* Name;
        bool ParentInactive;
    };
    for (Case c : {Case{"inactive itself", false}, Case{"inactive parent", true}}) {
        SCOPED_TRACE(c.Name);
        Restart();
        GameObject* parent = GameObject::Create("Parent");
        Host* host = MakeHost("Sleeper", parent);
        (c.ParentInactive ? parent : host->GetGameObject())->SetActive(false);
        LogCapture log;
        // Ticker(&P) has already made a coroutine frame when the start is refused, but its body
        // waits to be started. Freeing that frame therefore destroys no guard.
        RoutineHandle h = host->StartRoutine(Ticker(&P));
        EXPECT_FALSE(h.IsRunning());
        EXPECT_TRUE(log.Contains("StartRoutine refused: Sleeper is inactive", LogLevel::Error));
        EXPECT_TRUE(P.Events.empty()); // not even the first step ran
        EXPECT_EQ(P.Destroyed, 0);     // nor was the guard ever built
        Frames(2);
        EXPECT_TRUE(P.Events.empty());
    }
}

TEST_F(RoutineTest, DisabledHostKeepsItsRoutinesRunning) {
    Host* host = MakeHost();
    RoutineHandle h = host->StartRoutine(Ticker(&P));
    host->SetEnabled(false);
    Frames(3);
    EXPECT_EQ(Count(P, "tick"), 3);
    EXPECT_TRUE(h.IsRunning());
    // And one can start while disabled, as long as the object is active.
    host->StartRoutine(Ticker(&P));
    Frame();
    // The first routine ticked 3 times alone, then both tick in one frame: 3 + 2 = 5.
    EXPECT_EQ(Count(P, "tick"), 5);
}

TEST_F(RoutineTest, DestroyStopsTheRoutinesAtTheCall) {
    enum class Target { Component, Object, Parent };
    struct Case {
        const char* Name;
        Target What;
    };
    for (Case c : {Case{"the component", Target::Component}, Case{"its object", Target::Object},
                   Case{"its parent", Target::Parent}}) {
        SCOPED_TRACE(c.Name);
        Restart();
        GameObject* parent = GameObject::Create("Parent");
        Host* host = MakeHost("Child", parent);
        RoutineHandle h = host->StartRoutine(Ticker(&P));
        Frame();
        ASSERT_EQ(Count(P, "tick"), 1);
        // The casts give the three branches one type, since the conditional operator does not look
        // for a shared base of Host* and GameObject*.
        Object* target = c.What == Target::Component ? static_cast<Object*>(host)
                         : c.What == Target::Object  ? static_cast<Object*>(host->GetGameObject())
                                                     : static_cast<Object*>(parent);
        Object::Destroy(target);
        EXPECT_FALSE(h.IsRunning());
        EXPECT_EQ(P.Destroyed, 1); // the frame died at the call, not at the destroy phase
        Frames(3);
        EXPECT_EQ(Count(P, "tick"), 1);
    }
}

// Destroys its own host at the chosen step, then goes on.
Routine SelfDestroying(Component* host, bool inFirstStep, Probe* p) {
    Guard guard(&p->Destroyed);
    // Without this wait the body destroys its host while StartRoutine is still on the stack. With
    // it, that happens during the resumption in frame 1, so the events are stamped @0 or @1.
    if (!inFirstStep) co_await Wait::NextFrame();
    // Destroy frees a suspended routine's frame at the call, but this routine is executing and
    // still reads p below. Its frame has to outlive the call, so the end is put off until the next
    // real suspension.
    Object::Destroy(host->GetGameObject());
    p->Mark("after destroy");
    co_await Wait::Frames(0); // no suspension: still running
    p->Mark("after Frames(0)");
    co_await Wait::NextFrame();
    p->Mark("never");
}

TEST_F(RoutineTest, RoutineDestroyingItsOwnHostRunsOnToItsNextSuspension) {
    for (bool inFirstStep : {true, false}) {
        SCOPED_TRACE(inFirstStep ? "in the first step" : "in a later step");
        Restart();
        Host* host = MakeHost();
        // In the first-step case the host is already being destroyed when StartRoutine returns,
        // and the handle it gives back must still answer IsRunning.
        RoutineHandle h = host->StartRoutine(SelfDestroying(host, inFirstStep, &P));
        Frames(3);
        int at = inFirstStep ? 0 : 1;
        EXPECT_EQ(P.Events, (std::vector<std::string>{"after destroy@" + std::to_string(at),
                                                      "after Frames(0)@" + std::to_string(at)}));
        EXPECT_EQ(P.Destroyed, 1);
        EXPECT_FALSE(h.IsRunning());
    }
}

TEST_F(RoutineTest, StopRoutineDestroysTheFrameAtOnce) {
    Host* host = MakeHost();
    RoutineHandle a = host->StartRoutine(Ticker(&P));
    RoutineHandle b = host->StartRoutine(Ticker(&P));
    Frame();
    host->StopRoutine(a);
    EXPECT_EQ(P.Destroyed, 1);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());
    RoutineHandle copy = b;
    host->StopRoutine(copy); // copies name the same routine
    EXPECT_FALSE(b.IsRunning());
    EXPECT_EQ(P.Destroyed, 2);
    host->StopRoutine(a); // finished: nothing happens
    // An empty handle names no routine and is accepted as quietly as a finished one.
    host->StopRoutine(RoutineHandle{});
    Frames(2);
    // Both ticks come from the one frame before the stops, one from each routine.
    EXPECT_EQ(Count(P, "tick"), 2);
}

TEST_F(RoutineTest, StopAllRoutinesStopsOnlyThatHost) {
    Host* host = MakeHost();
    Host* other = MakeHost("Other");
    host->StartRoutine(Ticker(&P));
    host->StartRoutine(Ticker(&P));
    RoutineHandle kept = other->StartRoutine(Ticker(&P));
    host->StopAllRoutines();
    EXPECT_EQ(P.Destroyed, 2);
    Frame();
    // The tick belongs to the routine on the other host; the two stopped ones never got past their
    // first wait.
    EXPECT_EQ(Count(P, "tick"), 1);
    EXPECT_TRUE(kept.IsRunning());
}

TEST_F(RoutineTest, StopRoutineOfAnotherHostsRoutineIsIgnored) {
    Host* host = MakeHost();
    Host* other = MakeHost("Other");
    RoutineHandle h = host->StartRoutine(Ticker(&P));
    LogCapture log;
    // A routine can be stopped through a handle only by the host it was started on. The wrong host
    // leaves it running and logs a warning, not an error.
    other->StopRoutine(h);
    EXPECT_TRUE(h.IsRunning());
    EXPECT_TRUE(log.Contains("StopRoutine ignored", LogLevel::Warning));
}

struct SelfStopper : Component {
    // Filled from the result of StartRoutine, so it is still empty while the first step of Run
    // executes. Run reads it only after its first wait, when the assignment is done; a stop in the
    // first step would pass an empty handle and do nothing.
    RoutineHandle Self;
    Probe* P = nullptr;
    Routine Run() {
        Guard guard(&P->Destroyed);
        co_await Wait::NextFrame();
        StopRoutine(Self);
        P->Mark("after stop");
        co_await Wait::NextFrame();
        P->Mark("never");
    }
};

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextSuspension) {
    auto* host = GameObject::Create("Host")->AddComponent<SelfStopper>();
    host->P = &P;
    host->Self = host->StartRoutine(host->Run());
    Frames(3);
    EXPECT_EQ(P.Events, (std::vector<std::string>{"after stop@1"}));
    EXPECT_EQ(P.Destroyed, 1);
    EXPECT_FALSE(host->Self.IsRunning());
}

// The co_await in the body makes this a coroutine even when it is skipped, so the throw comes when
// the body is started or resumed, not when Throwing is called.
Routine Throwing(Probe* p, bool inFirstStep) {
    Guard guard(&p->Destroyed);
    if (!inFirstStep) co_await Wait::NextFrame();
    throw std::runtime_error("boom");
}

TEST_F(RoutineTest, ExceptionIsLoggedWithTheHostAndEndsOnlyThatRoutine) {
    for (bool inFirstStep : {true, false}) {
        SCOPED_TRACE(inFirstStep ? "in the first step" : "after a wait");
        Restart();
        Host* host = MakeHost("Thrower");
        RoutineHandle other = host->StartRoutine(Ticker(&P));
        LogCapture log;
        // With inFirstStep set, the exception is thrown while StartRoutine runs the body. It has
        // to be caught in there, or it would reach this test and fail it.
        RoutineHandle h = host->StartRoutine(Throwing(&P, inFirstStep));
        Frames(2);
        EXPECT_FALSE(h.IsRunning());
        // Counts the guard in Throwing alone; the Ticker on the same host keeps its frame.
        EXPECT_EQ(P.Destroyed, 1);
        ASSERT_EQ(log.Count("routine threw: boom"), 1);
        auto records = log.Records();
        // The assertion above guarantees a matching record, so the iterator is dereferenced below
        // without a comparison with end.
        auto it = std::find_if(records.begin(), records.end(),
                               [](const LogRecord& r) { return r.Text.find("boom") != std::string::npos; });
        EXPECT_EQ(it->Level, LogLevel::Error);
        EXPECT_NE(it->Context.find("Thrower"), std::string::npos);
        EXPECT_TRUE(other.IsRunning());
        EXPECT_EQ(Count(P, "tick"), 2);
    }
}

TEST_F(RoutineTest, ThrowingPredicateEndsTheRoutineWithALog) {
    struct Bad {
        static Routine Run(Probe* p) {
            Guard guard(&p->Destroyed);
            // Returns false before frame 2, so the routine is already suspended when the throw
            // comes. The exception then starts in a check of the wait condition, yet it must be
            // logged like one thrown by the body.
            co_await Wait::Until([] {
                if (Time::FrameCount() >= 2) throw std::runtime_error("bad predicate");
                return false;
            });
            p->Mark("never");
        }
    };
    LogCapture log;
    RoutineHandle h = MakeHost()->StartRoutine(Bad::Run(&P));
    Frames(3);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(P.Destroyed, 1);
    EXPECT_TRUE(P.Events.empty());
    EXPECT_TRUE(log.Contains("routine threw: bad predicate", LogLevel::Error));
}

Routine UntilThatEndsItsHost(GameObject* go, bool destroy, Probe* p) {
    Guard guard(&p->Destroyed);
    // Ends the host and then returns true, so the wait is met at the moment its routine is
    // stopped. The stop has to win: the body must not resume, although the predicate asked for it.
    co_await Wait::Until([go, destroy] {
        if (Time::FrameCount() < 2) return false;
        if (destroy)
            Object::Destroy(go);
        else
            go->SetActive(false);
        return true;
    });
    p->Mark("never");
}

TEST_F(RoutineTest, PredicateThatEndsItsOwnHostStopsTheRoutineSafely) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroys" : "deactivates");
        Restart();
        Host* host = MakeHost();
        RoutineHandle h = host->StartRoutine(UntilThatEndsItsHost(host->GetGameObject(), destroy, &P));
        Frames(3);
        EXPECT_TRUE(P.Events.empty());
        EXPECT_EQ(P.Destroyed, 1);
        EXPECT_FALSE(h.IsRunning());
    }
}

TEST_F(RoutineTest, StartOnADestroyingHostIsRefused) {
    Host* host = MakeHost("Doomed");
    // The object is not freed before the destroy phase, so host can still be used for the
    // attempted start.
    Object::Destroy(host->GetGameObject());
    LogCapture log;
    RoutineHandle h = host->StartRoutine(Ticker(&P));
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(P.Events.empty());
    EXPECT_TRUE(log.Contains("StartRoutine refused: Doomed is being destroyed", LogLevel::Error));
}

TEST_F(RoutineTest, EngineResetThenReinstallLeavesNoRoutineBehind) {
    Host* host = MakeHost();
    host->StartRoutine(Ticker(&P));
    Frame();
    ASSERT_EQ(Count(P, "tick"), 1);
    Engine::Reset(); // frees the host without a destroy
    Routines::Install();
    Routines::Install();
    // The reset freed the earlier host, so that pointer must not be used again and the rest of the
    // test needs a new one.
    Host* fresh = MakeHost();
    fresh->StartRoutine(EveryFrameCounter(&P));
    Frames(2);
    EXPECT_EQ(Count(P, "tick"), 1);  // the old one never resumed
    EXPECT_EQ(P.Destroyed, 1);       // and its frame was reaped
    EXPECT_EQ(Count(P, "count"), 2); // installing twice does not resume twice
    // The one running routine is the new counter; the Ticker from before the reset is no longer
    // included.
    EXPECT_EQ(Routines::RunningCount(), 1u);
}

} // namespace
