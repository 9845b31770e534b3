// Shows, impression and fill data, and banners: what reaches the user
// properties, analytics and attribution, once, and how outcomes come back.
#include "tests/ads/AdTestSupport.h"

#include "engine/log/Log.h"

#include <cmath>

namespace heist::testing {
namespace {

using sdk::mediation::DemandTable;
using sdk::mediation::LineItem;
using Tesselark::Quillgate::AdPosition;
using Tesselark::Quillgate::AdRequestStatus;
using Tesselark::Quillgate::MaxAdSize;

// Loads and shows ads through the wrapper and checks what it sends on to the recorded Services:
// lifetime revenue, milestones, analytics events and attribution tokens. Demand fixes the price of
// each format, the Load helpers bring an ad to readiness, and Listen collects outcomes with the
// frame they arrived on. Time moves only when a test steps it, which lets tests separate what
// happens inside a show call from what follows. Some tests skip the SDK and call the wrapper's
// event handlers directly, to get orders of events that a normal show would not give.
class Shows : public AdLayerTest {
protected:
    // One line item per format, so every impression is known.
    void Demand(LineItem banner, LineItem interstitial, LineItem rewarded) {
        DemandTable d;
        d.Banner = {banner};
        d.Interstitial = {interstitial};
        d.Rewarded = {rewarded};
        d.Rewards = {{"coins", 10}};
        // An ASSERT in a helper ends only the helper, not the calling test. It also requires the
        // helper to return void, as do those in the two loaders below.
        ASSERT_EQ(Net::SetDemand(d), "");
    }

    // A request is answered some frames later, so this steps up to 60 frames until the ad is
    // ready. Every show needs a load before it, because showing resets the record.
    void LoadInterstitial() {
        W->RequestInterstitialAd(IntId);
        ASSERT_TRUE(FramesUntil([&] { return W->IsInterstitialReady(IntId); }, 60));
    }
    void LoadRewarded() {
        W->RequestRewardedVideo(RewId);
        ASSERT_TRUE(FramesUntil([&] { return W->HasRewardedVideo(RewId); }, 60));
    }

    struct Heard {
        std::string Unit, From;
        AdResult Result;
        // Compared with the frame of the show call to prove that the outcome came on a later one.
        int Frame;
    };
    std::vector<Heard> Interstitials, Rewardeds;
    // Attaches to the wrapper held at this moment, so it is called after StartWrapper and again
    // whenever a loop rebuilds the fixture. It does not empty the two lists.
    void Listen() {
        W->OnInterstitialShowEvent.Attach([this](std::string unit, AdResult r) {
            // Interstitials carry no placement, so From stays empty.
            Interstitials.push_back({unit, "", r, engine::Time::FrameCount()});
        });
        W->OnRewardedVideoShowEvent.Attach([this](std::string unit, std::string from, AdResult r) {
            Rewardeds.push_back({unit, from, r, engine::Time::FrameCount()});
        });
    }
};

TEST_F(Shows, AnInterstitialShowBooksItsRevenueOnceAndReportsItsStart) {
    Demand({"AdMob", 0.45, "estimated", 1}, {"AdMob", 7.20, "estimated", 1}, {"AdMob", 13.5, "estimated", 1});
    StartWrapper();
    Listen();
    LoadInterstitial();
    // Drops the events sent while loading, leaving those of the show.
    Services->Events.clear();

    int frame = engine::Time::FrameCount();
    W->ShowInterstitialAd(IntId);
    EXPECT_TRUE(Interstitials.empty()); // never inside the show call
    ASSERT_EQ(Services->LtvInt.size(), 1u);
    // Prices are per thousand impressions: 7.20 / 1000 = 0.0072 for one show.
    EXPECT_NEAR(Services->LtvInt[0], 0.0072, 1e-6);
    ASSERT_EQ(Services->Milestones.size(), 1u);
    EXPECT_NEAR(Services->Milestones[0], 0.0072, 1e-6);

    auto starts = Services->Named("AD_INT_START_Mopub");
    ASSERT_EQ(starts.size(), 1u);
    const auto& p = starts[0].Params;
    EXPECT_TRUE(starts[0].Tracing && starts[0].Funnel);
    EXPECT_EQ(p.GetString("NetworkName"), "AdMob");
    EXPECT_EQ(p.GetString("ValueType"), "estimated");
    EXPECT_EQ(p.GetString("LineItemName"), "HS_int-sim-es-t0-7_20-AdMob");
    EXPECT_EQ(p.GetInt("ShowOrder"), 1);
    EXPECT_EQ(p.GetInt("Undisclosed"), 0);
    EXPECT_EQ(p.GetInt("FormatIssue"), 0);
    EXPECT_FALSE(p.Contains("from"));

    auto tracked = Services->Tokens("ad_int_show");
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_TRUE(tracked[0].Tracing);
    EXPECT_EQ(tracked[0].Get("med"), "mopub");
    EXPECT_EQ(tracked[0].Get("adUnit"), IntId);
    // The price per thousand in hundredths: 7.20 times 100, or 0.0072 times 100,000.
    EXPECT_EQ(tracked[0].Get("rev"), "720");
    // Estimated revenue is sent as type 2; the undisclosed test below expects 3.
    EXPECT_EQ(tracked[0].Get("precType"), "2");
    EXPECT_EQ(tracked[0].Get("respT"), "0.50");
    EXPECT_EQ(tracked[0].Get("netRespT"), "0.50");
    EXPECT_EQ(tracked[0].Get("ShowOrder"), "1");
    EXPECT_EQ(tracked[0].Get("InFirstDay"), "False");

    // The record is reset at once; the outcome comes when the ad is dismissed.
    EXPECT_EQ(W->InterstitialRecord(IntId)->requestStatus, AdRequestStatus::NONE);
    // The fill data goes with the record, so a later show cannot book the same impression again.
    EXPECT_EQ(W->GetInterstitialFillData(IntId), nullptr);
    // Long enough for the simulated ad to be dismissed. The checks after it show that the close
    // adds an outcome but no second booking or token.
    Seconds(4);
    ASSERT_EQ(Interstitials.size(), 1u);
    EXPECT_EQ(Interstitials[0].Result, AdResult::CLOSE);
    EXPECT_GT(Interstitials[0].Frame, frame);
    ASSERT_EQ(Services->Named("AD_INT_SHOW_CLOSE_Mopub").size(), 1u);
    EXPECT_EQ(Services->LtvInt.size(), 1u);
    EXPECT_EQ(Services->Tokens("ad_int_show").size(), 1u);
}

TEST_F(Shows, ShowOrderCountsEachFormatOnItsOwn) {
    StartWrapper();
    for (int i = 0; i < 2; ++i) {
        LoadInterstitial();
        W->ShowInterstitialAd(IntId);
        // Lets the ad close before the next one is requested.
        Seconds(4);
    }
    LoadRewarded();
    W->ShowRewardedVideo(RewId, "DrawEscape");
    auto ints = Services->Named("AD_INT_START_Mopub");
    auto rews = Services->Named("AD_REW_START_Mopub");
    ASSERT_EQ(ints.size(), 2u);
    ASSERT_EQ(rews.size(), 1u);
    EXPECT_EQ(ints[0].Params.GetInt("ShowOrder"), 1);
    EXPECT_EQ(ints[1].Params.GetInt("ShowOrder"), 2);
    // Two interstitials came before, yet the rewarded count starts at 1.
    EXPECT_EQ(rews[0].Params.GetInt("ShowOrder"), 1);
    EXPECT_EQ(rews[0].Params.GetString("from"), "DrawEscape");
}

TEST_F(Shows, ARewardedOutcomeCarriesItsPlacementAndComesOnceOnALaterFrame) {
    struct Case {
        const char* Show;
        AdResult Result;
        const char* Event;
    };
    const Case cases[] = {
        {"watch", AdResult::REWARD, "AD_REW_SHOW_REWARD_Mopub"},
        {"close", AdResult::CLOSE, "AD_REW_SHOW_CLOSE_Mopub"},
        {"fail", AdResult::ERROR, "AD_REW_SHOW_ERROR_Mopub"},
    };
    // Each outcome runs in a rebuilt fixture, so events from one case cannot satisfy the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Show);
        TearDown();
        SetUp();
        // The list belongs to this class and is not emptied by TearDown or SetUp, so it has to be
        // cleared by hand.
        Rewardeds.clear();
        StartWrapper();
        Listen();
        // For "watch" this builds {"shows": {"rewarded": ["watch"]}}, which scripts how the next
        // rewarded show ends.
        Net::SetScript(Script(std::string(R"({"shows": {"rewarded": [")") + c.Show + R"("]}})"));
        LoadRewarded();
        int frame = engine::Time::FrameCount();
        W->ShowRewardedVideo(RewId, "SafeExplode");
        EXPECT_TRUE(Rewardeds.empty());
        Seconds(10);
        ASSERT_EQ(Rewardeds.size(), 1u);
        EXPECT_EQ(Rewardeds[0].Unit, RewId);
        EXPECT_EQ(Rewardeds[0].From, "SafeExplode");
        EXPECT_EQ(Rewardeds[0].Result, c.Result);
        EXPECT_GT(Rewardeds[0].Frame, frame);
        auto sent = Services->Named(c.Event);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].Params.GetString("from"), "SafeExplode");
        EXPECT_TRUE(sent[0].Tracing && sent[0].Funnel);
    }
}

// Calls the handlers directly, without loading an ad. Reward then failure closes as ERROR, failure
// then reward closes as REWARD, and a close with neither before it is a plain CLOSE.
TEST_F(Shows, TheLastOfRewardAndPlaybackFailureBeforeTheCloseDecides) {
    StartWrapper();
    Listen();
    W->OnRewardedVideoReceivedRewardEvent(RewId, "coins", 10);
    W->OnRewardedVideoFailedToPlayEvent(RewId, "broken");
    W->OnRewardedVideoClosedEvent(RewId);
    W->OnRewardedVideoFailedToPlayEvent(RewId, "broken");
    W->OnRewardedVideoReceivedRewardEvent(RewId, "coins", 10);
    W->OnRewardedVideoClosedEvent(RewId);
    W->OnRewardedVideoClosedEvent(RewId); // nothing stored any more
    ASSERT_EQ(Rewardeds.size(), 3u);
    EXPECT_EQ(Rewardeds[0].Result, AdResult::ERROR);
    EXPECT_EQ(Rewardeds[1].Result, AdResult::REWARD);
    EXPECT_EQ(Rewardeds[2].Result, AdResult::CLOSE);
}

// The first close happens with no listener and sends no event. Had it kept the stored reward, the
// second close would report REWARD instead of CLOSE.
TEST_F(Shows, ARewardedCloseWithNobodyListeningSendsNothingAndForgetsTheResult) {
    StartWrapper();
    W->OnRewardedVideoReceivedRewardEvent(RewId, "coins", 10);
    W->OnRewardedVideoClosedEvent(RewId);
    EXPECT_TRUE(Services->Named("AD_REW_SHOW_REWARD_Mopub").empty());
    Listen();
    W->OnRewardedVideoClosedEvent(RewId);
    ASSERT_EQ(Rewardeds.size(), 1u);
    EXPECT_EQ(Rewardeds[0].Result, AdResult::CLOSE);
}

TEST_F(Shows, AThrowingShowIsAnErrorOnTheNextFrameAfterAWarning) {
    for (bool rewarded : {false, true}) {
        SCOPED_TRACE(rewarded ? "rewarded" : "interstitial");
        TearDown();
        SetUp();
        Interstitials.clear();
        Rewardeds.clear();
        StartWrapper();
        Listen();
        // Scripts both formats, so one script serves either pass of the loop.
        Net::SetScript(Script(R"({"shows": {"interstitial": ["throw"], "rewarded": ["throw"]}})"));
        if (rewarded)
            LoadRewarded();
        else
            LoadInterstitial();
        // Opened after the load so that only warnings from the show call are counted.
        engine::LogCapture log;
        if (rewarded)
            W->ShowRewardedVideo(RewId, "KeyDots");
        else
            W->ShowInterstitialAd(IntId);
        EXPECT_TRUE(Interstitials.empty() && Rewardeds.empty());
        EXPECT_EQ(log.Count("MopubAdManager - simulated ad network"), 1);
        const auto* record = rewarded ? W->RewardedRecord(RewId) : W->InterstitialRecord(IntId);
        // The record is reset even though the show threw, so the ad unit is not left in its loaded
        // state.
        EXPECT_EQ(record->requestStatus, AdRequestStatus::NONE);
        Frame();
        // A reference, not a copy, so the size check after the ten-second wait would notice a
        // second outcome.
        auto& heard = rewarded ? Rewardeds : Interstitials;
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].Result, AdResult::ERROR);
        if (rewarded) {
            EXPECT_EQ(heard[0].From, "KeyDots");
        }
        Seconds(10);
        EXPECT_EQ(heard.size(), 1u);
    }
}

// Two shows of the same undisclosed demand, before and after the network's ECPM is known. Both
// raise the undisclosed count, but only the second adds revenue.
TEST_F(Shows, AnUndisclosedShowCountsAndAddsTheNetworkEcpmOnlyOnceItIsKnown) {
    Demand({"Vungle", 0.3, "undisclosed", 1}, {"Fyber", 4.0, "undisclosed", 1},
           {"Tapjoy", 9.0, "undisclosed", 1});
    StartWrapper();
    LoadInterstitial();
    W->ShowInterstitialAd(IntId);
    EXPECT_EQ(Services->UndisclosedInt, 1);
    // The line item's own price of 4.0 must not be booked, because its revenue is undisclosed.
    EXPECT_TRUE(Services->LtvInt.empty());
    auto tracked = Services->Tokens("ad_int_show");
    ASSERT_EQ(tracked.size(), 1u);
    // On the same scale as the 720 above: a raw revenue of -1 times 100,000.
    EXPECT_EQ(tracked[0].Get("rev"), "-100000");
    EXPECT_EQ(tracked[0].Get("precType"), "3");
    EXPECT_EQ(Services->Named("AD_INT_START_Mopub")[0].Params.GetString("NetworkName"), "Undisclosed");

    Seconds(4);
    BIToQGOverFirestore::AdvancedBiddingECMPs::ECPMonetisationValuesByNetworkData known;
    // An undisclosed show books the Facebook figure, although the line item here names Fyber. The
    // value is already per impression: 0.004 is booked as it stands, with no division by a
    // thousand.
    known.Facebook = 0.004f;
    BIToQGOverFirestore::AdvancedBiddingECMPs::SetInterstitalECPMs(known);
    LoadInterstitial();
    W->ShowInterstitialAd(IntId);
    EXPECT_EQ(Services->UndisclosedInt, 2);
    ASSERT_EQ(Services->LtvInt.size(), 1u);
    EXPECT_NEAR(Services->LtvInt[0], 0.004, 1e-7);
}

// Also checks that the interstitial and banner sides stay empty, since a mix-up of formats would
// still book the right amount in the wrong place.
TEST_F(Shows, ARewardedShowBooksIntoTheRewardedPropertiesOnly) {
    Demand({"AdMob", 0.45, "estimated", 1}, {"AdMob", 7.20, "estimated", 1}, {"AdMob", 13.5, "estimated", 1});
    StartWrapper();
    LoadRewarded();
    W->ShowRewardedVideo(RewId, "shop");
    ASSERT_EQ(Services->LtvRv.size(), 1u);
    // 13.5 / 1000 = 0.0135, the rewarded price. The interstitial price would have given 0.0072.
    EXPECT_NEAR(Services->LtvRv[0], 0.0135, 1e-6);
    EXPECT_TRUE(Services->LtvInt.empty());
    EXPECT_TRUE(Services->LtvBanner.empty());
    auto starts = Services->Named("AD_REW_START_Mopub");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].Params.GetString("from"), "shop");
    EXPECT_EQ(Services->Tokens("ad_rew_show").size(), 1u);
    EXPECT_TRUE(Services->Tokens("ad_int_show").empty());
    EXPECT_EQ(Services->Named("AD_REW_REQ_FILLED_Mopub").size(), 1u);
    EXPECT_TRUE(Services->Named("AD_INT_REQ_FILLED_Mopub").empty());
}

TEST_F(Shows, AnUndisclosedRewardedShowUsesTheRewardedEcpm) {
    Demand({"Vungle", 0.3, "undisclosed", 1}, {"Fyber", 4.0, "undisclosed", 1},
           {"Tapjoy", 9.0, "undisclosed", 1});
    BIToQGOverFirestore::AdvancedBiddingECMPs::ECPMonetisationValuesByNetworkData interstitial, rewarded;
    // The two formats get different values so that reading the wrong table shows up as 0.004
    // instead of 0.009.
    interstitial.Facebook = 0.004f;
    rewarded.Facebook = 0.009f;
    BIToQGOverFirestore::AdvancedBiddingECMPs::SetInterstitalECPMs(interstitial);
    BIToQGOverFirestore::AdvancedBiddingECMPs::SetRewardedECPMs(rewarded);
    StartWrapper();
    LoadRewarded();
    W->ShowRewardedVideo(RewId, "shop");
    EXPECT_EQ(Services->UndisclosedRv, 1);
    EXPECT_EQ(Services->UndisclosedInt, 0);
    ASSERT_EQ(Services->LtvRv.size(), 1u);
    EXPECT_NEAR(Services->LtvRv[0], 0.009, 1e-7);
    EXPECT_TRUE(Services->LtvInt.empty());
}

// With its fill data gone, the show still goes ahead and reports the defaults of a new record:
// value type "na", response times of -1 and an undisclosed count.
TEST_F(Shows, AShowWithoutFillDataUsesAFreshRecord) {
    StartWrapper();
    LoadRewarded();
    W->OnRewardedVideoFailedEvent(RewId,
                                  "late failure"); // drops the fill data; the SDK still holds the video
    W->ShowRewardedVideo(RewId, "");
    EXPECT_EQ(Services->UndisclosedRv, 1);
    auto start = Services->Named("AD_REW_START_Mopub");
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].Params.GetString("ValueType"), "na");
    // The placement passed was empty, and an empty placement is left out rather than sent as a
    // blank parameter.
    EXPECT_FALSE(start[0].Params.Contains("from"));
    auto tracked = Services->Tokens("ad_rew_show");
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0].Get("respT"), "-1.00");
    EXPECT_EQ(tracked[0].Get("netRespT"), "-1.00");
    EXPECT_EQ(tracked[0].Get("rev"), "-100000");
}

TEST_F(Shows, AShowOfAnAdThatIsNotReadyDoesNothing) {
    StartWrapper();
    Listen();
    W->ShowInterstitialAd(IntId);
    W->ShowRewardedVideo(RewId, "x");
    // Waits as long as the scripted shows above, so that a delayed outcome or event would be
    // caught as well.
    Seconds(10);
    EXPECT_TRUE(Services->Events.empty());
    EXPECT_TRUE(Interstitials.empty() && Rewardeds.empty());
    EXPECT_EQ(Net::ShowCount(sdk::mediation::AdFormat::Interstitial), 0);
}

// Loads and impressions are counted apart: each load report raises the load and fill counts, while
// revenue is added only when a new impression has arrived.
TEST_F(Shows, BannerRevenueIsBookedOncePerImpression) {
    Demand({"AdMob", 0.45, "estimated", 1}, {"AdMob", 7.2, "estimated", 1}, {"AdMob", 13.5, "estimated", 1});
    StartWrapper();
    int loads = 0;
    W->OnBannerLoadedEvent.Attach([&](std::string, float height) {
        ++loads;
        EXPECT_EQ(height, 50.0f);
    });
    W->RequestBanner(BanId, AdPosition::BottomCenter, MaxAdSize::Width728Height90);
    auto requests = Net::RequestsFor(BanId);
    ASSERT_EQ(requests.size(), 1u);
    // The request asked for 728 by 90, but the SDK is given 320 by 50, which matches the height of
    // 50 reported on load.
    EXPECT_EQ(requests[0].Size, sdk::mediation::MaxAdSize::Width320Height50);
    EXPECT_EQ(requests[0].Position, sdk::mediation::AdPosition::BottomCenter);
    Seconds(1);
    ASSERT_EQ(loads, 1);
    ASSERT_EQ(Services->LtvBanner.size(), 1u);
    // 0.45 / 1000 = 0.00045.
    EXPECT_NEAR(Services->LtvBanner[0], 0.00045, 1e-8);
    ASSERT_EQ(Services->ManagerEvents.size(), 1u);
    // Banner fills go to ManagerEvents, a separate list from Events, under a name without the
    // _Mopub ending.
    EXPECT_EQ(Services->ManagerEvents[0].Name, "AD_BANNER_REQ_FILLED");
    EXPECT_EQ(Services->ManagerEvents[0].Params.GetString("NetworkName"), "AdMob");

    // A load reported again without a new impression books nothing more.
    W->OnAdLoadedEvent(BanId, 50);
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(Services->ManagerEvents.size(), 2u);
    EXPECT_EQ(Services->LtvBanner.size(), 1u);
    EXPECT_EQ(Services->Milestones.size(), 1u);

    // The SDK's own refresh brings a new impression, booked once.
    Seconds(30);
    // One first load, one reported by hand and one from the refresh, so exactly one refresh falls
    // within these 30 seconds.
    EXPECT_EQ(loads, 3);
    EXPECT_EQ(Services->LtvBanner.size(), 2u);
    EXPECT_EQ(Services->ManagerEvents.size(), 3u);
}

TEST_F(Shows, AnUndisclosedBannerCountsOncePerImpression) {
    Demand({"Vungle", 0.3, "undisclosed", 1}, {"AdMob", 7.2, "estimated", 1},
           {"AdMob", 13.5, "estimated", 1});
    StartWrapper();
    W->RequestBanner(BanId, AdPosition::BottomCenter, MaxAdSize::Width320Height50);
    Seconds(1);
    EXPECT_EQ(Services->UndisclosedBanner, 1);
    W->OnAdLoadedEvent(BanId, 50);
    // The load was reported a second time with no impression behind it, so the count stays at 1
    // until the refresh raises it to 2.
    EXPECT_EQ(Services->UndisclosedBanner, 1);
    Seconds(30);
    EXPECT_EQ(Services->UndisclosedBanner, 2);
    EXPECT_TRUE(Services->LtvBanner.empty()); // the network's ECPM is not known
}

// Follows the wrapper's shown flag through load, hide, show, failure and destroy, next to the
// visibility the SDK reports. The steps build on each other, so their order matters.
TEST_F(Shows, ABannerCountsAsShownFromItsLoadUntilHidden) {
    StartWrapper();
    EXPECT_FALSE(W->IsBannerShown(BanId));
    W->HideBanner(BanId); // not loaded: the SDK is told, the flag stays
    W->RequestBanner(BanId, AdPosition::BottomCenter, MaxAdSize::Width320Height50);
    Seconds(1);
    EXPECT_TRUE(W->IsBannerReady(BanId));
    EXPECT_TRUE(W->IsBannerShown(BanId));
    EXPECT_TRUE(Net::IsBannerVisible(BanId));
    W->HideBanner(BanId);
    EXPECT_FALSE(W->IsBannerShown(BanId));
    EXPECT_FALSE(Net::IsBannerVisible(BanId));
    W->ShowBanner(BanId);
    EXPECT_TRUE(W->IsBannerShown(BanId));
    W->HideBanner(BanId);
    // Arrives while the banner is hidden, which sets up the check after the next load. The message
    // "No ads found" is recorded as NO_FILL, not as a general failure.
    W->OnAdFailedEvent(BanId, "No ads found");
    EXPECT_EQ(W->BannerRecord(BanId)->requestStatus, AdRequestStatus::NO_FILL);
    ASSERT_EQ(Services->Named("AD_BANNER_REQ_NO_FILL_Mopub").size(), 1u);
    W->OnAdLoadedEvent(BanId, 50);
    EXPECT_TRUE(W->IsBannerShown(BanId)); // a failure made it count as shown again
    W->DestroyBanner(BanId);
    EXPECT_EQ(W->BannerRecord(BanId)->requestStatus, AdRequestStatus::NONE);
    EXPECT_FALSE(W->IsBannerShown(BanId));
    EXPECT_FALSE(Net::BannerExists(BanId));
}

// The source is read from the ad group name and kept for the class as a whole, not per ad unit, so
// an impression for an unknown unit still updates it.
TEST_F(Shows, ABannerImpressionNamesItsSourceForAnyAdUnit) {
    StartWrapper();
    struct Row {
        const char* Group;
        Wrapper::ImpressionNetwork Source;
    };
    // APS is recognised both inside the name and at its start. The row without it comes last,
    // which shows that an earlier Amazon result is overwritten.
    const Row rows[] = {{"HS_ban-APS-x", Wrapper::ImpressionNetwork::Amazon},
                        {"APS_banner", Wrapper::ImpressionNetwork::Amazon},
                        {"HS_ban-sim-es-t0-0_45-AdMob", Wrapper::ImpressionNetwork::Other}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Group);
        sdk::mediation::ImpressionData d;
        d.AdUnitFormat = "Banner";
        d.AdGroupName = row.Group;
        W->OnImpressionTrackedEvent("unknown-unit", d);
        EXPECT_EQ(Wrapper::LatestBannerImpression(), row.Source);
    }
    // The impression must not create a record for a unit that was never set up.
    EXPECT_EQ(W->BannerRecord("unknown-unit"), nullptr);
}

// No ad is requested here; the impression alone is enough to create a fill record that is ready to
// use.
TEST_F(Shows, AnImpressionReplacesTheFillRecordAndKeepsTheSdkRevenue) {
    StartWrapper();
    sdk::mediation::ImpressionData d;
    d.AdUnitFormat = "Fullscreen";
    d.Precision = "undisclosed";
    d.NetworkName = "AdMob";
    d.AdGroupName = "HS_int-sim-un-t0-1_00-AdMob";
    d.AdGroupId = "key-1";
    W->OnImpressionTrackedEvent(IntId, d);
    auto fill = W->GetInterstitialFillData(IntId);
    ASSERT_NE(fill, nullptr);
    // The impression names AdMob, but undisclosed precision replaces the network name.
    EXPECT_EQ(fill->networkName, "Undisclosed");
    EXPECT_EQ(fill->rawRevenue, -1);
    EXPECT_EQ(fill->lineItemKey, "key-1");
    EXPECT_TRUE(fill->readyToUse);
    W->OnAdapterResponseTimeEvent(IntId, 1.25f);
    // The pointer was fetched before the response time arrived, so seeing 1.25 through it shows
    // that the wrapper updates the same record in place. 1.25 is exact in a float, so plain
    // equality works.
    EXPECT_EQ(fill->networkResponseTime, 1.25f);
}

} // namespace
} // namespace heist::testing
