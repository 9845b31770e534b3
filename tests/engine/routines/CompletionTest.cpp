/*
 * Checks how a routine waits for an operation that reports its end through a callback. The fakes
 * offer IsDone and OnComplete, which is what co_await needs, and differ in when they call back: at
 * a later queue drain or inside the subscription itself. AwaitOperation awaits one, stores its
 * value and marks the phase and frame in a Probe, so the tests can tell exactly when the routine
 * went on. Time moves only through Frame and Frames, and queued results land in a frame's queue
 * phase.
 */
#include "tests/engine/routines/RoutineTest.h"

#include "engine/net/HttpRequest.h"
#include "engine/sync/MainThreadQueue.h"

#include <memory>

using namespace engine;
using heist::testing::Guard;
using heist::testing::Host;
using heist::testing::Probe;
using heist::testing::RoutineTest;

namespace {

// Shaped like a request handle: completes in a later queue phase, and a
// subscriber added after completion hears at the next drain.
struct FakeOperation {
    struct State {
        bool Done = false;
        int Value = 0;
        std::vector<std::function<void(const int&)>> Callbacks;
    };
    // The state is shared because operations are passed by value: the test's copy and the
    // routine's copy must see the same completion.
    std::shared_ptr<State> S = std::make_shared<State>();

    bool IsDone() const { return S->Done; }
    void OnComplete(std::function<void(const int&)> fn) const {
        if (!S->Done) {
            S->Callbacks.push_back(std::move(fn));
            return;
        }
        // The task holds the state as well, so the value is still there if every copy of the
        // operation is gone by the next drain.
        MainThreadQueue::Post([s = S, fn = std::move(fn)] { fn(s->Value); });
    }
    // As a worker would: the result lands at the next drain.
    void CompleteLater(int value) const {
        MainThreadQueue::Post([s = S, value] {
            // Done and the value are set before the callbacks run, and the list is moved out
            // first. A callback that subscribes again is therefore posted to the queue and does
            // not change the list being walked.
            s->Done = true;
            s->Value = value;
            auto callbacks = std::move(s->Callbacks);
            for (auto& cb : callbacks)
                cb(s->Value);
        });
    }
};

// The same, also offering the result once done.
struct FakeOperationWithResult : FakeOperation {
    // With a result to read, awaiting a finished operation can take the value without subscribing.
    int Result() const { return S->Value; }
};

// Completes inside OnComplete, synchronously.
struct InstantOperation {
    // Never reporting done forces the awaiting side to subscribe, so the callback arrives while it
    // is still suspending.
    bool IsDone() const { return false; }
    void OnComplete(const std::function<void(const std::string&)>& fn) const { fn("instant"); }
};

static_assert(Completable<FakeOperation>);
static_assert(Completable<InstantOperation>);
static_assert(!Completable<int>);
// HTTP requests are awaitable and yield their result (a compile-time check: no net code runs here).
static_assert(Completable<HttpRequest>);
static_assert(std::is_same_v<CompletionResult<HttpRequest>, HttpResult>);

template <class Op> Routine AwaitOperation(Op op, Probe* p, int* value) {
    // The guard lives in the routine's frame and records when that frame is destroyed, whether the
    // routine ran to its end or was stopped.
    Guard guard(&p->Destroyed);
    *value = co_await op;
    p->Mark(std::string("resumed in ") + FramePhaseName(p->Phase));
}

TEST_F(RoutineTest, AwaitedOperationResumesInTheQueuePhaseThatDeliversIt) {
    FakeOperation op;
    int value = 0;
    RoutineHandle h = MakeHost()->StartRoutine(AwaitOperation(op, &P, &value));
    Frames(2);
    EXPECT_TRUE(h.IsRunning());
    // Two frames have passed, and the result is only queued here. Frame 3 drains the queue, which
    // gives the "@3" below.
    op.CompleteLater(42);
    EXPECT_TRUE(P.Events.empty()); // never inside the completion call
    Frame();
    EXPECT_EQ(value, 42);
    EXPECT_EQ(P.Events, (std::vector<std::string>{"resumed in Queue@3"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, AwaitingAFinishedOperation) {
    struct Case {
        const char* Name;
        bool OffersResult;
        std::vector<std::string> Events;
    };
    // The operation finishes in frame 1 and the await starts in frame 2's queue phase. With
    // Result() the routine goes on at once, in frame 2. Without it the callback is posted during
    // the drain and waits for the one in frame 3.
    for (const Case& c : {Case{"with Result(): no suspension", true, {"resumed in Queue@2"}},
                          Case{"without: the next drain", false, {"resumed in Queue@3"}}}) {
        SCOPED_TRACE(c.Name);
        Restart();
        // Casting this to FakeOperation drops Result() but copies the shared state, so both cases
        // await the same finished operation.
        FakeOperationWithResult op;
        op.CompleteLater(7);
        Frame();
        ASSERT_TRUE(op.IsDone());
        int value = 0;
        // Started from a task of frame 2's queue phase, so "at once" is that phase.
        MainThreadQueue::Post([&] {
            if (c.OffersResult)
                MakeHost()->StartRoutine(AwaitOperation(op, &P, &value));
            else
                MakeHost()->StartRoutine(AwaitOperation(static_cast<FakeOperation>(op), &P, &value));
        });
        Frames(2);
        EXPECT_EQ(value, 7);
        EXPECT_EQ(P.Events, (c.Events));
    }
}

TEST_F(RoutineTest, OperationCompletingInsideItsSubscriptionGoesOnAtOnce) {
    struct Instant {
        static Routine Run(Probe* p) {
            std::string text = co_await InstantOperation{};
            p->Mark(text);
        }
    };
    // StartRoutine runs the body at once up to its first real wait. There is none here, so the
    // mark is made before any frame, at 0.
    MakeHost()->StartRoutine(Instant::Run(&P));
    EXPECT_EQ(P.Events, (std::vector<std::string>{"instant@0"}));
}

TEST_F(RoutineTest, CompletionAfterTheRoutineEndedIsIgnored) {
    enum class How { Stop, Deactivate, Destroy, Reset };
    struct Case {
        const char* Name;
        How Way;
    };
    for (Case c : {Case{"stopped", How::Stop}, Case{"deactivated", How::Deactivate},
                   Case{"destroyed", How::Destroy}, Case{"engine reset", How::Reset}}) {
        SCOPED_TRACE(c.Name);
        Restart();
        FakeOperation op;
        int value = 0;
        Host* host = MakeHost();
        RoutineHandle h = host->StartRoutine(AwaitOperation(op, &P, &value));
        Frame();
        if (c.Way == How::Stop)
            host->StopRoutine(h);
        else if (c.Way == How::Deactivate)
            host->GetGameObject()->SetActive(false);
        else if (c.Way == How::Destroy)
            Object::Destroy(host->GetGameObject());
        else {
            Engine::Reset();
            // The observer is set again after the reset, so that a wrongly resumed routine would
            // still mark the right phase.
            Engine::SetPhaseObserver([this](FramePhase p) { P.Phase = p; });
        }
        // No frame has run since the routine was ended, so each of the four ways has to take
        // effect at once, Destroy included.
        EXPECT_FALSE(h.IsRunning());
        // The operation still holds the routine's callback and will call it. By then the frame is
        // gone, so the call must leave both value and probe untouched.
        op.CompleteLater(5);
        Frames(2);
        EXPECT_EQ(value, 0);
        EXPECT_TRUE(P.Events.empty());
        // Exactly one: the frame is freed, and the late completion does not free it a second time.
        EXPECT_EQ(P.Destroyed, 1);
    }
}

} // namespace
