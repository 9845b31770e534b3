// The road played by autoplay with the development ad service behind the ad
// facade instead of the mediation one: its answers come inside the calls,
// so every second chance must still resolve and nothing may wait for an
// answer that already came. Run it alone with `ctest -R DevelopmentAdManager`;
// it prints its level lines.
#include "ads/AdRolls.h"
#include "ads/DevelopmentAdManager.h"
#include "ads/QG_AdUtility.h"
#include "ads/QuillgateUtilityManager.h"
#include "content/Autoplay.h"
#include "content/MainScene.h"
#include "content/ads/AdConfigurationAssets.h"
#include "engine/core/SceneManager.h"
#include "engine/time/Time.h"
#include "services/Quillgate.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace heist::testing {
namespace {

using Tesselark::Quillgate::AdResult;

TEST(DevelopmentAdManager, TwentyAutoplayedLevelsResolveEverySecondChance) {
    GameHarness h;
    auto dev = std::make_shared<Tesselark::Quillgate::Development::AdManager>();
    dev->InitializeMoPub(nullptr, *content::ads::AndroidAdUnits(), true);
    Tesselark::Quillgate::Quillgate::SetAdManager(dev);
    // A rewarded video closes early one time in three; the rest reward.
    int roll = 0;
    Tesselark::Quillgate::Development::AdRolls::SetSource([&] { return roll++ % 3 == 0 ? 5 : 60; });
    GameHarness::BringUpAnalytics();
    QuillgateUtilityManager::Ensure();
    engine::SceneManager::LoadSceneNow(content::MainSceneName);

    // What happened, in order: a rewarded outcome, then the level end it decided.
    std::vector<std::string> trace;
    int interstitials = 0, interstitialsClosed = 0;
    auto rewarded = QG_AdUtility::OnRewardedAdWatched.Attach([&](std::string, std::string, AdResult r) {
        trace.push_back(r == AdResult::REWARD ? "REWARD" : r == AdResult::CLOSE ? "CLOSE" : "OTHER");
    });
    auto interstitial =
        QG_AdUtility::OnInterstitialAdWatched.Attach([&](std::string, std::string, AdResult r) {
            ++interstitials;
            if (r == AdResult::CLOSE) ++interstitialsClosed;
        });
    content::Autoplay autoplay(3);
    int ends = 0;
    autoplay.OnLevelEnd = [&](const content::Autoplay::LevelEnd& end) {
        std::printf("%s\n", content::Autoplay::Describe(end).c_str());
        trace.push_back(end.Won ? "win" : "fail");
        ++ends;
    };
    for (int frame = 0; frame < 20 * 60 * 60 && ends < 20; ++frame) {
        h.Frame();
        autoplay.Step();
    }
    QG_AdUtility::OnRewardedAdWatched.Detach(rewarded);
    QG_AdUtility::OnInterstitialAdWatched.Detach(interstitial);
    Tesselark::Quillgate::Development::AdRolls::SetSource(nullptr);

    ASSERT_EQ(ends, 20) << "the road hung at level " << GameHarness::LevelNumber() << " after "
                        << trace.size() << " events, time scale " << engine::Time::TimeScale()
                        << ", second chance open " << (h.OpenSecondChance() != nullptr);
    // A reward retries the level, which autoplay then wins; an early close fails it.
    int seconds = 0;
    for (size_t i = 0; i < trace.size(); ++i) {
        if (trace[i] != "REWARD" && trace[i] != "CLOSE") continue;
        ++seconds;
        size_t next = i + 1;
        while (next < trace.size() && trace[next] != "win" && trace[next] != "fail")
            ++next;
        ASSERT_LT(next, trace.size()) << "a second chance at " << i << " never ended its level";
        EXPECT_EQ(trace[next], trace[i] == "REWARD" ? "win" : "fail") << "second chance at " << i;
    }
    EXPECT_GT(seconds, 0);
    EXPECT_GT(interstitials, 0);
    EXPECT_EQ(interstitialsClosed, interstitials) << "every interstitial closes at once";
}

} // namespace
} // namespace heist::testing
