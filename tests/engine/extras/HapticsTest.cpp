/*
 * Drives the static Haptics calls through two back ends, one that keeps each accepted call as a
 * record and one that writes a log line. The back end and the list of records outlive a test, so
 * the fixture selects recording and empties the list both before and after. One test reads the
 * records back in call order with their time stamps. The other makes refused calls and then
 * switches to logging.
 */
#include "engine/extras/Haptics.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

using namespace engine;
using heist::testing::EngineTest;

namespace {

class HapticsRecorder : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Haptics::UseRecording();
        Haptics::ClearRecorded();
    }
    void TearDown() override {
        Haptics::UseRecording();
        Haptics::ClearRecorded();
        EngineTest::TearDown();
    }
};

TEST_F(HapticsRecorder, KeepsOrderTimeAndArguments) {
    // Two frames run first, so the first record carries frame 2 and time 2 * Dt, and the calls
    // after the next Frame carry frame 3.
    Frames(2);
    Haptics::PlayPreset(HapticPattern::Success);
    Frame();
    Haptics::PlayTransient(0.7f, 1.3f);
    Haptics::Vibrate();
    auto* host = GameObject::Create("Box")->AddComponent<Component>();
    // The timings and amplitudes have four entries each, and they are recorded unchanged. The host
    // component is recorded as text that contains its object's name.
    Haptics::PlayAdvanced("{pattern}", {0, 40, 40, 80}, {0, 40, 0, 80}, -1, HapticPattern::LightImpact, host);
    Haptics::UpdateContinuous(0.5f, 0.5f, true);
    Haptics::StopContinuous();
    Haptics::StopAll();

    const auto& calls = Haptics::Recorded();
    // Stops the test if the count is wrong, since the indexing below reaches calls[4].
    ASSERT_EQ(calls.size(), 7u);
    std::vector<HapticOperation> ops;
    for (auto& c : calls)
        ops.push_back(c.Operation);
    EXPECT_EQ(ops, (std::vector<HapticOperation>{HapticOperation::PlayPreset, HapticOperation::PlayTransient,
                                                 HapticOperation::Vibrate, HapticOperation::PlayAdvanced,
                                                 HapticOperation::UpdateContinuous,
                                                 HapticOperation::StopContinuous, HapticOperation::StopAll}));
    EXPECT_EQ(calls[0].Pattern, HapticPattern::Success);
    EXPECT_FALSE(calls[0].FallbackVibrate);
    EXPECT_EQ(calls[0].ControllerId, -1);
    EXPECT_EQ(calls[0].FrameCount, 2);
    EXPECT_FLOAT_EQ(calls[0].UnscaledTime, float(2 * Dt));
    EXPECT_EQ(calls[1].FrameCount, 3);
    EXPECT_FLOAT_EQ(calls[1].Intensity, 0.7f);
    EXPECT_FLOAT_EQ(calls[1].Sharpness, 1.0f) << "clamped to 0..1";
    EXPECT_EQ(calls[3].PatternText, "{pattern}");
    EXPECT_EQ(calls[3].Timings, (std::vector<int64_t>{0, 40, 40, 80}));
    EXPECT_EQ(calls[3].Amplitudes, (std::vector<int>{0, 40, 0, 80}));
    EXPECT_EQ(calls[3].Repeat, -1);
    EXPECT_EQ(calls[3].Fallback, HapticPattern::LightImpact);
    EXPECT_NE(calls[3].Host.find("Box"), std::string::npos);
    EXPECT_TRUE(calls[4].Threaded);
}

TEST_F(HapticsRecorder, BadCallsAreRefusedAndTheLogBackEndWritesALine) {
    LogCapture log;
    Haptics::PlayPreset(HapticPattern(12));
    // Two timings against one amplitude, with an empty pattern text. The call leaves no record,
    // like the preset before it.
    Haptics::PlayAdvanced("", {0, 10}, {5}, -1, HapticPattern::None, nullptr);
    EXPECT_TRUE(Haptics::Recorded().empty());
    EXPECT_TRUE(log.Contains("pattern 12 does not exist"));
    Haptics::UseLog();
    Haptics::PlayPreset(HapticPattern::HeavyImpact);
    EXPECT_TRUE(log.Contains("haptics: PlayPreset HeavyImpact"));
    // The list is still empty after a valid preset, because the log back end writes its line
    // without recording.
    EXPECT_TRUE(Haptics::Recorded().empty());
}

} // namespace
