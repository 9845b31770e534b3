/*
 * Drives the engine with frames of chosen length and checks what each phase sees of the clock.
 * Observers, hooks and small components write into locals of the test, which are compared after
 * the frames have run. Together the tests cover phase and hook order, fixed steps against scaled
 * and clamped time, refused time scales, queued tasks and the frame count.
 */
#include "engine/core/GameObject.h"
#include "engine/sync/MainThreadQueue.h"
#include "tests/support/EngineTest.h"

#include <cmath>
#include <vector>

using namespace engine;

namespace {
class FrameLoop : public heist::testing::EngineTest {};

struct FixedCounter : Component {
    int Steps = 0;
    float DeltaSeen = 0, TimeSeen = 0;
    void FixedUpdate() override {
        ++Steps;
        // Inside a fixed step this is expected to read the step length, 0.02, and not the frame's
        // delta. The last step's values stay here for the test to read.
        DeltaSeen = Time::DeltaTime();
        TimeSeen = Time::ScaledTime();
    }
};
} // namespace

TEST_F(FrameLoop, OneFrameRunsThePhasesInOrder) {
    std::vector<FramePhase> seen;
    Engine::SetPhaseObserver([&](FramePhase p) { seen.push_back(p); });
    Frame(0.02);
    std::vector<FramePhase> expected;
    // Relies on the enumerators being contiguous from 0, in running order, with Count last. A new
    // phase has to be placed in the enum where it runs.
    for (int p = 0; p < int(FramePhase::Count); ++p)
        expected.push_back(FramePhase(p));
    EXPECT_EQ(seen, expected);
}

TEST_F(FrameLoop, HooksRunInOrderWithinTheirPhaseAndFixedHooksPerStep) {
    std::vector<std::string> log;
    // Added first with order 10, yet expected after "early" at -10: the order number decides, not
    // the order of adding.
    Engine::AddHook(
        FramePhase::Update, "late", [&] { log.push_back("late"); }, 10);
    Engine::AddHook(
        FramePhase::Update, "early", [&] { log.push_back("early"); }, -10);
    Engine::AddHook(
        FramePhase::FixedStep, "physics", [&] { log.push_back("step"); }, 10);
    Frame(0.05); // two fixed steps of 0.02
    EXPECT_EQ(log, (std::vector<std::string>{"step", "step", "early", "late"}));
    // The hooks hold references to the local log, so they must go before it does.
    Engine::RemoveHook(FramePhase::Update, "late");
    Engine::RemoveHook(FramePhase::Update, "early");
    Engine::RemoveHook(FramePhase::FixedStep, "physics");
}

TEST_F(FrameLoop, ClockTableGivesStepCountsDeltasAndTheClamp) {
    // Steps are total scaled time over 0.02, rounded down: 0.2 over two clamped frames gives
    // 0.1333 s, so 6. Scale 1 gives 16 steps, then 17 with the carried remainder, so 33. Scale 2
    // would need 33 a frame but is capped at 17, so 34.
    struct Case {
        float Scale;
        double Dt;
        int Frames;
        int ExpectedSteps;
        float ExpectedDelta;
        float ExpectedUnscaled;
    } cases[] = {
        {0.0f, 1.0 / 64, 64, 0, 0.0f, 1.0f / 64},
        {0.2f, 1.0 / 64, 64, 10, 0.2f / 64, 1.0f / 64},
        {1.0f, 1.0 / 64, 64, 50, 1.0f / 64, 1.0f / 64},
        {2.0f, 1.0 / 64, 64, 100, 2.0f / 64, 1.0f / 64},
        {0.0f, 0.5, 2, 0, 0.0f, 1.0f / 3},
        // 0.5 s frames clamp to 1/3 s; at most ceil((1/3) / 0.02) = 17 steps a frame.
        {0.2f, 0.5, 2, 6, 0.2f / 3, 1.0f / 3},
        {1.0f, 0.5, 2, 33, 1.0f / 3, 1.0f / 3},
        {2.0f, 0.5, 2, 34, 2.0f / 3, 1.0f / 3},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.Scale << " dt " << c.Dt);
        Engine::Reset();
        auto* counter = GameObject::Create("C")->AddComponent<FixedCounter>();
        Time::SetTimeScale(c.Scale);
        Frames(c.Frames, c.Dt);
        EXPECT_EQ(counter->Steps, c.ExpectedSteps);
        EXPECT_FLOAT_EQ(Time::DeltaTime(), c.ExpectedDelta);
        EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), c.ExpectedUnscaled);
        // Absolute unscaled time includes the clamped-away part.
        EXPECT_NEAR(Time::UnscaledTime(), c.Dt * c.Frames, 1e-6);
        // At scale 0 no step runs, and the fields would still hold their initial zeros.
        if (counter->Steps > 0) {
            EXPECT_FLOAT_EQ(counter->DeltaSeen, 0.02f) << "DeltaTime inside FixedUpdate";
            EXPECT_NEAR(counter->TimeSeen, counter->Steps * 0.02f, 1e-4);
        }
    }
}

TEST_F(FrameLoop, BadTimeScaleIsLoggedAndIgnored) {
    LogCapture capture;
    // A valid value other than 1 comes first, so ignoring a bad one can be told from falling back
    // to normal speed.
    Time::SetTimeScale(0.5f);
    Time::SetTimeScale(-1);
    Time::SetTimeScale(std::nanf(""));
    Time::SetTimeScale(INFINITY);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
    EXPECT_EQ(capture.Count("TimeScale"), 3);
}

TEST_F(FrameLoop, WorkerResultsRunInTheQueuePhaseInPostingOrder) {
    std::vector<std::string> log;
    // Phase names go into the same log as the tasks, so the expected list shows that both ran
    // after Queue began and before Start.
    Engine::SetPhaseObserver([&](FramePhase p) {
        if (p == FramePhase::Queue || p == FramePhase::Start) log.push_back(FramePhaseName(p));
    });
    MainThreadQueue::Post([&] { log.push_back("first"); });
    MainThreadQueue::Post([&] { log.push_back("second"); });
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Queue", "first", "second", "Start"}));
}

TEST_F(FrameLoop, FrameCountIsNInFrameN) {
    int seenInUpdate = -1;
    struct Watch : Component {
        int* Seen;
        void Update() override { *Seen = Time::FrameCount(); }
    };
    // Seen has no initial value and Update writes through it, so it must be set before the first
    // frame.
    GameObject::Create("W")->AddComponent<Watch>()->Seen = &seenInUpdate;
    EXPECT_EQ(Time::FrameCount(), 0);
    Frames(3);
    EXPECT_EQ(seenInUpdate, 3);
}
