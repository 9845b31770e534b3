// The meter: the bar timetable, the guide lights, an early release, a late
// release and the level clamp, on the stepped clock.
#include "tests/minigames/DiamondDetector/DiamondDetectorRig.h"

#include <cmath>

namespace heist::testing {
namespace {

// The delays follow (0.15 × i)² seconds, so the gaps grow from bar to bar: bar 2 at 0.09 and bar 4
// at 0.36. Doubling Speed takes bar 4 to 1.44, four times as long, so Speed is squared with the
// rest.
TEST(DiamondDetectorTimetable, BarsLightOnTheSquaredTimetableAtSpeedOne) {
    const float expected[] = {0.0f, 0.0225f, 0.09f, 0.2025f, 0.36f, 0.5625f, 0.81f, 1.1025f, 1.44f};
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(DD::DetectMeter::BarDelay(i, 1.0f), expected[i], 1e-5f) << "bar " << i;
    EXPECT_NEAR(DD::DetectMeter::BarDelay(4, 2.0f), 1.44f, 1e-5f) << "Speed stretches the timetable";
}

// Any number may be stored, but reading holds it between 1 and 9, the number of bars: -3 and 0
// read as 1, and 12 reads as 9.
TEST(DiamondDetectorObjects, ThePreciousLevelReadsOneToNine) {
    struct Row {
        int Stored, Read;
    } table[] = {{-3, 1}, {0, 1}, {1, 1}, {5, 5}, {9, 9}, {12, 9}};
    DD::DetectableObject object;
    for (auto& row : table) {
        object.SetPreciousLevel(row.Stored);
        EXPECT_EQ(object.PreciousLevel(), row.Read) << "stored " << row.Stored;
    }
}

using DiamondDetectorMeter = DiamondDetectorRig;

TEST_F(DiamondDetectorMeter, ABarLightsInItsOwnColourAndGoesBackToItsBlank) {
    Start();
    engine::GameObject* go = engine::GameObject::Create("Bar");
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    // The blank is whatever colour the sprite already had, so it is set before the bar component
    // is added. Turning the bar off must restore it exactly.
    sprite->Color = engine::Color(0.1f, 0.2f, 0.3f, 1);
    auto* bar = go->AddComponent<DD::ColorBar>();
    bar->_color = DD::BarColor::Yellow;
    bar->TurnOn();
    EXPECT_EQ(sprite->Color, DD::ColorBar::YellowLight);
    bar->TurnOff();
    EXPECT_EQ(sprite->Color, engine::Color(0.1f, 0.2f, 0.3f, 1));
}

TEST_F(DiamondDetectorMeter, APressSwingsTheDetectorOntoTheObjectAndTheBarsLightToItsLevel) {
    Start({.Levels = {{3, 7}}});
    Press();
    EXPECT_EQ(TargetPosition(), DD::DiamondDetectorController::PressTarget);
    // The full mark belongs to the object, not to the meter: a level-3 object is complete with
    // three of the nine bars lit.
    ASSERT_TRUE(StepUntil([&] { return Meter().ReachedMax; }, 2.0));
    EXPECT_EQ(LitBars(), 3);
    EXPECT_TRUE(Level()->_detectorTrigger->Triggered());
    Release();
    EXPECT_EQ(TargetPosition(), Control()->InitialPosition()) << "a release sends the detector home";
}

TEST_F(DiamondDetectorMeter, ALevelFourObjectBlinksTheFakeLightAndALevelFiveOneShowsTheRealLight) {
    // Four and five sit on either side of the line between fake and real. Exactly one of the two
    // signs may be up, so both are checked each time.
    for (int level : {4, 5}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Start({.Levels = {{level}}});
        Press();
        ASSERT_TRUE(StepUntil([&] { return Meter().ReachedMax; }, 2.0));
        bool fake = level < 5;
        EXPECT_EQ(Meter().FakeSign()->ActiveSelf(), fake);
        EXPECT_EQ(Meter().RealSign()->ActiveSelf(), !fake);
        auto* light = Meter()._fakeLight.Get();
        if (fake) {
            // The alpha climbs from 0 over half a second, then falls back, for ever.
            Seconds(0.25);
            EXPECT_NEAR(light->Color.a, 0.5f, 0.08f);
            Seconds(0.25);
            EXPECT_NEAR(light->Color.a, 1.0f, 0.08f);
            Seconds(0.5);
            EXPECT_NEAR(light->Color.a, 0.0f, 0.08f);
            EXPECT_NEAR(light->Color.r, 1.0f, 1e-5f) << "the blink keeps the light's colour";
        }
        Release();
        TearDown();
        SetUp();
    }
}

TEST_F(DiamondDetectorMeter, ReleasingEarlyDropsTheBarsFromTheTopAndKeepsTheButtonsHidden) {
    Start({.Levels = {{9}}});
    Press();
    // The fifth bar lights at 0.36 s and the sixth not before 0.5625 s, which leaves a wide gap to
    // let go in.
    ASSERT_TRUE(StepUntil([&] { return LitBars() == 5; }, 1.0)); // the fifth at 0.36 s
    Release(); // the detector heads home and leaves the object
    ASSERT_TRUE(StepUntil([&] { return LitBars() < 5; }, 0.5));
    // The dark bars are the top ones, and they go 0.04 s apart.
    auto& bars = Meter()._detectMeterBars;
    // The top bar of the five may not stay lit while the lowest is dark, so the drop has to begin
    // at the top.
    EXPECT_FALSE(bars[4]->IsOn() && !bars[0]->IsOn());
    // Also runs past the moments when bars 5 and 6 were due, at 0.5625 and 0.81 s, so lights still
    // waiting at the release must have been cancelled.
    Seconds(0.5);
    EXPECT_EQ(LitBars(), 0) << "every bar is dark, and no later bar lit";
    EXPECT_FALSE(Meter().ReachedMax);
    EXPECT_FALSE(PressButton()->Shown());
    EXPECT_FALSE(VaultButton()->Shown());
    EXPECT_EQ(PressButton()->GetTransform()->LocalScale(), engine::Vector3::Zero());
    EXPECT_FALSE(Meter().FakeSign()->ActiveSelf() || Meter().RealSign()->ActiveSelf());
}

TEST_F(DiamondDetectorMeter, TheDropGoesBarByBarFortyMillisecondsApart) {
    Start({.Levels = {{5}}});
    auto& meter = Meter();
    // All bars are lit by hand, so the drop can be timed without first waiting for the timetable.
    // Run(5) only tells the meter which level it is dropping from.
    for (auto& bar : meter._detectMeterBars)
        bar->TurnOn();
    meter.Run(5);
    meter.TurnOff();
    // Bar k of a level-5 run goes dark (5 - k) × 0.04 s after the turn-off.
    engine::Engine::Step(0.001);
    for (int k = 4; k >= 0; --k) {
        engine::Engine::Advance(0.04, 0.001);
        EXPECT_FALSE(meter._detectMeterBars[size_t(k)]->IsOn()) << "bar " << k;
        if (k > 0) {
            EXPECT_TRUE(meter._detectMeterBars[size_t(k - 1)]->IsOn()) << "bar " << k - 1 << " too early";
        }
    }
}

TEST_F(DiamondDetectorMeter, ABarTimetableRunsToTheDotAtAFineStep) {
    Start({.Levels = {{9}}});
    auto& meter = Meter();
    meter.Run(9);
    double t = 0;
    const double dt = 0.001;
    for (int i = 0; i < 9; ++i) {
        double at = DD::DetectMeter::BarDelay(i, 1.0f);
        // Stops about two milliseconds short of the bar's moment, checks that it is dark, then
        // steps four milliseconds across it. For bar 0, due at 0, the loop does not run and the
        // first check happens before any step.
        while (t + dt < at - 0.002) {
            engine::Engine::Step(dt);
            t += dt;
        }
        EXPECT_EQ(LitBars(), i) << "before bar " << i << " at " << at;
        engine::Engine::Advance(0.004, dt);
        t += 0.004;
        EXPECT_EQ(LitBars(), i + 1) << "after bar " << i << " at " << at;
    }
    EXPECT_TRUE(meter.ReachedMax);
}

TEST_F(DiamondDetectorMeter, ALateReleaseLocksTheMeterAndASecondFullDetectionRaisesNoSecondEnd) {
    Start({.Levels = {{6, 2}}});
    int ends = 0;
    // Counts how often the detection end is raised, which the meter's flags alone would not show.
    Level()->_detectorTrigger->OnDetectionEnd.Attach([&] { ++ends; });
    ASSERT_TRUE(DetectFully());
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(Meter().Locked);
    Seconds(0.5);
    EXPECT_EQ(LitBars(), 6) << "a locked meter keeps its reading with the detector home";
    EXPECT_TRUE(Meter().RealSign()->ActiveSelf());
    // The next press unlocks it; leaving and coming back detects again, silently.
    Press();
    EXPECT_FALSE(Meter().Locked);
    Release();
    Seconds(0.5);
    // The meter fills again and the buttons are still up, but an object may announce its end only
    // once, so the count stays at 1.
    ASSERT_TRUE(DetectFully());
    EXPECT_EQ(ends, 1) << "the same object raised the detection end twice";
}

TEST_F(DiamondDetectorMeter, AStoredLevelOfZeroStillFillsTheMeterAndEndsTheLevel) {
    Start({.Levels = {{0}}});
    ASSERT_TRUE(DetectFully()) << "a level-0 object lit nothing";
    // The stored 0 reads as level 1, so one bar lights and the run can complete. Without that
    // lower limit the meter would have nothing to light.
    EXPECT_EQ(LitBars(), 1);
    Tap(PressButton());
    // The next-object call after one second and the finish timeline of two and a half make 3.5 s,
    // well within the five allowed.
    ASSERT_TRUE(StepUntil([&] { return !Finishes.empty(); }, 5.0));
    EXPECT_EQ(Finishes, std::vector<bool>{true});
}

TEST_F(DiamondDetectorMeter, TheRealLightRollsWithTheDetectorHead) {
    Start({.Levels = {{7}}});
    // Only the head's own roll is turned. One frame later the light must have taken over the same
    // angle about z.
    Level()->_diamondDetector->Detector->SetLocalEulerAngles(engine::Vector3(0, 0, 30));
    Frame();
    EXPECT_NEAR(Meter()._realLight->GetTransform()->LocalEulerAngles().z, 30.0f, 0.01f);
}

} // namespace
} // namespace heist::testing
