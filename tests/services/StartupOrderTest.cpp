// The SDK main object: its start-up order as one table, the pause fan-out,
// and the handlers it turns events into.
#include "tests/services/BootFixture.h"

#include "services/CoroutineRunner.h"
#include "services/deeplinks/DeepLinkManager.h"
#include "services/pixel/PixelWebView.h"
#include "services/social/ISocialPlatformManager.h"
#include "services/social/SocialPlatformManager.h"
#include "services/stubs/CrashReportManager.h"
#include "services/stubs/FirebaseAuthManager.h"
#include "services/stubs/NotificationManager.h"

namespace servicestest {
namespace {

using Tesselark::Quillgate::Quillgate;
namespace Production = Tesselark::Quillgate::Production;

// Records the start and then runs the real Initialize, so start-up behaves as usual. A pause is
// only recorded and does not reach the real manager, so it saves no sign-in state.
class RecordingSocial : public Production::SocialPlatformManager {
public:
    RecordingSocial(std::shared_ptr<Trace> t, std::function<void()> probe)
        : _t(std::move(t)), _probe(std::move(probe)) {}
    void Initialize(bool log) override {
        // The probe goes first, so facts that became true before this call are listed ahead of it.
        _probe();
        _t->push_back(log ? "SocialInitialize(true)" : "SocialInitialize(false)");
        Production::SocialPlatformManager::Initialize(log);
    }
    void OnApplicationPause(bool p) override {
        _t->push_back(p ? "SocialPause(true)" : "SocialPause(false)");
    }

private:
    std::shared_ptr<Trace> _t;
    std::function<void()> _probe;
};

// Unlike the social recorder, this one replaces the real start entirely and only leaves its mark
// in the trace.
class RecordingCrash : public Production::CrashReportManager {
public:
    RecordingCrash(std::shared_ptr<Trace> t, std::function<void()> probe)
        : _t(std::move(t)), _probe(std::move(probe)) {}
    void Initialize() override {
        _probe();
        _t->push_back("CrashReportInitialize");
    }

private:
    std::shared_ptr<Trace> _t;
    std::function<void()> _probe;
};

// Builds one trace from two kinds of entry: calls made through the seams, and facts such as an
// attached handler, which are found by asking at each call.
class StartupOrder : public BootTest {
protected:
    // Facts that change without a seam call are noted, once, at the next call.
    struct Probe {
        const char* Name;
        std::function<bool()> Holds;
        // Set when the fact is first seen to hold, so it enters the trace once, even if it later
        // stops being true and holds again.
        bool Seen = false;
    };

    void InstallProbes() {
        // When several facts turn true between two calls, they are listed in the order of this
        // table. AdRunner, RatingSystem, ConsentHandler and AdSdkReadyHandler, for example, are
        // all found at DayCountCalculation, so their order among themselves comes from here.
        // Moving a row can therefore change the expected trace.
        probes = {
            {"Renamed",
             [] {
                 // Probes already run before the main object exists, so the null check is needed
                 // here and in the pixel probe.
                 auto* q = Quillgate::Instance();
                 return q && q->GetGameObject()->Name == "Quillgate";
             }},
            {"AdRunner", [] { return Quillgate::MopubRoutineRunner() != nullptr; }},
            {"RatingSystem", [] { return Quillgate::RatingSystem() != nullptr; }},
            {"ConsentHandler", [this] { return neighbours->OnConsentStatusChanged.HasSubscribers(); }},
            {"AdSdkReadyHandler", [this] { return ads->OnSdkInitializedEvent.HasSubscribers(); }},
            {"SessionHandler", [this] { return neighbours->OnSessionCountChanged.HasSubscribers(); }},
            {"PixelPage",
             [] {
                 auto* q = Quillgate::Instance();
                 auto* pixel = q ? q->_pixelWebView.Get() : nullptr;
                 return pixel && pixel->webView() != nullptr;
             }},
            {"DeepLinkReader", [] { return Tesselark::Quillgate::DeepLinkManager::IsInited(); }},
            {"FirebaseAuth", [] { return Production::FirebaseAuthManager::IsInited(); }},
            {"CountryHook", [this] { return neighbours->LocationObtained.HasSubscribers(); }},
            {"Initialized", [] { return Quillgate::Initialized; }},
        };
        // Every source gets the same check, so a fact is noted at whichever call comes next, no
        // matter which object receives it.
        auto probe = [this] { RunProbes(); };
        neighbours->BeforeEachCall = probe;
        ads->BeforeEachCall = probe;
        Quillgate::SetSocialPlatformManager(std::make_shared<RecordingSocial>(calls, probe));
        Quillgate::SetCrashReportManager(std::make_shared<RecordingCrash>(calls, probe));
        // Notifications announce themselves through an event and not through a recorder, so this
        // subscriber checks the facts itself before adding its entry.
        Production::NotificationManager::SubscribeInitialized([this] {
            RunProbes();
            calls->push_back("NotificationInitialized");
        });
    }
    // Writes straight to the trace. Going through Note would call the hook, and so this method,
    // again.
    void RunProbes() {
        for (auto& p : probes)
            if (!p.Seen && p.Holds()) {
                p.Seen = true;
                calls->push_back(p.Name);
            }
    }

    std::vector<Probe> probes;
};

// Creation of the boot scene up to the first minigame, as one table.
TEST_F(StartupOrder, BootRunsTheServicesInTheirFixedOrder) {
    // Must come before Boot, or the first calls would pass without a check and the social and
    // crash managers would not be the recording ones.
    InstallProbes();
    Boot("");
    ASSERT_TRUE(
        StepUntil([&] { return QuillgateModule::Scripts::QuillgateInitializer::IsMainSceneLoaded(); }, 3.0));
    // A last check catches facts that turned true after the final call. The expected list ends
    // with a call, so such a latecomer would make the comparison fail.
    RunProbes();

    const Trace expected = {
        // The initializer's creation.
        "FetchCountry", "InitializeAppTrackingManager", "RegisterAppForNetworkAttribution",
        // One frame later: Quillgate::Initialize.
        "InitializeGameProgressTracing", "Renamed", "UseAndroidAdConfiguration", "InitializeConversionValues",
        "AdRunner", "RatingSystem", "ConsentHandler", "AdSdkReadyHandler", "DayCountCalculation",
        "SessionHandler", "PixelPage", "DeepLinkReader", "InitializeAnalytics", "EnableAnalytics",
        "SocialInitialize(false)", "CrashReportInitialize", "FirebaseAuth", "NotificationInitialized",
        "CountryHook", "IsCountryObtained", "Initialized",
        // The main object's first frame waited for the SDK: the session counter starts.
        "StartSessionCounter",
        // Remote configuration, once the dependency check has answered.
        "RequestAdvertisingId", "UpdateUserTrackingStatus",
        "AdsRestart", // the start-up apply
        "AdsRestart", // the fetch result
    };
    // Compares the whole list, so an extra, missing or repeated call fails just as a swapped one
    // does.
    EXPECT_EQ(*calls, expected);
}

TEST_F(StartupOrder, PauseAndResumeFanOutInOrder) {
    InstallProbes();
    Boot("");
    ASSERT_TRUE(
        StepUntil([&] { return QuillgateModule::Scripts::QuillgateInitializer::IsMainSceneLoaded(); }, 3.0));
    Quillgate::ApplicationPauseStatusChanged.Attach(
        [this](bool p) { calls->push_back(p ? "PauseEvent(true)" : "PauseEvent(false)"); });
    // Drops the boot entries. Each probe has already been noted during the boot, so none of them
    // can add an entry below.
    calls->clear();
    // No frame is run after either call, so the whole fan-out has to happen inside InjectPause.
    engine::Application::InjectPause(true);
    engine::Application::InjectPause(false);
    // Resuming uses the same order as pausing, not the reverse: social, session counter,
    // analytics, and the public event last.
    const Trace expected = {"SocialPause(true)",     "SessionPause(true)", "AnalyticsPause(true)",
                            "PauseEvent(true)",      "SocialPause(false)", "SessionPause(false)",
                            "AnalyticsPause(false)", "PauseEvent(false)"};
    EXPECT_EQ(*calls, expected);
}

// Tests here call Initialize by hand, so they can set up the recorders first and skip the rest of
// the boot.
class MainObject : public BootTest {
protected:
    // The SDK's object alone, as the boot scene holds it, without the road.
    Quillgate* MakeMainObject() {
        engine::GameObject* root = engine::GameObject::Create("QuillgateRoot");
        engine::GameObject* sdk = engine::GameObject::Create("QuillgateSDK", root);
        return sdk->AddComponent<Quillgate>();
    }
};

TEST_F(MainObject, CountryObtainedBeforeInitializeIsSentExactlyOnce) {
    // The country is known before Initialize, which therefore has to send the event itself. The
    // event raised afterwards must not send it a second time.
    neighbours->CountryObtained = true;
    neighbours->Country = "TR";
    Quillgate* q = MakeMainObject();
    q->Initialize();
    neighbours->LocationObtained.Raise();
    auto sent = neighbours->EventsNamed("CountryObtained");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Parameters.GetString("CountryCode"), "TR");
    EXPECT_EQ(sent[0].Parameters.Size(), 1u);
}

TEST_F(MainObject, CountryObtainedLaterIsSentOnceAndAFailedLookupSendsNothing) {
    Quillgate* q = MakeMainObject();
    q->Initialize();
    // No lookup has succeeded yet, so these frames must pass without an event.
    Frames(3);
    EXPECT_TRUE(neighbours->EventsNamed("CountryObtained").empty());
    neighbours->Country = "DE";
    // CountryObtained stays false, so the sending has to follow from the raised event alone.
    // Raising it twice proves that it is sent once.
    neighbours->LocationObtained.Raise();
    neighbours->LocationObtained.Raise();
    ASSERT_EQ(neighbours->EventsNamed("CountryObtained").size(), 1u);
}

// Saved is the flag stored before the change and CanCollect is the new answer carried by the
// event. Attribution hears of it only when the two differ.
struct ConsentCase {
    const char* Name;
    bool Saved;
    bool CanCollect;
    Trace Expected;
};

class MainObjectConsent : public MainObject, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(MainObjectConsent, ReportsAChangeToAttributionAndAlwaysToAnalytics) {
    const ConsentCase& c = GetParam();
    Quillgate* q = MakeMainObject();
    // Initialize attaches the consent handler, so it has to come before the Raise. The saved flag
    // is set and the trace cleared after it, which leaves only the handler's own calls to compare.
    q->Initialize();
    neighbours->SavedConsent = c.Saved;
    calls->clear();
    neighbours->OnConsentStatusChanged.Raise(Tesselark::Quillgate::Consent::Status::Unknown,
                                             Tesselark::Quillgate::Consent::Status::Consented, c.CanCollect);
    EXPECT_EQ(*calls, c.Expected);
    // The new answer is stored in all four cases, so the next change is measured against it.
    EXPECT_EQ(neighbours->SavedConsent, c.CanCollect);
}

// The last argument turns Name into part of the test's name. GoogleTest accepts only letters,
// digits and underscores there, and the names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainObjectConsent,
    ::testing::Values(
        ConsentCase{"Granted", false, true, {"TrackConsentChange(true)", "AnalyticsConsent(true)"}},
        ConsentCase{"Withdrawn", true, false, {"TrackConsentChange(false)", "AnalyticsConsent(false)"}},
        ConsentCase{"UnchangedYes", true, true, {"AnalyticsConsent(true)"}},
        ConsentCase{"UnchangedNo", false, false, {"AnalyticsConsent(false)"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(MainObject, AdSdkReadyShowsTheDialogOrGrantsOrDoesNothing) {
    Quillgate* q = MakeMainObject();
    q->Initialize();
    struct Case {
        bool Dialog, CanCollect;
        Trace Expected;
    } cases[] = {
        {true, true, {"ShowConsentDialog"}},
        {false, true, {"TrackConsentChange(true)", "AnalyticsConsent(true)"}},
        {false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dialog " << c.Dialog << " collect " << c.CanCollect);
        neighbours->ShouldShowDialog = c.Dialog;
        neighbours->CanCollect = c.CanCollect;
        // Put back for each case, so that a flag left by an earlier one cannot decide whether a
        // grant counts as a change.
        neighbours->SavedConsent = false;
        calls->clear();
        // The same handler serves all three rounds, so it has to read the recorder's answers anew
        // each time the event is raised.
        ads->OnSdkInitializedEvent.Raise("unit-1");
        EXPECT_EQ(*calls, c.Expected);
    }
}

TEST_F(MainObject, ASecondMainObjectRemovesItselfAndTheFirstStays) {
    Quillgate* first = MakeMainObject();
    engine::GameObject* other = engine::GameObject::Create("Another");
    other->AddComponent<Quillgate>();
    // The object is expected to be gone after the frame, so it is watched through a Ref, which can
    // still be asked then; a raw pointer would dangle.
    engine::Ref<engine::GameObject> otherRef(other);
    Frame();
    EXPECT_FALSE(otherRef.IsAlive());
    EXPECT_EQ(Quillgate::Instance(), first);
}

TEST_F(MainObject, InstanceSearchesTheActiveSceneWhenNoneIsRegistered) {
    engine::SceneManager::RegisterScene("SearchScene", [] {
        engine::GameObject::Create("First");
        engine::GameObject* holder = engine::GameObject::Create("Holder");
        engine::GameObject* inactive = engine::GameObject::Create("Inactive", holder);
        // The object is made inactive before the component is added, so that the component does
        // not register itself and Instance has to search.
        inactive->SetActive(false);
        inactive->AddComponent<Quillgate>();
    });
    engine::SceneManager::LoadSceneNow("SearchScene");
    // Opened after the scene has loaded, so the capture covers only the search.
    engine::LogCapture log;
    Quillgate* found = Quillgate::Instance();
    ASSERT_NE(found, nullptr);
    // The search has to go past First, which has no main object, and then look below Holder,
    // inactive children included. The names of both root objects are logged as errors on the way.
    EXPECT_EQ(found->GetGameObject()->Name, "Inactive");
    EXPECT_TRUE(log.Contains("Quillgate -> First", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("Quillgate -> Holder", engine::LogLevel::Error));
}

} // namespace
} // namespace servicestest
