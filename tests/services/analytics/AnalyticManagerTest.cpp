// The analytics manager: its gate, the queue that holds calls until the
// dependency check reports, removal of absent values, and what each of the
// three services receives.
#include "tests/services/AnalyticsTestSupport.h"

#include "sdks/facebook/FB.h"
#include "services/user/FirebaseUserAnalytics.h"

using namespace Tesselark::Quillgate;
using heist::testing::AnalyticsTest;
using Production::AnalyticManager;
using Milestones = Tesselark::Quillgate::QuillgateCommon::AnalyticManager::Classes::FirebaseUserAnalytics;

using AnalyticManagerTest = AnalyticsTest;

// Calls made while the gate is closed are discarded and not queued: two calls leave the deferred
// count at 0, and three frames after the gate opens none of the services has received anything.
TEST_F(AnalyticManagerTest, NothingPassesBeforeAnalyticsIsEnabledNotEvenLater) {
    Manager().Initialize();
    // Frames run before the calls, so the dependency check has had time to report and the closed
    // gate is what stops them.
    Frames(2);
    Parameters p{{"A", 1}};
    Manager().SendEvent("dropped", p);
    Manager().SetUserProperty("QG_CGI", "1");
    EXPECT_EQ(Manager().DeferredCount(), 0u);
    Manager().EnableAnalytics();
    Frames(3);
    EXPECT_TRUE(GameAnalyticsEvents().empty());
    EXPECT_TRUE(FirebaseEvents().empty());
    EXPECT_TRUE(FacebookEvents().empty());
    EXPECT_TRUE(UserPropertyCalls().empty());
}

TEST_F(AnalyticManagerTest, CallsHeldForTheDependencyCheckArriveInOrderInTheFirstInitialisedFrame) {
    Manager().Initialize();
    Manager().EnableAnalytics();
    // The check has answered but its report comes in the next queue phase.
    ASSERT_FALSE(Manager().IsInitialized());
    Parameters first{{"n", 1}}, second{{"n", 2}};
    Manager().SendEvent("first", first);
    // The property call sits between two events, so the order checks at the end show that both
    // kinds of call share one queue.
    Manager().SetUserProperty("QG_CGI", "1");
    Manager().SendEvent("second", second);
    EXPECT_EQ(Manager().DeferredCount(), 3u);
    EXPECT_TRUE(FirebaseEvents().empty());

    // A single frame has to cover both the report and the release of all three held calls; needing
    // a second frame would fail the checks below.
    Frame();
    EXPECT_TRUE(Manager().IsInitialized());
    EXPECT_EQ(Manager().DeferredCount(), 0u);
    EXPECT_EQ(Names(FirebaseEvents()), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(Names(GameAnalyticsEvents()), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(SentProperty("QG_CGI"), "1");
    // The property came between the two events.
    auto& log = heist::sdks::EventLog::Entries();
    // Gives the index of the first matching entry, or the log's size when there is none. The size
    // is larger than any index, so a missing left operand fails the comparisons below; the name
    // and property checks above already cover a missing right one.
    auto at = [&](std::string_view call, std::string_view name) {
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i].Service == "FirebaseAnalytics" && log[i].Call == call && log[i].Name == name) return i;
        return log.size();
    };
    EXPECT_LT(at("LogEvent", "first"), at("SetUserProperty", "QG_CGI"));
    EXPECT_LT(at("SetUserProperty", "QG_CGI"), at("LogEvent", "second"));
}

TEST_F(AnalyticManagerTest, ANewCallAfterTheReportWaitsForTheOlderOnesStillQueued) {
    Manager().Initialize();
    Manager().EnableAnalytics();
    Parameters a{{"n", 1}}, b{{"n", 2}};
    Manager().SendEvent("older", a);
    // The report lands outside the frame loop: the queue has not been released yet.
    AnalyticManager::Firebase().Handle_InitializeFinish(Production::FirebaseInitializeStatus::Initialized);
    ASSERT_TRUE(Manager().IsInitialized());
    // The manager now counts as initialised but still holds "older", so sending "newer" straight
    // out would reverse them. Both have reached Firebase by the next line without a frame in
    // between, so this call releases the queue before its own event.
    Manager().SendEvent("newer", b);
    EXPECT_EQ(Names(FirebaseEvents()), (std::vector<std::string>{"older", "newer"}));
}

// IsInitialized means that the check has answered, not that Firebase is usable. The held event
// still goes to GameAnalytics and Facebook, while the property goes nowhere because Firebase is
// its only receiver.
TEST_F(AnalyticManagerTest, AFailedDependencyCheckStillReleasesToTheOtherTwoServices) {
    heist::sdk::firebase::FirebaseApp::SetCheckAnswer(
        heist::sdk::firebase::DependencyStatus::UnavailableMissing);
    Manager().Initialize();
    Manager().EnableAnalytics();
    Parameters p{{"A", 1}};
    Manager().SendEvent("event", p);
    Manager().SetUserProperty("QG_CGI", "1");
    Frames(2);
    EXPECT_TRUE(Manager().IsInitialized());
    EXPECT_EQ(Names(GameAnalyticsEvents()), std::vector<std::string>{"event"});
    EXPECT_EQ(Names(FacebookEvents()), std::vector<std::string>{"event"});
    EXPECT_TRUE(FirebaseEvents().empty());
    EXPECT_TRUE(UserPropertyCalls().empty());
}

TEST_F(AnalyticManagerTest, AQueueThatNeverDrainsStaysBoundedAndSaysSoOnce) {
    // Without an answer the manager stays uninitialised through all the frames below, so the calls
    // can only be held or turned away.
    heist::sdk::firebase::FirebaseApp::SetCheckAnswer(std::nullopt);
    Manager().Initialize();
    Manager().EnableAnalytics();
    engine::LogCapture capture;
    // Sends ten calls more than the queue may hold. The count must stop at the limit, and the ten
    // calls over it must give one warning in total, not ten.
    for (size_t i = 0; i < AnalyticManager::MaxDeferredActions + 10; ++i)
        Manager().SendEvent("e", {AnalyticPlatform::Firebase});
    Frames(5);
    EXPECT_FALSE(Manager().IsInitialized());
    EXPECT_EQ(Manager().DeferredCount(), AnalyticManager::MaxDeferredActions);
    int warnings = 0;
    // Counts by level and by part of the text, so other log lines written during the frames do not
    // disturb the result.
    for (auto& r : capture.Records())
        if (r.Level == engine::LogLevel::Warning &&
            r.Text.find("wait for initialisation") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(FirebaseEvents().empty());
}

TEST_F(AnalyticManagerTest, AbsentValuesAreRemovedFromTheCallersMapWithOneErrorEach) {
    BringUpAnalytics();
    Parameters p{{"A", 1}, {"B", std::monostate{}}, {"C", std::string("x")}, {"D", std::monostate{}}};
    engine::LogCapture capture;
    Manager().SendEvent("label", p);
    // SendEvent edits the map it is given, so the caller is left with two of its four entries.
    // Code that reuses a map after sending has to expect this.
    EXPECT_EQ(p, (Parameters{{"A", 1}, {"C", std::string("x")}}));
    EXPECT_EQ(capture.Count("Value for key \"B\" is NULL! Extracting from dictionary..."), 1);
    EXPECT_EQ(capture.Count("Value for key \"D\" is NULL! Extracting from dictionary..."), 1);

    auto fb = FirebaseEvents();
    ASSERT_EQ(fb.size(), 1u);
    // The integer 1 takes a different form in each service: Firebase gets the text "1", Facebook
    // gets a 64-bit integer, and GameAnalytics gets no parameters at all.
    EXPECT_EQ(fb[0].Parameters, (heist::sdks::EventLogFields{{"A", Text("1")}, {"C", Text("x")}}));
    auto face = FacebookEvents();
    ASSERT_EQ(face.size(), 1u);
    EXPECT_EQ(face[0].Parameters, (heist::sdks::EventLogFields{{"A", int64_t(1)}, {"C", Text("x")}}));
    auto ga = GameAnalyticsEvents();
    ASSERT_EQ(ga.size(), 1u);
    EXPECT_TRUE(ga[0].Parameters.empty());
}

TEST_F(AnalyticManagerTest, EachServiceReceivesItsShareOfOneEvent) {
    BringUpAnalytics();
    const AnalyticManager::Platforms all = {AnalyticPlatform::GameAnalytics, AnalyticPlatform::Firebase,
                                            AnalyticPlatform::Facebook};
    // One row holds a way of sending and what should arrive. Firebase's fields are compared in
    // full; for Facebook only their number is, since the value travels outside its parameters as
    // valueToSum.
    struct Case {
        const char* Name;
        std::function<void()> Send;
        heist::sdks::EventLogFields Firebase;
        // An empty optional means that the log entry has no value at all, which is not the same as
        // a value of zero.
        std::optional<double> GameAnalyticsValue;
        std::optional<double> FacebookValue;
        size_t FacebookParameters;
    } cases[] = {
        {"name only", [&] { Manager().SendEvent("e", all); }, {}, std::nullopt, std::nullopt, 0},
        {"name and value", [&] { Manager().SendEvent("e", 2.5f, all); }, {{"Value", 2.5}}, 2.5, 2.5, 0},
        {"parameters",
         [&] {
             // Firebase receives these as text: 7 becomes "7", 0.5f becomes "0.5" and true becomes
             // "True". No value is given, so the other two services log none.
             Parameters p{{"i", 7}, {"f", 0.5f}, {"b", true}, {"s", std::string("t")}};
             Manager().SendEvent("e", p);
         },
         {{"i", Text("7")}, {"f", Text("0.5")}, {"b", Text("True")}, {"s", Text("t")}},
         std::nullopt,
         std::nullopt,
         4},
        // A 64-bit float keeps its digits (15 significant), a 32-bit one its 7.
        {"64-bit float",
         [&] {
             Parameters p{{"EstValue", 0.123456789012345}, {"f", 0.123456789f}};
             Manager().SendEvent("e", p);
         },
         {{"EstValue", Text("0.123456789012345")}, {"f", Text("0.1234568")}},
         std::nullopt,
         std::nullopt,
         2},
        {"parameters and value",
         [&] {
             // Firebase gets the value as an extra field named "Value", kept as a number beside
             // the text "7". Facebook still counts one parameter. 2.5 is exact in both float and
             // double, so comparing with == is sound.
             Parameters p{{"i", 7}};
             Manager().SendEvent("e", p, 2.5f);
         },
         {{"i", Text("7")}, {"Value", 2.5}},
         2.5,
         2.5,
         1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The size and order checks below look at the entire log, so entries from the previous
        // case would break them.
        heist::sdks::EventLog::Clear();
        c.Send();
        auto ga = GameAnalyticsEvents();
        auto fb = FirebaseEvents();
        auto face = FacebookEvents();
        ASSERT_EQ(ga.size(), 1u);
        ASSERT_EQ(fb.size(), 1u);
        ASSERT_EQ(face.size(), 1u);
        EXPECT_TRUE(ga[0].Parameters.empty());
        auto* gaValue = ga[0].Detail("value");
        // Detail gives a null pointer for a missing field. Turning that into an empty optional
        // lets one comparison check both the absence and the number.
        EXPECT_EQ(gaValue ? std::optional<double>(std::get<double>(*gaValue)) : std::nullopt,
                  c.GameAnalyticsValue);
        EXPECT_EQ(fb[0].Parameters, c.Firebase);
        auto* sum = face[0].Detail("valueToSum");
        EXPECT_EQ(sum ? std::optional<double>(std::get<double>(*sum)) : std::nullopt, c.FacebookValue);
        EXPECT_EQ(face[0].Parameters.size(), c.FacebookParameters);
        // Services in their fixed order.
        auto& log = heist::sdks::EventLog::Entries();
        // Collects the services of all entries and not just the events, so a stray extra entry
        // also fails the case.
        std::vector<std::string> order;
        for (auto& e : log)
            order.push_back(e.Service);
        EXPECT_EQ(order, (std::vector<std::string>{"GameAnalytics", "FirebaseAnalytics", "Facebook"}));
    }
}

TEST_F(AnalyticManagerTest, PlatformListsSendToTheListedServicesInListOrder) {
    BringUpAnalytics();
    engine::LogCapture capture;
    // Repeats in the list are not merged: naming Firebase twice delivers the event twice.
    Manager().SendEvent("twice", {AnalyticPlatform::Firebase, AnalyticPlatform::Firebase});
    EXPECT_EQ(Names(FirebaseEvents()), (std::vector<std::string>{"twice", "twice"}));
    EXPECT_TRUE(GameAnalyticsEvents().empty());

    // An empty list is reported with a text that names the overload, so the two calls produce two
    // different messages, each counted once. The lists further down that hold only "mapped" also
    // show that "none" reached neither Facebook nor GameAnalytics.
    Manager().SendEvent("none", {});
    Manager().SendEvent("none", 1.0f, {});
    EXPECT_EQ(
        capture.Count("Quillgate - AnalyticManager - SendEvent (string label, params AnalyticPlatform[] "
                      "platforms) - You should have at least one AnalyticPlatform"),
        1);
    EXPECT_EQ(capture.Count("Quillgate - AnalyticManager - SendEvent (string label, float value, params "
                            "AnalyticPlatform[] platforms) - You should have at least one AnalyticPlatform"),
              1);

    Parameters p{{"k", std::string("v")}};
    // The value 9 matches no known platform. It is logged and skipped, and the entry after it in
    // the list still receives the event.
    Manager().SendEvent("mapped", p,
                        {AnalyticPlatform::Facebook, AnalyticPlatform(9), AnalyticPlatform::GameAnalytics});
    EXPECT_EQ(Names(FacebookEvents()), std::vector<std::string>{"mapped"});
    EXPECT_EQ(Names(GameAnalyticsEvents()), std::vector<std::string>{"mapped"});
    EXPECT_TRUE(capture.Contains("unknown AnalyticPlatform 9 skipped"));
}

TEST_F(AnalyticManagerTest, ConsentReachesEachServiceAsSoonAsItCanTakeIt) {
    // Before anything is up: the game-analytics switch at once, Firebase kept, Facebook nothing.
    Manager().SetConsentStatus(false);
    EXPECT_FALSE(heist::sdks::gameanalytics::GameAnalytics::IsEventSubmissionEnabled());
    EXPECT_TRUE(heist::sdks::firebase_analytics::FirebaseAnalytics::IsAnalyticsCollectionEnabled());
    // Firebase cannot take the choice yet, so it is stored here while the collection switch still
    // reads true.
    EXPECT_EQ(AnalyticManager::Firebase().PendingConsent(), std::optional<bool>(false));
    EXPECT_TRUE(Calls("Facebook", "SetAdvertiserIDCollectionEnabled").empty());

    BringUpAnalytics();
    EXPECT_FALSE(heist::sdks::firebase_analytics::FirebaseAnalytics::IsAnalyticsCollectionEnabled());
    // Tests that no choice is pending any more. An optional holding false would convert to true
    // and fail here, so this is not a check of the stored value. Bring-up has handed the choice
    // over and emptied the slot.
    EXPECT_FALSE(AnalyticManager::Firebase().PendingConsent());

    Manager().SetConsentStatus(true);
    EXPECT_TRUE(heist::sdks::gameanalytics::GameAnalytics::IsEventSubmissionEnabled());
    EXPECT_TRUE(heist::sdks::firebase_analytics::FirebaseAnalytics::IsAnalyticsCollectionEnabled());
    EXPECT_TRUE(heist::sdks::facebook::FB::Mobile::AdvertiserIDCollectionEnabled());
    // Reads the latest call, so any made earlier during bring-up do not matter.
    EXPECT_EQ(*Calls("Facebook", "SetAdvertiserIDCollectionEnabled").back().Detail("enabled"), Value(true));
}

TEST_F(AnalyticManagerTest, UserPropertiesGoToFirebaseAloneAndBandsPickTheirEntry) {
    BringUpAnalytics();
    Manager().SetUserProperty("Plain", "text");
    // 25 has passed 20 but not 30, so the threshold it reached, "20", is sent in place of the
    // number itself.
    Manager().SetUserProperty("Listed", 25, {10, 20, 30});
    // 5 is under the lowest threshold, so no property is sent at all: SentProperty returns an
    // empty string, and "Below" is missing from the list of names further down.
    Manager().SetUserProperty("Below", 5, {10, 20, 30});
    // 31 has passed the last threshold, so the label "high" is sent. It travels as a Firebase user
    // property, and GameAnalytics sees no custom dimension call.
    Manager().SetCustomDimension("Dim", 31, {{"low", 10}, {"mid", 20}, {"high", 30}});
    Manager().SetUserProperties({{"P1", "a"}, {"P2", "b"}});
    EXPECT_EQ(SentProperty("Plain"), "text");
    EXPECT_EQ(SentProperty("Listed"), "20");
    EXPECT_EQ(SentProperty("Below"), "");
    EXPECT_EQ(SentProperty("Dim"), "high");
    EXPECT_EQ(Names(UserPropertyCalls()), (std::vector<std::string>{"Plain", "Listed", "Dim", "P1", "P2"}));
    EXPECT_TRUE(Calls("GameAnalytics", "SetCustomDimension01").empty());
}

// The band is the index of the last threshold that is not above the value. Thresholds are
// inclusive, so 19 gives 0 and 20 gives 1. Values past the last one stay in the last band, and
// values below the first have none.
TEST_F(AnalyticManagerTest, BandsOverAscendingThresholds) {
    const std::vector<int> t = {10, 20, 30};
    struct Case {
        int Value;
        std::optional<size_t> Band;
    } cases[] = {{5, std::nullopt}, {10, 0}, {19, 0}, {20, 1}, {29, 1}, {30, 2}, {31, 2}, {INT_MAX, 2}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.Value);
        EXPECT_EQ(AnalyticManager::ChooseBand(c.Value, t), c.Band);
    }
    // With no thresholds there is no band to choose, whatever the value.
    EXPECT_EQ(AnalyticManager::ChooseBand(5, {}), std::nullopt);
}

TEST_F(AnalyticManagerTest, TheFirstStartMilestoneIsBookedWithoutReachingAnyService) {
    BringUpAnalytics();
    EXPECT_EQ(Milestones::LastSentEstLTV(), 0.0);
    // The amount is stored as text with three decimals, and it must be present even though it is
    // zero.
    EXPECT_EQ(engine::Store::GetString("LastSentEstLTV"), "0.000");
    // rfind from position 0 can match only at the very start, so npos means that the name does not
    // begin with the milestone prefix.
    for (auto& e : FirebaseEvents())
        EXPECT_EQ(e.Name.rfind("QG_conv_est_", 0), std::string::npos) << e.Name;
}

TEST_F(AnalyticManagerTest, ASecondInitializeChangesNothing) {
    BringUpAnalytics();
    auto* runner = Manager().Runner();
    Manager().Initialize();
    // The runner is the same object as before, and GameAnalytics was started once, so the second
    // call neither replaces the runner nor starts that service again.
    EXPECT_EQ(Manager().Runner(), runner);
    EXPECT_EQ(Calls("GameAnalytics", "Initialize").size(), 1u);
}

TEST_F(AnalyticManagerTest, AResumeReactivatesFacebookAndAPauseDoesNothing) {
    BringUpAnalytics();
    // Bring-up may already have activated the app, so the checks compare against this count and
    // not against zero.
    size_t before = Calls("Facebook", "ActivateApp").size();
    Manager().OnApplicationPause(true);
    EXPECT_EQ(Calls("Facebook", "ActivateApp").size(), before);
    Manager().OnApplicationPause(false);
    EXPECT_EQ(Calls("Facebook", "ActivateApp").size(), before + 1);
}
