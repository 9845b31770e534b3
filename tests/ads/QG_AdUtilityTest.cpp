// The ad facade over the simulated network: a show that did not start yields
// no outcome; one that did yields exactly one, on a later frame, to every
// subscriber, and the next video is asked for right after.
#include "ads/QG_AdUtility.h"
#include "sdks/mediation/SimulatedAdNetwork.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

using heist::sdk::AdOutcome;
using heist::sdk::SimulatedAdNetwork;
using AdResult = QG_AdUtility::AdResult;

namespace {

struct Outcome {
    std::string Unit, From;
    AdResult Result;
};

class AdFacade : public ::testing::Test {
protected:
    heist::testing::EngineHarness H;
    std::vector<Outcome> Heard;
    engine::Subscription S =
        QG_AdUtility::OnRewardedAdWatched.Attach([this](std::string unit, std::string from, AdResult r) {
            Heard.push_back({unit, from, r});
        });
    ~AdFacade() override { QG_AdUtility::OnRewardedAdWatched.Detach(S); }
};

TEST_F(AdFacade, AShowWithoutAReadyVideoIsFalseAndNothingFollows) {
    SimulatedAdNetwork::SetRewardedReady(false);
    SimulatedAdNetwork::SetFillOnRequest(false);
    EXPECT_FALSE(QG_AdUtility::HasRewardedVideo());
    EXPECT_FALSE(QG_AdUtility::ShowRewardedAd("DrawEscape"));
    H.Frames(10);
    EXPECT_TRUE(Heard.empty());
    EXPECT_EQ(SimulatedAdNetwork::RewardedShowCount(), 0);
}

TEST_F(AdFacade, TheOutcomeComesOnALaterFrameWithTheShowsPlacement) {
    SimulatedAdNetwork::ScriptRewardedOutcome(AdOutcome::Close);
    ASSERT_TRUE(QG_AdUtility::HasRewardedVideo());
    EXPECT_TRUE(QG_AdUtility::ShowRewardedAd("SpyDart"));
    EXPECT_TRUE(Heard.empty());                     // never inside the show call
    EXPECT_FALSE(QG_AdUtility::HasRewardedVideo()); // used up
    H.Frame();
    ASSERT_EQ(Heard.size(), 1u);
    EXPECT_EQ(Heard[0].From, "SpyDart");
    EXPECT_EQ(Heard[0].Result, AdResult::CLOSE);
    EXPECT_EQ(Heard[0].Unit, SimulatedAdNetwork::RewardedUnitId);
    EXPECT_TRUE(QG_AdUtility::HasRewardedVideo()); // asked for again after the outcome
    H.Frames(5);
    EXPECT_EQ(Heard.size(), 1u);
}

TEST_F(AdFacade, EverySubscriberHearsEveryOutcome) {
    int second = 0;
    auto s = QG_AdUtility::OnRewardedAdWatched.Attach([&](std::string, std::string, AdResult) { ++second; });
    QG_AdUtility::ShowRewardedAd("3MoreKeys");
    H.Frame();
    QG_AdUtility::OnRewardedAdWatched.Detach(s);
    EXPECT_EQ(Heard.size(), 1u);
    EXPECT_EQ(Heard[0].Result, AdResult::REWARD);
    EXPECT_EQ(second, 1);
}

TEST_F(AdFacade, NoConfiguredUnitMeansNoAdsOfThatFormat) {
    SimulatedAdNetwork::SetRewardedUnitConfigured(false);
    SimulatedAdNetwork::SetInterstitialUnitConfigured(false);
    EXPECT_FALSE(QG_AdUtility::HasRewardedVideo());
    EXPECT_FALSE(QG_AdUtility::ShowRewardedAd("x"));
    EXPECT_FALSE(QG_AdUtility::ShowInterstitialAd(""));
    EXPECT_FALSE(QG_AdUtility::IsInterstitialReady());
    H.Frames(3);
    EXPECT_TRUE(Heard.empty());
}

TEST_F(AdFacade, AnInterstitialIsShownWhenReadyAndTheGameDoesNotWait) {
    EXPECT_TRUE(QG_AdUtility::ShowInterstitialAd(""));
    EXPECT_EQ(SimulatedAdNetwork::InterstitialShowCount(), 1);
    EXPECT_FALSE(QG_AdUtility::ShowInterstitialAd("")); // not ready again until its outcome asks for the next
    H.Frame();
    EXPECT_TRUE(QG_AdUtility::IsInterstitialReady());
}

} // namespace
