// The two frame-rate displays at fixed steps: the label's text and median,
// the debug overlay's lines and quality check, and both at a stopped clock.
#include "game/ScreenFitting/FPSDisplay.h"
#include "engine/core/GameObject.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ScreenFitting/Utilities/FPSDisplay.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <cmath>

using heist::testing::EngineHarness;

namespace {

// Steps the engine by frames of exact length and checks what the two displays make of them. The
// first fixture builds an object with a text label and the display that writes to it; the second
// makes only the debug overlay, which queues its lines for drawing. In both, the harness is
// declared first, so the engine is set up before any object is created and torn down last. Time
// scale and quality level are shared engine state that some tests change.
class FPSDisplayTest : public ::testing::Test {
protected:
    EngineHarness H;
    engine::ui::Text* Label = nullptr;
    FPSDisplay* Display = nullptr;
    void SetUp() override {
        auto* object = engine::GameObject::Create("Fps");
        object->AddComponent<engine::RectTransform>();
        Label = object->AddComponent<engine::ui::Text>();
        Display = object->AddComponent<FPSDisplay>();
    }
};

TEST_F(FPSDisplayTest, ShowsTheRateOfEachHalfSecond) {
    // 32 x 1/64 s is exactly half a second. Powers of two add up without rounding, so the window
    // closes on the last of these frames.
    engine::Engine::StepFrames(32, 1.0 / 64);
    EXPECT_EQ(Label->GetText(), "64.00 FPS (15.6 ms)");
    EXPECT_FLOAT_EQ(Display->CurrentFPS(), 64.0f);
    engine::Engine::StepFrames(16, 1.0 / 32);
    // 1000 / 32 = 31.25 lies halfway and prints as 31.2.
    EXPECT_EQ(Label->GetText(), "32.00 FPS (31.2 ms)");
}

TEST_F(FPSDisplayTest, TheMedianCreepsTowardTheRateAndTheAverageFollowsIt) {
    Display->showMedian = true;
    engine::Engine::StepFrames(32, 1.0 / 64);
    // average 6.4; median moves by at most average x 0.05 = 0.32 a window
    EXPECT_FLOAT_EQ(Display->FPSAverage(), 6.4f);
    EXPECT_FLOAT_EQ(Display->FPSMedian(), 0.32f);
    // With showMedian on, the label follows the median and reads 0.32 although the frames run at
    // 64.
    EXPECT_EQ(Label->GetText(), FPSDisplay::Format(0.32f));
    // Near an average of 64 a step can reach 3.2, so 400 windows leave ample room for the climb.
    for (int i = 0; i < 400; ++i)
        engine::Engine::StepFrames(32, 1.0 / 64);
    EXPECT_NEAR(Display->FPSMedian(), 64.0f, 1e-3f);
    Display->ResetMedianAndAverage();
    EXPECT_EQ(Display->FPSMedian(), 0.0f);
    EXPECT_EQ(Display->FPSAverage(), 0.0f);
}

TEST_F(FPSDisplayTest, AStoppedClockHoldsTheLabelInsteadOfDividingByZero) {
    engine::Engine::StepFrames(32, 1.0 / 64);
    std::string shown = Label->GetText();
    engine::Time::SetTimeScale(0.0f);
    engine::Engine::StepFrames(100, 1.0 / 64);
    // A frame with no length at all, on top of those that only the time scale stopped.
    engine::Engine::Step(0.0);
    EXPECT_EQ(Label->GetText(), shown);
    // A NaN would stay in the running median for good, as each new value builds on the last.
    EXPECT_TRUE(std::isfinite(Display->FPSMedian()));
    engine::Time::SetTimeScale(1.0f);
    // Half a second after the clock restarts the rate is right again, so the stopped frames have
    // not leaked into the new window.
    engine::Engine::StepFrames(32, 1.0 / 64);
    EXPECT_EQ(Label->GetText(), "64.00 FPS (15.6 ms)");
    EXPECT_EQ(FPSDisplay::Format(0.0f), "0.00 FPS (0.0 ms)");
}

class DebugOverlayTest : public ::testing::Test {
protected:
    EngineHarness H;
    // Members are initialized in the order they are declared, so H has to stay above this line.
    Utilities::FPSDisplay* Overlay =
        engine::GameObject::Create("Debug")->AddComponent<Utilities::FPSDisplay>();
};

TEST_F(DebugOverlayTest, DrawsFourRedLinesPushedDownByLineBreaks) {
    engine::Engine::StepFrames(200, 1.0 / 64);
    auto lines = Overlay->Lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "\n\n\n\n15.6 ms (64 fps)");
    // rfind from position 0 can match only at the start, which makes this a prefix check; the
    // resolution after it depends on the screen.
    EXPECT_EQ(lines[1].rfind("\n\n\n\n\nRESOLUTION : ", 0), 0u);
    EXPECT_EQ(lines[2].rfind("\n\n\n\n\n\n Avg Ratio : ", 0), 0u);
    EXPECT_EQ(lines[3], "\n\n\n\n\n\n\n BUILD : " + Overlay->TestName());
    EXPECT_NE(Overlay->TestName().find("  T1_32_2"), std::string::npos);

    // Queued for this frame's render (the end of the frame clears them).
    Overlay->LateUpdate();
    auto& pending = engine::ui::DebugGui::Pending();
    // Other code may have queued lines too, so only a lower bound is checked.
    ASSERT_GE(pending.size(), 4u);
    EXPECT_EQ(pending.back().Color, engine::Color::Red());
    EXPECT_EQ(pending.back().Size, engine::Screen::Height() / 50);
}

TEST_F(DebugOverlayTest, ASlowDeviceDropsToTheLowestQualityAfterEightSeconds) {
    struct Case {
        double Fps;
        int Quality;
    };
    for (const Case& c : {Case{16, 0}, Case{32, 2}}) {
        SCOPED_TRACE(c.Fps);
        // The first case ends at level 0; without this the second would start there instead of at
        // 2.
        engine::QualitySettings::Reset();
        EngineHarness h;
        engine::GameObject::Create("Debug")->AddComponent<Utilities::FPSDisplay>();
        // 7.5 s of frames stop short of the eight-second mark, and the next second crosses it: 120
        // and then 16 frames at 16 fps.
        engine::Engine::StepFrames(int(7.5 * c.Fps), 1.0 / c.Fps);
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
        engine::Engine::StepFrames(int(1.0 * c.Fps), 1.0 / c.Fps);
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.Quality);
    }
}

TEST_F(DebugOverlayTest, NoRateBeforeAnyFrameTime) {
    // No frame has been stepped, so the frame time is still 0 and the rate must not become 1 / 0.
    Overlay->LateUpdate();
    EXPECT_EQ(Overlay->Fps(), 0.0f);
    EXPECT_EQ(Overlay->Lines()[0], "\n\n\n\n0.0 ms (0 fps)");
}

} // namespace
