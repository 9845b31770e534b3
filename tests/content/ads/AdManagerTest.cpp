// The ad manager: opportunities, pacing at the show, counts, restarts and the seam.
#include "tests/ads/AdTestSupport.h"

#include "content/ads/AdLayerSetup.h"
#include "services/remote_config/RCClientSetup.h"

namespace heist::testing {
namespace {

using Tesselark::Quillgate::AdRequestStatus;
using Tesselark::Quillgate::AdUnitFormat;

// Fixture for the ad manager on the simulated network. A test boots the manager, advances game
// time, calls a show, then reads three records: the events and tokens in Services, its counters,
// and the shows the network really made. Time matters throughout, since the show gap runs from the
// restart in Boot.
class AdManagerTest : public AdLayerTest {
protected:
    // The manager, restarted once with the SDK up, and the pacing component.
    void Boot(int showGap = 30) {
        // Set before the manager starts, so the start and the restart below both run with the gap
        // the test asked for.
        ABTRConfig::RCDefaultValues::Instance()->SetInterstitialShowGap(showGap);
        StartManager();
        Pacing = QuillgateUtilityManager::Ensure();
        Ads->Restart();
        UntilSdkUp();
    }
    void LoadInterstitial() {
        Ads->RequestInterstitialAd(IntId);
        // A failed ASSERT in a helper leaves the helper and not the test: the test is marked
        // failed, but its body goes on.
        ASSERT_TRUE(FramesUntil([&] { return Ads->IsInterstitialReady(IntId); }, 60));
    }
    void LoadRewarded() {
        Ads->RequestRewardedVideo(RewId);
        ASSERT_TRUE(FramesUntil([&] { return Ads->HasRewardedVideo(RewId); }, 60));
    }
    std::vector<RecordingAdServices::Tracked> IntOpps() const { return Services->Tokens("ad_int_opp"); }

    QuillgateUtilityManager* Pacing = nullptr;
};

TEST_F(AdManagerTest, TheFirstOpportunityIsFirstAndLaterOnesAreGaps) {
    Boot();
    Seconds(5);
    float first = Now();
    Ads->ShowInterstitialAd(IntId);
    Seconds(3);
    Ads->ShowInterstitialAd(IntId);
    auto opps = Services->Named("AD_INT_OPP");
    ASSERT_EQ(opps.size(), 2u);
    ASSERT_TRUE(opps[0].Params.Find("first"));
    // No frame passes between reading Now() and the show, so the tolerance can be tiny. The gap
    // below spans stepped frames and is allowed two of them.
    EXPECT_NEAR(*std::get_if<float>(opps[0].Params.Find("first")), first, 1e-4);
    ASSERT_TRUE(opps[1].Params.Find("gap"));
    EXPECT_NEAR(*std::get_if<float>(opps[1].Params.Find("gap")), 3.0f, 2 * Dt);
    EXPECT_TRUE(opps[1].Tracing && opps[1].Funnel);
    ASSERT_EQ(IntOpps().size(), 2u);
    // The token carries the gap as text with two decimals, while the event carries it as a float.
    EXPECT_EQ(IntOpps()[1].Get("gap"), "3.00");
    EXPECT_EQ(Services->LevelIndexUpdates, 2);
}

TEST_F(AdManagerTest, AnInterstitialHeldBackByTheGapSaysSoAndShowsNothing) {
    Boot();
    LoadInterstitial();
    Ads->ShowInterstitialAd(IntId); // the gap has not passed since the restart
    ASSERT_EQ(IntOpps().size(), 1u);
    EXPECT_EQ(IntOpps()[0].Get("status"), "gapNotReached");
    // AD_INT_EOPP stands for an opportunity that got past the pacing. One held back by the gap
    // leaves AD_INT_OPP alone, even with an interstitial loaded.
    EXPECT_TRUE(Services->Named("AD_INT_EOPP").empty());
    EXPECT_EQ(Services->CountInt, 0);
    EXPECT_EQ(Net::ShowCount(sdk::mediation::AdFormat::Interstitial), 0);
    EXPECT_FALSE(Ads->WillShowInterstitial(IntId));
}

TEST_F(AdManagerTest, AnAllowedInterstitialShowsWhenLoadedAndSaysNotFilledWhenNot) {
    Boot();
    // One second more than the default gap of 30, so pacing lets the show through and the missing
    // ad alone decides the status.
    Seconds(31);
    Ads->Mediation().DestroyInterstitialAd(IntId); // whatever loaded meanwhile is dropped
    Ads->ShowInterstitialAd(IntId);                // allowed, nothing loaded
    EXPECT_EQ(IntOpps().back().Get("status"), "notFilled");
    // An allowed show with nothing loaded still counts as an eligible opportunity, but not as a
    // shown interstitial: CountInt stays 0.
    EXPECT_EQ(Services->Named("AD_INT_EOPP").size(), 1u);
    EXPECT_EQ(Services->CountInt, 0);

    LoadInterstitial();
    // Opportunities less than a second apart are recorded as one, as the next test shows, so the
    // wait gives this show a record of its own.
    Seconds(2);
    EXPECT_TRUE(Ads->WillShowInterstitial(IntId));
    Ads->ShowInterstitialAd(IntId);
    EXPECT_EQ(IntOpps().back().Get("status"), "showed");
    EXPECT_EQ(Services->Named("AD_INT_EOPP").size(), 2u);
    EXPECT_EQ(Services->CountInt, 1);
    EXPECT_EQ(Net::ShowCount(sdk::mediation::AdFormat::Interstitial), 1);
}

TEST_F(AdManagerTest, TwoShowsWithinASecondRecordOneOpportunityYetBothMayShow) {
    ABTRConfig::RCDefaultValues::Instance()->SetInterstitialShowGap(0);
    Boot(0);
    // A second unit gives the second show a loaded ad of its own, without waiting for the first
    // unit to load again.
    Ads->Mediation().SetupInterstitial({"int-2"});
    Ads->RequestInterstitialAd(IntId);
    Ads->RequestInterstitialAd("int-2");
    ASSERT_TRUE(
        FramesUntil([&] { return Ads->IsInterstitialReady(IntId) && Ads->IsInterstitialReady("int-2"); }));
    Seconds(2);
    Ads->ShowInterstitialAd(IntId);
    Seconds(0.5);
    Ads->ShowInterstitialAd("int-2");
    // The shows are 0.5 s apart, so the second adds no opportunity. The show counters do not merge
    // and reach 2.
    EXPECT_EQ(Services->Named("AD_INT_OPP").size(), 1u);
    EXPECT_EQ(Services->CountInt, 2);
    EXPECT_EQ(Net::ShowCount(sdk::mediation::AdFormat::Interstitial), 2);
}

TEST_F(AdManagerTest, TheGapLeavesOutOnlyTheBackgroundTimeSinceThePreviousOpportunity) {
    Boot();
    Seconds(10);
    Ads->ShowInterstitialAd(IntId);
    Seconds(5);
    Ads->OnApplicationPauseStatusChanged(true);
    Seconds(20);
    Ads->OnApplicationPauseStatusChanged(false);
    Seconds(5);
    Ads->ShowInterstitialAd(IntId); // 10 s in the foreground since the first
    Seconds(10);
    Ads->ShowInterstitialAd(IntId); // 10 s more, no background in between
    auto opps = Services->Named("AD_INT_OPP");
    ASSERT_EQ(opps.size(), 3u);
    // From the first show 5 + 20 + 5 = 30 s pass, 20 of them in the background, which leaves a gap
    // of 10.
    EXPECT_NEAR(*std::get_if<float>(opps[1].Params.Find("gap")), 10.0f, 3 * Dt);
    // The total background time is still 20 s here. Taking all of it off again would give 10 - 20
    // = -10, so just the part since the previous opportunity may count.
    EXPECT_NEAR(*std::get_if<float>(opps[2].Params.Find("gap")), 10.0f, 3 * Dt);
    EXPECT_NEAR(Ads->TotalBackgroundTime(), 20.0f, 2 * Dt);
}

TEST_F(AdManagerTest, TheFirstOpportunityLeavesOutTheBackgroundSinceStart) {
    Boot();
    Ads->OnApplicationPauseStatusChanged(true);
    Seconds(8);
    Ads->OnApplicationPauseStatusChanged(false);
    Seconds(2);
    float now = Now();
    Ads->ShowRewardedVideo(RewId, "LaserCut");
    auto opps = Services->Named("AD_REW_OPP");
    ASSERT_EQ(opps.size(), 1u);
    // Measured from the start of the game and not from the restart: the time now, less the 8 s
    // spent in the background.
    EXPECT_NEAR(*std::get_if<float>(opps[0].Params.Find("first")), now - 8.0f, 3 * Dt);
    EXPECT_EQ(opps[0].Params.GetString("from"), "LaserCut");
}

TEST_F(AdManagerTest, ARewardedShowWithoutAVideoSaysNotFilledAndShowsNothing) {
    // Set before Boot, so that a video requested during start-up cannot be filled either.
    Net::SetFillRate(0);
    Boot();
    int outcomes = 0;
    Ads->OnRewardedVideoShowEvent.Attach([&](std::string, std::string, AdResult) { ++outcomes; });
    Ads->ShowRewardedVideo(RewId, "Climb");
    Seconds(10);
    auto opps = Services->Tokens("ad_rew_opp");
    ASSERT_EQ(opps.size(), 1u);
    EXPECT_EQ(opps[0].Get("status"), "notFilled");
    EXPECT_EQ(Services->CountRv, 0);
    // A show that finds no video raises no outcome, so a caller that waits for the event would
    // wait for good.
    EXPECT_EQ(outcomes, 0);

    Net::SetFillRate(1);
    LoadRewarded();
    Seconds(2);
    Ads->ShowRewardedVideo(RewId, "Climb");
    EXPECT_EQ(Services->Tokens("ad_rew_opp").back().Get("status"), "showed");
    EXPECT_EQ(Services->CountRv, 1);
    // The outcome comes when the video is over, not inside the show call, so time has to pass
    // before it is counted.
    Seconds(10);
    EXPECT_EQ(outcomes, 1);
}

TEST_F(AdManagerTest, DisabledInterstitialsShowNothingAndReportNothing) {
    Boot();
    LoadInterstitial();
    Ads->DisableInterstitial();
    EXPECT_FALSE(Ads->IsInterstitialEnabled());
    EXPECT_FALSE(Ads->IsInterstitialReady(IntId));
    // Waits out the show gap, so that the silence below comes from the switch and not from the
    // pacing.
    Seconds(31);
    Ads->ShowInterstitialAd(IntId);
    EXPECT_TRUE(Services->Named("AD_INT_OPP").empty());
    EXPECT_EQ(Services->LevelIndexUpdates, 0);
    Ads->EnableInterstitial();
    EXPECT_TRUE(Ads->IsInterstitialEnabled());
    EXPECT_EQ(Ads->Mediation().IsInterstitialEnabled(), true);
}

TEST_F(AdManagerTest, EveryBannerLoadCountsABannerShow) {
    Boot();
    int relayed = 0;
    Ads->OnBannerLoadedEvent.Attach([&](std::string, float) { ++relayed; });
    Ads->RequestBanner(BanId, Tesselark::Quillgate::AdPosition::BottomCenter,
                       Tesselark::Quillgate::MaxAdSize::Width320Height50);
    Seconds(1);
    // The first load falls in the first second and the refresh in the 30 after it: 1 + 1 = 2, with
    // a single request from the game.
    Seconds(30); // the SDK's own refresh
    EXPECT_EQ(relayed, 2);
    EXPECT_EQ(Services->CountBanner, 2);
}

TEST_F(AdManagerTest, RestartReinitialisesTheLayerAndRaisesRestarted) {
    StartManager();
    int restarts = 0;
    Ads->Restarted.Attach([&] { ++restarts; });
    Ads->Restart();
    // Restarted is raised inside Restart, before the SDK has come up, so a handler cannot count on
    // a ready SDK.
    EXPECT_EQ(restarts, 1);
    UntilSdkUp();
    ASSERT_TRUE(Net::LastConfiguration());
    EXPECT_EQ(Net::LastConfiguration()->AdUnitId, IntId);
    EXPECT_EQ(Runner->GetGameObject()->Name, "MoPubAdManagerCoroutineRunner");
    EXPECT_EQ(Net::PluginLoads(sdk::mediation::AdFormat::Interstitial), std::vector<std::string>{IntId});

    // A second restart stops what runs, keeps the records and does not initialise the SDK again.
    Ads->RequestRewardedVideo(RewId);
    Ads->Restart();
    EXPECT_EQ(restarts, 2);
    // The record itself survives the second restart, while the request it was tracking is cleared.
    EXPECT_EQ(W->RewardedRecord(RewId)->requestStatus, AdRequestStatus::NONE);
    Frame();
    EXPECT_EQ(Net::InitializeCount(), 1);
}

TEST_F(AdManagerTest, WithoutInterstitialUnitsTheSdkStartsWithTheFirstRewardedOne) {
    StartManager();
    // With interstitial units present the SDK is initialised with the first of them. Clearing the
    // list makes the choice fall through to the rewarded units.
    Ads->AndroidMoPubAdManagerConfig->InterstitialAdUnits.clear();
    Ads->Restart();
    UntilSdkUp();
    EXPECT_EQ(Net::LastConfiguration()->AdUnitId, RewId);
}

TEST_F(AdManagerTest, WithNoAdUnitAtAllTheSdkIsNotInitialised) {
    StartManager();
    *Ads->AndroidMoPubAdManagerConfig = Tesselark::Quillgate::MoPubAdManagerConfig();
    Ads->Restart();
    Seconds(2);
    EXPECT_EQ(Net::InitializeCount(), 0);
    EXPECT_FALSE(Ads->IsMoPubSdkInitialized());
}

TEST_F(AdManagerTest, TheSeamRenamesTheFirstUnitOfAFormat) {
    StartManager();
    EXPECT_TRUE(Ads->SetFirstAdUnitId(AdUnitFormat::Rewarded, "remote-rew"));
    EXPECT_EQ(Ads->FirstAdUnitId(AdUnitFormat::Rewarded), "remote-rew");
    // The rename replaces the ad unit's id and keeps its configured name.
    EXPECT_EQ(Ads->ActiveMoPubAdManagerConfig().RewardedAdUnits[0].name, "Rewarded");
    Ads->AndroidMoPubAdManagerConfig->BannerAdUnits.clear();
    // A format without units has no first one to rename: the call returns false and adds no unit.
    EXPECT_FALSE(Ads->SetFirstAdUnitId(AdUnitFormat::Banner, "remote-ban"));
    EXPECT_FALSE(Ads->FirstAdUnitId(AdUnitFormat::Banner));
    EXPECT_EQ(Manager::Installed(), Ads.get());
}

TEST_F(AdManagerTest, EveryApplyOfRemoteConfigurationRestartsTheAdLayer) {
    Boot();
    int restarts = 0;
    Ads->Restarted.Attach([&] { ++restarts; });
    ABTRConfig::RCClientSetup setup;
    setup.ApplyConfiguration(true, false);
    setup.ApplyConfiguration(false, true);
    EXPECT_EQ(restarts, 2);
    EXPECT_EQ(W->InterstitialRequestIntervals(), (std::vector<int>{6, 16, 36, 61}));
    EXPECT_TRUE(W->IsEnabled());
}

TEST_F(AdManagerTest, TheConsentFlagDecidesTheNonPersonalisedSetting) {
    for (bool consent : {true, false}) {
        SCOPED_TRACE(consent);
        // Rebuilds the fixture by hand for each consent value, because the SDK is initialised once
        // and a later restart would not pass it a new configuration. GoogleTest's own SetUp and
        // TearDown still run around the whole test.
        TearDown();
        SetUp();
        Services->Consent = consent;
        StartManager();
        Ads->Restart();
        ASSERT_TRUE(Net::LastConfiguration());
        const auto& networks = Net::LastConfiguration()->MediatedNetworks;
        ASSERT_FALSE(networks.empty());
        EXPECT_EQ(networks[0].Name, "AdMob");
        // AdMob's npa setting asks for non-personalised ads, so it is the reverse of the flag:
        // consent gives 0 and no consent gives 1.
        EXPECT_EQ(networks[0].MediationSettings.at("npa"), consent ? "0" : "1");
    }
}

TEST_F(AdManagerTest, TheGameSetUpInstallsTheLayerAndBringsItUpWithoutBoot) {
    EXPECT_FALSE(content::ads::StartAdLayerWithoutBoot()); // nothing installed yet
    // An ad script that cannot be read comes back as an error text and leaves no manager
    // installed. An empty text means success.
    EXPECT_NE(content::ads::InstallAdLayer({-1, "/no/such/script.json", 1, false}), "");
    EXPECT_EQ(Manager::Installed(), nullptr);
    ASSERT_EQ(content::ads::InstallAdLayer({0.5, "", 9, false}), "");
    ASSERT_NE(Manager::Installed(), nullptr);
    EXPECT_FLOAT_EQ(Net::FillRate(), 0.5f);
    ASSERT_TRUE(content::ads::StartAdLayerWithoutBoot());
    ASSERT_NE(QuillgateUtilityManager::Instance(), nullptr);
    UntilSdkUp();
    auto id = Manager::Installed()->FirstAdUnitId(AdUnitFormat::Rewarded);
    ASSERT_TRUE(id);
    Manager::Installed()->RequestRewardedVideo(*id);
    EXPECT_FALSE(Net::RequestsFor(*id).empty());
    // The networks beyond the SDK are configured from the game's asset.
    ASSERT_TRUE(Net::LastConfiguration());
    EXPECT_GT(Net::LastConfiguration()->MediatedNetworks.size(), 1u);
}

} // namespace
} // namespace heist::testing
