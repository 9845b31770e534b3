// The ad layer over the real services: a shown ad's revenue reaches the user
// properties, analytics and attribution, each once.
#include "tests/ads/AdTestSupport.h"

#include "engine/store/Store.h"
#include "sdks/attribution/Tracker.h"
#include "sdks/eventlog/EventLog.h"
#include "services/analytics/AnalyticManager.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/analytics/InGameAnalyticsProvider.h"
#include "services/tracking/AppTrackingManager.h"
#include "services/user/UserProperties.h"

namespace heist::testing {
namespace {

using Tesselark::Quillgate::AdLayerServices;
using Tesselark::Quillgate::AnalyticsServices;
using Tesselark::Quillgate::User::UserProperties;

// Runs the ad layer against the real services instead of the recorder, so results are read from
// UserProperties and from the in-memory event log.
class RevenueRoad : public AdLayerTest {
protected:
    void SetUp() override {
        AdLayerTest::SetUp();
        // Counts and revenue sums are saved, so those of an earlier test would add to this one's;
        // the store is emptied before the static state is reset.
        engine::Store::DeleteAll();
        AnalyticsServices::ResetStaticState();
        sdks::EventLog::OpenMemory();
        Tesselark::Quillgate::AppTrackingManagerConfig tokens;
        tokens.appToken = "app";
        tokens.interstitialEventId = "int_show";
        tokens.interstitialOppEventId = "int_opp";
        tokens.rewardedEventId = "rew_show";
        tokens.rewardedOppEventId = "rew_opp";
        AnalyticsServices::AppTracking().Initialize(tokens);
        AnalyticBindings::InGameAnalyticsProvider::Initialize();
        AnalyticsServices::Analytics().Initialize();
        AnalyticsServices::Analytics().EnableAnalytics();
        Frames(2);
        // Has to follow AdLayerTest::SetUp, which installs the recorder.
        AdLayerServices::Set(nullptr); // the real services
        // The prices are per thousand impressions: 7.20 books 0.0072 for one interstitial, 0.40
        // books 0.0004 for a banner and 15.00 books 0.015 for a rewarded ad.
        sdk::mediation::DemandTable d;
        d.Banner = {{"AdMob", 0.40, "estimated", 1}};
        d.Interstitial = {{"AdMob", 7.20, "estimated", 1}};
        d.Rewarded = {{"ironSource", 15.00, "exact", 1}};
        d.Rewards = {{"coins", 10}};
        ASSERT_EQ(Net::SetDemand(d), "");
    }
    void TearDown() override {
        // The base goes first: it stops the routines and releases the ad objects before the store
        // and the log are emptied.
        AdLayerTest::TearDown();
        engine::Store::DeleteAll();
        AnalyticsServices::ResetStaticState();
        sdks::EventLog::OpenMemory();
    }
    static int Logged(const std::string& event) {
        int n = 0;
        for (const auto& e : sdks::EventLog::EntriesOf("FirebaseAnalytics"))
            if (e.Call == "LogEvent" && e.Name == event) ++n;
        return n;
    }
    static int Tracked(const std::string& token) {
        int n = 0;
        for (const auto& e : sdks::EventLog::EntriesOf(sdks::attribution::Tracker::Service))
            if (e.Call == "TrackEvent" && e.Name == token) ++n;
        return n;
    }
};

TEST_F(RevenueRoad, AShownInterstitialsRevenueReachesEveryServiceOnce) {
    StartWrapper();
    W->RequestInterstitialAd(IntId);
    ASSERT_TRUE(FramesUntil([&] { return W->IsInterstitialReady(IntId); }));
    W->ShowInterstitialAd(IntId);
    // The schedule gives an interstitial 3 seconds, so 5 steps past its run.
    Seconds(5);
    W->RequestInterstitialAd(IntId); // the next ad loads; nothing is booked again
    Seconds(2);

    // A second booking by the later request would make this 0.0144.
    EXPECT_NEAR(UserProperties::QG_estLTV_ALL_DOUBLE(), 0.0072, 1e-6);
    EXPECT_EQ(Logged("AD_INT_START_Mopub"), 1);
    EXPECT_EQ(Tracked("int_show"), 1);
}

TEST_F(RevenueRoad, ABannerReloadedWithoutANewImpressionIsNotBookedAgain) {
    StartWrapper();
    W->RequestBanner(BanId, Tesselark::Quillgate::AdPosition::BottomCenter,
                     Tesselark::Quillgate::MaxAdSize::Width320Height50);
    Seconds(1);
    // Two load callbacks raised by hand, with no impression behind them; the total has to stay at
    // one impression, 0.40 / 1000.
    W->OnAdLoadedEvent(BanId, 50);
    W->OnAdLoadedEvent(BanId, 50);
    EXPECT_NEAR(UserProperties::QG_estLTV_ALL_DOUBLE(), 0.0004, 1e-7);
    // The refresh interval is 30 seconds and one has passed, so this wait reaches the first
    // refresh but not a second: twice 0.0004.
    Seconds(30); // the SDK's refresh: a new impression
    EXPECT_NEAR(UserProperties::QG_estLTV_ALL_DOUBLE(), 0.0008, 1e-7);
}

TEST_F(RevenueRoad, ARewardedShowThroughTheAdManagerCountsItAndBooksItsRevenue) {
    StartManager();
    Ads->Restart();
    // StartManager does not wait for the SDK as StartWrapper does, so the test waits after
    // Restart.
    UntilSdkUp();
    Ads->RequestRewardedVideo(RewId);
    ASSERT_TRUE(FramesUntil([&] { return Ads->HasRewardedVideo(RewId); }));
    Ads->ShowRewardedVideo(RewId, "CableConnection");
    // Longer than the 5 seconds the schedule gives a rewarded ad.
    Seconds(6);
    EXPECT_EQ(UserProperties::QG_count_RV(), "1");
    EXPECT_NEAR(UserProperties::QG_estLTV_ALL_DOUBLE(), 0.015, 1e-7);
    // The show and the opportunity have separate tokens, and one show must track each of them
    // once.
    EXPECT_EQ(Tracked("rew_show"), 1);
    EXPECT_EQ(Tracked("rew_opp"), 1);
    EXPECT_EQ(Logged("AD_REW_SHOW_REWARD_Mopub"), 1);
}

} // namespace
} // namespace heist::testing
