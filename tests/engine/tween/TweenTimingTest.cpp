// When tweens advance, start, end and loop, at frames of 0.25 s.
#include "tests/engine/tween/TweenFixture.h"

#include <string>

using namespace engine;
using heist::testing::TweenTest;

namespace {

using TweenTiming = TweenTest;

// Component whose two slots each run a function once, so a test can create tweens from inside
// Update or LateUpdate instead of between frames.
struct Starter : Component {
    std::function<void()> InUpdate, InLateUpdate;
    void Update() override {
        // The slot is emptied before the call, so the function runs in one frame only, and one
        // that fills the slot again from inside is kept for the next frame. The test matters too:
        // calling an empty std::function throws.
        if (auto f = std::exchange(InUpdate, nullptr)) f();
    }
    void LateUpdate() override {
        if (auto f = std::exchange(InLateUpdate, nullptr)) f();
    }
};

} // namespace

// A quarter of the second passes per frame, so the value grows by 10 * 0.25 = 2.5 and the fourth
// frame lands on the end exactly.
TEST_F(TweenTiming, ZeroToTenOverOneSecondGivesQuartersAndOneCompletion) {
    GameObject* host = Make("host");
    Probe p;
    TweenHandle h = Tween::Value(host, 0.0f, 10.0f, 1.0f, p.Update()).SetOnComplete(p.Complete());
    EXPECT_EQ(p.Updates, 0) << "nothing happens before the first tween phase";
    EXPECT_TRUE(h.IsTweening());

    EXPECT_EQ(Sample(4, p), (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f}));
    EXPECT_EQ(p.CompletionFrames, std::vector<int>{4});
    EXPECT_FALSE(h.IsTweening());
    EXPECT_FALSE(Tween::IsTweening(host));

    // Two frames past the end: a finished tween must not apply its last value or call its
    // completion again, and it must have left the list that Count reports.
    Step();
    Step();
    EXPECT_EQ(p.Updates, 4);
    EXPECT_EQ(p.Completions, 1);
    EXPECT_EQ(Tween::Count(), 0u);
}

TEST_F(TweenTiming, ZeroDurationCompletesAtTheFirstAdvanceEvenAtTimeScaleZero) {
    // At scale 0 no scaled time passes, so the end cannot depend on time moving on: with a
    // duration of 0, the elapsed 0 is already enough.
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        Time::SetTimeScale(scale);
        Probe p;
        Tween::Value(nullptr, 0.0f, 10.0f, 0.0f, p.Update()).SetOnComplete(p.Complete());
        // Even with nothing to wait for, creating the tween applies nothing; the value comes with
        // the next tween phase.
        EXPECT_EQ(p.Updates, 0);
        Step();
        EXPECT_EQ(p.Last, 10.0f);
        EXPECT_EQ(p.Updates, 1);
        EXPECT_EQ(p.Completions, 1);
        Step();
        EXPECT_EQ(p.Updates, 1);
    }
}

TEST_F(TweenTiming, DelayLongerThanTheDurationWaitsThenCarriesTheRestOfTheFrame) {
    Probe p;
    // The 0.125 s left over in the third frame counts towards the tween: 0.125 / 0.25 is half way,
    // hence 5. The fourth frame reaches the end and the fifth only repeats it. The -1000 entries
    // are what the Probe holds before its first update.
    Tween::Value(nullptr, 0.0f, 10.0f, 0.25f, p.Update()).SetDelay(0.625f).SetOnComplete(p.Complete());
    // 0.25 and 0.5 are spent waiting; 0.75 ends the delay with 0.125 to spare.
    EXPECT_EQ(Sample(5, p), (std::vector<float>{-1000.0f, -1000.0f, 5.0f, 10.0f, 10.0f}));
    EXPECT_EQ(p.CompletionFrames, std::vector<int>{4});
    // The two waiting frames call no update, so only the 5 and the 10 are counted.
    EXPECT_EQ(p.Updates, 2);
}

TEST_F(TweenTiming, FromValueIsReadWhenTheDelayEnds) {
    GameObject* go = Make("mover");
    Transform* t = go->GetTransform();
    // The delay is exactly two frames long. The second frame uses it up with nothing to spare, so
    // that frame applies the start value itself.
    Tween::Move(t, {8, 0, 0}, 1.0f).SetDelay(0.5f);
    Step();
    t->SetPosition({4, 0, 0}); // moved by someone else while the tween waits
    std::vector<float> xs;
    // The first pass ends the delay and reads x = 4. The way left is 8 - 4, so each later frame
    // adds 1: 5, 6, 7, 8. A start read at creation would have missed the move to 4. The sixth pass
    // shows that the value rests at the end.
    for (int i = 0; i < 6; ++i) {
        Step();
        xs.push_back(t->Position().x);
    }
    EXPECT_EQ(xs, (std::vector<float>{4, 5, 6, 7, 8, 8}));
}

TEST_F(TweenTiming, LoopsAndRepeatsPerFrame) {
    struct Row {
        const char* name;
        // Runs on a tween from 0 to 10 over 0.5 s, so a leg lasts two frames unless the row calls
        // SetTime. A ping-pong count covers the way out and back: 2 means 4 legs, or 8 frames.
        std::function<void(TweenHandle)> setup;
        // Where this is one more than the last completion frame, the extra frame checks that the
        // final value stays put.
        int frames;
        // The value after each frame. InQuad squares the progress: a quarter of the way gives
        // 0.0625 * 10 = 0.625, half way gives 2.5. With 0.375 s legs the first frame gives 0.25 /
        // 0.375 * 10 = 6.6667.
        std::vector<float> values;
        // Frames counted from 1 at the start of the row, not from the start of the test.
        std::vector<int> completions;
        bool stillTweening;
    } rows[] = {
        {"ping-pong 2 is four legs",
         [](TweenHandle h) { h.SetLoopPingPong(2); },
         9,
         {5, 10, 5, 0, 5, 10, 5, 0, 0},
         {8},
         false},
        {"ping-pong 1 with a completion per leg",
         [](TweenHandle h) { h.SetLoopPingPong(1).SetOnCompleteOnRepeat(true); },
         5,
         {5, 10, 5, 0, 0},
         {2, 4},
         false},
        {"repeat 3 restarts from the start",
         [](TweenHandle h) { h.SetRepeat(3); },
         7,
         {5, 10, 5, 10, 5, 10, 10},
         {6},
         false},
        {"endless repeat completes every leg",
         [](TweenHandle h) { h.SetRepeat(0).SetOnCompleteOnRepeat(true); },
         10,
         {5, 10, 5, 10, 5, 10, 5, 10, 5, 10},
         {2, 4, 6, 8, 10},
         true},
        {"endless ping-pong never completes",
         [](TweenHandle h) { h.SetLoopPingPong(-1); },
         8,
         {5, 10, 5, 0, 5, 10, 5, 0},
         {},
         true},
        // The way back plays the ease mirrored in time.
        {"ping-pong with an ease",
         [](TweenHandle h) { h.SetLoopPingPong(1).SetEase(Ease::InQuad).SetTime(1.0f); },
         8,
         {0.625f, 2.5f, 5.625f, 10, 5.625f, 2.5f, 0.625f, 0},
         {8},
         false},
        // 0.375 s legs: the second frame overshoots by 0.125, which the next leg does not get.
        {"overshoot at a leg's end is dropped",
         [](TweenHandle h) { h.SetRepeat(2).SetTime(0.375f); },
         5,
         {6.6667f, 10, 6.6667f, 10, 10},
         {4},
         false},
        {"repeat with an ease",
         [](TweenHandle h) { h.SetRepeat(2).SetEase(Ease::InQuad); },
         4,
         {2.5f, 10, 2.5f, 10},
         {4},
         false},
        // Shake swings to the far side and back, and ends where it began.
        {"shake",
         [](TweenHandle h) { h.SetEase(Ease::Shake).SetTime(1.0f); },
         4,
         {10, 0, -10, 0},
         {4},
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Probe p;
        TweenHandle h = Tween::Value(nullptr, 0.0f, 10.0f, 0.5f, p.Update()).SetOnComplete(p.Complete());
        // Applied before the first frame, so a changed duration or ease holds from the first
        // advance.
        row.setup(h);
        std::vector<float> got = Sample(row.frames, p);
        // Rounding to four places also lets 20/3 match the table's 6.6667. A tiny negative value
        // becomes -0.0, which compares equal to 0.
        for (float& v : got)
            v = std::round(v * 1e4f) / 1e4f; // Shake's sin lands within an ulp of 0
        EXPECT_EQ(got, row.values);
        std::vector<int> frames;
        // The frame counter runs on from row to row, so the count at the start of this row is
        // taken off. With 9 frames before a 5-frame row the counter ends at 14, and a completion
        // at 11 becomes 11 - (14 - 5) = 2.
        for (int f : p.CompletionFrames)
            frames.push_back(f - (Time::FrameCount() - row.frames));
        EXPECT_EQ(frames, row.completions);
        EXPECT_EQ(h.IsTweening(), row.stillTweening);
        // The endless rows are still running here. Without the reset they would go on reporting to
        // a Probe that is destroyed at the end of this pass.
        Tween::Reset();
    }
}

TEST_F(TweenTiming, SetTimeKeepsTheElapsedTime) {
    struct Row {
        const char* name;
        int framesBefore;
        float newDuration;
        // Progress is worked out afresh from the kept elapsed time. In the last row 0.5 s have
        // passed, so the next advance is at 0.75 / 2.0 and gives 3.75, which is a step back from
        // the 5 shown before.
        std::vector<float> after;
        int completionFrame;
    } rows[] = {
        {"below the elapsed time completes at the next advance", 3, 0.5f, {10, 10}, 4},
        {"equal to the elapsed time completes at the next advance", 2, 0.5f, {10, 10}, 3},
        {"longer stretches what is left", 2, 2.0f, {3.75f, 5, 6.25f, 7.5f, 8.75f, 10, 10}, 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The resets drop the last row's tween and start the frame count again, so completionFrame
        // can be compared directly. It counts framesBefore as well: 2.0 s takes 8 frames, 2 before
        // the change and 6 after.
        Tween::Reset();
        Engine::Reset();
        Probe p;
        TweenHandle h = Tween::Value(nullptr, 0.0f, 10.0f, 1.0f, p.Update()).SetOnComplete(p.Complete());
        for (int i = 0; i < row.framesBefore; ++i)
            Step();
        float before = p.Last;
        h.SetTime(row.newDuration);
        EXPECT_EQ(p.Last, before) << "nothing applies until the next advance";
        EXPECT_EQ(Sample(int(row.after.size()), p), row.after);
        EXPECT_EQ(p.CompletionFrames, std::vector<int>{row.completionFrame});
    }
}

TEST_F(TweenTiming, UnscaledTweensRunAtTimeScaleZero) {
    Time::SetTimeScale(0.0f);
    Probe scaled, unscaled;
    Tween::Value(nullptr, 0.0f, 10.0f, 1.0f, scaled.Update()).SetOnComplete(scaled.Complete());
    Tween::Value(nullptr, 0.0f, 10.0f, 1.0f, unscaled.Update())
        .SetIgnoreTimeScale(true)
        .SetOnComplete(unscaled.Complete());
    std::vector<float> a, b;
    for (int i = 0; i < 5; ++i) {
        Step();
        // These are 0 and not the Probe's -1000: the scaled tween is still advanced and applies
        // its start value, it just gains no time.
        a.push_back(scaled.Last);
        b.push_back(unscaled.Last);
    }
    EXPECT_EQ(a, (std::vector<float>{0, 0, 0, 0, 0}));
    EXPECT_EQ(b, (std::vector<float>{2.5f, 5, 7.5f, 10, 10}));
    EXPECT_EQ(scaled.Completions, 0);
    EXPECT_EQ(unscaled.Completions, 1);

    // At half speed a frame is worth 0.125 s, so the frozen tween goes on from 0 by 1.25 a frame.
    // The time spent at scale 0 is not made up.
    Time::SetTimeScale(0.5f);
    EXPECT_EQ(Sample(2, scaled), (std::vector<float>{1.25f, 2.5f}));
}

TEST_F(TweenTiming, ADelayIgnoresTimeScaleWithTheTween) {
    Time::SetTimeScale(0.0f);
    Probe p;
    // Both the wait and the motion use unscaled time. The second frame ends the delay exactly and
    // applies 0; if the delay followed the time scale, the value would stay at -1000.
    Tween::Value(nullptr, 0.0f, 10.0f, 0.5f, p.Update()).SetDelay(0.5f).SetIgnoreTimeScale();
    EXPECT_EQ(Sample(4, p), (std::vector<float>{-1000.0f, 0, 5, 10}));
}

TEST_F(TweenTiming, FirstAdvanceIsTheFirstTweenPhaseAfterCreation) {
    auto* starter = Make("starter")->AddComponent<Starter>();
    Probe fromUpdate, fromLate, fromCallback;
    // The lambdas hold the Probes by reference. That works because they run in the first Step
    // below, while this function's locals are alive.
    starter->InUpdate = [&] { Tween::Value(starter, 0.0f, 10.0f, 1.0f, fromUpdate.Update()); };
    starter->InLateUpdate = [&] { Tween::Value(starter, 0.0f, 10.0f, 1.0f, fromLate.Update()); };
    // Made inside the tween phase by another tween's completion: waits a frame.
    Tween::Value(nullptr, 0.0f, 1.0f, 0.0f, nullptr).SetOnComplete([&] {
        Tween::Value(nullptr, 0.0f, 10.0f, 1.0f, fromCallback.Update());
    });

    // One frame runs Update, then the tween phase, then LateUpdate. The tween made in Update gets
    // this whole frame's 0.25 s, though it did not exist when the frame began.
    Step();
    EXPECT_EQ(fromUpdate.Last, 2.5f) << "Update runs before the tween phase of the same frame";
    EXPECT_EQ(fromLate.Updates, 0) << "LateUpdate comes after it";
    EXPECT_EQ(fromCallback.Updates, 0);
    // The tweens made in LateUpdate and in the completion get their first advance now, so both
    // trail the first one by a frame. The one made in the completion was added while tweens were
    // being advanced and was left out of that pass.
    Step();
    EXPECT_EQ(fromUpdate.Last, 5.0f);
    EXPECT_EQ(fromLate.Last, 2.5f);
    EXPECT_EQ(fromCallback.Last, 2.5f);
}

TEST_F(TweenTiming, DelayedCallsFireWhenTheirTimeIsReached) {
    std::vector<std::string> log;
    auto note = [&](std::string what) {
        // The name is copied into the returned function because the parameter is gone once note
        // returns; the log is shared by reference.
        return [&log, what] { log.push_back(what + "@" + std::to_string(Time::FrameCount())); };
    };
    GameObject* host = Make("host");
    Tween::DelayedCall(host, 0.5f, note("half"));
    Tween::DelayedCall(0.0f, note("now"));
    Tween::DelayedCall(host, 0.25f, note("leg")).SetRepeat(3).SetOnCompleteOnRepeat(true);
    Tween::DelayedCall(0.75f, note("unbound"));
    Frames(5, Quarter);
    // Calls due in the same frame run in the order they were created: "half" was made before
    // "leg", so it comes first in frame 2. Frames 4 and 5 add nothing, so the repeating call stops
    // after its third leg.
    EXPECT_EQ(log, (std::vector<std::string>{"now@1", "leg@1", "half@2", "leg@2", "leg@3", "unbound@3"}));
}

TEST_F(TweenTiming, CompletionsRunInTheOrderAdded) {
    struct Row {
        const char* name;
        // Gets three callbacks that append their own letter, so the string shows both which ones
        // ran and in what order.
        std::function<TweenHandle(std::function<void()> a, std::function<void()> b, std::function<void()> c)>
            make;
        std::string expected;
    } rows[] = {
        {"set then add",
         [](auto a, auto b, auto c) {
             return Tween::Value(nullptr, 0.f, 1.f, 0.5f, nullptr)
                 .SetOnComplete(a)
                 .AddOnComplete(b)
                 .AddOnComplete(c);
         },
         "abc"},
        {"set replaces what was added",
         [](auto a, auto b, auto c) {
             return Tween::Value(nullptr, 0.f, 1.f, 0.5f, nullptr)
                 .AddOnComplete(a)
                 .SetOnComplete(b)
                 .AddOnComplete(c);
         },
         "bc"},
        {"a delayed call's own call comes first",
         [](auto a, auto b, auto c) { return Tween::DelayedCall(0.5f, a).AddOnComplete(b).AddOnComplete(c); },
         "abc"},
        {"set on a delayed call replaces its call",
         [](auto a, auto b, auto c) { return Tween::DelayedCall(0.5f, a).SetOnComplete(b).AddOnComplete(c); },
         "bc"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string order;
        row.make([&] { order += 'a'; }, [&] { order += 'b'; }, [&] { order += 'c'; });
        // The 0.5 s are over after two frames; the third would show a letter twice if a completion
        // ran again.
        Frames(3, Quarter);
        EXPECT_EQ(order, row.expected);
    }
}

TEST_F(TweenTiming, TheEndAppliesTheValueThenUpdatesThenCompletes) {
    GameObject* go = Make("mover");
    Transform* t = go->GetTransform();
    std::vector<std::string> log;
    Tween::MoveX(t, 10.0f, 0.5f)
        .SetOnUpdate([&](float x) {
            // Logs the value passed in next to the position read at that moment. If the callback
            // ran before the value was applied, the first entry would show the old position and
            // not "update 5 at 5".
            log.push_back("update " + std::to_string(int(x)) + " at " + std::to_string(int(t->Position().x)));
        })
        .SetOnComplete([&] { log.push_back("complete at " + std::to_string(int(t->Position().x))); });
    Frames(3, Quarter);
    EXPECT_EQ(log, (std::vector<std::string>{"update 5 at 5", "update 10 at 10", "complete at 10"}));
}
