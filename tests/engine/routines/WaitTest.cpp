/*
 * Pins down when a suspended routine goes on: in which frame, in which phase of it, and in what
 * order next to other routines. Tables pair one wait with the frame and phase expected, and a
 * small routine awaits it and writes both into a struct the test owns. The loop tests instead log
 * marks into the fixture's probe, or snapshot counters after each fixed step. Routines hold raw
 * pointers to that state, so it has to outlive them or they have to be stopped first. Frame
 * numbers follow from a frame time of 1/64 s and fixed steps of 0.02 s.
 */
#include "tests/engine/routines/RoutineTest.h"

#include <optional>

using namespace engine;
using heist::testing::Host;
using heist::testing::Probe;
using heist::testing::RoutineTest;

namespace {

enum class Kind {
    NextFrame,
    Frames,
    Seconds,
    RealSeconds,
    FixedStep,
    EndOfFrame,
    UntilTrue,
    UntilFrame,
    WhileFalse,
    WhileFrame,
    UntilFlag
};

// The starting values stand for "has not resumed": Frame is -1, the same value as Never, so a
// routine that stays suspended compares equal to a Never row without special handling.
struct Resume {
    int Frame = -1;
    FramePhase Phase = FramePhase::Count;
};

// One wait of the given kind; reports the frame and phase it resumed in.
Routine AwaitOnce(Kind kind, double arg, const bool* flag, const Probe* probe, Resume* out) {
    // Just one branch runs, so each call makes a single wait. The flag is read only by UntilFlag,
    // through the pointer at each test of the condition, so other kinds may pass null.
    if (kind == Kind::NextFrame)
        co_await Wait::NextFrame();
    else if (kind == Kind::Frames)
        co_await Wait::Frames(int(arg));
    else if (kind == Kind::Seconds)
        co_await Wait::Seconds(arg);
    else if (kind == Kind::RealSeconds)
        co_await Wait::RealSeconds(arg);
    else if (kind == Kind::FixedStep)
        co_await Wait::FixedStep();
    else if (kind == Kind::EndOfFrame)
        co_await Wait::EndOfFrame();
    else if (kind == Kind::UntilTrue)
        co_await Wait::Until([] { return true; });
    else if (kind == Kind::UntilFrame)
        co_await Wait::Until([arg] { return Time::FrameCount() >= int(arg); });
    else if (kind == Kind::WhileFalse)
        co_await Wait::While([] { return false; });
    else if (kind == Kind::WhileFrame)
        co_await Wait::While([arg] { return Time::FrameCount() < int(arg); });
    else if (kind == Kind::UntilFlag)
        co_await Wait::Until([flag] { return *flag; });
    // Reached in whatever call resumed the routine. If the wait was already satisfied that is
    // StartRoutine itself, so before the first Step this records frame 0 and the probe's initial
    // phase, Count.
    out->Frame = Time::FrameCount();
    out->Phase = probe->Phase;
}

constexpr int Never = -1;
constexpr auto Outside = FramePhase::Count; // continued inside StartRoutine, before any frame
constexpr auto InRoutines = FramePhase::Routines;

struct WaitCase {
    const char* Name;
    Kind What;
    double Arg;
    float Scale;
    int Frame;
    FramePhase Phase;
};

// Started before frame 1, stepped at dt = 1/64. Fixed steps (0.02 s) first
// fall in frame 2 at scale 1 and in frame 3 at scale 0.5.
const WaitCase StartedBeforeTheFirstFrame[] = {
    {"NextFrame", Kind::NextFrame, 0, 1, 1, InRoutines},
    {"Frames(0) goes on at once", Kind::Frames, 0, 1, 0, Outside},
    {"Frames(-2) goes on at once", Kind::Frames, -2, 1, 0, Outside},
    {"Frames(1)", Kind::Frames, 1, 1, 1, InRoutines},
    {"Frames(3)", Kind::Frames, 3, 1, 3, InRoutines},
    {"Frames(3) at scale 0", Kind::Frames, 3, 0, 3, InRoutines},
    {"Seconds(0)", Kind::Seconds, 0, 1, 1, InRoutines},
    {"Seconds(0.05)", Kind::Seconds, 0.05, 1, 4, InRoutines},
    {"Seconds(1)", Kind::Seconds, 1, 1, 64, InRoutines},
    {"Seconds(0) at scale 0.5", Kind::Seconds, 0, 0.5f, 1, InRoutines},
    {"Seconds(0.05) at scale 0.5", Kind::Seconds, 0.05, 0.5f, 7, InRoutines},
    {"Seconds(1) at scale 0.5", Kind::Seconds, 1, 0.5f, 128, InRoutines},
    {"Seconds(0) at scale 0", Kind::Seconds, 0, 0, Never, InRoutines},
    {"Seconds(0.05) at scale 0", Kind::Seconds, 0.05, 0, Never, InRoutines},
    {"Seconds(1) at scale 0", Kind::Seconds, 1, 0, Never, InRoutines},
    {"Seconds(-1) waits like 0", Kind::Seconds, -1, 1, 1, InRoutines},
    {"RealSeconds(0) at scale 0", Kind::RealSeconds, 0, 0, 1, InRoutines},
    {"RealSeconds(0.05) at scale 0", Kind::RealSeconds, 0.05, 0, 4, InRoutines},
    {"RealSeconds(1) at scale 0", Kind::RealSeconds, 1, 0, 64, InRoutines},
    {"RealSeconds(0.05) at scale 2", Kind::RealSeconds, 0.05, 2, 4, InRoutines},
    {"FixedStep", Kind::FixedStep, 0, 1, 2, FramePhase::FixedStep},
    {"FixedStep at scale 0.5", Kind::FixedStep, 0, 0.5f, 3, FramePhase::FixedStep},
    {"FixedStep at scale 0", Kind::FixedStep, 0, 0, Never, FramePhase::FixedStep},
    {"EndOfFrame", Kind::EndOfFrame, 0, 1, 1, FramePhase::EndOfFrame},
    {"EndOfFrame at scale 0", Kind::EndOfFrame, 0, 0, 1, FramePhase::EndOfFrame},
    {"Until already true", Kind::UntilTrue, 0, 1, 0, Outside},
    {"Until becomes true in frame 5", Kind::UntilFrame, 5, 1, 5, InRoutines},
    {"Until at scale 0", Kind::UntilFrame, 5, 0, 5, InRoutines},
    {"While already false", Kind::WhileFalse, 0, 1, 0, Outside},
    {"While holds until frame 5", Kind::WhileFrame, 5, 1, 5, InRoutines},
};

TEST_F(RoutineTest, WaitResumesInTheExpectedFrameAndPhase) {
    for (const WaitCase& c : StartedBeforeTheFirstFrame) {
        SCOPED_TRACE(c.Name);
        Restart();
        // Has to follow Restart, which resets the engine, and precede StartRoutine, so that the
        // wait begins under the row's scale.
        Time::SetTimeScale(c.Scale);
        Resume resume;
        bool flag = false;
        Host* host = MakeHost();
        RoutineHandle h = host->StartRoutine(AwaitOnce(c.What, c.Arg, &flag, &P, &resume));
        // A row expecting frame 0 must have run to its end already, before any frame was stepped.
        EXPECT_EQ(h.IsRunning(), c.Frame != 0);
        // The bound of 200 lies above the longest finite row, 128 frames for one second at half
        // scale, and ends the loop for Never rows. Those leave a suspended routine pointing at
        // this pass's locals; StopAll, in the next Restart or in TearDown, ends it before another
        // frame runs.
        for (int i = 0; i < 200 && resume.Frame < 0; ++i)
            Frame();
        EXPECT_EQ(resume.Frame, c.Frame);
        // For a Never row the phase is not compared, since nothing was recorded; what counts is
        // that the routine is still waiting rather than dropped.
        if (c.Frame != Never) {
            EXPECT_EQ(resume.Phase, c.Phase);
            EXPECT_FALSE(h.IsRunning());
        } else {
            EXPECT_TRUE(h.IsRunning());
        }
    }
}

// Begins a wait from its Update in frame 2, then sets the flag an Until waits on.
struct MidFrameStarter : Component {
    Kind What = Kind::NextFrame;
    double Arg = 0;
    bool Flag = false;
    Probe* P = nullptr;
    Resume* Out = nullptr;
    void Update() override {
        // Frame 2 is the first to hold a fixed step, so the FixedStep row has to wait for the
        // second one: 3/64 s is 0.046875 s, which passes 0.04 s in frame 3.
        if (Time::FrameCount() != 2) return;
        // Runs the routine up to its first real suspension before returning. The flag is still
        // false at that point, so UntilFlag must suspend and can only see true at a later test.
        StartRoutine(AwaitOnce(What, Arg, &Flag, P, Out));
        Flag = true;
    }
};

TEST_F(RoutineTest, NoWaitBegunInUpdateResumesInThatFrameExceptEndOfFrameAndAtOnce) {
    // Rows expecting frame 2 in the Update phase are those whose wait is over at once, so the
    // routine finishes inside the StartRoutine call. The scale column is 1 in each row and is not
    // applied by this loop.
    const WaitCase cases[] = {
        {"NextFrame", Kind::NextFrame, 0, 1, 3, InRoutines},
        {"Frames(1)", Kind::Frames, 1, 1, 3, InRoutines},
        {"Frames(0)", Kind::Frames, 0, 1, 2, FramePhase::Update},
        {"Seconds(0)", Kind::Seconds, 0, 1, 3, InRoutines},
        {"RealSeconds(0)", Kind::RealSeconds, 0, 1, 3, InRoutines},
        {"Until turning true later in the same Update", Kind::UntilFlag, 0, 1, 3, InRoutines},
        {"Until already true", Kind::UntilTrue, 0, 1, 2, FramePhase::Update},
        {"FixedStep", Kind::FixedStep, 0, 1, 3, FramePhase::FixedStep},
        {"EndOfFrame", Kind::EndOfFrame, 0, 1, 2, FramePhase::EndOfFrame},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Restart();
        Resume resume;
        auto* starter = GameObject::Create("Starter")->AddComponent<MidFrameStarter>();
        // The fields must be filled before the frames run, because Update passes the two pointers
        // on to the routine.
        starter->What = c.What;
        starter->Arg = c.Arg;
        starter->P = &P;
        starter->Out = &resume;
        Frames(6);
        EXPECT_EQ(resume.Frame, c.Frame);
        EXPECT_EQ(resume.Phase, c.Phase);
    }
}

// Has no end of its own; StopAll or the end of its host has to stop it. The mark comes after the
// wait, so nothing is logged in frame 0.
Routine EveryFrame(Probe* p, const char* tag) {
    for (;;) {
        co_await Wait::NextFrame();
        p->Mark(tag);
    }
}

// The third routine sits on another host, so the order is shown to hold across hosts. Each resume
// begins a new wait, and frame 2 must still give a, b, c.
TEST_F(RoutineTest, RoutinesResumeInTheOrderTheirWaitsBegan) {
    Host* host = MakeHost();
    host->StartRoutine(EveryFrame(&P, "a"));
    host->StartRoutine(EveryFrame(&P, "b"));
    MakeHost("Other")->StartRoutine(EveryFrame(&P, "c"));
    Frames(2);
    EXPECT_EQ(P.Events, (std::vector<std::string>{"a@1", "b@1", "c@1", "a@2", "b@2", "c@2"}));
}

TEST_F(RoutineTest, SecondsLoopsAccumulateNoDrift) {
    // Each wait starts from the frame it resumed in: 0.25 s at dt 1/64 is 16 frames.
    struct Loop {
        static Routine Run(Probe* p) {
            for (int i = 0; i < 3; ++i) {
                co_await Wait::Seconds(0.25);
                p->Mark("tick");
            }
        }
    };
    MakeHost()->StartRoutine(Loop::Run(&P));
    // If a wait counted from the frame after the one it resumed in, the second tick would come in
    // frame 33 instead of 32.
    Frames(60);
    EXPECT_EQ(P.Events, (std::vector<std::string>{"tick@16", "tick@32", "tick@48"}));
}

TEST_F(RoutineTest, SecondsWaitResumesOnceTheTimeScaleComesBack) {
    Time::SetTimeScale(0);
    Resume resume;
    MakeHost()->StartRoutine(AwaitOnce(Kind::Seconds, 0.05, nullptr, &P, &resume));
    Frames(10);
    EXPECT_EQ(resume.Frame, Never);
    Time::SetTimeScale(1);
    Frames(10);
    EXPECT_EQ(resume.Frame, 14); // four frames of scaled time after the scale returned
}

// Counts fixed updates, and a hook standing in for physics counts the steps.
struct FixedCounter : Component {
    int Updates = 0;
    void FixedUpdate() override { ++Updates; }
};

struct Seen {
    int Updates;
    int Physics;
    int Frame;
};

// Copies the counters by value at each resume, so an entry keeps what was visible at that moment
// although both counters go on rising.
Routine EveryFixedStep(const FixedCounter* counter, const int* physics, std::vector<Seen>* out) {
    for (;;) {
        co_await Wait::FixedStep();
        out->push_back(Seen{counter->Updates, *physics, Time::FrameCount()});
    }
}

class FixedStepWait : public RoutineTest {
protected:
    // The hook plays the part of a physics step and raises the counter in the fixed-step phase. It
    // is added after the base SetUp because that resets the engine.
    void SetUp() override {
        RoutineTest::SetUp();
        Engine::AddHook(
            FramePhase::FixedStep, "test.physics", [this] { ++Physics; }, 0);
    }
    void TearDown() override {
        // The hook's lambda holds the fixture's this pointer, so it must be gone before the
        // fixture is destroyed.
        Engine::RemoveHook(FramePhase::FixedStep, "test.physics");
        RoutineTest::TearDown();
    }
    int Physics = 0;
    std::vector<Seen> Resumes;
};

TEST_F(FixedStepWait, ResumesAfterEachStepsFixedUpdateAndPhysics) {
    auto* counter = GameObject::Create("Body")->AddComponent<FixedCounter>();
    counter->StartRoutine(EveryFixedStep(counter, &Physics, &Resumes));
    // 1/16 s frames hold three or four 0.02 s steps: a loop on FixedStep runs once per step.
    Frames(5, 1.0 / 16.0);
    // Five frames of 0.0625 s make 0.3125 s, which holds 15 whole steps of 0.02 s and leaves
    // 0.0125 s over.
    ASSERT_EQ(Physics, 15);
    ASSERT_EQ(Resumes.size(), 15u);
    for (size_t i = 0; i < Resumes.size(); ++i) {
        SCOPED_TRACE(i);
        // Equal counts on both sides place resume i between the end of step i + 1 and the start of
        // the next. Resuming before the hook would show one physics step fewer, and resuming once
        // per frame would skip numbers.
        EXPECT_EQ(Resumes[i].Updates, int(i) + 1);
        EXPECT_EQ(Resumes[i].Physics, int(i) + 1);
    }
    EXPECT_EQ(Resumes.front().Frame, 1);
}

// Starts a fixed-step wait from its first FixedUpdate.
struct FixedStarter : FixedCounter {
    const int* Physics = nullptr;
    std::vector<Seen>* Out = nullptr;
    void FixedUpdate() override {
        // The base call counts first, so Updates is 1 during the first step and the routine is
        // started just once.
        FixedCounter::FixedUpdate();
        if (Updates == 1) StartRoutine(EveryFixedStep(this, Physics, Out));
    }
};

TEST_F(FixedStepWait, BegunInFixedUpdateResumesAfterThatStepsPhysics) {
    auto* starter = GameObject::Create("Body")->AddComponent<FixedStarter>();
    starter->Physics = &Physics;
    starter->Out = &Resumes;
    Frames(3);
    // The first step falls in frame 2 and the second in frame 3, so more than one resume may be
    // recorded; only the first one matters. Its physics count of 1 shows that a wait begun in
    // FixedUpdate still catches the end of that same step.
    ASSERT_GE(Resumes.size(), 1u);
    EXPECT_EQ(Resumes[0].Updates, 1);
    EXPECT_EQ(Resumes[0].Physics, 1);
    EXPECT_EQ(Resumes[0].Frame, 2);
}

TEST_F(FixedStepWait, NeverResumesAtTimeScaleZero) {
    auto* counter = GameObject::Create("Body")->AddComponent<FixedCounter>();
    Time::SetTimeScale(0);
    counter->StartRoutine(EveryFixedStep(counter, &Physics, &Resumes));
    Frames(50);
    EXPECT_EQ(counter->Updates, 0);
    EXPECT_TRUE(Resumes.empty());
}

TEST_F(RoutineTest, EndOfFrameLoopResumesOncePerFrame) {
    struct Loop {
        static Routine Run(Probe* p) {
            for (;;) {
                // The loop waits again while still in the end-of-frame phase. That new wait must
                // hold until the next frame, or the phase would never finish.
                co_await Wait::EndOfFrame();
                p->Mark("end");
            }
        }
    };
    MakeHost()->StartRoutine(Loop::Run(&P));
    Frames(3);
    EXPECT_EQ(P.Events, (std::vector<std::string>{"end@1", "end@2", "end@3"}));
}

TEST_F(RoutineTest, ConditionIsTestedOncePerRoutinePhase) {
    struct Counting {
        static Routine Run(int* tests) {
            co_await Wait::Until([tests] { return ++*tests >= 4; });
        }
    };
    int tests = 0;
    RoutineHandle h = MakeHost()->StartRoutine(Counting::Run(&tests));
    EXPECT_EQ(tests, 1); // at once
    // Frames 1 and 2 add one test each to the one made in StartRoutine, giving 3.
    Frames(2);
    EXPECT_EQ(tests, 3);
    // The fourth test, in frame 3, returns true and ends the routine. The four frames after it
    // must leave the count at 4.
    Frames(5);
    EXPECT_EQ(tests, 4);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, BadWaitArgumentsAreLoggedAndDoNotHang) {
    struct Bad {
        static Routine Run(Probe* p) {
            co_await Wait::Until(nullptr);
            p->Mark("after empty predicate");
            co_await Wait::Seconds(std::numeric_limits<double>::quiet_NaN());
            p->Mark("after NaN");
        }
    };
    // Capturing has to start before StartRoutine, because the empty predicate is met and logged
    // inside that call, in frame 0.
    LogCapture log;
    MakeHost()->StartRoutine(Bad::Run(&P));
    Frames(1);
    // The empty predicate counts as satisfied at once, while the NaN wait lasts one frame, like
    // Seconds(0). NaN needs its own handling because ordered comparisons with it are false, so a
    // deadline made from it would never be reached.
    EXPECT_EQ(P.Events, (std::vector<std::string>{"after empty predicate@0", "after NaN@1"}));
    EXPECT_TRUE(log.Contains("without a predicate", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Wait::Seconds(NaN)", LogLevel::Error));
}

} // namespace
