// The desktop haptics back end: one log line per haptic with its kind,
// intensity and time, and the pulse indicator that shows it in the window.
#include "game/Haptics/DesktopHaptics.h"
#include "engine/extras/Haptics.h"
#include "engine/time/Time.h"
#include "game/Haptics/HapticPulseIndicator.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

using heist::game::DesktopHaptics;
using heist::game::HapticPulseIndicator;
using heist::testing::EngineHarness;

namespace {

// Checks what DesktopHaptics makes of haptic calls, first as text and then on screen. One test
// fills in calls by hand and hands them to the static functions; the others install a back end,
// play through engine::Haptics and look the indicator up by its Instance(). The installed back end
// and the time scale are shared engine state, so a test that changes them sets them back before it
// ends.
engine::HapticCall Call(engine::HapticOperation op) {
    engine::HapticCall c;
    c.Operation = op;
    return c;
}

TEST(DesktopHapticsTest, DescribesKindIntensityAndTime) {
    auto preset = Call(engine::HapticOperation::PlayPreset);
    preset.Pattern = engine::HapticPattern::HeavyImpact;
    preset.UnscaledTime = 12.5f;
    // No intensity was set on this call, and it reads as full strength.
    EXPECT_EQ(DesktopHaptics::Describe(preset), "haptic HeavyImpact intensity 1.00 at 12.500 s");

    auto transient = Call(engine::HapticOperation::PlayTransient);
    transient.Intensity = 0.25f;
    EXPECT_EQ(DesktopHaptics::Describe(transient), "haptic Transient intensity 0.25 at 0.000 s");

    auto advanced = Call(engine::HapticOperation::PlayAdvanced);
    advanced.Amplitudes = {0, 40, 0, 255};
    EXPECT_EQ(DesktopHaptics::KindOf(advanced), "Advanced");
    // 1.0 fits the peak, 255 of 255; the first entry would give 0 and the mean about 0.29.
    EXPECT_FLOAT_EQ(DesktopHaptics::IntensityOf(advanced), 1.0f);
    EXPECT_EQ(DesktopHaptics::KindOf(Call(engine::HapticOperation::StopAll)), "StopAll");
    EXPECT_FLOAT_EQ(DesktopHaptics::IntensityOf(Call(engine::HapticOperation::Vibrate)), 1.0f);
}

TEST(DesktopHapticsTest, TheIndicatorFlashesAndFadesOnUnscaledTime) {
    EngineHarness h;
    engine::Haptics::UseBackend(std::make_shared<DesktopHaptics>(true));
    // Scaled time now stands still, so the fade below can only come from unscaled time.
    engine::Time::SetTimeScale(0.0f);
    engine::Haptics::PlayPreset(engine::HapticPattern::MediumImpact);
    auto* indicator = HapticPulseIndicator::Instance();
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->PulseCount(), 1);
    EXPECT_GT(indicator->Dot()->Color.a, 0.5f);
    EXPECT_EQ(indicator->Label()->GetText(), "MediumImpact");
    // The dot lies over the game's interface and must not catch touches meant for it.
    EXPECT_FALSE(indicator->Dot()->RaycastTarget);

    h.Seconds(1.0);
    EXPECT_FLOAT_EQ(indicator->Dot()->Color.a, 0.0f);
    EXPECT_FLOAT_EQ(indicator->Label()->Color.a, 0.0f);

    engine::Haptics::StopAll(); // nothing to feel: no flash
    engine::Haptics::PlayTransient(0.1f, 1.0f);
    EXPECT_EQ(HapticPulseIndicator::Instance(), indicator);
    // One preset and one transient make 2; a counted StopAll would make 3.
    EXPECT_EQ(indicator->PulseCount(), 2);
    engine::Time::SetTimeScale(1.0f);
    engine::Haptics::UseRecording();
}

TEST(DesktopHapticsTest, WithoutAWindowNoIndicatorIsMade) {
    EngineHarness h;
    engine::Haptics::UseBackend(std::make_shared<DesktopHaptics>(false));
    engine::Haptics::PlayPreset(engine::HapticPattern::LightImpact);
    // This also needs an indicator made by an earlier test not to outlive that test.
    EXPECT_EQ(HapticPulseIndicator::Instance(), nullptr);
    engine::Haptics::UseRecording();
}

} // namespace
