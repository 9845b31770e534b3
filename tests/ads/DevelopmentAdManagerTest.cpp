// The development ad manager: every answer at once, rewarded outcomes by roll.
#include "ads/DevelopmentAdManager.h"
#include "ads/AdRolls.h"
#include "ads/DevelopmentMoPubAdManager.h"
#include "engine/math/Random.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

namespace {

using Tesselark::Quillgate::AdPosition;
using Tesselark::Quillgate::AdResult;
using Tesselark::Quillgate::MaxAdSize;
using Tesselark::Quillgate::MoPubAdManagerConfig;
using Tesselark::Quillgate::Reward;
using Tesselark::Quillgate::Development::AdManager;
using Tesselark::Quillgate::Development::AdRolls;

// Every operation of the development manager answers inside the call, so no test here steps a
// frame. The manager shares class-wide state, such as the twin behind AdManager::MoPubAdManager(),
// so ResetStaticState() runs on both sides of each test to keep one test's state from reaching the
// next.
class DevelopmentAdManager : public heist::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AdManager::ResetStaticState();
    }
    void TearDown() override {
        AdManager::ResetStaticState();
        EngineTest::TearDown();
    }
    // Rolls in the given order; the last repeats.
    static void RollsOf(std::deque<int> rolls) {
        // The closure owns its own copy of the deque and stays valid after this returns. The list
        // must not be empty, since front() on an empty deque is undefined.
        AdRolls::SetSource([rolls]() mutable {
            int r = rolls.front();
            if (rolls.size() > 1) rolls.pop_front();
            return r;
        });
    }
};

TEST_F(DevelopmentAdManager, EveryOperationAnswersAtOnce) {
    AdManager ads;
    MoPubAdManagerConfig config;
    config.InterstitialAdUnits = {{"Interstitial", "i1"}};
    config.RewardedAdUnits = {{"Rewarded", "r1"}, {"Rewarded 2", "r2"}};
    config.BannerAdUnits = {{"Banner", "b1"}};
    ads.InitializeMoPub(nullptr, config, true);
    EXPECT_EQ(ads.InterstitialAdUnits(), std::vector<std::string>{"i1"});
    EXPECT_EQ(ads.RewardedAdUnits(), (std::vector<std::string>{"r1", "r2"}));
    EXPECT_EQ(ads.BannerAdUnits(), std::vector<std::string>{"b1"});
    EXPECT_TRUE(ads.RichMediaAdUnits().empty());

    EXPECT_TRUE(ads.IsMoPubSdkInitialized());
    // Availability and rewards do not look at the id: "any" is in none of the configured lists.
    EXPECT_TRUE(ads.HasRewardedVideo("any"));
    EXPECT_EQ(ads.GetAvailableRewards("any"), (std::vector<Reward>{Reward{"test", 0}}));

    // Banners: flags for any id.
    EXPECT_TRUE(ads.IsBannerEnabled());
    EXPECT_FALSE(ads.IsBannerReady("b1"));
    // One request sets both the ready and the shown flag, and they are shared, so the unrequested
    // id "other" reads the same.
    ads.RequestBanner("b1", AdPosition::BottomCenter, MaxAdSize::Width320Height50);
    EXPECT_TRUE(ads.IsBannerReady("other"));
    EXPECT_TRUE(ads.IsBannerShown("other"));
    ads.HideBanner("b1");
    EXPECT_FALSE(ads.IsBannerShown("b1"));
    EXPECT_TRUE(ads.IsBannerReady("b1"));
    ads.ShowBanner("b1");
    EXPECT_TRUE(ads.IsBannerShown("b1"));
    ads.DestroyBanner("b1");
    EXPECT_FALSE(ads.IsBannerReady("b1"));
    EXPECT_FALSE(ads.IsBannerShown("b1"));
    ads.DisableBanner();
    EXPECT_FALSE(ads.IsBannerEnabled());
    ads.EnableBanner();
    EXPECT_TRUE(ads.IsBannerEnabled());

    // Interstitials: CLOSE inside the show call, nothing while disabled.
    std::vector<std::pair<std::string, AdResult>> shown;
    ads.OnInterstitialShowEvent.Attach([&](std::string id, AdResult r) { shown.emplace_back(id, r); });
    EXPECT_TRUE(ads.IsInterstitialReady("i1"));
    ads.ShowInterstitialAd("i1");
    ads.ShowInterstitialAd("i1");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], std::make_pair(std::string("i1"), AdResult::CLOSE));
    ads.DisableInterstitial();
    EXPECT_FALSE(ads.IsInterstitialReady("i1"));
    EXPECT_FALSE(ads.IsInterstitialEnabled());
    ads.ShowInterstitialAd("i1");
    EXPECT_EQ(shown.size(), 2u);
    ads.EnableInterstitial();
    EXPECT_TRUE(ads.IsInterstitialEnabled());

    // Restart raises Restarted only; the ready signal never comes.
    int restarts = 0, ready = 0;
    ads.Restarted.Attach([&] { ++restarts; });
    ads.OnSdkInitializedEvent.Attach([&](std::string) { ++ready; });
    ads.Restart();
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(ready, 0);

    // The status reaches the class-wide twin.
    EXPECT_FALSE(AdManager::MoPubAdManager().IsEnabled());
    ads.SetMopubStatus(true);
    EXPECT_TRUE(AdManager::MoPubAdManager().IsEnabled());
}

// One roll decides each show, and the event fires inside the call. 10 is the last closing roll and
// 11 the first that rewards.
TEST_F(DevelopmentAdManager, RewardedRollsCloseAtTenOrBelowAndRewardAbove) {
    AdManager ads;
    std::vector<AdResult> results;
    ads.OnRewardedVideoShowEvent.Attach([&](std::string id, std::string from, AdResult r) {
        EXPECT_EQ(id, "r1");
        EXPECT_EQ(from, "retry");
        results.push_back(r);
    });
    RollsOf({0, 10, 11, 99});
    for (int i = 0; i < 4; ++i)
        ads.ShowRewardedVideo("r1", "retry");
    EXPECT_EQ(results,
              (std::vector<AdResult>{AdResult::CLOSE, AdResult::CLOSE, AdResult::REWARD, AdResult::REWARD}));
}

TEST_F(DevelopmentAdManager, DefaultRollsSpanZeroToNinetyNineWithoutMovingTheGameStream) {
    engine::Random::InitState(7);
    // Taken after seeding and compared after the draws: equal states mean the rolls used no number
    // from the game's generator.
    engine::RandomState game = engine::Random::State();
    int low = 100, high = -1;
    for (int i = 0; i < 10000; ++i) {
        int r = AdRolls::Roll();
        low = std::min(low, r);
        high = std::max(high, r);
    }
    // Over 10000 draws, the chance of missing a given value of the hundred is 0.99^10000, about
    // 2e-44, so both ends are sure to turn up in practice.
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 99);
    EXPECT_EQ(engine::Random::State(), game);

    // About one in nine rewarded videos closes; none errs.
    AdManager::ResetStaticState();
    AdManager ads;
    int close = 0, reward = 0, error = 0;
    ads.OnRewardedVideoShowEvent.Attach([&](std::string, std::string, AdResult r) {
        close += r == AdResult::CLOSE;
        reward += r == AdResult::REWARD;
        error += r == AdResult::ERROR;
    });
    for (int i = 0; i < 10000; ++i)
        ads.ShowRewardedVideo("r1", "x");
    EXPECT_EQ(error, 0);
    EXPECT_EQ(close + reward, 10000);
    // Rolls 0 to 10 close, which is 11 in 100, or 1100 of 10000. The standard deviation of that
    // count is about 31, so a margin of 200 leaves room for over six of them.
    EXPECT_NEAR(close, 1100, 200);
}

TEST_F(DevelopmentAdManager, RollsOutsideTheRangeAreClamped) {
    // -5 comes back as 0 and 250 as 99, so a scripted source cannot push a roll out of 0 to 99.
    RollsOf({-5, 250});
    EXPECT_EQ(AdRolls::Roll(), 0);
    EXPECT_EQ(AdRolls::Roll(), 99);
}

TEST_F(DevelopmentAdManager, RelaysTheTwinsBannerLoadsWhileItLives) {
    // A roll of 0 makes the twin's banner load fill, and only a fill raises the loaded event.
    RollsOf({0});
    std::vector<std::pair<std::string, float>> loads;
    {
        AdManager ads;
        ads.OnBannerLoadedEvent.Attach([&](std::string id, float h) { loads.emplace_back(id, h); });
        auto& twin = AdManager::MoPubAdManager();
        twin.SetStatus(true);
        twin.SetupBanner({"b1"});
        twin.RequestBanner("b1", AdPosition::BottomCenter, MaxAdSize::Width320Height50);
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0], std::make_pair(std::string("b1"), 50.0f));
    }
    // The banner loads again, but the destroyed manager has detached itself, so nothing is added
    // and no call reaches a dead object.
    AdManager::MoPubAdManager().RequestBanner("b1", AdPosition::BottomCenter, MaxAdSize::Width320Height50);
    EXPECT_EQ(loads.size(), 1u);
    EXPECT_EQ(AdManager::MoPubAdManager().OnBannerLoadedEvent.SubscriberCount(), 0);
}

TEST_F(DevelopmentAdManager, ResetStaticStateRebuildsTheTwin) {
    auto* first = &AdManager::MoPubAdManager();
    // Only the enabled flag is checked. The pointer is not used after the reset, since the twin it
    // points at may be gone.
    first->SetStatus(true);
    AdManager::ResetStaticState();
    EXPECT_FALSE(AdManager::MoPubAdManager().IsEnabled());
}

} // namespace
