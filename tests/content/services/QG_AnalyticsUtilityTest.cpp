// The analytics facade: the tracing keys merged under the caller's own, and
// the funnel event built from the tracing, not from the caller's map; read
// where the events end up, the analytics service's log.
#include "services/QG_AnalyticsUtility.h"
#include "sdks/eventlog/EventLog.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

using heist::testing::GameHarness;
using Parameters = QG_AnalyticsUtility::Parameters;
using Fields = GameHarness::TextFields;

namespace {

// The third argument asks for the tracing keys and the fourth for the funnel event. LevelIndex
// exists on both sides, 99 from the caller and 0 from the level, which shows which one wins in
// each event.
TEST(Analytics, TheCallersKeysWinOverTheTracingOnes) {
    GameHarness h;
    h.Boot();
    // Booting logs events of its own; clearing them makes index 0 the event sent below.
    heist::sdks::EventLog::Clear();
    Parameters p{{"LevelIndex", 99}, {"Extra", std::string("x")}};
    QG_AnalyticsUtility::SendEventWithParameters("UI_Button_SecondChance", p, true, true);
    // The caller's map itself was extended; the previous opportunity is the
    // interstitial tried at the first level's load.
    EXPECT_EQ(p, (Parameters{{"LevelIndex", 99},
                             {"Extra", std::string("x")},
                             {"TriggerAction", std::string("[NO_CLICKS_YET]")},
                             {"PrevOppLevelIndex", 0},
                             {"LevelTag", std::string("Ca")}}));
    auto events = GameHarness::AnalyticsEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Name, "UI_Button_SecondChance");
    // The log is read back as text, so the number 99 is compared as "99".
    EXPECT_EQ(GameHarness::Fields(events[0]), (Fields{{"LevelIndex", "99"},
                                                      {"Extra", "x"},
                                                      {"TriggerAction", "[NO_CLICKS_YET]"},
                                                      {"PrevOppLevelIndex", "0"},
                                                      {"LevelTag", "Ca"}}));
    // The funnel event follows the one it reports and names it in EventName. Its LevelIndex is 0,
    // the level's own, although the caller passed 99, and the caller's Extra is not in it.
    EXPECT_EQ(events[1].Name, "GD_EventComplete");
    EXPECT_EQ(GameHarness::Fields(events[1]),
              (Fields{{"LevelIndex", "0"}, {"LevelTag", "Ca"}, {"EventName", "UI_Button_SecondChance"}}));
}

// The two flags are independent: with tracing off, the map and the first event stay as the caller
// made them, yet the funnel event still carries the level's index.
TEST(Analytics, FunnelWithoutTracingLeavesTheCallersMapAlone) {
    GameHarness h;
    h.Boot();
    heist::sdks::EventLog::Clear();
    Parameters p{{"A", 1}};
    QG_AnalyticsUtility::SendEventWithParameters("E", p, false, true);
    EXPECT_EQ(p, (Parameters{{"A", 1}}));
    auto events = GameHarness::AnalyticsEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(GameHarness::Fields(events[0]), (Fields{{"A", "1"}}));
    EXPECT_EQ(events[1].Name, "GD_EventComplete");
    ASSERT_NE(events[1].Parameter("LevelIndex"), nullptr);

    heist::sdks::EventLog::Clear();
    // The form without a map takes the same two flags, and its event goes out with no parameters
    // at all.
    QG_AnalyticsUtility::SendEvent("F", false, true);
    events = GameHarness::AnalyticsEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[0].Parameters.empty());
    EXPECT_EQ(GameHarness::Fields(events[1]).back(), (std::pair<std::string, std::string>{"EventName", "F"}));
}

// Only analytics is brought up and no level is booted, so there is no level to describe. The level
// keys are then left out, not sent with a default value.
TEST(Analytics, WithoutALevelSessionTheFunnelCarriesTheEventNameAlone) {
    GameHarness h;
    GameHarness::BringUpAnalytics();
    heist::sdks::EventLog::Clear();
    Parameters p;
    QG_AnalyticsUtility::SendEventWithParameters("Boot", p, true, true);
    auto events = GameHarness::AnalyticsEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].Parameter("LevelIndex"), nullptr);
    EXPECT_EQ(events[0].Parameter("LevelTag"), nullptr);
    EXPECT_EQ(GameHarness::Fields(events[1]), (Fields{{"EventName", "Boot"}}));

    heist::sdks::EventLog::Clear();
    Parameters plain{{"k", std::string("v")}};
    // With both flags off a single event goes out, carrying just the caller's map.
    QG_AnalyticsUtility::SendEventWithParameters("Plain", plain, false, false);
    events = GameHarness::AnalyticsEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(GameHarness::Fields(events[0]), (Fields{{"k", "v"}}));
}

} // namespace
