// Tween handles and timed routines at a fixed step: what runs, how often and
// in which frame.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/CoroutineManager.h"
#include "game/Utilities/LTweenExtension.h"
#include "game/Utilities/TweenWrapper.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

using heist::testing::EngineHarness;
using Utilities::LTweenExtension;
using Utilities::TweenWrapper;

namespace {

// An empty component, needed only because a routine is started on a component and lives as long as
// that component does.
struct Host : engine::Component {};

class Timing : public ::testing::Test {
protected:
    EngineHarness H;
    engine::GameObject* Object = engine::GameObject::Create("Tweened");
    Host* Caller = Object->AddComponent<Host>();

    // A routine's first step reads the last frame's delta: run one, as a game would have.
    void SetUp() override { H.Frame(); }

    // Frames stepped until `done` holds (the routine ran), at most `limit`.
    int FramesUntil(const bool& done, int limit = 1000) {
        // The flag is taken by reference and read after each frame. A routine that had already run
        // inside its start would therefore be reported as frame 1, which is why callers check the
        // flag before counting. If the limit is reached the result is -1.
        for (int i = 1; i <= limit; ++i) {
            H.Frame();
            if (done) return i;
        }
        return -1;
    }
};

TEST_F(Timing, CancelWithCompletionRunsItOnceAndCancellingAgainDoesNothing) {
    int completed = 0;
    auto tween = engine::Tween::MoveX(Object->GetTransform(), 5.0f, 1.0f).SetOnComplete([&] { ++completed; });
    TweenWrapper wrapper = LTweenExtension::GetWrapped(tween, Object);
    // Four frames of 1/64 s make 0.0625 s, so the one-second move is cancelled close to its start.
    H.Frames(4);
    EXPECT_TRUE(wrapper.HasActiveTween());
    wrapper.Cancel(true);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(wrapper.HasActiveTween());
    wrapper.Cancel(true);
    // Runs well past the tween's original end, to show that it no longer moves the object or
    // completes a second time.
    H.Seconds(2.0);
    EXPECT_EQ(completed, 1);
    EXPECT_LT(Object->GetTransform()->Position().x, 5.0f); // cancelled where it was
}

TEST_F(Timing, CancelWithoutCompletionRunsNothing) {
    int completed = 0;
    TweenWrapper wrapper(
        engine::Tween::DelayedCall(engine::Ref<engine::Object>(Object), 0.5f, [&] { ++completed; }), Object);
    wrapper.Cancel(false);
    H.Seconds(1.0);
    EXPECT_EQ(completed, 0);
}

TEST_F(Timing, AHandleStaysActiveAfterItsTweenEndedByItself) {
    int completed = 0;
    TweenWrapper wrapper(
        engine::Tween::DelayedCall(engine::Ref<engine::Object>(Object), 0.25f, [&] { ++completed; }), Object);
    H.Seconds(0.5);
    EXPECT_EQ(completed, 1);
    // The handle answers whether it still holds a tween, not whether that tween is running. Code
    // that waits for it to turn false must call Cancel.
    EXPECT_TRUE(wrapper.HasActiveTween());
    wrapper.Cancel(true); // a finished tween is not run again
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(wrapper.HasActiveTween());
}

TEST_F(Timing, PauseResumeAndRetimeGoThroughTheHandle) {
    int completed = 0;
    TweenWrapper wrapper(
        engine::Tween::DelayedCall(engine::Ref<engine::Object>(Object), 0.5f, [&] { ++completed; }), Object);
    // The pause is held for twice the delay of 0.5 s, so a timer that went on counting would have
    // fired.
    wrapper.Pause();
    H.Seconds(1.0);
    EXPECT_EQ(completed, 0);
    wrapper.Resume();
    // The new time replaces the old 0.5 s: nothing has run after 1.0 s, and the call has come by
    // 2.1 s.
    wrapper.SetTimer(2.0f);
    H.Seconds(1.0);
    EXPECT_EQ(completed, 0);
    H.Seconds(1.1);
    EXPECT_EQ(completed, 1);

    // A wrapper without a tween accepts each call and does nothing, so callers need no check of
    // their own.
    TweenWrapper empty;
    empty.Pause();
    empty.Resume();
    empty.SetTimer(1.0f);
    empty.Cancel(true);
    EXPECT_FALSE(empty.HasActiveTween());
}

TEST_F(Timing, AddedCompletionsRunAfterTheOnesBefore) {
    std::vector<int> order;
    auto tween =
        engine::Tween::DelayedCall(engine::Ref<engine::Object>(Object), 0.1f, [&] { order.push_back(1); });
    LTweenExtension::AddOnComplete(tween, [&] { order.push_back(2); });
    // A null completion is ignored and must not displace the two added before it.
    LTweenExtension::AddOnComplete(tween, nullptr);
    H.Seconds(0.5);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(Timing, TheRoutineManagerMakesItselfOnce) {
    CoroutineManager* first = CoroutineManager::Instance();
    CoroutineManager* second = CoroutineManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetGameObject()->Name, "CoroutineManager");
    // A second one placed by hand removes its own object.
    auto* extra = engine::GameObject::Create("Extra");
    // The extra manager gives way while it is being added, since no frame is run before the check.
    // The first instance stays the one in use.
    extra->AddComponent<CoroutineManager>();
    EXPECT_TRUE(extra->IsDestroying());
    EXPECT_EQ(CoroutineManager::Instance(), first);
}

TEST_F(Timing, ADelayedRoutineRunsInTheFirstFrameWhoseTimeReachedTheDelay) {
    struct Case {
        const char* Name;
        float Delay;
        double InterruptAt; // < 0: none
        int ExpectedFrame;
    };
    // Steps of 1/64 s: 2 s is frame 128; the interrupt only shortens the wait.
    const Case cases[] = {
        {"full delay", 2.0f, -1, 128}, {"interrupted at 0.5 s", 2.0f, 0.5, 32}, {"zero delay", 0.0f, -1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        bool ran = false;
        // Taken anew for each case, because the clock keeps running from one case to the next.
        double start = engine::Time::ScaledTimeAsDouble();
        CoroutineManager::Condition interrupt;
        if (c.InterruptAt >= 0)
            interrupt = [start, at = c.InterruptAt] {
                return engine::Time::ScaledTimeAsDouble() - start >= at - 1e-9;
            };
        Caller->StartRoutine(CoroutineManager::Instance()->RunDelayedCoroutine(
            c.Delay, [&] { ran = true; }, interrupt));
        // Even a delay of zero does not run inside the start; it waits for the next frame, unlike
        // a frame count of zero in the test below.
        EXPECT_FALSE(ran);
        // At 1/64 s a frame, 2 s is 2 x 64 = 128 frames and the interrupt at 0.5 s comes at frame
        // 32. An interrupt runs the action early; it does not drop it.
        EXPECT_EQ(FramesUntil(ran), c.ExpectedFrame);
    }
}

TEST_F(Timing, AFrameCountedRoutineWaitsThatManyFrames) {
    bool ran = false;
    Caller->StartRoutine(CoroutineManager::Instance()->RunDelayedInFramesCoroutine([&] { ran = true; }, 0));
    EXPECT_TRUE(ran); // at once, inside the start
    ran = false;
    Caller->StartRoutine(CoroutineManager::Instance()->RunDelayedInFramesCoroutine([&] { ran = true; }, 3));
    EXPECT_EQ(FramesUntil(ran), 3);
}

TEST_F(Timing, ALerpSeesZeroFirstRisingValuesAndExactlyOneLast) {
    std::vector<float> seen;
    bool completed = false;
    Caller->StartRoutine(CoroutineManager::Instance()->LerpCoroutine(
        [&](float v) { seen.push_back(v); }, [&] { completed = true; }, nullptr, 0.25f, false));
    H.Seconds(0.5);
    // Three values are the least that give a first, a middle and a last one; with fewer the loop
    // below would check nothing.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.front(), 0.0f);
    EXPECT_EQ(seen.back(), 1.0f);
    // Leaves out the first and last values. As the values between stay below one, the final 1 is
    // the only one, and a caller may rely on it as the end signal.
    for (size_t i = 1; i + 1 < seen.size(); ++i) {
        EXPECT_GT(seen[i], seen[i - 1]);
        EXPECT_LT(seen[i], 1.0f);
    }
    EXPECT_TRUE(completed);
}

TEST_F(Timing, LerpEdgeCases) {
    std::vector<float> seen;
    int completed = 0;
    auto lerp = [&](float v) { seen.push_back(v); };
    auto done = [&] { ++completed; };
    // No 0 is sent in this case, so a caller cannot count on seeing the start value.
    Caller->StartRoutine(CoroutineManager::Instance()->LerpCoroutine(lerp, done, nullptr, 0.0f, false));
    EXPECT_EQ(seen, std::vector<float>{1.0f}); // zero duration: at once
    EXPECT_EQ(completed, 1);

    seen.clear();
    // An interrupt still calls the completion, but the value is not brought to 1 first. A caller
    // that needs the end state must set it in the completion.
    Caller->StartRoutine(CoroutineManager::Instance()->LerpCoroutine(
        lerp, done, [] { return true; }, 1.0f, true));
    EXPECT_TRUE(seen.empty()); // interrupted from the start: only the completion
    EXPECT_EQ(completed, 2);

    engine::LogCapture log;
    // Without a lerp action the routine logs an error and gives up, and the completion is not
    // called either: the count stays at 2.
    Caller->StartRoutine(CoroutineManager::Instance()->LerpCoroutine(nullptr, done, nullptr, 1.0f, false));
    H.Seconds(1.5);
    EXPECT_TRUE(log.Contains("LerpCoroutine --> lerpAction cannot be null!", engine::LogLevel::Error));
    EXPECT_EQ(completed, 2);
}

TEST_F(Timing, AFixedStepLerpAdvancesByTheFixedStep) {
    std::vector<float> seen;
    Caller->StartRoutine(CoroutineManager::Instance()->LerpCoroutine([&](float v) { seen.push_back(v); },
                                                                     nullptr, nullptr, 0.1f, true));
    H.Seconds(0.5);
    // After the first step each resumption comes in a fixed step of 0.02 s: +0.2 of 0.1 s.
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen.front(), 0.0f);
    // A frame of 1/64 s would advance the value by about 0.156 instead, far outside the tolerance,
    // so this tells the two clocks apart.
    EXPECT_NEAR(seen[2] - seen[1], 0.2f, 1e-4f);
    EXPECT_EQ(seen.back(), 1.0f);
}

TEST_F(Timing, ARoutineEndsWithItsCallerNotWithTheManager) {
    bool ran = false;
    Caller->StartRoutine(CoroutineManager::Instance()->RunDelayedCoroutine(
        0.5f, [&] { ran = true; }, nullptr));
    // The caller's object goes before the 0.5 s are over, and its waiting routine goes with it, so
    // the action never runs.
    engine::Object::Destroy(Object);
    H.Seconds(1.0);
    EXPECT_FALSE(ran);

    // A new caller is needed, since the fixture's was destroyed along with its object above.
    auto* other = engine::GameObject::Create("Other")->AddComponent<Host>();
    other->StartRoutine(CoroutineManager::Instance()->RunDelayedCoroutine(
        0.5f, [&] { ran = true; }, nullptr));
    // The manager only builds the routine; the component that started it keeps it running, so
    // removing the manager does not stop the wait.
    engine::Object::Destroy(CoroutineManager::Instance()->GetGameObject());
    H.Seconds(1.0);
    EXPECT_TRUE(ran);
}

} // namespace
