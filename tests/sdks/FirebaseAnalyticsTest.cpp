#include "tests/sdks/AnalyticsStandInTestSupport.h"

using heist::sdks::EventLogValue;
using heist::sdks::firebase_analytics::FirebaseAnalytics;
using heist::testing::StandInTest;
using FirebaseAnalyticsTest = StandInTest;

TEST_F(FirebaseAnalyticsTest, LogsParametersInOrderWithTheirKinds) {
    FirebaseAnalytics::LogEvent("GD_LevelComplete",
                                {{"LevelTag", std::string("Ab")}, {"Value", 2.5}, {"Count", int64_t(3)}});
    auto calls = Calls(FirebaseAnalytics::Service);
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].Parameters.size(), 3u);
    EXPECT_EQ(calls[0].Parameters[0].first, "LevelTag");
    EXPECT_EQ(calls[0].Parameters[0].second, EventLogValue(std::string("Ab")));
    EXPECT_EQ(calls[0].Parameters[1].second, EventLogValue(2.5));
    EXPECT_EQ(calls[0].Parameters[2].second, EventLogValue(int64_t(3)));
}

TEST_F(FirebaseAnalyticsTest, WithCollectionOffDropsWhatItIsGiven) {
    FirebaseAnalytics::SetUserProperty("QG_CGI", "1");
    FirebaseAnalytics::SetAnalyticsCollectionEnabled(false);
    FirebaseAnalytics::SetUserProperty("QG_CGI", "0");
    FirebaseAnalytics::LogEvent("x");
    EXPECT_EQ(FirebaseAnalytics::UserProperty("QG_CGI"), "1");
    auto calls = Calls(FirebaseAnalytics::Service);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].Detail("collected"), nullptr);
    EXPECT_EQ(*calls[2].Detail("collected"), EventLogValue(false));
    EXPECT_EQ(*calls[3].Detail("collected"), EventLogValue(false));
}
