// Interstitial pacing on the stepped clock, and rewarded outcomes relayed to
// every subscriber of the facade with their placement.
#include "tests/ads/AdTestSupport.h"
#include "tests/support/SkipOrFailInCi.h"

#include "services/remote_config/RCClientSetup.h"

namespace heist::testing {
namespace {

// The tests open the pacing by letting the clock run, trigger an outcome, a restart or a
// configuration change, and measure how long interstitials are held again. Measured waits get two
// frames of slack, because time advances in steps of Dt.
class Pacing : public AdLayerTest {
protected:
    // The gap is set before the managers start, so start-up already works with it. Time passes
    // while the SDK comes up, so part of the gap has run on return; a test that needs the whole
    // gap restarts it first.
    void Boot(int showGap) {
        ABTRConfig::RCDefaultValues::Instance()->SetInterstitialShowGap(showGap);
        StartManager();
        P = QuillgateUtilityManager::Ensure();
        Frame(); // its first frame restarts the timer
        Ads->Restart();
        UntilSdkUp();
    }
    // Seconds from now until the pacing first allows an interstitial (at most `limit`).
    double UntilAllowed(double limit = 120) {
        // The check comes before the step, so the result is 0 when an interstitial is already
        // allowed. If the pacing never opens, the loop stops near 120, which fails a comparison
        // with 30 instead of hanging. Some tests ignore the result and call this just to run out
        // the gap.
        double waited = 0;
        while (!P->CanShowInterstitial() && waited < limit) {
            Frame();
            waited += Dt;
        }
        return waited;
    }
    QuillgateUtilityManager* P = nullptr;
};

TEST_F(Pacing, TheGapRunsOnUnscaledTimeFromEachRestart) {
    Boot(30);
    Ads->Restart();
    EXPECT_FALSE(P->CanShowInterstitial());
    EXPECT_NEAR(UntilAllowed(), 30.0, 2 * Dt);

    // A timer fed by scaled time would stand still here, and UntilAllowed would give up at its
    // limit instead of returning about 30.
    engine::Time::SetTimeScale(0); // a paused game still counts
    Ads->Restart();
    EXPECT_FALSE(P->CanShowInterstitial());
    EXPECT_NEAR(UntilAllowed(), 30.0, 2 * Dt);
    engine::Time::SetTimeScale(1);
}

TEST_F(Pacing, EachInterstitialOutcomeRestartsTheGap) {
    Boot(30);
    UntilAllowed();
    Ads->RequestInterstitialAd(IntId);
    ASSERT_TRUE(FramesUntil([&] { return Ads->IsInterstitialReady(IntId); }));
    int outcomes = 0;
    Ads->OnInterstitialShowEvent.Attach([&](std::string, AdResult) { ++outcomes; });
    Ads->ShowInterstitialAd(IntId);
    EXPECT_TRUE(P->CanShowInterstitial()); // the show itself does not pace; its outcome does
    ASSERT_TRUE(FramesUntil([&] { return outcomes == 1; }));
    EXPECT_FALSE(P->CanShowInterstitial());
    EXPECT_NEAR(UntilAllowed(), 30.0, 2 * Dt);
}

// Both handlers are called directly with no frame in between, so the timer can be compared with
// exactly 0. An interstitial handler that skipped its restart during the rewarded hold would leave
// another value.
TEST_F(Pacing, AnInterstitialOutcomeJustAfterARewardedOneStillRestartsTheGap) {
    Boot(30);
    UntilAllowed();
    P->OnRewardedAdWatched(RewId, "x", AdResult::CLOSE);
    P->HandleInterstitialAdShow(IntId, AdResult::CLOSE);
    EXPECT_EQ(P->InterstitialWaitTimer(), 0.0f);
}

TEST_F(Pacing, AnyRewardedOutcomeHoldsInterstitialsForJustOverASecond) {
    for (AdResult result : {AdResult::REWARD, AdResult::CLOSE, AdResult::ERROR}) {
        SCOPED_TRACE(int(result));
        // Each result needs an untouched ad layer, but the framework sets the fixture up once per
        // test. The loop therefore tears down first and sets up again, leaving the last set-up for
        // the framework's own teardown.
        TearDown();
        SetUp();
        Boot(30);
        UntilAllowed();
        // The call goes to the facade and the effect is read from P, so the relay between them is
        // tested too. The gap had already run out, so the wait measured next is the rewarded hold
        // alone.
        QG_AdUtility::HandleRewardedAdShow(RewId, "DotSync", result);
        EXPECT_FALSE(P->CanShowInterstitial());
        double held = UntilAllowed();
        EXPECT_GT(held, 1.0);
        EXPECT_LE(held, 1.0 + 2 * Dt);
    }
}

// With a gap of 0 an interstitial outcome holds nothing back, while a rewarded one still closes
// the pacing; 1.1 seconds is enough to outlast that hold.
TEST_F(Pacing, AGapBelowOneSecondLeavesOnlyTheRewardedHold) {
    Boot(0);
    Seconds(2);
    EXPECT_TRUE(P->CanShowInterstitial());
    P->HandleInterstitialAdShow(IntId, AdResult::CLOSE);
    EXPECT_TRUE(P->CanShowInterstitial());
    P->OnRewardedAdWatched(RewId, "x", AdResult::REWARD);
    EXPECT_FALSE(P->CanShowInterstitial());
    Seconds(1.1);
    EXPECT_TRUE(P->CanShowInterstitial());
}

TEST_F(Pacing, ATimerThatReachesItsCeilingFallsBackToTheGap) {
    Boot(30);
    engine::Time::SetMaximumDeltaTime(1.0f);
    // Frames of one second bring the timer to 9000, with the frame count bounded in case it
    // stalls. The 1100 frames that follow would take an unlimited timer to about 10100, so the
    // ceiling must lie below that for this test to reach it.
    for (int i = 0; i < 10000 && P->InterstitialWaitTimer() < 9000; ++i)
        Frame(1.0);
    for (int i = 0; i < 1100; ++i)
        Frame(1.0);
    EXPECT_LT(P->InterstitialWaitTimer(), QuillgateUtilityManager::TimerCeilingSeconds);
    EXPECT_GE(P->InterstitialWaitTimer(), 30.0f);
    EXPECT_TRUE(P->CanShowInterstitial());
}

TEST_F(Pacing, EveryApplyOfRemoteConfigurationRestartsTheTimer) {
    Boot(30);
    UntilAllowed();
    ABTRConfig::RCClientSetup().ApplyConfiguration(false, false);
    EXPECT_FALSE(P->CanShowInterstitial());
    EXPECT_NEAR(UntilAllowed(), 30.0, 2 * Dt);
}

// The second component marks its own object for destruction as soon as it is added, so this is
// checked without running a frame. The first instance must stay registered, or callers would
// switch to a manager that is about to vanish.
TEST_F(Pacing, ALaterCopyRemovesItsOwnObject) {
    Boot(30);
    auto* go = engine::GameObject::Create("Second");
    auto* second = go->AddComponent<QuillgateUtilityManager>();
    EXPECT_TRUE(go->IsDestroying());
    EXPECT_NE(second, QuillgateUtilityManager::Instance());
    EXPECT_EQ(QuillgateUtilityManager::Instance(), P);
}

class RewardedRoad : public AdLayerTest {
protected:
    // Returns with a rewarded video loaded, so a test can show one at once. It must stay a void
    // function, because ASSERT_TRUE returns without a value.
    void Boot() {
        StartManager();
        QuillgateUtilityManager::Ensure();
        Frame();
        Ads->Restart();
        UntilSdkUp();
        Ads->RequestRewardedVideo(RewId);
        ASSERT_TRUE(FramesUntil([&] { return Ads->HasRewardedVideo(RewId); }));
    }
};

using Tesselark::Quillgate::AdResult;

// A screen that offers a video for its own placement.
struct Screen {
    std::string Placement;
    int Heard = 0;
    int Granted = 0;
    engine::Subscription S;
    // The handler captures this, so a Screen must stay where it was built: a copy would leave the
    // subscription updating the original. It counts each outcome it hears but grants only a REWARD
    // whose placement matches its own.
    explicit Screen(std::string placement) : Placement(std::move(placement)) {
        S = QG_AdUtility::OnRewardedAdWatched.Attach([this](std::string, std::string from, AdResult result) {
            ++Heard;
            if (from == Placement && result == AdResult::REWARD) ++Granted;
        });
    }
};

TEST_F(RewardedRoad, EverySubscriberHearsEachOutcomeAndOnlyTheOwnerOfARewardGrantsIt) {
    struct Case {
        const char* Show;
        int Granted;
    };
    const Case cases[] = {{"watch", 1}, {"close", 0}, {"fail", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Show);
        TearDown();
        SetUp();
        // The script is set after the fresh set-up and before the ad layer starts. For "watch" the
        // text becomes {"shows": {"rewarded": ["watch"]}}.
        Net::SetScript(Script(std::string(R"({"shows": {"rewarded": [")") + c.Show + R"("]}})"));
        Boot();
        Screen owner("LaserCut");
        Screen other("MoneyBubbleFloating3DRewardedPrimaryMoneyOverlayUI");
        Ads->ShowRewardedVideo(RewId, "LaserCut");
        EXPECT_EQ(owner.Heard, 0);
        Seconds(10);
        EXPECT_EQ(owner.Heard, 1);
        EXPECT_EQ(other.Heard, 1);
        EXPECT_EQ(owner.Granted, c.Granted);
        EXPECT_EQ(other.Granted, 0);
    }
}

// The whole road through the facade: these run once QG_AdUtility forwards to the ad manager.
class Facade : public AdLayerTest {
protected:
    // A trial run requests an interstitial and looks for it in the network's records, reading them
    // before the teardown. The fixture is then rebuilt, so tests start with no ad manager and no
    // trace of the trial. The skip comes last, when the set-up is complete, because the framework
    // still runs TearDown after it.
    void SetUp() override {
        AdLayerTest::SetUp();
        StartManager();
        Ads->Restart();
        QG_AdUtility::RequestInterstitialAd();
        bool forwards = !Net::RequestsFor(IntId).empty();
        TearDown();
        AdLayerTest::SetUp();
        if (!forwards) HEIST_SKIP_OR_FAIL_IN_CI("QG_AdUtility does not forward to the ad manager yet");
    }
    void Boot(int showGap = 30) {
        ABTRConfig::RCDefaultValues::Instance()->SetInterstitialShowGap(showGap);
        StartManager();
        QuillgateUtilityManager::Ensure();
        Frame();
        Ads->Restart();
        UntilSdkUp();
        Seconds(1); // the initial requests are answered
    }
    struct Heard {
        std::string Unit, From;
        AdResult Result;
    };
    std::vector<Heard> Outcomes;
    void Listen() {
        QG_AdUtility::OnRewardedAdWatched.Attach([this](std::string unit, std::string from, AdResult r) {
            Outcomes.push_back({unit, from, r});
        });
    }
};

// Boot is deliberately not called: the facade has to cope with there being no ad manager, and the
// two seconds give a delayed request time to show up.
TEST_F(Facade, WithoutAnAdLayerEverythingAnswersNoAndDoesNothing) {
    EXPECT_FALSE(QG_AdUtility::HasRewardedVideo());
    EXPECT_FALSE(QG_AdUtility::ShowRewardedAd("DrawEscape"));
    EXPECT_FALSE(QG_AdUtility::ShowInterstitialAd(""));
    EXPECT_FALSE(QG_AdUtility::IsInterstitialReady());
    QG_AdUtility::ShowBanner();
    QG_AdUtility::RequestRewardedAd();
    Seconds(2);
    EXPECT_TRUE(Net::Requests().empty());
}

// The order is fixed as banner, rewarded, interstitial. The size is asserted first because the
// indexing below needs three entries; more are allowed.
TEST_F(Facade, TheFirstRequestsGoOutOnceTheSdkIsUp) {
    Boot();
    ASSERT_GE(Net::Requests().size(), 3u);
    EXPECT_EQ(Net::Requests()[0].AdUnitId, BanId);
    EXPECT_EQ(Net::Requests()[0].Position, sdk::mediation::AdPosition::BottomCenter);
    EXPECT_EQ(Net::Requests()[1].AdUnitId, RewId);
    EXPECT_EQ(Net::Requests()[2].AdUnitId, IntId);
    EXPECT_TRUE(QG_AdUtility::HasRewardedVideo());
    EXPECT_TRUE(QG_AdUtility::IsInterstitialReady());
}

TEST_F(Facade, ARewardedVideoIsHeardByEverySubscriberWithItsPlacementAndTheNextOneIsAskedFor) {
    Boot();
    Listen();
    int others = 0;
    QG_AdUtility::OnRewardedAdWatched.Attach([&](std::string, std::string, AdResult) { ++others; });
    // Counted after Boot, whose initial requests are already in, so the later comparison sees only
    // the one request that follows the outcome.
    size_t requests = Net::RequestsFor(RewId).size();
    EXPECT_TRUE(QG_AdUtility::ShowRewardedAd("SpyDart"));
    EXPECT_EQ(Services->RewardedGoals, 1);
    EXPECT_TRUE(Outcomes.empty()); // never inside the show call
    EXPECT_FALSE(QG_AdUtility::HasRewardedVideo());
    Seconds(6);
    ASSERT_EQ(Outcomes.size(), 1u);
    EXPECT_EQ(Outcomes[0].Unit, RewId);
    EXPECT_EQ(Outcomes[0].From, "SpyDart");
    EXPECT_EQ(Outcomes[0].Result, AdResult::REWARD);
    EXPECT_EQ(others, 1);
    EXPECT_EQ(Net::RequestsFor(RewId).size(), requests + 1);
    Seconds(7); // the gap since the previous rewarded request, then the load
    EXPECT_TRUE(QG_AdUtility::HasRewardedVideo());
}

TEST_F(Facade, AShowWithoutAVideoIsFalseCountsNoGoalAndYieldsNoOutcome) {
    // This has to precede Boot, which sends the first requests; a video filled by then would make
    // the show succeed.
    Net::SetFillRate(0);
    Boot();
    Listen();
    EXPECT_FALSE(QG_AdUtility::HasRewardedVideo());
    EXPECT_FALSE(QG_AdUtility::ShowRewardedAd("Xrayrob"));
    Seconds(10);
    EXPECT_TRUE(Outcomes.empty());
    EXPECT_EQ(Services->RewardedGoals, 0);
    // The missed chance is still reported, once, although no goal is counted.
    ASSERT_EQ(Services->Tokens("ad_rew_opp").size(), 1u);
    EXPECT_EQ(Services->Tokens("ad_rew_opp")[0].Get("status"), "notFilled");
}

// Ready means loaded, not allowed: the ad is ready while the pacing still refuses the show. Thirty
// more seconds are enough, as part of the gap passed during Boot.
TEST_F(Facade, AnInterstitialHeldBackByThePacingIsNotReportedAndEarnsNoGoal) {
    Boot();
    ASSERT_TRUE(QG_AdUtility::IsInterstitialReady());
    EXPECT_FALSE(QG_AdUtility::ShowInterstitialAd(""));
    EXPECT_EQ(Services->InterstitialGoals, 0);
    EXPECT_EQ(Net::ShowCount(sdk::mediation::AdFormat::Interstitial), 0);
    Seconds(30);
    EXPECT_TRUE(QG_AdUtility::ShowInterstitialAd(""));
    EXPECT_EQ(Services->InterstitialGoals, 1);
    EXPECT_EQ(Net::ShowCount(sdk::mediation::AdFormat::Interstitial), 1);
}

TEST_F(Facade, AnInterstitialOutcomeCarriesTheLatestTargetAndAsksForTheNext) {
    Boot(0);
    Seconds(1);
    std::vector<std::string> targets;
    QG_AdUtility::OnInterstitialAdWatched.Attach([&](std::string, std::string target, AdResult r) {
        targets.push_back(target);
        EXPECT_EQ(r, AdResult::CLOSE);
    });
    size_t requests = Net::RequestsFor(IntId).size();
    ASSERT_TRUE(QG_AdUtility::ShowInterstitialAd("shop"));
    Seconds(4);
    EXPECT_EQ(targets, std::vector<std::string>{"shop"});
    EXPECT_EQ(Net::RequestsFor(IntId).size(), requests + 1);
}

// QuillgateUtilityManager is left out, so no initial banner request is sent and the one counted
// here comes from ShowBanner. Once loaded, hiding and showing again reuses the banner without a
// second request.
TEST_F(Facade, TheBannerIsAskedForUntilItHasLoadedThenShownAndHidden) {
    StartManager();
    Ads->Restart();
    UntilSdkUp();
    QG_AdUtility::ShowBanner(); // not loaded: asks for one
    ASSERT_EQ(Net::RequestsFor(BanId).size(), 1u);
    EXPECT_EQ(Net::RequestsFor(BanId)[0].Size, sdk::mediation::MaxAdSize::Width320Height50);
    Seconds(1);
    QG_AdUtility::HideBanner();
    EXPECT_FALSE(Ads->IsBannerShown(BanId));
    QG_AdUtility::ShowBanner();
    EXPECT_TRUE(Ads->IsBannerShown(BanId));
    EXPECT_EQ(Net::RequestsFor(BanId).size(), 1u);
}

TEST_F(Facade, AFormatWithoutUnitsHasNoAds) {
    StartManager();
    // The lists are emptied before the restart, so the ad layer comes up without these units.
    // Unlike a video that was not filled, a missing unit reports no rewarded opportunity at all.
    Ads->AndroidMoPubAdManagerConfig->RewardedAdUnits.clear();
    Ads->AndroidMoPubAdManagerConfig->InterstitialAdUnits.clear();
    Ads->Restart();
    UntilSdkUp();
    EXPECT_FALSE(QG_AdUtility::ShowRewardedAd("DotSync"));
    EXPECT_FALSE(QG_AdUtility::ShowInterstitialAd(""));
    QG_AdUtility::RequestRewardedAd();
    QG_AdUtility::RequestInterstitialAd();
    EXPECT_TRUE(Services->Tokens("ad_rew_opp").empty());
    EXPECT_TRUE(Net::Requests().empty());
}

} // namespace
} // namespace heist::testing
