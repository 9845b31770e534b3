// Ad goals: points per shown ad, each goal once at its threshold, the one
// shared count, and thresholds that are not ascending.
#include "tests/services/AnalyticsTestSupport.h"

#include "services/tracking/AppTrackingManager.h"
#include "services/tracking/QG_AppTrackingAnalyticUtility.h"

using namespace Tesselark::Quillgate;
using heist::testing::AnalyticsTest;
using Utility = QG_AppTrackingAnalyticUtility;

namespace {

class QG_AppTrackingAnalyticUtilityTest : public AnalyticsTest {
protected:
    // Initialization runs before the log is cleared, so the tests count only what their own ad
    // calls send.
    void SetUp() override {
        AnalyticsTest::SetUp();
        AnalyticsServices::AppTracking().Initialize(AnalyticsServices::TrackingConfig());
        heist::sdks::EventLog::Clear();
    }
    // Searching backwards from position 0 can match only at the start of the name, so this is a
    // prefix test that leaves other tracked events out.
    static std::vector<std::string> Goals() {
        std::vector<std::string> out;
        for (auto& e : Calls("Attribution", "TrackEvent"))
            if (e.Name.rfind("ad_goal_", 0) == 0) out.push_back(e.Name);
        return out;
    }
    static void Interstitials(int n) {
        for (int i = 0; i < n; ++i)
            Utility::SetInterstitialAdCount();
    }
};

} // namespace

// An interstitial gives 10 points and a rewarded video 25, against goals at 250, 400 and 600. A
// goal need not be hit exactly: 24 interstitials and a rewarded video go from 240 to 265 and still
// send the first. Past 600 the points go on growing, to 1500 for 60 videos, but no further goal is
// sent.
TEST_F(QG_AppTrackingAnalyticUtilityTest, EachGoalIsSentOnceWhenThePointsFirstReachIt) {
    struct Case {
        const char* Name;
        std::string Shows; // i: interstitial, r: rewarded
        std::vector<std::string> Goals;
        int Points;
    } cases[] = {
        {"24 interstitials", std::string(24, 'i'), {}, 240},
        {"25 interstitials", std::string(25, 'i'), {"ad_goal_1"}, 250},
        {"then a rewarded video", std::string(25, 'i') + "r", {"ad_goal_1"}, 275},
        {"then six rewarded videos",
         std::string(25, 'i') + std::string(6, 'r'),
         {"ad_goal_1", "ad_goal_2"},
         400},
        {"a rewarded video right after 24 interstitials", std::string(24, 'i') + "r", {"ad_goal_1"}, 265},
        {"ten rewarded videos", std::string(10, 'r'), {"ad_goal_1"}, 250},
        {"twenty-four rewarded videos", std::string(24, 'r'), {"ad_goal_1", "ad_goal_2", "ad_goal_3"}, 600},
        {"and far beyond", std::string(60, 'r'), {"ad_goal_1", "ad_goal_2", "ad_goal_3"}, 1500},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Points, goal index and ad count carry over in the store, so each case needs an empty
        // one, and an empty log, to start from zero.
        engine::Store::DeleteAll();
        heist::sdks::EventLog::Clear();
        for (char s : c.Shows)
            s == 'i' ? Utility::SetInterstitialAdCount() : Utility::SetRewardedAdCount();
        EXPECT_EQ(Goals(), c.Goals);
        EXPECT_EQ(Utility::GetAppTrackingAdGoalPoints(), c.Points);
        // The index equals the number of goals already sent, which is what keeps a goal from being
        // sent twice.
        EXPECT_EQ(Utility::GetAppTrackingAdGoalIndex(), int(c.Goals.size()));
    }
}

TEST_F(QG_AppTrackingAnalyticUtilityTest, GoalEventsCarryNoParametersAndNoTracing) {
    SetLevel(3);
    Interstitials(25);
    auto sent = Calls("Attribution", "TrackEvent");
    // An assertion that stops the test here keeps the next line from indexing an empty list.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].Parameters.empty());
}

// Three interstitials and two rewarded videos give 5 under the interstitial key. The rewarded
// count reads that same number and has no key of its own.
TEST_F(QG_AppTrackingAnalyticUtilityTest, InterstitialsAndRewardedVideosShareOneSavedCount) {
    Interstitials(3);
    Utility::SetRewardedAdCount();
    Utility::SetRewardedAdCount();
    EXPECT_EQ(engine::Store::GetInt("QG_AD_INT_COUNT"), 5);
    EXPECT_EQ(Utility::QG_AD_REW_COUNT(), 5);
    EXPECT_FALSE(engine::Store::HasKey("QG_AD_REW_COUNT"));
}

TEST_F(QG_AppTrackingAnalyticUtilityTest, ThresholdsOutOfOrderAreSortedAndExtrasDroppedWithAnError) {
    AnalyticsServices::AppTrackingTokens().GoalThresholdArray = {400, 250, 600, 900};
    // The static state is reset so that the thresholds are worked out from the changed array.
    Utility::ResetStaticState();
    engine::LogCapture capture;
    // Sorting comes before dropping: the four values become 250, 400, 600, 900, and the fourth
    // goes because there are three goals.
    EXPECT_EQ(Utility::GoalThresholds(), (std::vector<int>{250, 400, 600}));
    EXPECT_TRUE(capture.Contains("are not ascending", engine::LogLevel::Error));
    EXPECT_TRUE(capture.Contains("past the last goal are dropped", engine::LogLevel::Error));
    // Forty interstitials make 400 points, which reaches the second sorted threshold exactly.
    Interstitials(40);
    EXPECT_EQ(Goals(), (std::vector<std::string>{"ad_goal_1", "ad_goal_2"}));
}

TEST_F(QG_AppTrackingAnalyticUtilityTest, TokenEventsNeedATokenAndKeepTheirPairsInOrder) {
    engine::LogCapture capture;
    Utility::SendAppTrackingAnalyticEvent("", false, Utility::TextPairs{{"a", "1"}});
    EXPECT_TRUE(capture.Contains("Send App Tracking Analytic error \"EVENT TOKEN IS EMPTY\" - while sending",
                                 engine::LogLevel::Error));
    EXPECT_TRUE(Calls("Attribution", "TrackEvent").empty());

    // The pairs are given as b before a, so a container that sorts its keys would fail the
    // comparison below.
    Utility::SendAppTrackingAnalyticEvent("rc_token", false, Utility::TextPairs{{"b", "2"}, {"a", "1"}});
    Utility::SendAppTrackingAnalyticEvent("bare", false);
    auto sent = Calls("Attribution", "TrackEvent");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Parameters, (heist::sdks::EventLogFields{{"b", Text("2")}, {"a", Text("1")}}));
    EXPECT_TRUE(sent[1].Parameters.empty());
}

// Adding 25 to a total 5 below the int limit would overflow, so the sum stops at the limit. No
// goal was sent yet, so this single call passes all three thresholds and sends them in order.
TEST_F(QG_AppTrackingAnalyticUtilityTest, ASavedPointTotalNearTheTopSaturates) {
    engine::Store::SetInt("AppTrackingAdGoalPoints", std::numeric_limits<int>::max() - 5);
    Utility::SetRewardedAdCount();
    EXPECT_EQ(Utility::GetAppTrackingAdGoalPoints(), std::numeric_limits<int>::max());
    EXPECT_EQ(Goals(), (std::vector<std::string>{"ad_goal_1", "ad_goal_2", "ad_goal_3"}));
}
