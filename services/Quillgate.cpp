/*
 * Holds the SDK's process-wide services and runs their start-up, with one Quillgate component as
 * the anchor. The static accessors reach into a Services struct made on first use. Awake registers
 * the component and Start launches a routine that waits for Initialize to finish before it starts
 * the session counter. Initialize brings the services up in a fixed order, attaches the handlers
 * at the end of the code to the seams' events and stores the matching detach calls for OnDestroy.
 * InitializeRemoteConfig is a separate step that starts the remote-configuration component once
 * Firebase reports ready.
 */
#include "services/Quillgate.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/routines/Routine.h"
#include "services/AdLayerSeam.h"
#include "services/Consent.h"
#include "services/CoroutineRunner.h"
#include "services/QuillgateLogger.h"
#include "services/SdkNeighbours.h"
#include "services/deeplinks/DeepLinkManager.h"
#include "services/pixel/PixelWebView.h"
#include "services/remote_config/FirebaseManager.h"
#include "services/remote_config/FirebaseRCManager.h"
#include "services/remote_config/RCClientSetup.h"
#include "services/remote_config/RCManager.h"
#include "services/social/RatingSystem.h"
#include "services/social/SocialPlatformManager.h"
#include "services/stubs/CrashReportManager.h"
#include "services/stubs/FCMManager.h"
#include "services/stubs/FirebaseAuthManager.h"
#include "services/stubs/FirestoreManager.h"
#include "services/stubs/NotificationManager.h"

namespace Tesselark::Quillgate {
namespace {

// The SDK's services, made once per process on first use. The ad manager,
// analytics, attribution and conversion values come first in the SDK's list;
// they live behind the two seams.
struct Services {
    // Shared ownership matters here: Initialize stores further references in its detachers, so a
    // seam that is replaced later stays alive until those have run.
    std::shared_ptr<AdLayerSeam> Ads = std::make_shared<AdLayerSeam>();
    std::shared_ptr<SdkNeighbours> Neighbours = std::make_shared<SdkNeighbours>();
    std::shared_ptr<ICrashReportManager> CrashReport = std::make_shared<Production::CrashReportManager>();
    Production::FirestoreManager Firestore;
    Production::FCMManager Fcm;
    std::shared_ptr<ISocialPlatformManager> Social = std::make_shared<Production::SocialPlatformManager>();
    // Null until Initialize builds it from RatingSystemConfig, so callers of RatingSystem() must
    // expect null before that.
    std::unique_ptr<IRatingSystem> Rating;
};

// Kept apart from S() so that ResetStaticState can drop the services without creating them first;
// the next S() call then makes a new set.
std::unique_ptr<Services>& ServicesSlot() {
    static std::unique_ptr<Services> slot;
    return slot;
}

Services& S() {
    auto& slot = ServicesSlot();
    if (!slot) slot = std::make_unique<Services>();
    return *slot;
}

engine::Ref<Quillgate> g_instance;
// Process-wide rather than per component, so a main object made again does not send the country a
// second time.
bool g_countrySent = false;

// Both callables are taken by value because the coroutine outlives the call that made it;
// references could dangle after the first wait.
engine::Routine AfterCondition(std::function<bool()> condition, std::function<void()> action) {
    co_await engine::Wait::Until(std::move(condition));
    if (action) action();
}

engine::Routine SessionCounterStart(engine::Ref<Quillgate> self) {
    Quillgate::Started = true;
    co_await engine::Wait::Until([] { return Quillgate::Initialized; });
    // The counter starts before the start-up mark is cleared, so a session change raised during
    // this call is still ignored by OnSessionCountChanged and causes no fetch.
    Quillgate::Neighbours().StartSessionCounter();
    if (Quillgate* q = self.Get()) q->MarkStartUpSessionCounted();
}

} // namespace

// ---- static state ----

Quillgate* Quillgate::Instance() {
    // A component that is being destroyed counts as missing, and the active scene is searched
    // again. Callers must expect null, for example when no scene is active.
    if (Quillgate* q = g_instance.Get(); q && !q->IsDestroying()) return q;
    engine::Scene* scene = engine::SceneManager::ActiveScene();
    if (!scene) return nullptr;
    for (engine::GameObject* root : scene->GetRootObjects()) {
        QuillgateLogger::LogError(root->Name);
        Quillgate* found = root->GetComponentInChildren<Quillgate>(true);
        g_instance = found;
        QuillgateLogger::LogError(found ? found->GetGameObject()->Name : std::string("null"));
        if (found) break;
    }
    return g_instance.Get();
}

// Null without a main object, and also before Initialize has made the runner.
CoroutineRunner* Quillgate::MopubRoutineRunner() {
    Quillgate* q = Instance();
    return q ? q->_adRunner.Get() : nullptr;
}

ICrashReportManager& Quillgate::CrashReportManager() {
    return *S().CrashReport;
}
Production::FirestoreManager& Quillgate::FirestoreManager() {
    return S().Firestore;
}
Production::FCMManager& Quillgate::FCMManager() {
    return S().Fcm;
}
ISocialPlatformManager& Quillgate::SocialPlatformManager() {
    return *S().Social;
}
IRatingSystem* Quillgate::RatingSystem() {
    return S().Rating.get();
}
AdLayerSeam& Quillgate::AdManager() {
    return *S().Ads;
}
SdkNeighbours& Quillgate::Neighbours() {
    return *S().Neighbours;
}

// Null is ignored here and in the setters below, so a slot is never emptied and the accessors can
// return references. Set a seam before Initialize: its handlers are attached to the seams present
// at that moment and do not move to a later one.
void Quillgate::SetAdManager(std::shared_ptr<AdLayerSeam> adManager) {
    if (adManager) S().Ads = std::move(adManager);
}
void Quillgate::SetNeighbours(std::shared_ptr<SdkNeighbours> neighbours) {
    if (neighbours) S().Neighbours = std::move(neighbours);
}
void Quillgate::SetSocialPlatformManager(std::shared_ptr<ISocialPlatformManager> service) {
    if (service) S().Social = std::move(service);
}
void Quillgate::SetCrashReportManager(std::shared_ptr<ICrashReportManager> service) {
    if (service) S().CrashReport = std::move(service);
}

// Without an asset the default-built fallback is returned, so the build number reads as -1.
const QG::Scripts::EditorRetrievedData& Quillgate::EditorRetrievedDataAsset() const {
    static const QG::Scripts::EditorRetrievedData fresh;
    return _editorRetrievedData ? *_editorRetrievedData : fresh;
}

void Quillgate::DoAfterCondition(std::function<bool()> condition, std::function<void()> action) {
    Quillgate* q = Instance();
    // Without a main object to host the routine, or without a condition, the action is dropped and
    // never runs.
    if (!q || !condition) return;
    q->StartRoutine(AfterCondition(std::move(condition), std::move(action)));
}

void Quillgate::ResetStaticState() {
    // A component that is still alive is not affected in its detachers: they hold their own
    // references to the old seams and can still run in OnDestroy.
    ServicesSlot().reset();
    g_instance.Reset();
    g_countrySent = false;
    Initialized = false;
    Started = false;
    ApplicationPauseStatusChanged.Clear();
    AppStoreClosedEvent.Clear();
}

// ---- lifecycle ----

void Quillgate::Awake() {
    Quillgate* registered = g_instance.Get();
    if (registered && registered != this && !registered->IsDestroying()) {
        // Services are never made twice: a second main object removes itself.
        engine::Object::Destroy(GetGameObject());
        // Without this return the duplicate would go on to register itself over the live instance.
        return;
    }
    g_instance = this;
    // When there is a parent, the parent is the object kept across scene loads; only one level up
    // is looked at.
    engine::GameObject* parent = GetGameObject()->Parent();
    engine::GameObject::DontDestroyOnLoad(parent ? parent : GetGameObject());
}

void Quillgate::Start() {
    StartRoutine(SessionCounterStart(engine::Ref<Quillgate>(this)));
}

void Quillgate::MarkStartUpSessionCounted() {
    _startUpSessionChange = false;
}

void Quillgate::OnApplicationPause(bool paused) {
    SocialPlatformManager().OnApplicationPause(paused);
    Neighbours().SessionCounterApplicationPause(paused);
    Neighbours().AnalyticsApplicationPause(paused);
    // Raised last, so listeners run after the social, session and analytics services have been
    // told.
    ApplicationPauseStatusChanged.Raise(paused);
}

void Quillgate::OnDestroy() {
    for (auto& detach : _detachers)
        detach();
    _detachers.clear();
    // Only the registered object gives up the slot; a duplicate removed by Awake leaves the live
    // instance in place.
    if (g_instance.Get() == this) g_instance.Reset();
}

// ---- start-up ----

void Quillgate::InitializeAppTrackingManager() {
    Neighbours().InitializeAppTrackingManager();
}

void Quillgate::Initialize() {
    if (Initialized) {
        QuillgateLogger::LogError("Initialize called again; the SDK is already up");
        return;
    }
    // Kept in the order of the call: each seam call below is a step of start-up.
    std::shared_ptr<SdkNeighbours> neighbours = S().Neighbours;
    // Local copies pin both seams, so the closures below detach from the very objects they
    // attached to, even if a setter swaps the service in between.
    std::shared_ptr<AdLayerSeam> ads = S().Ads;

    neighbours->InitializeGameProgressTracing();
    GetGameObject()->Name = "Quillgate";
    ads->UseAndroidAdConfiguration();
    neighbours->InitializeConversionValues();

    // Three cases end in a usable runner: the template's copy has the component, the copy lacks it
    // and gets one added, or there is no copy and a plain object is created.
    engine::GameObject* runnerObject = nullptr;
    if (RunnerTemplate) runnerObject = engine::Instantiate(RunnerTemplate, GetGameObject()).Get();
    if (!runnerObject) runnerObject = engine::GameObject::Create("CoroutineRunner", GetGameObject());
    CoroutineRunner* runner = runnerObject->GetComponent<CoroutineRunner>();
    if (!runner) runner = runnerObject->AddComponent<CoroutineRunner>();
    _adRunner = runner;

    S().Rating = std::make_unique<Production::RatingSystem>(RatingSystemConfig);

    // The handlers capture this Ref and look it up when raised, because an event can outlive the
    // component.
    engine::Ref<Quillgate> self(this);
    auto consent =
        neighbours->OnConsentStatusChanged.Attach([self](Consent::Status, Consent::Status, bool canCollect) {
            if (Quillgate* q = self.Get()) q->HandleConsent(canCollect);
        });
    auto adReady = ads->OnSdkInitializedEvent.Attach([self](std::string adUnitId) {
        if (Quillgate* q = self.Get()) q->OnSdkInitialized(adUnitId);
    });
    neighbours->DayCountCalculation();
    // Attached after the day count, so a session change raised during that calculation does not
    // reach this handler.
    auto session = neighbours->OnSessionCountChanged.Attach([self] {
        if (Quillgate* q = self.Get()) q->OnSessionCountChanged();
    });
    _detachers.push_back([neighbours, ads, consent, adReady, session] {
        neighbours->OnConsentStatusChanged.Detach(consent);
        ads->OnSdkInitializedEvent.Detach(adReady);
        neighbours->OnSessionCountChanged.Detach(session);
    });

    if (::PixelWebView* pixel = _pixelWebView.Get()) pixel->Initialize();
    DeepLinkManager deepLinks;
    neighbours->InitializeAnalytics();
    neighbours->EnableAnalytics();

    ISocialPlatformManager& social = SocialPlatformManager();
    social.Initialize(false);
    // Asked only after Initialize; a player who is not logged in gets no Authenticate call from
    // start-up.
    if (social.IsLoggedin()) social.Authenticate();

    CrashReportManager().Initialize();
    Production::FirebaseAuthManager::Initialize();
    FirestoreManager().Initialize();
    Production::NotificationManager::Initialize();
    FCMManager().Initialize();

    if (!g_countrySent) {
        // The handler has to detach itself, but its handle exists only once Attach has returned.
        // Both therefore share this box, which is filled by the assignment and read when the event
        // is raised.
        auto country = std::make_shared<engine::Subscription>();
        // The handler lives inside the neighbours' event: it must not own them.
        std::weak_ptr<SdkNeighbours> weak = neighbours;
        *country = neighbours->LocationObtained.Attach([self, weak, country] {
            if (auto n = weak.lock()) n->LocationObtained.Detach(*country);
            if (Quillgate* q = self.Get()) q->OnCountryObtained();
        });
        _detachers.push_back([neighbours, country] { neighbours->LocationObtained.Detach(*country); });
        // The country may have been known before the handler was attached, so it is sent directly
        // here. If the event was raised as well, the g_countrySent check keeps it to one send.
        if (neighbours->IsCountryObtained()) {
            neighbours->LocationObtained.Detach(*country);
            OnCountryObtained();
        }
    }

    // Set last, because SessionCounterStart polls this flag and must not go on until the steps
    // above are done.
    Initialized = true;
}

void Quillgate::InitializeRemoteConfig() {
    Production::FirebaseManager::Initialize();
    Production::FirebaseRCManager::Initialize();
    ABTRConfig::RCManager* rc = _rCManager.Get();
    if (!rc) {
        QuillgateLogger::LogError(
            "no remote-configuration component was set; adding one to the SDK's object");
        rc = GetGameObject()->AddComponent<ABTRConfig::RCManager>();
        // Stored so that later session changes fetch through this same component.
        _rCManager = rc;
    }
    // Comes before the subscription, so the guard is armed by the time the callback can call
    // Initialize.
    rc->ArmStartupGuard();
    engine::Ref<ABTRConfig::RCManager> manager = _rCManager;
    Production::FirebaseRCManager::SubscribeInitialized([manager] {
        if (ABTRConfig::RCManager* m = manager.Get(); m && !m->IsDestroying())
            m->Initialize(std::make_shared<ABTRConfig::RCClientSetup>());
    });
}

// ---- handlers ----

void Quillgate::HandleConsent(bool canCollect) {
    SdkNeighbours& n = Neighbours();
    // Read before the save overwrites it, so only a real change is tracked: false then true sends
    // one, true then true sends none. The analytics status is set in both cases.
    bool saved = n.SavedConsentFlag();
    n.SaveConsentFlag(canCollect);
    if (saved != canCollect) n.TrackConsentChange(canCollect);
    n.SetAnalyticsConsentStatus(canCollect);
}

void Quillgate::OnSdkInitialized(const std::string& /*adUnitId*/) {
    SdkNeighbours& n = Neighbours();
    // The dialog takes precedence over a permission already given. If neither branch applies,
    // nothing is saved, so the stored flag stays as it was.
    if (n.ShouldShowConsentDialog())
        n.ShowConsentDialog();
    else if (n.CanCollectPersonalInformation())
        HandleConsent(true);
}

void Quillgate::OnSessionCountChanged() {
    if (_startUpSessionChange) return;
    if (ABTRConfig::RCManager* rc = _rCManager.Get()) rc->InGameFetch();
}

void Quillgate::OnCountryObtained() {
    if (g_countrySent) return;
    // Set before sending, so a nested call during the send returns at the check above.
    g_countrySent = true;
    heist::sdk::AnalyticsParameters parameters;
    parameters.Set("CountryCode", Neighbours().CountryCode());
    Neighbours().SendAnalyticsEvent("CountryObtained", parameters);
}

} // namespace Tesselark::Quillgate
