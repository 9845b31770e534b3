// The analytics facade: the tracing keys merged under the caller's own, and
// the funnel event built from the tracing, not from the caller's map.
#include "services/QG_AnalyticsUtility.h"
#include "sdks/analytics/RecordingAnalytics.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

using heist::sdk::RecordingAnalytics;
using Parameters = QG_AnalyticsUtility::Parameters;

namespace {

// Sends events through the facade and reads back what the recorder received. The last two
// arguments of a send choose the tracing keys and the funnel event; with the funnel on, the
// caller's event is recorded first and GD_EventComplete second. Tracing keys are merged into the
// caller's map by reference, while the funnel's level keys come from the level session. A recorder
// cleared after the boot makes the event counts exact.
TEST(Analytics, TheCallersKeysWinOverTheTracingOnes) {
    heist::testing::GameHarness h;
    h.Boot();
    RecordingAnalytics::Clear();
    Parameters p{{"LevelIndex", 99}, {"Extra", std::string("x")}};
    QG_AnalyticsUtility::SendEventWithParameters("UI_Button_SecondChance", p, true, true);
    // The caller's map itself was extended.
    EXPECT_EQ(p, (Parameters{{"LevelIndex", 99},
                             {"Extra", std::string("x")},
                             {"TriggerAction", std::string("[NO_CLICKS_YET]")},
                             {"PrevOppLevelIndex", -1},
                             {"LevelTag", std::string("Ca")}}));
    auto events = RecordingAnalytics::Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Parameters, p);
    EXPECT_EQ(events[1].Name, "GD_EventComplete");
    // LevelIndex is 0 here although the caller sent 99, and Extra is missing: nothing from the
    // caller's map reaches the funnel event.
    EXPECT_EQ(events[1].Parameters, (Parameters{{"LevelIndex", 0},
                                                {"LevelTag", std::string("Ca")},
                                                {"EventName", std::string("UI_Button_SecondChance")}}));
}

TEST(Analytics, FunnelWithoutTracingLeavesTheCallersMapAlone) {
    heist::testing::GameHarness h;
    h.Boot();
    RecordingAnalytics::Clear();
    Parameters p{{"A", 1}};
    QG_AnalyticsUtility::SendEventWithParameters("E", p, false, true);
    auto events = RecordingAnalytics::Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Parameters, (Parameters{{"A", 1}}));
    // The funnel looks up the level itself, so it has LevelIndex even with tracing off.
    EXPECT_EQ(events[1].Parameters.GetInt("LevelIndex"), 0);

    RecordingAnalytics::Clear();
    QG_AnalyticsUtility::SendEvent("F", false, true);
    // The local events is a copy taken before Clear, so it has to be read again.
    events = RecordingAnalytics::Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[0].Parameters.Empty());
    EXPECT_EQ(events[1].Parameters.GetString("EventName"), "F");
}

TEST(Analytics, WithoutALevelSessionTheFunnelCarriesTheEventNameAlone) {
    // Only the engine runs here and no game is booted, so there is no level to trace.
    heist::testing::EngineHarness h;
    Parameters p;
    QG_AnalyticsUtility::SendEventWithParameters("Boot", p, true, true);
    auto events = RecordingAnalytics::Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_FALSE(events[0].Parameters.Contains("LevelIndex"));
    EXPECT_FALSE(events[0].Parameters.Contains("LevelTag"));
    EXPECT_EQ(events[1].Parameters, (Parameters{{"EventName", std::string("Boot")}}));

    RecordingAnalytics::Clear();
    Parameters plain{{"k", std::string("v")}};
    QG_AnalyticsUtility::SendEventWithParameters("Plain", plain, false, false);
    ASSERT_EQ(RecordingAnalytics::Events().size(), 1u);
    EXPECT_EQ(RecordingAnalytics::Events()[0].Parameters, plain);
}

} // namespace
