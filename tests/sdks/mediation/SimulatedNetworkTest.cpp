// The simulated network: answers come later, never inside a call; fills are
// seeded; scripts are exact; shows end as scheduled or scripted.
#include "tests/sdks/mediation/MediationTestSupport.h"

#include "engine/log/Log.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace heist::testing {
namespace {

using sdk::mediation::AdFormat;
using sdk::mediation::AdPosition;
using sdk::mediation::AdScript;
using sdk::mediation::MaxAdSize;

// Drives the simulated ad network through the public MoPub calls and checks what comes back as
// events, impressions and ready flags. A typical test sets a fill rate, script, schedule or demand
// table on Net, makes a request, steps simulated time with Seconds or Frame, and then reads Events
// or Log. Time must be stepped between a call and its check, because answers are delivered from
// later frames. The network's settings and loaded ads are static state shared by all calls, so
// tests that compare separate runs go through TearDown and SetUp in between. Scripts are written
// as inline JSON and parsed by the helper here.
AdScript Script(std::string_view json) {
    auto r = AdScript::Parse(json);
    EXPECT_TRUE(r.Ok()) << r.Error;
    // EXPECT_TRUE does not stop the test, so a script that fails to parse is reported and replaced
    // by an empty one, instead of reading an optional that holds nothing.
    return r.Script.value_or(AdScript{});
}

using Network = MediationTest;

// The second call arrives while the first is still unanswered. Both are counted and the later
// configuration is the one kept, yet only one event comes, and it carries the ad unit of the first
// call.
TEST_F(Network, TheSdkReportsItselfInitialisedOnceSomeTimeAfterTheCall) {
    sdk::mediation::SdkConfiguration c;
    c.AdUnitId = "int-1";
    MoPub::InitializeSdk(c);
    EXPECT_FALSE(MoPub::IsSdkInitialized());
    EXPECT_TRUE(Events.empty());
    c.AdUnitId = "again";
    MoPub::InitializeSdk(c);
    Seconds(1);
    EXPECT_TRUE(MoPub::IsSdkInitialized());
    EXPECT_EQ(Log(), std::vector<std::string>{"initialized int-1"});
    EXPECT_EQ(Net::InitializeCount(), 2);
    EXPECT_EQ(Net::LastConfiguration()->AdUnitId, "again");
}

// Ten seconds is well past the one second in which the test above sees the answer, so the empty
// event list means no answer rather than a late one.
TEST_F(Network, AnSdkThatNeverComesUpNeverSaysSo) {
    Net::SetReportsInitialization(false);
    MoPub::InitializeSdk({});
    Seconds(10);
    EXPECT_FALSE(MoPub::IsSdkInitialized());
    EXPECT_TRUE(Events.empty());
}

TEST_F(Network, NoAnswerComesInsideTheCallEvenWithoutADelay) {
    auto s = Net::Schedule();
    // With no delay the earliest possible answer is the next frame. The list is still empty right
    // after the request, and a single Frame() brings all three events, the impression ahead of the
    // load.
    s.LoadSeconds = 0;
    Net::SetSchedule(s);
    MoPub::RequestInterstitialAd("int-1");
    EXPECT_TRUE(Events.empty());
    Frame();
    EXPECT_EQ(Log(), (std::vector<std::string>{"impression int-1", "response time int-1", "loaded int-1"}));
}

// One demand row per format makes the choice of line item certain, so each field of the impression
// can be compared exactly. Impressions arrive in the order of the requests: index 0 is the
// interstitial, index 1 the rewarded video.
TEST_F(Network, ALoadTracksItsImpressionWithTheLineItemAndRevenue) {
    sdk::mediation::DemandTable d;
    d.Interstitial = {{"ironSource", 8.40, "exact", 1}};
    d.Rewarded = {{"Vungle", 11.20, "undisclosed", 1}};
    d.Country = "DE";
    // SetDemand returns an empty string on success and the reason otherwise. A refused table would
    // make every later check meaningless, hence ASSERT.
    ASSERT_EQ(Net::SetDemand(d), "");
    MoPub::RequestInterstitialAd("int-1");
    MoPub::RequestRewardedVideo("rew-1");
    Seconds(1);
    ASSERT_EQ(Impressions.size(), 2u);
    const auto& i = Impressions[0];
    EXPECT_EQ(i.AdUnitId, "int-1");
    EXPECT_EQ(i.AdUnitFormat, "Fullscreen");
    EXPECT_EQ(i.NetworkName, "ironSource");
    EXPECT_EQ(i.Precision, "exact");
    // The line item name joins its parts with "-" and writes the price 8.40 as "8_40". This is why
    // a network name with a "-" in it is refused by SetDemand.
    EXPECT_EQ(i.AdGroupName, "HS_int-sim-ex-t0-8_40-ironSource");
    EXPECT_EQ(i.Country, "DE");
    ASSERT_TRUE(i.PublisherRevenue);
    // ECPM is a price per thousand impressions, so one impression at 8.40 earns 8.40 / 1000 =
    // 0.0084.
    EXPECT_DOUBLE_EQ(*i.PublisherRevenue, 0.0084);
    EXPECT_EQ(i.AdGroupId.size(), 16u);
    EXPECT_EQ(Impressions[1].AdUnitFormat, "Rewarded Video");
    EXPECT_FALSE(Impressions[1].PublisherRevenue); // undisclosed networks give none
    EXPECT_TRUE(MoPub::IsInterstitialReady("int-1"));
    EXPECT_TRUE(MoPub::HasRewardedVideo("rew-1"));
}

TEST_F(Network, ADemandTableTheLineItemNamesCannotCarryIsRefused) {
    struct Row {
        sdk::mediation::LineItem Item;
        const char* Error;
    };
    const Row rows[] = {
        {{"", 1.0, "exact", 1}, "has no network"},
        {{"Ad-Net", 1.0, "exact", 1}, "may not hold a \"-\""},
        {{"AdMob", -1.0, "exact", 1}, "the ECPM must be a number from 0"},
        {{"AdMob", std::nan(""), "exact", 1}, "the ECPM must be a number from 0"},
        {{"AdMob", 1.0, "Exact", 1}, "unknown precision \"Exact\""},
        {{"AdMob", 1.0, "exact", -2}, "the weight may not be negative"},
    };
    // Each bad row is appended to an otherwise valid default table, so the error can only come
    // from that row. The message must name both the reason and the place, and the table in force
    // must keep its default length, which shows that a refused table is not taken over in part.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Error);
        sdk::mediation::DemandTable d = sdk::mediation::DemandTable::Default();
        d.Interstitial.push_back(row.Item);
        std::string error = Net::SetDemand(d);
        EXPECT_NE(error.find(row.Error), std::string::npos) << error;
        EXPECT_NE(error.find("demand interstitial["), std::string::npos) << error;
        EXPECT_EQ(Net::Demand().Interstitial.size(),
                  sdk::mediation::DemandTable::Default().Interstitial.size());
    }
}

TEST_F(Network, TheFillRateIsSeeded) {
    // Requests 200 different units in a fixed order and turns the result into a string with one
    // character per unit, '1' for filled. Comparing strings therefore compares each single draw,
    // not just the total.
    auto fills = [](uint32_t seed) {
        Net::SetFillRate(0.5f);
        Net::SetSeed(seed);
        for (int i = 0; i < 200; ++i)
            MoPub::RequestInterstitialAd("u" + std::to_string(i));
        Seconds(1);
        std::string pattern;
        for (int i = 0; i < 200; ++i)
            pattern += MoPub::IsInterstitialReady("u" + std::to_string(i)) ? '1' : '0';
        return pattern;
    };
    std::string first = fills(7);
    // Units filled by the first run would still be loaded in the next one, and a loaded unit asks
    // nothing. A fresh fixture makes each run draw from the start of its seed.
    TearDown();
    SetUp();
    std::string again = fills(7);
    TearDown();
    SetUp();
    std::string other = fills(8);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    long filled = std::count(first.begin(), first.end(), '1');
    // At rate 0.5 the mean is 100 of 200 with a standard deviation of about 7, so 71 to 129 leaves
    // more than four deviations on each side. The seed is fixed, so the count does not change from
    // run to run.
    EXPECT_GT(filled, 70);
    EXPECT_LT(filled, 130);
}

TEST_F(Network, NothingFillsAtRateZeroAndEverythingAtOne) {
    Net::SetFillRate(0);
    MoPub::RequestRewardedVideo("rew-1");
    Seconds(1);
    EXPECT_EQ(Log(), std::vector<std::string>{"failed rew-1: No ads found for ad unit rew-1."});
    // The failed request left nothing loaded, so the same unit can ask again and the new rate
    // applies to it.
    Net::SetFillRate(1);
    MoPub::RequestRewardedVideo("rew-1");
    Seconds(1);
    EXPECT_TRUE(MoPub::HasRewardedVideo("rew-1"));
}

// The first request takes "error" from the list of int-1. That list is then used up, so the second
// takes "fill" from the interstitial list. The third finds both lists empty and falls to the fill
// rate, which is 0 and gives no ad.
TEST_F(Network, AScriptAnswersPerUnitThenPerFormatThenByTheFillRate) {
    Net::SetFillRate(0);
    Net::SetScript(Script(R"({"requests": {"int-1": ["error"], "interstitial": ["fill"]}})"));
    std::vector<std::string> answers;
    for (int i = 0; i < 3; ++i) {
        Events.clear();
        MoPub::RequestInterstitialAd("int-1");
        Seconds(1);
        answers.push_back(Events.back().What);
        // The second round loads an ad. Left in place, it would keep the third request from asking
        // the network.
        MoPub::DestroyInterstitialAd("int-1");
    }
    EXPECT_EQ(answers,
              (std::vector<std::string>{"failed int-1: Network error: the ad server did not answer in time.",
                                        "loaded int-1", "failed int-1: No ads found for ad unit int-1."}));
}

TEST_F(Network, ALoopingScriptStartsOver) {
    Net::SetScript(Script(R"({"loop": true, "requests": {"rewarded": ["nofill", "fill"]}})"));
    std::string pattern;
    for (int i = 0; i < 4; ++i) {
        MoPub::RequestRewardedVideo("rew-1");
        Seconds(1);
        pattern += MoPub::HasRewardedVideo("rew-1") ? 'F' : 'n';
        // A loaded ad has to be used up before the next round, or the request would not take
        // another entry from the script. Six seconds outlasts the five-second default show.
        if (MoPub::HasRewardedVideo("rew-1")) {
            MoPub::ShowRewardedVideo("rew-1");
            Seconds(6);
        }
    }
    EXPECT_EQ(pattern, "nFnF");
}

TEST_F(Network, TheAllListTakesTurnsAcrossUnitsAndFormatsAfterTheirOwnLists) {
    // The "all" list has a single position for all units and formats, and only requests without a
    // list of their own move it. int-2 draws from its own list, so it does not use up a turn.
    Net::SetScript(Script(R"({"loop": true, "requests": {"int-2": ["error"], "all": ["fill", "nofill"]},
                              "shows": {"all": ["watch", "throw"]}})"));
    std::string pattern;
    auto load = [&](const char* unit, bool rewarded) {
        rewarded ? MoPub::RequestRewardedVideo(unit) : MoPub::RequestInterstitialAd(unit);
        Seconds(1);
        bool has = rewarded ? MoPub::HasRewardedVideo(unit) : MoPub::IsInterstitialReady(unit);
        pattern += has ? 'F' : 'n';
    };
    load("int-1", false); // all[0]
    load("rew-1", true);  // all[1]
    load("int-2", false); // its own list first
    load("int-1", false); // already loaded: asks nothing
    load("rew-1", true);  // all[0] again
    EXPECT_EQ(pattern, "FnnFF");
    // Shows take turns in the same way: this interstitial takes "watch", which leaves "throw" for
    // the rewarded video.
    MoPub::ShowInterstitialAd("int-1");
    Seconds(5);
    EXPECT_THROW(MoPub::ShowRewardedVideo("rew-1"), std::runtime_error) << "the second show of any format";
}

TEST_F(Network, AScriptedThrowThrowsFromTheCallAndAnswersNothing) {
    Net::SetScript(Script(R"({"requests": {"banner": ["throw"]}, "shows": {"rewarded": ["throw"]}})"));
    EXPECT_THROW(MoPub::RequestBanner("ban-1", AdPosition::BottomCenter), std::runtime_error);
    MoPub::RequestRewardedVideo("rew-1");
    Seconds(1);
    EXPECT_THROW(MoPub::ShowRewardedVideo("rew-1"), std::runtime_error);
    // Long enough for a default show to run to its end, so an ad still ready afterwards proves
    // that the throwing call never started one. The show count stays at 0 for the same reason.
    Seconds(10);
    EXPECT_TRUE(MoPub::HasRewardedVideo("rew-1")); // the ad is still there to show
    EXPECT_EQ(Net::ShowCount(AdFormat::Rewarded), 0);
    EXPECT_FALSE(Net::BannerExists("ban-1"));
}

TEST_F(Network, ASilentRequestIsNeverAnsweredUntilTheUnitIsAskedAgain) {
    Net::SetScript(Script(R"({"requests": {"interstitial": ["silent", "fill"]}})"));
    MoPub::RequestInterstitialAd("int-1");
    Seconds(60);
    EXPECT_TRUE(Events.empty());
    // The unanswered request does not block the unit: asking again moves the script on to "fill".
    MoPub::RequestInterstitialAd("int-1");
    Seconds(1);
    EXPECT_EQ(Events.back().What, "loaded int-1");
}

TEST_F(Network, ALoadedAdExpiresWhenScriptedOrScheduled) {
    Net::SetScript(Script(R"({"requests": {"rewarded": [{"answer": "expire", "expireSeconds": 3}]}})"));
    MoPub::RequestRewardedVideo("rew-1");
    Seconds(1);
    ASSERT_TRUE(MoPub::HasRewardedVideo("rew-1"));
    // The ad loaded at some point within the first second, so three more seconds are sure to reach
    // its expiry.
    Seconds(3);
    EXPECT_EQ(Events.back().What, "expired rew-1");
    EXPECT_FALSE(MoPub::HasRewardedVideo("rew-1"));

    auto s = Net::Schedule();
    // The script has no interstitial list, so this expiry comes from the schedule. The ad is shown
    // while less than two seconds old, and the five seconds after that pass the expiry time; the
    // last event must still be the dismissal.
    s.ExpireSeconds = 2;
    Net::SetSchedule(s);
    MoPub::RequestInterstitialAd("int-1");
    Seconds(1);
    MoPub::ShowInterstitialAd("int-1"); // a shown ad does not expire
    Seconds(5);
    EXPECT_EQ(Events.back().What, "dismissed int-1");
}

TEST_F(Network, ShowsEndAsScheduledOrScriptedAndNeverInsideTheCall) {
    struct Case {
        const char* Script;
        std::vector<std::string> Tail;
        // Seconds from the call that shows the ad to its last event; 0 means it ends as soon as
        // events can be delivered.
        float Seconds;
    };
    const Case cases[] = {
        {"{}", {"shown rew-1", "reward rew-1 coins 10", "closed rew-1"}, 5},
        {R"({"shows": {"rewarded": ["close"]}})", {"shown rew-1", "closed rew-1"}, 2},
        {R"({"shows": {"rewarded": ["fail"]}})", {"shown rew-1", "failed to play rew-1", "closed rew-1"}, 0},
        {R"({"shows": {"rewarded": [{"answer": "watch", "seconds": 1}]}})",
         {"shown rew-1", "reward rew-1 coins 10", "closed rew-1"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Script);
        // Every case gets a fresh network, so neither the script nor the ad of the case before can
        // leak into it.
        TearDown();
        SetUp();
        Net::SetScript(Script(c.Script));
        MoPub::RequestRewardedVideo("rew-1");
        Seconds(1);
        Events.clear();
        float shownAt = engine::Time::UnscaledTime();
        int frame = engine::Time::FrameCount();
        MoPub::ShowRewardedVideo("rew-1");
        EXPECT_TRUE(Events.empty());
        EXPECT_FALSE(MoPub::HasRewardedVideo("rew-1"));
        Seconds(8);
        EXPECT_EQ(Log(), c.Tail);
        ASSERT_FALSE(Events.empty());
        EXPECT_GT(Events.front().Frame, frame);
        // Even a show of length 0 cannot end inside the call, so the expected time is at least one
        // frame. The tolerance of two frames absorbs the rounding to frame steps.
        EXPECT_NEAR(Events.back().Time - shownAt, std::max(c.Seconds, float(Dt)), 2 * Dt);
    }
}

TEST_F(Network, TheSelectedRewardIsTheOneEarned) {
    MoPub::RequestRewardedVideo("rew-1");
    Seconds(1);
    ASSERT_FALSE(MoPub::GetAvailableRewards("rew-1").empty());
    // Without a selection the reward is 10 coins, as in the cases above. The choice has to be made
    // before the show starts.
    MoPub::SelectReward("rew-1", {"gems", 3});
    MoPub::ShowRewardedVideo("rew-1");
    Seconds(6);
    std::vector<std::string> log = Log();
    EXPECT_NE(std::find(log.begin(), log.end(), "reward rew-1 gems 3"), log.end());
}

TEST_F(Network, AnInterstitialIsShownThenDismissed) {
    MoPub::RequestInterstitialAd("int-1");
    Seconds(1);
    Events.clear();
    MoPub::ShowInterstitialAd("int-1");
    EXPECT_TRUE(Net::IsShowing());
    Seconds(4);
    EXPECT_EQ(Log(), (std::vector<std::string>{"shown int-1", "dismissed int-1"}));
    EXPECT_FALSE(Net::IsShowing());
}

TEST_F(Network, AWithdrawnAdIsGoneWithoutAWord) {
    MoPub::RequestRewardedVideo("rew-1");
    Seconds(1);
    Events.clear();
    Net::Withdraw(AdFormat::Rewarded, "rew-1");
    EXPECT_FALSE(MoPub::HasRewardedVideo("rew-1"));
    // Withdrawing leaves the unit empty, so this request reaches the network again and is answered
    // like a first one.
    MoPub::RequestRewardedVideo("rew-1");
    Seconds(1);
    EXPECT_EQ(Events.back().What, "loaded rew-1");
}

TEST_F(Network, AShowOfNothingLoadedDoesNothing) {
    // The capture must exist before the shows, since the log message is the only trace they leave.
    // Two are expected, one for each format.
    engine::LogCapture log;
    MoPub::ShowInterstitialAd("int-1");
    MoPub::ShowRewardedVideo("rew-1");
    Seconds(10);
    EXPECT_TRUE(Events.empty());
    EXPECT_EQ(log.Count("the show does nothing"), 2);
}

TEST_F(Network, ABannerLoadsAtItsPlaceAndReloadsOnItsOwnUntilDestroyed) {
    MoPub::RequestBanner("ban-1", AdPosition::TopCenter, MaxAdSize::Width728Height90);
    Seconds(1);
    EXPECT_EQ(Log(), (std::vector<std::string>{"impression ban-1", "response time ban-1",
                                               "banner loaded ban-1 50"}));
    EXPECT_EQ(Impressions[0].AdUnitFormat, "Banner");
    EXPECT_TRUE(Net::IsBannerVisible("ban-1"));
    // Hiding a banner does not stop its refresh: the second impression below arrives while it is
    // invisible.
    MoPub::ShowBanner("ban-1", false);
    EXPECT_FALSE(Net::IsBannerVisible("ban-1"));
    Seconds(30);
    EXPECT_EQ(Impressions.size(), 2u);
    auto requests = Net::RequestsFor("ban-1");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Position, AdPosition::TopCenter);
    EXPECT_TRUE(requests[1].Refresh);
    MoPub::DestroyBanner("ban-1");
    // The earlier refresh came within 30 seconds, so 90 seconds would have shown further ones had
    // the destroyed banner kept its timer.
    Seconds(90);
    EXPECT_EQ(Impressions.size(), 2u);
    EXPECT_FALSE(Net::BannerExists("ban-1"));
}

TEST_F(Network, AFailedBannerTriesAgainAtTheNextRefresh) {
    Net::SetScript(Script(R"({"requests": {"banner": ["nofill", "fill"]}})"));
    MoPub::RequestBanner("ban-1", AdPosition::BottomCenter);
    Seconds(1);
    EXPECT_EQ(Log(), std::vector<std::string>{"banner failed ban-1"});
    // No second request is made here. The banner's own refresh takes the next script entry,
    // "fill".
    Seconds(30);
    EXPECT_EQ(Events.back().What, "banner loaded ban-1 50");
}

// The reset comes before any time has passed, so the request is still unanswered. It is dropped
// along with the request record, while the fill rate survives.
TEST_F(Network, AnEngineResetDropsWhatIsInFlightButKeepsTheSetUp) {
    Net::SetFillRate(0.25f);
    MoPub::RequestInterstitialAd("int-1");
    engine::Engine::Reset();
    Seconds(5);
    EXPECT_TRUE(Events.empty());
    EXPECT_EQ(Net::FillRate(), 0.25f);
    EXPECT_TRUE(Net::Requests().empty());
}

TEST_F(Network, ConfigureRefusesABadScriptOrRateAndChangesNothing) {
    namespace fs = std::filesystem;
    heist::testing::TempDir tmp("heist-adnet");
    ASSERT_TRUE(tmp.Ok());
    const fs::path& dir = tmp.Path();
    fs::path bad = dir / "bad.json";
    // The temporary stream closes at the end of this statement, so the file is completely written
    // before Configure reads it.
    std::ofstream(bad) << R"({"requests": {"rewarded": ["maybe"]}})";
    Net::SetFillRate(0.75f);
    // The rate 0.1 is valid by itself but must not be applied when the script is refused, so 0.75
    // has to remain.
    std::string error = Net::Configure(0.1, bad.string(), 3);
    EXPECT_NE(error.find("unknown answer \"maybe\""), std::string::npos) << error;
    EXPECT_EQ(Net::FillRate(), 0.75f);
    EXPECT_NE(Net::Configure(1.5, "", 3).find("between 0 and 1"), std::string::npos);
    EXPECT_EQ(Net::FillRate(), 0.75f);

    fs::path good = dir / "good.json";
    std::ofstream(good) << R"({"requests": {"rewarded": ["nofill"]}})";
    EXPECT_EQ(Net::Configure(0.1, good.string(), 3), "");
    EXPECT_FLOAT_EQ(Net::FillRate(), 0.1f);
    MoPub::RequestRewardedVideo("rew-1");
    Seconds(1);
    EXPECT_EQ(Events.back().What, "failed rew-1: No ads found for ad unit rew-1.");
    EXPECT_EQ(Net::Configure(-1, "", 3), "");
    EXPECT_FLOAT_EQ(Net::FillRate(), 0.1f); // a negative rate keeps the current one
}

TEST_F(Network, TheConsentDialogLoadsShowsAndConsents) {
    Net::SetGdprApplicable(true);
    EXPECT_TRUE(MoPub::ShouldShowConsentDialog());
    EXPECT_FALSE(MoPub::CanCollectPersonalInfo());
    int loaded = 0, shown = 0;
    std::vector<bool> changes;
    // These handlers capture local variables by reference, so they must be detached before the
    // test returns.
    auto a = M::OnConsentDialogLoadedEvent.Attach([&] { ++loaded; });
    auto b = M::OnConsentDialogShownEvent.Attach([&] { ++shown; });
    auto c = M::OnConsentStatusChangedEvent.Attach([&](sdk::mediation::ConsentStatus,
                                                       sdk::mediation::ConsentStatus,
                                                       bool canCollect) { changes.push_back(canCollect); });
    MoPub::LoadConsentDialog();
    EXPECT_FALSE(MoPub::IsConsentDialogReady());
    Seconds(1);
    EXPECT_TRUE(MoPub::IsConsentDialogReady());
    MoPub::ShowConsentDialog();
    Seconds(0.1);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(changes, std::vector<bool>{true});
    EXPECT_EQ(MoPub::CurrentConsentStatus(), sdk::mediation::ConsentStatus::Consented);
    // Revoking raises the same status event as consenting, now with canCollect false, so the
    // recorded changes read true, then false.
    MoPub::PartnerApi_RevokeConsent();
    Seconds(0.1);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    M::OnConsentDialogLoadedEvent.Detach(a);
    M::OnConsentDialogShownEvent.Detach(b);
    M::OnConsentStatusChangedEvent.Detach(c);
}

} // namespace
} // namespace heist::testing
