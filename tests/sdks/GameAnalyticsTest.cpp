#include "tests/sdks/AnalyticsStandInTestSupport.h"

using heist::sdks::EventLogValue;
using heist::sdks::gameanalytics::GameAnalytics;
using heist::testing::StandInTest;
using GameAnalyticsTest = StandInTest;

TEST_F(GameAnalyticsTest, MarksWhatItWouldNotSubmit) {
    GameAnalytics::NewDesignEvent("early");
    GameAnalytics::Initialize();
    GameAnalytics::NewDesignEvent("sent", 2.5f);
    GameAnalytics::SetEnabledEventSubmission(false);
    GameAnalytics::NewDesignEvent("refused");

    auto calls = Calls(GameAnalytics::Service);
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].Name, "early");
    EXPECT_EQ(*calls[0].Detail("submitted"), EventLogValue(false));
    EXPECT_EQ(calls[1].Call, "Initialize");
    EXPECT_EQ(calls[2].Name, "sent");
    EXPECT_EQ(calls[2].Detail("submitted"), nullptr);
    EXPECT_EQ(*calls[2].Detail("value"), EventLogValue(2.5));
    EXPECT_EQ(*calls[4].Detail("reason"), EventLogValue(std::string("submission disabled")));
}

TEST_F(GameAnalyticsTest, KeepsTheThreeCustomDimensions) {
    GameAnalytics::SetCustomDimension01("a");
    GameAnalytics::SetCustomDimension03("c");
    EXPECT_EQ(GameAnalytics::CustomDimension(1), "a");
    EXPECT_EQ(GameAnalytics::CustomDimension(2), "");
    EXPECT_EQ(GameAnalytics::CustomDimension(3), "c");
    EXPECT_EQ(GameAnalytics::CustomDimension(4), "");
    EXPECT_EQ(Calls(GameAnalytics::Service).back().Call, "SetCustomDimension03");
}
