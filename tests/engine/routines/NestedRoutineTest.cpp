/*
 * Checks routines that await other routines: the order in which child and parent resume, how a
 * stop or an exception passes between them, and who owns a frame. The host starts and stops only
 * the outer routine, and the awaited ones live and die with it. Events carry the frame number,
 * which shows that a parent goes on in the same frame in which its child ends. Guards count the
 * frames freed at each level.
 */
#include "tests/engine/routines/RoutineTest.h"

#include <stdexcept>

using namespace engine;
using heist::testing::Guard;
using heist::testing::Host;
using heist::testing::Probe;
using heist::testing::RoutineTest;

namespace {

// With frames at 0 the wait does not suspend, so the child runs to its end inside the parent's
// await.
Routine Child(Probe* p, int frames) {
    Guard guard(&p->Destroyed);
    p->Mark("child begins");
    co_await Wait::Frames(frames);
    p->Mark("child ends");
}

Routine Parent(Probe* p, int childFrames) {
    Guard guard(&p->Destroyed);
    p->Mark("parent begins");
    co_await Child(p, childFrames);
    p->Mark(std::string("parent resumes in ") + FramePhaseName(p->Phase));
    co_await Wait::NextFrame();
    p->Mark("parent ends");
}

Routine Bystander(Probe* p) {
    for (;;) {
        co_await Wait::NextFrame();
        p->Mark("bystander");
    }
}

TEST_F(RoutineTest, ParentResumesRightAfterItsChild) {
    Host* host = MakeHost();
    // The child's wait of 2 ends in frame 2 and the parent goes on at once, ahead of the
    // bystander, which was already waiting. The parent's own wait then ends in frame 3.
    RoutineHandle h = host->StartRoutine(Parent(&P, 2));
    host->StartRoutine(Bystander(&P)); // waits after the child began: resumes after it
    Frames(4);
    EXPECT_EQ(P.Events,
              (std::vector<std::string>{"parent begins@0", "child begins@0",                           //
                                        "bystander@1",                                                 //
                                        "child ends@2", "parent resumes in Routines@2", "bystander@2", //
                                        "parent ends@3", "bystander@3",                                //
                                        "bystander@4"}));
    EXPECT_EQ(P.Destroyed, 2);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, ChildThatNeverSuspendsReturnsAtOnce) {
    Host* host = MakeHost();
    RoutineHandle h = host->StartRoutine(Parent(&P, 0));
    // All of this happens inside StartRoutine, outside any frame phase, so the phase name is "?"
    // and the frame number is 0.
    EXPECT_EQ(P.Events, (std::vector<std::string>{"parent begins@0", "child begins@0", "child ends@0",
                                                  "parent resumes in ?@0"}));
    EXPECT_EQ(P.Destroyed, 1); // the child's frame
    EXPECT_TRUE(h.IsRunning());
}

// Each level awaits the next lower one and only level 0 really waits. Deep(p, 3) makes four
// frames, which finish from level 0 up to level 3 in a single resumption.
Routine Deep(Probe* p, int depth) {
    Guard guard(&p->Destroyed);
    if (depth > 0)
        co_await Deep(p, depth - 1);
    else
        co_await Wait::Frames(2);
    p->Mark("level " + std::to_string(depth));
}

TEST_F(RoutineTest, NestedChainUnwindsInOneResumption) {
    MakeHost()->StartRoutine(Deep(&P, 3));
    Frames(3);
    EXPECT_EQ(P.Events, (std::vector<std::string>{"level 0@2", "level 1@2", "level 2@2", "level 3@2"}));
    EXPECT_EQ(P.Destroyed, 4);
}

TEST_F(RoutineTest, StoppingTheParentStopsTheChild) {
    enum class How { StopRoutine, Deactivate, Destroy };
    struct Case {
        const char* Name;
        How Way;
    };
    for (Case c : {Case{"StopRoutine", How::StopRoutine}, Case{"deactivation", How::Deactivate},
                   Case{"destroy", How::Destroy}}) {
        SCOPED_TRACE(c.Name);
        Restart();
        Host* host = MakeHost();
        RoutineHandle h = host->StartRoutine(Parent(&P, 5));
        Frame();
        if (c.Way == How::StopRoutine)
            host->StopRoutine(h);
        else if (c.Way == How::Deactivate)
            host->GetGameObject()->SetActive(false);
        else
            Object::Destroy(host);
        // Goes on to frame 9, past frame 5 in which the child would have ended, so a surviving
        // child or parent would have added events.
        Frames(8);
        EXPECT_EQ(P.Events, (std::vector<std::string>{"parent begins@0", "child begins@0"}));
        EXPECT_EQ(P.Destroyed, 2); // child and parent locals
        EXPECT_FALSE(h.IsRunning());
    }
}

Routine ThrowingChild(Probe* p) {
    Guard guard(&p->Destroyed);
    co_await Wait::NextFrame();
    throw std::runtime_error("child failed");
}

Routine CatchingParent(Probe* p) {
    try {
        co_await ThrowingChild(p);
    } catch (const std::runtime_error& e) {
        p->Mark(std::string("caught ") + e.what());
    }
    // C++ does not allow co_await inside a catch handler, so the wait that shows the parent still
    // running comes after it.
    co_await Wait::NextFrame();
    p->Mark("parent goes on");
}

// Has no guard, so the destroyed count of 1 in its test is the child's.
Routine CarelessParent(Probe* p) {
    co_await ThrowingChild(p);
    p->Mark("never");
}

TEST_F(RoutineTest, ChildExceptionReachesTheParentAtTheAwait) {
    LogCapture log;
    MakeHost()->StartRoutine(CatchingParent(&P));
    Frames(3);
    EXPECT_EQ(P.Events, (std::vector<std::string>{"caught child failed@1", "parent goes on@2"}));
    EXPECT_EQ(log.Count("threw"), 0);
}

TEST_F(RoutineTest, UncaughtChildExceptionIsLoggedOnceAndEndsTheRoutine) {
    LogCapture log;
    RoutineHandle h = MakeHost("Careless")->StartRoutine(CarelessParent(&P));
    Frames(3);
    EXPECT_TRUE(P.Events.empty());
    // The exception leaves two nested routines but is logged once, where it leaves the outer one.
    EXPECT_EQ(log.Count("routine threw: child failed"), 1);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(P.Destroyed, 1);
}

TEST_F(RoutineTest, FromLambdaKeepsTheCapturesAliveAcrossSuspensions) {
    std::string text = "captured by value";
    Probe* p = &P;
    // A coroutine lambda reads its captures from the closure object, which here is a temporary
    // that dies with this statement. FromLambda has to keep the closure alive, or text and p would
    // dangle after the first wait.
    MakeHost()->StartRoutine(Routine::FromLambda([text, p]() -> Routine {
        co_await Wait::NextFrame();
        co_await Wait::NextFrame();
        p->Mark(text);
    }));
    text = "changed";
    Frames(3);
    EXPECT_EQ(P.Events, (std::vector<std::string>{"captured by value@2"}));
}

TEST_F(RoutineTest, UnstartedRoutineRunsNothingAndFreesItsFrame) {
    {
        // Calling Child makes a suspended frame and runs none of its body. The Routine object owns
        // that frame: the move hands it over and leaves r empty, and moved frees it at the end of
        // this block.
        Routine r = Child(&P, 1);
        Routine moved = std::move(r);
        EXPECT_FALSE(r.Valid());
        EXPECT_TRUE(moved.Valid());
    }
    Frames(2);
    EXPECT_TRUE(P.Events.empty());
    EXPECT_EQ(P.Destroyed, 0); // the body never ran, so no guard was built
    LogCapture log;
    EXPECT_FALSE(MakeHost()->StartRoutine(Routine{}).IsRunning());
    EXPECT_TRUE(log.Contains("the routine is empty", LogLevel::Error));
}

} // namespace
