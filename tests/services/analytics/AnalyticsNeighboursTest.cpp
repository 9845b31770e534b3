// The analytics side as the SDK main object drives it: consent states and
// what each service is then given, and a ten-level run whose event log is
// the same every time.
#include "tests/services/AnalyticsTestSupport.h"

#include "sdks/attribution/Tracker.h"
#include "sdks/mediation/SimulatedNetwork.h"
#include "services/Quillgate.h"
#include "services/ServicesState.h"
#include "services/analytics/AnalyticsFacade.h"
#include "services/analytics/AnalyticsNeighbours.h"
#include "services/consent/GDPRManager.h"
#include "services/tracking/QG_AppTrackingAnalyticUtility.h"
#include "services/user/FirebaseUserAnalytics.h"
#include "services/user/SessionCounter.h"
#include "services/user/UserProperties.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Tesselark::Quillgate;
using heist::testing::AnalyticsTest;
using heist::testing::TempDir;
namespace fs = std::filesystem;

namespace {

// Boot brings a set of neighbours up to a running session, and PlayTenLevels then sends a fixed
// script of events through the static services. The script depends only on its loop index, which
// is what lets two runs be compared as text. It needs Boot first, because events sent before
// analytics is enabled are dropped.
class AnalyticsNeighboursTest : public AnalyticsTest {
protected:
    // The main object's start-up order, as far as these neighbours go.
    static void Boot(AnalyticsNeighbours& n) {
        n.InitializeAppTrackingManager();
        n.RegisterAppForNetworkAttribution();
        Frame();
        n.InitializeGameProgressTracing();
        n.InitializeConversionValues();
        n.DayCountCalculation();
        n.InitializeAnalytics();
        // Has to come before the properties set below: calls made while analytics is disabled are
        // dropped, whereas after this they are held until the dependency check reports.
        n.EnableAnalytics();
        // The callback holds n by reference, so n must still exist whenever the answer arrives.
        n.RequestAdvertisingId([&n](std::string id) {
            // An empty id and the tracker's own placeholder both count as having no id, which
            // sends the property as "0".
            n.SetQG_CGI(!id.empty() && id != heist::sdks::attribution::Tracker::NoAdvertisingId);
            n.SetQG_BuildNumber(7);
        });
        Frames(3);
        n.StartSessionCounter();
    }

    static void PlayTenLevels() {
        for (int i = 0; i < 10; ++i) {
            SetLevel(i, i % 2 ? "Ba" : "Ab");
            // LevelNumber counts from 1 while the session's level counts from 0, so the first pass
            // sends LevelNumber 1 with LevelIndex 0.
            Parameters p{{"LevelNumber", i + 1},
                         {"LevelTag", std::string(i % 2 ? "Ba" : "Ab")},
                         {"ScreenName", std::string("Game")}};
            AnalyticsFacade::SendEventWithParameters("GD_LevelComplete", p, true, true);
            QG_AppTrackingAnalyticUtility::SetInterstitialAdCount();
            User::UserProperties::Increase_QG_count_INT(1);
            // Runs before the next call, which reads the total and passes it on.
            User::UserProperties::Increase_QG_estLTV_INT(0.004);
            QuillgateCommon::AnalyticManager::Classes::FirebaseUserAnalytics::SendEstLTVUpdatedEvents(
                User::UserProperties::QG_estLTV_ALL_DOUBLE());
            // Leaves time for this level's user properties to be sent. They have to be in the log
            // before the next level's completion event, as the ordered search in the last test
            // expects.
            Frames(30);
        }
    }
};

} // namespace

TEST_F(AnalyticsNeighboursTest, TheMainObjectPassesEachConsentStateToEveryServiceAndChangesToAttribution) {
    heist::services::ResetServicesState();
    auto n = std::make_shared<AnalyticsNeighbours>();
    Quillgate::SetNeighbours(n);
    auto* main = engine::GameObject::Create("SDK")->AddComponent<Quillgate>();
    main->InitializeAppTrackingManager();
    Frame();
    main->Initialize();
    Frames(3);
    ASSERT_TRUE(Manager().IsInitialized());
    // The runner's object hangs under the main object and does not stand alone in the scene.
    EXPECT_EQ(Manager().Runner()->GetGameObject()->Parent(), main->GetGameObject());

    struct Case {
        Consent::Status Status;
        bool CanCollect;
        // True where CanCollect differs from the row above; the first row matches the flag already
        // saved. Denied goes from true to false and is reported, while DoNotTrack stays false and
        // is not. The rows therefore depend on their order, and moving one changes the expected
        // values.
        bool Reported; // the saved flag changed
    } cases[] = {
        {Consent::Status::Consented, true, false},   {Consent::Status::Denied, false, true},
        {Consent::Status::DoNotTrack, false, false}, {Consent::Status::PotentialWhitelist, true, true},
        {Consent::Status::Unknown, true, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(int(c.Status));
        // Only the log is cleared. The saved flag carries over to the next row, which the Reported
        // column relies on.
        heist::sdks::EventLog::Clear();
        heist::sdk::mediation::SimulatedNetwork::ReportConsentStatus(
            static_cast<heist::sdk::mediation::ConsentStatus>(int(c.Status)), c.CanCollect);
        // The outcome follows CanCollect and not the status: Unknown with true switches collection
        // on everywhere.
        EXPECT_EQ(Production::GDPRManager::QG_GDPR_CONSENT(), c.CanCollect);
        EXPECT_EQ(heist::sdks::gameanalytics::GameAnalytics::IsEventSubmissionEnabled(), c.CanCollect);
        EXPECT_EQ(heist::sdks::firebase_analytics::FirebaseAnalytics::IsAnalyticsCollectionEnabled(),
                  c.CanCollect);
        EXPECT_EQ(heist::sdks::facebook::FB::Mobile::AdvertiserIDCollectionEnabled(), c.CanCollect);
        auto ucs = Calls("Attribution", "TrackEvent");
        // An unchanged flag must send no attribution event at all, and the ASSERT protects the
        // read of the first entry below.
        ASSERT_EQ(ucs.size(), c.Reported ? 1u : 0u);
        if (c.Reported) {
            EXPECT_EQ(ucs[0].Name, AnalyticsServices::TrackingConfig().ucsId);
            EXPECT_EQ(*ucs[0].Parameter("ok"), Text(c.CanCollect ? "1" : "0"));
        }
    }
    engine::Routines::StopAll();
    engine::Engine::Reset();
    // The neighbours installed here are shared state, so it is reset at the end as it was at the
    // start.
    heist::services::ResetServicesState();
}

TEST_F(AnalyticsNeighboursTest, BootSendsTheStartUpPropertiesAndCountsTheSession) {
    AnalyticsNeighbours n;
    int sessions = 0;
    // Attached before Boot, because Boot starts the session counter and a later handler could miss
    // the change.
    n.OnSessionCountChanged.Attach([&] { ++sessions; });
    Boot(n);
    Frames(40);
    EXPECT_EQ(SentProperty("QG_CGI"), "0") << "the desktop has no advertising id";
    // The build number 7 is padded with zeros to four digits.
    EXPECT_EQ(SentProperty("QG_BuildNumber"), "0007");
    EXPECT_FALSE(SentProperty("QG_UID").empty());
    EXPECT_EQ(sessions, 1);
    EXPECT_EQ(SessionCounter::SessionCount(), 1);
    EXPECT_FALSE(engine::Store::GetString("__QG__INSTALL_DATE_KEY__").empty());
    EXPECT_EQ(n.RemoteConfigToken(), AnalyticsServices::AppTrackingTokens().RemoteConfigToken);
    EXPECT_EQ(n.CountryCode(), "-");
}

TEST_F(AnalyticsNeighboursTest, SdkEventsWithoutAdditionsAndTokenEventsPassThrough) {
    AnalyticsNeighbours n;
    Boot(n);
    heist::sdks::EventLog::Clear();
    // Goes out without tracing or a funnel event, so Firebase logs one event holding just the
    // caller's field.
    n.SendAnalyticsEvent("CountryObtained", Parameters{{"CountryCode", std::string("TR")}});
    // Attribution takes its parameters as text, so the number 2 arrives as "2".
    n.SendAttributionEvent("rc_token", Parameters{{"ConfigId", std::string("c7")}, {"Try", 2}});
    auto fb = FirebaseEvents();
    ASSERT_EQ(fb.size(), 1u);
    EXPECT_EQ(fb[0].Parameters, (heist::sdks::EventLogFields{{"CountryCode", Text("TR")}}));
    auto tracked = Calls("Attribution", "TrackEvent");
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_EQ(tracked[0].Parameters,
              (heist::sdks::EventLogFields{{"ConfigId", Text("c7")}, {"Try", Text("2")}}));
}

TEST_F(AnalyticsNeighboursTest, TenLevelsWriteTheSameOrderedEventLogEveryRun) {
    std::string runs[2];
    for (auto& run : runs) {
        TempDir dir;
        // From here to the clock, each run is put back to the same start: new analytics, a reset
        // engine, an empty store in memory and a fixed time. Anything left over from the first run
        // could change the second log.
        AnalyticsTest::Fresh();
        engine::Engine::Reset();
        engine::Store::OpenMemory();
        SetUtc(2026, 3, 10, 12, 0, 0);
        ASSERT_TRUE(heist::sdks::EventLog::OpenFile(dir.Path()));
        {
            // The inner scope destroys the neighbours while the log is still open, so anything
            // written during their destruction is part of the comparison.
            AnalyticsNeighbours n;
            Boot(n);
            PlayTenLevels();
        }
        // Closing comes before reading, so that the complete text is in the file.
        heist::sdks::EventLog::Close();
        std::ifstream in(dir.Path() / heist::sdks::EventLog::FileName);
        std::stringstream ss;
        ss << in.rdbuf();
        run = ss.str();
        // The file is read a second time as parsed entries: the raw text serves the comparison of
        // runs, the entries serve the order checks.
        auto read = heist::sdks::EventLog::ReadFile(dir.Path() / heist::sdks::EventLog::FileName);
        ASSERT_TRUE(read.Errors.empty());

        // Every level: its completion, its funnel event, then its user properties, in order.
        size_t at = 0;
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE(i);
            // Stops on the matching entry and not past it, so the next search begins on that same
            // entry. This works because consecutive predicates ask for different names.
            auto find = [&](auto pred) {
                for (; at < read.Entries.size(); ++at)
                    if (pred(read.Entries[at])) return true;
                return false;
            };
            // Service and name are tested first, since the dereference needs an entry that has
            // LevelNumber; the same event logged for GameAnalytics has no parameters. Asking for
            // TriggerAction shows that tracing was merged in.
            ASSERT_TRUE(find([&](const heist::sdks::EventLogEntry& e) {
                return e.Service == "FirebaseAnalytics" && e.Name == "GD_LevelComplete" &&
                       *e.Parameter("LevelNumber") == Text(std::to_string(i + 1)) &&
                       e.Parameter("TriggerAction");
            }));
            ASSERT_TRUE(find([&](const heist::sdks::EventLogEntry& e) {
                return e.Service == "FirebaseAnalytics" && e.Name == "GD_EventComplete" &&
                       *e.Parameter("LevelIndex") == Text(std::to_string(i)) &&
                       *e.Parameter("EventName") == Text("GD_LevelComplete");
            }));
            // The counter grows by one per level, so level 0 must send "1" and level 9 must send
            // "10".
            ASSERT_TRUE(find([&](const heist::sdks::EventLogEntry& e) {
                return e.Call == "SetUserProperty" && e.Name == "QG_count_INT" &&
                       *e.Detail("value") == Text(std::to_string(i + 1));
            }));
            // Only the place of this property is checked, not its value.
            ASSERT_TRUE(find([&](const heist::sdks::EventLogEntry& e) {
                return e.Call == "SetUserProperty" && e.Name == "QG_estLTV_ALL";
            }));
        }
    }
    // Two empty logs would be equal as well, so the comparison means something only after this
    // check.
    EXPECT_FALSE(runs[0].empty());
    EXPECT_EQ(runs[0], runs[1]);
}
