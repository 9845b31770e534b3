// The simulated mediation wrapper: rolled loads and outcomes, request
// routines on real-time gaps, on the stepped clock.
#include "ads/DevelopmentMoPubAdManager.h"
#include "ads/AdRolls.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Routines.h"
#include "engine/time/Time.h"
#include "services/CoroutineRunner.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

using Tesselark::Quillgate::AdPosition;
using Tesselark::Quillgate::AdRequestStatus;
using Tesselark::Quillgate::AdResult;
using Tesselark::Quillgate::MaxAdSize;
using Tesselark::Quillgate::Development::AdRolls;
using Twin = Tesselark::Quillgate::Development::MoPubAdManager;

// Tests the twin with one set-up unit per format, "i1", "r1" and "b1", online and with no gap list
// given. RollAlways() fixes the outcome of every later roll and notes when it was drawn, which is
// how the tests measure the routines' waits. The twin sits in a unique_ptr, which lets a test
// destroy it while a routine waits.
class DevelopmentMoPubAdManager : public heist::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Routines::Install();
        AdRolls::ResetStaticState();
        engine::Application::SetInternetReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        Runner =
            engine::GameObject::Create("AdRunner")->AddComponent<Tesselark::Quillgate::CoroutineRunner>();
        T = std::make_unique<Twin>();
        T->Initialize(Runner, std::string("i1"), true);
        T->SetStatus(true);
        T->SetupInterstitial({"i1"});
        T->SetupRewardedVideo({"r1"});
        T->SetupBanner({"b1"});
    }
    // The twin goes first, while the runner and the routines it uses still exist. reset() on a
    // null pointer does nothing, so a test may have dropped the twin already.
    void TearDown() override {
        T.reset();
        engine::Routines::StopAll();
        AdRolls::ResetStaticState();
        engine::Application::SetInternetReachability(
            engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        EngineTest::TearDown();
    }
    // Every roll is `value`, and each roll's unscaled time is noted.
    void RollAlways(int value) {
        AdRolls::SetSource([this, value] {
            // The raw clock reading is stored. The tests compare it straight with seconds since
            // SetUp, which relies on the clock starting near zero.
            RollTimes.push_back(engine::Time::UnscaledTime());
            return value;
        });
    }
    AdRequestStatus Int() const { return T->InterstitialRecord("i1")->requestStatus; }
    AdRequestStatus Rew() const { return T->RewardedRecord("r1")->requestStatus; }

    Tesselark::Quillgate::CoroutineRunner* Runner = nullptr;
    std::unique_ptr<Twin> T;
    // Not emptied by SetUp, so a test that repeats SetUp keeps the times of its earlier passes.
    std::vector<float> RollTimes;
};

TEST_F(DevelopmentMoPubAdManager, RollsDecideLoadsRewardsAndBanners) {
    struct Case {
        int roll;
        AdRequestStatus load;
        AdResult rewarded;
        bool bannerShown;
    };
    // Each row sits on an edge: 84 is the last roll that fills or rewards, 85 to 94 give no fill
    // or a close, and 95 is the first error.
    const Case cases[] = {
        {84, AdRequestStatus::FILLED, AdResult::REWARD, true},
        {85, AdRequestStatus::NO_FILL, AdResult::CLOSE, false},
        {94, AdRequestStatus::NO_FILL, AdResult::CLOSE, false},
        {95, AdRequestStatus::ERROR, AdResult::ERROR, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.roll);
        TearDown();
        SetUp();
        int loads = 0;
        T->OnBannerLoadedEvent.Attach([&](std::string, float h) {
            ++loads;
            EXPECT_EQ(h, 50.0f);
        });
        RollAlways(c.roll);
        T->RequestBanner("b1", AdPosition::BottomCenter, MaxAdSize::Width320Height50);
        // A banner load rolls inside the call, so its status is final without a frame; the other
        // two formats need their routine to run.
        EXPECT_EQ(T->BannerRecord("b1")->requestStatus, c.load);
        EXPECT_EQ(T->IsBannerShown("b1"), c.bannerShown);
        EXPECT_EQ(loads, c.load == AdRequestStatus::FILLED ? 1 : 0);

        T->RequestInterstitialAd("i1");
        T->RequestRewardedVideo("r1");
        EXPECT_EQ(Int(), AdRequestStatus::REQUESTING);
        Frames(2);
        EXPECT_EQ(Int(), c.load);
        EXPECT_EQ(Rew(), c.load);

        // A rewarded show needs a fill; force one to see the outcome roll.
        if (c.load != AdRequestStatus::FILLED) {
            EXPECT_FALSE(T->HasRewardedVideo("r1"));
            // Restart clears the failed records and their retry waits, 84 then gives a fill, and
            // the row's own roll is put back to decide the show.
            T->Restart();
            RollAlways(84);
            T->RequestRewardedVideo("r1");
            Frames(2);
            RollAlways(c.roll);
        }
        std::vector<AdResult> outcomes;
        T->OnRewardedVideoShowEvent.Attach([&](std::string, std::string from, AdResult r) {
            EXPECT_EQ(from, "shop");
            outcomes.push_back(r);
        });
        T->ShowRewardedVideo("r1", "shop");
        EXPECT_EQ(outcomes, std::vector<AdResult>{c.rewarded});
        EXPECT_EQ(T->RewardedShowFrom(), "shop");
    }
}

TEST_F(DevelopmentMoPubAdManager, GapsRunSixSixteenThirtySixFromEachRequest) {
    T->SetInterstitialParameters({6, 16, 36});
    // No fill every time keeps the routine retrying. The rolls come at 6, 6 + 16 = 22 and 22 + 36
    // = 58 seconds, so the first gap is waited out before the first roll.
    RollAlways(90);
    T->RequestInterstitialAd("i1");
    Seconds(60);
    ASSERT_EQ(RollTimes.size(), 3u);
    EXPECT_NEAR(RollTimes[0], 6, 0.05);
    EXPECT_NEAR(RollTimes[1], 22, 0.05);
    EXPECT_NEAR(RollTimes[2], 58, 0.05);
    // The last gap repeats.
    Seconds(36);
    ASSERT_EQ(RollTimes.size(), 4u);
    EXPECT_NEAR(RollTimes[3], 94, 0.05);
    // At 96 seconds, two into the next wait, the record still shows the last roll's result.
    EXPECT_EQ(Int(), AdRequestStatus::NO_FILL);
}

TEST_F(DevelopmentMoPubAdManager, OfflineItPollsEachSecondAndThenWaitsTheGap) {
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    T->SetRewardedVideoParameters({6});
    RollAlways(0);
    T->RequestRewardedVideo("r1");
    // Stopping at 20.5 puts the return of the network between two polls, so the one at 21 is the
    // first to see it.
    Seconds(20.5);
    EXPECT_TRUE(RollTimes.empty());
    EXPECT_EQ(Rew(), AdRequestStatus::REQUESTING);
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Seconds(10);
    ASSERT_EQ(RollTimes.size(), 1u);
    // Back online at the next whole-second poll, then the 6 s gap.
    EXPECT_NEAR(RollTimes[0], 27, 0.05);
    EXPECT_TRUE(T->HasRewardedVideo("r1"));
}

TEST_F(DevelopmentMoPubAdManager, InterstitialShowRequestsTheNextRewardedShowDoesNot) {
    RollAlways(0);
    T->RequestInterstitialAd("i1");
    T->RequestRewardedVideo("r1");
    Frames(2);
    ASSERT_TRUE(T->IsInterstitialReady("i1"));
    ASSERT_TRUE(T->HasRewardedVideo("r1"));

    std::vector<AdResult> closes;
    T->OnInterstitialShowEvent.Attach([&](std::string id, AdResult r) {
        EXPECT_EQ(id, "i1");
        closes.push_back(r);
    });
    T->ShowInterstitialAd("i1");
    EXPECT_EQ(closes, std::vector<AdResult>{AdResult::CLOSE});
    // The show starts the next request before it returns, so the status changes with no frame in
    // between.
    EXPECT_EQ(Int(), AdRequestStatus::REQUESTING);
    EXPECT_TRUE(T->InterstitialRecord("i1")->HasRunningRoutine());

    T->ShowRewardedVideo("r1", "x");
    EXPECT_EQ(Rew(), AdRequestStatus::NONE);
    EXPECT_FALSE(T->RewardedRecord("r1")->HasRunningRoutine());
    Seconds(5);
    EXPECT_EQ(Rew(), AdRequestStatus::NONE);
    EXPECT_TRUE(T->IsInterstitialReady("i1"));
}

TEST_F(DevelopmentMoPubAdManager, HasRewardedVideoOnlyWhenEnabledAndFilled) {
    EXPECT_FALSE(T->HasRewardedVideo("r1"));
    RollAlways(0);
    T->RequestRewardedVideo("r1");
    Frames(2);
    EXPECT_TRUE(T->HasRewardedVideo("r1"));
    EXPECT_FALSE(T->HasRewardedVideo("unknown"));
    // The record is still filled here; the switched-off wrapper alone hides it, and the show below
    // raises no event.
    T->SetStatus(false);
    EXPECT_FALSE(T->HasRewardedVideo("r1"));
    int outcomes = 0;
    T->OnRewardedVideoShowEvent.Attach([&](std::string, std::string, AdResult) { ++outcomes; });
    T->ShowRewardedVideo("r1", "x");
    EXPECT_EQ(outcomes, 0);
}

TEST_F(DevelopmentMoPubAdManager, RestartMidWaitLeavesNoLaterResumption) {
    T->SetInterstitialParameters({6});
    T->SetRewardedVideoParameters({6});
    RollAlways(0);
    T->RequestInterstitialAd("i1");
    T->RequestRewardedVideo("r1");
    Seconds(3);
    // Three seconds into the six-second gap. A routine left alive would roll at 6 and show up in
    // RollTimes.
    T->Restart();
    Seconds(30);
    EXPECT_TRUE(RollTimes.empty());
    EXPECT_EQ(Int(), AdRequestStatus::NONE);
    EXPECT_EQ(Rew(), AdRequestStatus::NONE);
    // A wrapper gone mid-wait leaves nothing running either.
    T->RequestInterstitialAd("i1");
    Seconds(1);
    // Five seconds of the gap remain. A routine that outlived the twin would resume into a
    // destroyed object.
    T.reset();
    Seconds(30);
    EXPECT_TRUE(RollTimes.empty());
}

TEST_F(DevelopmentMoPubAdManager, AnEmptyGapListReadsAsOneGapOfZero) {
    T->SetInterstitialParameters({});
    EXPECT_EQ(T->InterstitialRequestIntervals(), std::vector<int>{0});
    T->SetRewardedVideoParameters({});
    EXPECT_EQ(T->RewardedRequestIntervals(), std::vector<int>{0});
    RollAlways(90);
    T->RequestInterstitialAd("i1");
    // A gap of 0 retries without end but still gives way to the frame loop, so ten frames hold at
    // least two rolls.
    Frames(10);
    EXPECT_GE(RollTimes.size(), 2u);
    EXPECT_EQ(Int(), AdRequestStatus::NO_FILL);
}

TEST_F(DevelopmentMoPubAdManager, BannerDestroySetsNoneAndKeepsTheVisibleFlag) {
    RollAlways(0);
    T->RequestBanner("b1", AdPosition::BottomCenter, MaxAdSize::Width320Height50);
    // The hide does not carry over: after the destroy, the next filled request shows the banner
    // again.
    T->HideBanner("b1");
    EXPECT_FALSE(T->IsBannerShown("b1"));
    T->DestroyBanner("b1");
    EXPECT_EQ(T->BannerRecord("b1")->requestStatus, AdRequestStatus::NONE);
    EXPECT_FALSE(T->IsBannerReady("b1"));
    // Loading again shows at once: the visible flag stayed true.
    T->RequestBanner("b1", AdPosition::BottomCenter, MaxAdSize::Width320Height50);
    EXPECT_TRUE(T->IsBannerShown("b1"));
    EXPECT_EQ(T->GetSdkName(), "TestSDK");
    EXPECT_TRUE(T->IsSdkInitialized());
    EXPECT_TRUE(T->GetAvailableRewards("r1").empty());
}

} // namespace
