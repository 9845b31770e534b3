// The pre-bid keyword bridge against the recording pre-bid stand-in.
#include "ads/AmazonMoPubBridge.h"
#include "engine/log/Log.h"
#include "sdks/prebid/Amazon.h"
#include "tests/ads/AdTestSupport.h"

#include <algorithm>

namespace heist::testing {
namespace {

using Bridge = QG::AdditionalNetworks::Amazon::AmazonMoPubBridge;
using sdk::prebid::Amazon;
using Consent = sdk::mediation::ConsentStatus;

// Each test starts from a reset bridge and a reset pre-bid SDK, so Amazon::Calls() holds only that
// test's traffic. Script() queues one answer per load in the order the loads are sent, Init()
// sends a load per format, and Frame() lets the answers arrive; checks made before the frame see
// the fetches still under way.
class AmazonMoPubBridgeTest : public AdLayerTest {
protected:
    void SetUp() override {
        AdLayerTest::SetUp();
        Bridge::ResetStaticState();
        Amazon::Reset();
        Main = engine::GameObject::Create("Quillgate")->AddComponent<Tesselark::Quillgate::Quillgate>();
    }
    void TearDown() override {
        Bridge::ResetStaticState();
        Amazon::Reset();
        engine::Time::SetTimeScale(1);
        AdLayerTest::TearDown();
    }
    static int CountOf(const std::string& call) {
        const auto& calls = Amazon::Calls();
        return int(std::count(calls.begin(), calls.end(), call));
    }
    // The three flags are testing, logging and geolocation, in that order, as the expected call
    // list in the first test shows.
    static void Init() { Bridge::InitializeAmazon("key", "ban", "int", "rv", true, false, true); }

    Tesselark::Quillgate::Quillgate* Main = nullptr;
};

TEST_F(AmazonMoPubBridgeTest, InitialisesAndFetchesEachFormatWithItsSizes) {
    // Banner, interstitial and rewarded load in that order, so the second and third answers become
    // the keywords checked below.
    Amazon::Script({{true, "b=1"}, {true, "i=1"}, {true, "r=1"}});
    Init();
    const std::vector<std::string> expected = {"Initialize key",
                                               "EnableTesting true",
                                               "EnableLogging false",
                                               "UseGeoLocation true",
                                               "SetMRAIDPolicy MOPUB",
                                               "New banner 320x50 ban",
                                               "SetAutoRefreshMoPub false 0",
                                               "LoadAd banner ban",
                                               "New video 480x320 int",
                                               "LoadAd video int",
                                               "New video 480x320 rv",
                                               "LoadAd video rv"};
    EXPECT_EQ(Amazon::Calls(), expected);
    EXPECT_TRUE(Bridge::IsInitialized());
    Frame();
    EXPECT_EQ(Bridge::GetAndFetchInterstitialKeywords(), "i=1");
    EXPECT_EQ(Bridge::GetAndFetchRewardedKeywords(), "r=1");
}

TEST_F(AmazonMoPubBridgeTest, KeywordsAreHandedOutOnceWithAFetchEachTime) {
    Amazon::Script({{true, "b=1"}});
    Init();
    Frame();
    Amazon::ClearCalls();
    EXPECT_EQ(Bridge::GetAndFetchBannerKeywords(), "b=1");
    EXPECT_EQ(Bridge::GetAndFetchBannerKeywords(), "");
    // The second hand-out's fetch found the first under way: one load only.
    EXPECT_EQ(CountOf("LoadAd banner ban"), 1);
    Frame();
    EXPECT_FALSE(Bridge::IsFetching(0));
    Bridge::GetAndFetchBannerKeywords();
    EXPECT_EQ(CountOf("LoadAd banner ban"), 2);
}

TEST_F(AmazonMoPubBridgeTest, ANonForcedFetchDuringAFetchSendsNothing) {
    Init();
    Amazon::ClearCalls();
    // Init() has the rewarded load still open here, as no frame has run. Only the forced fetch
    // gets through.
    Bridge::FetchRewardedKeywords(false);
    EXPECT_TRUE(Amazon::Calls().empty());
    Bridge::FetchRewardedKeywords(true);
    EXPECT_EQ(CountOf("LoadAd video rv"), 1);
}

TEST_F(AmazonMoPubBridgeTest, AFailureLogsAndFetchesForcedEveryThreeRealSeconds) {
    // At scale 0 the game clock stands still, so a retry that waited on scaled time would never
    // come.
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        // Each pass needs a fresh fixture; the framework's own SetUp and TearDown frame only the
        // first start and the last end.
        TearDown();
        SetUp();
        engine::Time::SetTimeScale(scale);
        // Only the first answer goes to the banner during Init(); the next two serve the
        // interstitial and rewarded loads, and the rest answer the banner's retries.
        Amazon::Script({{false, "no bid"},
                        {true, ""},
                        {true, ""},
                        {false, "no bid"},
                        {false, "no bid"},
                        {false, "no bid"},
                        {false, "no bid"},
                        {false, "no bid"}});
        engine::LogCapture log;
        Init();
        float start = Now();
        Frame();
        EXPECT_TRUE(log.Contains("AmazonMoPubBridge"));
        EXPECT_TRUE(log.Contains("(Banner) | no bid"));
        EXPECT_TRUE(Bridge::IsFetching(0));
        Amazon::ClearCalls();
        Seconds(2.9);
        EXPECT_EQ(CountOf("LoadAd banner ban"), 0);
        Seconds(0.2);
        EXPECT_EQ(CountOf("LoadAd banner ban"), 1);
        // Retries fall at 3, 6 and 9 seconds after the failure. The waits add up to 2.9 + 0.2 + 6
        // = 9.1, just past the third.
        Seconds(6);
        EXPECT_EQ(CountOf("LoadAd banner ban"), 3);
        EXPECT_GE(log.Count("(Banner) | no bid"), 3);
        EXPECT_GT(Now() - start, 9.0f);
    }
}

TEST_F(AmazonMoPubBridgeTest, ALateSuccessOfADetachedRequestChangesNothing) {
    Amazon::Script({{true, "old"}, {true, ""}, {true, ""}, {false, "timeout"}});
    Init();
    // Forced before the first answer arrives: the first request is abandoned,
    // and its success, arriving after, is not taken.
    Bridge::FetchBannerKeywords(true);
    Frame();
    EXPECT_EQ(Bridge::GetAndFetchBannerKeywords(), "");
    // The fourth answer, the timeout, belongs to the forced request, so the banner stays in its
    // retry wait.
    EXPECT_TRUE(Bridge::IsFetching(0));
}

// Where GDPR does not apply or is not known, nothing is sent whatever the status. Where it
// applies, 0 maps to unknown, 1 and 2 to no, 3 and 4 to yes, and a value with no mapping, 7, sends
// the flavor alone.
TEST_F(AmazonMoPubBridgeTest, ConsentReachesThePreBidSdkOnlyWhereGdprApplies) {
    struct Case {
        std::optional<bool> gdpr;
        int status;
        std::vector<std::string> calls;
    };
    const std::string flavor = "SetCMPFlavor MOPUB_CMP";
    std::vector<Case> cases;
    for (int status : {0, 1, 2, 3, 4, 7}) {
        cases.push_back({false, status, {}});
        cases.push_back({std::nullopt, status, {}});
    }
    cases.push_back({true, 0, {flavor, "SetConsentStatus UNKNOWN"}});
    cases.push_back({true, 1, {flavor, "SetConsentStatus EXPLICIT_NO"}});
    cases.push_back({true, 2, {flavor, "SetConsentStatus EXPLICIT_NO"}});
    cases.push_back({true, 3, {flavor, "SetConsentStatus EXPLICIT_YES"}});
    cases.push_back({true, 4, {flavor, "SetConsentStatus EXPLICIT_YES"}});
    cases.push_back({true, 7, {flavor}});
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "gdpr " << (c.gdpr ? (*c.gdpr ? "true" : "false") : "unknown")
                                          << " status " << c.status);
        Amazon::ClearCalls();
        // The copy of c keeps the source valid for as long as the bridge holds it.
        Bridge::SetGdprApplicableSource([c] { return c.gdpr; });
        Bridge::HandleConsent(Consent(c.status));
        EXPECT_EQ(Amazon::Calls(), c.calls);
    }
}

TEST_F(AmazonMoPubBridgeTest, ConsentIsHandledAgainOnceTheMediationSdkIsUp) {
    // With GDPR applying from the start, the zero count below comes from the mediation SDK not
    // being up, not from GDPR being unknown.
    Bridge::SetGdprApplicableSource([] { return std::optional<bool>(true); });
    Init();
    Amazon::ClearCalls();
    Frame();
    EXPECT_EQ(CountOf("SetCMPFlavor MOPUB_CMP"), 0);
    auto w = std::make_shared<Wrapper>();
    w->SetStatus(true);
    w->Initialize(Runner, std::string(IntId), true);
    UntilSdkUp();
    Frames(2);
    EXPECT_EQ(CountOf("SetCMPFlavor MOPUB_CMP"), 1);
    w.reset();
}

} // namespace
} // namespace heist::testing
