// The waves as drawn, the wave's length rule and the knob's haptics.
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/LineSmoother.h"
#include "tests/minigames/RadioFixer/RadioFixerRulesFixture.h"

namespace heist::testing {
namespace {

using engine::Vector3;
using SF::SpectrumBehaviour;

// Checks that asking for only the first points gives the same line as smoothing all MaxPoints and
// cutting the result. The comparison is exact, so a shortcut in the prefix must not let its
// stopping place change a point already produced. The fixed seed gives the same noisy points on
// each run.
TEST(SpectrumFixerWave, TheShownPointsAreTheFirstOfTheWholeSmoothedLine) {
    engine::Random::InitState(7);
    struct Case {
        float SinX, SinY, Noise;
        int Moving, Shown;
    } cases[] = {{0.6f, 2, 0.1f, 160, 160},
                 {2, 0, 0, 160, 160},
                 {0.5f, 1, 2, 400, 400},
                 {2, 2.5f, 0, 120, 120},
                 {0.6f, 2, 0, 3, 160}};
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.SinX) + " " + std::to_string(c.Moving));
        std::vector<Vector3> points(SpectrumBehaviour::MaxPoints, Vector3::Zero());
        for (int i = 0; i < c.Moving; ++i)
            points[size_t(i)] =
                Vector3(c.SinX * float(i),
                        engine::Random::Range(-1.0f, 1.0f) * c.Noise + std::sin(0.7f + float(i)) * c.SinY, 0);
        auto whole = LineSmoother::SmoothLine(points, SpectrumBehaviour::SmoothSegmentSize);
        auto shown = SpectrumBehaviour::SmoothedPrefix(points, c.Shown, SpectrumBehaviour::SmoothSegmentSize);
        // The size is asserted first because the loop below indexes up to Shown.
        ASSERT_EQ(shown.size(), size_t(c.Shown));
        for (int i = 0; i < c.Shown; ++i)
            ASSERT_EQ(shown[size_t(i)], whole[size_t(i)]) << "point " << i;
    }
}

TEST_F(SpectrumFixerRules, BothWavesDrawTheirFirstLengthPointsTowardsTheirSine) {
    Start(5);
    Seconds(1.0);
    auto* line = Target->GetComponent<engine::LineRenderer>();
    ASSERT_EQ(line->PositionCount(), 120);
    const auto& p = Target->LinePositions();
    ASSERT_EQ(p.size(), size_t(SpectrumBehaviour::MaxPoints));
    // Eased for a second at ten a second: within the noise and a little lag of the sine.
    float t = engine::Time::ScaledTime();
    for (int i : {0, 1, 10, 119}) {
        // x has almost no tolerance because it is a fixed spacing: point 10 belongs at 6.0. y gets
        // a full unit, since noise and easing both move it.
        EXPECT_NEAR(p[size_t(i)].x, 0.6f * float(i), 0.01f) << i;
        EXPECT_NEAR(p[size_t(i)].y, std::sin(3.0f * t + float(i)) * 2.0f, 1.0f) << i;
    }
    EXPECT_EQ(p[120], Vector3::Zero()) << "points past Length stay at the origin";
    EXPECT_EQ(line->GetPosition(0), p[0]);
    // Smoothing takes the whole raw array, resting points included, and the renderer receives just
    // the first 120 points of the result.
    EXPECT_EQ(line->GetPositions(),
              SpectrumBehaviour::SmoothedPrefix(p, 120, SpectrumBehaviour::SmoothSegmentSize));
}

TEST_F(SpectrumFixerRules, ALengthAboveFourHundredIsClampedWithALog) {
    // The capture has to exist before Start, or the message logged while the scene comes up would
    // be missed.
    engine::LogCapture log;
    SceneWith([](SF::SpectrumBehaviour* player, SF::SpectrumBehaviour*) { player->Length = 900; });
    Start(1);
    EXPECT_EQ(Player->Length, SpectrumBehaviour::MaxPoints);
    EXPECT_EQ(Player->GetComponent<engine::LineRenderer>()->PositionCount(), SpectrumBehaviour::MaxPoints);
    EXPECT_EQ(log.Count("Length 900 is more than the 400 points a wave holds"), 1);
    // More frames show that the clamped length holds once the wave is being redrawn.
    Frames(3);
    EXPECT_EQ(Player->GetComponent<engine::LineRenderer>()->PositionCount(), SpectrumBehaviour::MaxPoints);
}

TEST_F(SpectrumFixerRules, TheContinuousHapticFollowsTheDragOnlyWithHapticsOn) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "haptics on" : "haptics off");
        // The fixture is already set up when the body begins, so each pass tears it down first and
        // neither haptics setting inherits the other's scene.
        TearDown();
        SetUp();
        Start(1);
        BringUpHaptics(on);
        // Cleared after the haptics come up, so what is counted below comes from the press and the
        // drag alone.
        engine::Haptics::ClearRecorded();
        Press();
        DragBy(800);
        Frames(3);
        std::vector<engine::HapticCall> continuous;
        for (auto& call : engine::Haptics::Recorded())
            if (call.Operation == engine::HapticOperation::UpdateContinuous) continuous.push_back(call);
        if (!on) {
            EXPECT_TRUE(engine::Haptics::Recorded().empty()) << "nothing plays with haptics off";
            continue;
        }
        EXPECT_EQ(CountOf(engine::HapticOperation::PlayPreset, engine::HapticPattern::HeavyImpact), 1);
        // One update per frame for the 3 frames stepped; the assert also guards the back() calls,
        // which need a non-empty list. The intensity expected is 40 / 160 = 0.25.
        ASSERT_EQ(continuous.size(), 3u);
        EXPECT_FLOAT_EQ(continuous.back().Intensity, 40.0f / 160.0f);
        EXPECT_FLOAT_EQ(continuous.back().Sharpness, 0.05f);
        EXPECT_TRUE(continuous.back().Threaded);
        Release();
        // Dropping the records after the release leaves only what the next 3 frames send, which
        // must hold no update.
        engine::Haptics::ClearRecorded();
        Frames(3);
        EXPECT_EQ(CountOf(engine::HapticOperation::UpdateContinuous), 0) << "a lifted finger stops it";
    }
}

TEST_F(SpectrumFixerRules, DeactivationStopsEveryHaptic) {
    Start(1);
    BringUpHaptics(true);
    // Without this, a StopAll recorded during start-up could be counted as the one from
    // deactivation.
    engine::Haptics::ClearRecorded();
    Game->DeActivateMiniGame();
    EXPECT_EQ(CountOf(engine::HapticOperation::StopAll), 1);
}

} // namespace
} // namespace heist::testing

namespace heist::testing {
namespace {

// The expected points are smoothed in the wave's own units and only then moved by the object's
// transform. With no parent offset, a local point (2, 4, 0) lands at (1 + 2 * 0.5, 2 + 4 * 0.25,
// 3) = (2, 3, 3).
TEST_F(SpectrumFixerRules, AWaveDrawnInWorldSpaceIsPlacedByItsObject) {
    SceneWith([](SF::SpectrumBehaviour*, SF::SpectrumBehaviour* target) {
        target->GetComponent<engine::LineRenderer>()->UseWorldSpace = true;
        auto* t = target->GetTransform();
        t->SetLocalPosition({1, 2, 3});
        t->SetLocalScale({0.5f, 0.25f, 1});
    });
    Start(1);
    Frames(5);
    auto* line = Target->GetComponent<engine::LineRenderer>();
    auto local =
        SpectrumBehaviour::SmoothedPrefix(Target->LinePositions(), 120, SpectrumBehaviour::SmoothSegmentSize);
    for (int i : {0, 1, 60, 119})
        EXPECT_LT(engine::Vector3::Distance(line->GetPosition(i),
                                            Target->GetTransform()->TransformPoint(local[size_t(i)])),
                  1e-4f)
            << i;
}

} // namespace
} // namespace heist::testing
