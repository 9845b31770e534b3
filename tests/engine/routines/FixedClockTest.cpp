// Waits and invokes begun inside the fixed step, and stopping everything while
// frames' destructors start new routines.
#include "tests/engine/routines/RoutineTest.h"

#include <functional>
#include <memory>

using namespace engine;
using heist::testing::Host;
using heist::testing::RoutineTest;

namespace {

// At time scale 2 and 0.3 s frames the step budget drops time: the frame clock
// moves 0.6 s a frame and the fixed clock 0.34 s.
constexpr double LongFrame = 0.3;

struct FixedStarter : Component {
    std::function<void(FixedStarter&)> Once;
    void FixedUpdate() override {
        if (!Once) return;
        auto fn = std::move(Once);
        Once = nullptr;
        fn(*this);
    }
};

Routine WaitThenMark(double seconds, bool* done) {
    co_await Wait::Seconds(seconds);
    *done = true;
}

Routine Forever() {
    for (;;)
        co_await Wait::NextFrame();
}

// Lives in a routine frame; when the frame dies it starts a new routine on the host.
struct Restarter {
    Host* H;
    int* Started;
    ~Restarter() {
        if (*Started < 3) {
            ++*Started;
            H->StartRoutine(Forever());
        }
    }
};

Routine HoldsARestarter(Host* host, int* started) {
    Restarter r{host, started};
    for (;;)
        co_await Wait::NextFrame();
}

} // namespace

TEST_F(RoutineTest, WaitsAndInvokesBegunInTheFixedStepMeasureOnTheFixedClock) {
    struct Case {
        const char* Name;
        bool Invoke;
    };
    for (const Case& c : {Case{"Wait::Seconds", false}, Case{"Invoke", true}}) {
        SCOPED_TRACE(c.Name);
        Restart();
        Time::SetTimeScale(2);
        bool done = false;
        auto* s = GameObject::Create("Starter")->AddComponent<FixedStarter>();
        s->Once = [&](FixedStarter& self) {
            // Begun at fixed time 0.02: due at fixed time 1.02.
            if (c.Invoke)
                self.Invoke([&] { done = true; }, 1.0f);
            else
                self.StartRoutine(WaitThenMark(1.0, &done));
        };
        Engine::Step(LongFrame); // frame clock 0.6, fixed clock 0.34
        Engine::Step(LongFrame); // frame clock 1.2, fixed clock 0.68
        EXPECT_FALSE(done) << "measured against the frame clock, which is far ahead";
        Engine::StepFrames(2, LongFrame); // fixed clock 1.36
        EXPECT_TRUE(done);
    }
}

TEST_F(RoutineTest, StopAllAlsoStopsRoutinesStartedByTheDestructorsOfStoppedFrames) {
    Host* host = MakeHost();
    int started = 0;
    for (int i = 0; i < 64; ++i)
        host->StartRoutine(HoldsARestarter(host, &started));
    Engine::Step(1.0 / 64);
    ASSERT_EQ(Routines::RunningCount(), 64u);

    Routines::StopAll();
    EXPECT_EQ(started, 3);
    EXPECT_EQ(Routines::RunningCount(), 0u);
    Engine::StepFrames(2, 1.0 / 64);
    EXPECT_EQ(Routines::RunningCount(), 0u);
}
