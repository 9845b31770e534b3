// The attribution tracker: attribution into user properties, tracing keys as
// callback parameters, the consent-change event and a single start.
#include "tests/services/AnalyticsTestSupport.h"

#include "sdks/attribution/Tracker.h"
#include "services/tracking/AppTrackingManager.h"
#include "services/tracking/Development/AppTrackingManager.h"

using namespace Tesselark::Quillgate;
using heist::sdks::attribution::Attribution;
using heist::sdks::attribution::Tracker;
using heist::testing::AnalyticsTest;

namespace {

// Analytics is brought up before each test and the event log cleared afterwards, so the counts in
// the tests include no calls from the bring-up.
class AppTrackingManagerTest : public AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        BringUpAnalytics();
        heist::sdks::EventLog::Clear();
    }
    static Production::AppTrackingManager& Tracking() { return AnalyticsServices::AppTracking(); }
    // Every id is different, so a getter that returns its neighbour's value is noticed.
    static AppTrackingManagerConfig Config() {
        AppTrackingManagerConfig c;
        c.appToken = "app-token-1";
        c.interstitialEventId = "i";
        c.interstitialOppEventId = "io";
        c.rewardedEventId = "r";
        c.rewardedOppEventId = "ro";
        c.ucsId = "ucs";
        return c;
    }
    static std::vector<Entry> TrackedEvents() { return Calls("Attribution", "TrackEvent"); }
};

} // namespace

// The manager counts as initialized only once an attribution has arrived. With a delay of 3 frames
// it is still waiting after 2 and ready after 4. A later change overwrites the same three user
// properties.
TEST_F(AppTrackingManagerTest, TheFirstAttributionAndEveryChangeBecomeUserProperties) {
    Tracker::SetAttributionDelayFrames(3);
    Tracking().Initialize(Config());
    Frames(2);
    EXPECT_FALSE(Tracking().IsInitialized());
    Frames(2);
    EXPECT_TRUE(Tracking().IsInitialized());
    // The expected values are read from the tracker itself, so the test does not depend on what
    // its first attribution contains.
    auto first = *Tracker::GetAttribution();
    EXPECT_EQ(SentProperty("QG_Tracker"), first.TrackerToken);
    EXPECT_EQ(SentProperty("QG_TrackerName"), first.TrackerName);
    EXPECT_EQ(SentProperty("QG_UID"), first.Adid);

    // Token, tracker name and device id are checked below. The third field, "Net", is not.
    Tracker::ChangeAttribution(Attribution{"paid1", "Paid Campaign", "Net", "device-2"});
    EXPECT_EQ(SentProperty("QG_Tracker"), "paid1");
    EXPECT_EQ(SentProperty("QG_TrackerName"), "Paid Campaign");
    EXPECT_EQ(SentProperty("QG_UID"), "device-2");
}

// No frame runs between Initialize and the getters, so the event ids must be available at once,
// without waiting for an attribution.
TEST_F(AppTrackingManagerTest, ASecondInitializeStartsNothingMore) {
    Tracker::SetAttributionDelayFrames(-1);
    Tracking().Initialize(Config());
    Tracking().Initialize(Config());
    EXPECT_EQ(Calls("Attribution", "Start").size(), 1u);
    EXPECT_EQ(Tracking().GetRewardedOpportunityEventId(), "ro");
    EXPECT_EQ(Tracking().GetInterstitialEventId(), "i");
    EXPECT_EQ(Tracking().GetInterstitialOpportunityEventId(), "io");
    EXPECT_EQ(Tracking().GetRewardedEventId(), "r");
}

// The last argument of TrackEvent asks for the tracing keys. Outside a level the two level keys
// are left out altogether and not sent with a placeholder, while the other two stay.
TEST_F(AppTrackingManagerTest, TracingKeysGoFirstInTheirOwnOrderThenTheCallersPairs) {
    Tracking().Initialize(Config());
    struct Case {
        const char* Name;
        std::optional<int> Level;
        heist::sdks::EventLogFields Expected;
    } cases[] = {
        {"in a level",
         4,
         {{"LevelIndex", Text("4")},
          {"LevelTag", Text("Ab")},
          {"TriggerAction", Text("[NO_CLICKS_YET]")},
          {"PrevOppLevelIndex", Text("-1")},
          {"Placement", Text("Vault")}}},
        {"without a level",
         std::nullopt,
         {{"TriggerAction", Text("[NO_CLICKS_YET]")},
          {"PrevOppLevelIndex", Text("-1")},
          {"Placement", Text("Vault")}}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Cleared for each row, so the expected size of 1 counts this row's event alone.
        heist::sdks::EventLog::Clear();
        SetLevel(c.Level);
        Tracking().TrackEvent("rv_opp", {{"Placement", "Vault"}}, true);
        auto e = TrackedEvents();
        ASSERT_EQ(e.size(), 1u);
        EXPECT_EQ(e[0].Name, "rv_opp");
        EXPECT_EQ(e[0].Parameters, c.Expected);
    }
}

// Callback parameters arrive as the event's Parameters, and everything else is read through
// Detail. Passing false leaves the tracing keys out, so "c" is the only parameter expected.
TEST_F(AppTrackingManagerTest, AnEventRecordCarriesItsRevenueIdsAndPartnerPairs) {
    Tracking().Initialize(Config());
    AppTrackingEvent e("rev");
    e.setRevenue(0.25, "USD");
    e.addPartnerParameter("p", "1");
    e.addCallbackParameter("c", "2");
    e.setTransactionId("tx");
    e.setCallbackId("cb");
    Tracking().TrackEvent(e, false);
    AppTrackingEvent noCurrency("rev2");
    // A revenue without a currency is dropped, but the event itself still goes out, which is why
    // two events are expected.
    noCurrency.setRevenue(0.5, "");
    Tracking().TrackEvent(noCurrency, false);
    auto sent = TrackedEvents();
    // Must stop the test on failure, because the lines below index both entries.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Parameters, (heist::sdks::EventLogFields{{"c", Text("2")}}));
    EXPECT_EQ(*sent[0].Detail("revenue"), Value(0.25));
    EXPECT_EQ(*sent[0].Detail("currency"), Text("USD"));
    EXPECT_EQ(*sent[0].Detail("partner.p"), Text("1"));
    EXPECT_EQ(*sent[0].Detail("transactionId"), Text("tx"));
    EXPECT_EQ(*sent[0].Detail("callbackId"), Text("cb"));
    // Detail returns a null pointer for a name the event does not carry.
    EXPECT_EQ(sent[1].Detail("revenue"), nullptr);
}

// The call made before Initialize is lost and not kept for later: afterwards exactly two events
// exist, one for each call that follows. The consent flag is sent as the text "1" or "0".
TEST_F(AppTrackingManagerTest, TheConsentChangeEventSaysOkOnlyWithItsToken) {
    Tracking().TrackUCS(true);
    EXPECT_TRUE(TrackedEvents().empty()) << "no configuration yet";
    Tracking().Initialize(Config());
    Tracking().TrackUCS(true);
    Tracking().TrackUCS(false);
    auto sent = TrackedEvents();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Name, "ucs");
    EXPECT_EQ(sent[0].Parameters, (heist::sdks::EventLogFields{{"ok", Text("1")}}));
    EXPECT_EQ(sent[1].Parameters, (heist::sdks::EventLogFields{{"ok", Text("0")}}));

    // A new start is needed here, since the manager already holds a configuration with the token.
    // With an empty ucsId the call sends nothing at all.
    AnalyticsTest::Fresh();
    auto c = Config();
    c.ucsId.clear();
    Tracking().Initialize(c);
    Tracking().TrackUCS(true);
    EXPECT_TRUE(TrackedEvents().empty());
}

// CallbackList is flat, with keys and values alternating. The order differs from the production
// manager: the caller's pair "k", "v" comes first and the tracing keys follow.
TEST_F(AppTrackingManagerTest, TheDevelopmentTwinBuildsTheRecordAndSendsNothing) {
    Development::AppTrackingManager dev;
    dev.Initialize(Config());
    SetLevel(2);
    dev.TrackEvent("tok", {{"k", "v"}}, true);
    ASSERT_TRUE(dev.LastEvent());
    EXPECT_EQ(*dev.LastEvent()->CallbackList(),
              (std::vector<std::string>{"k", "v", "LevelIndex", "2", "LevelTag", "Ab", "TriggerAction",
                                        "[NO_CLICKS_YET]", "PrevOppLevelIndex", "-1"}));
    EXPECT_EQ(dev.GetInterstitialEventId(), "i");
    // Without a call name this covers every call to the attribution SDK, so Initialize must not
    // start the tracker here either.
    EXPECT_TRUE(Calls("Attribution").empty());
}
