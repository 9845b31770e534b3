// The wrapper's set-up: SDK and network initialisation, the SDK's events,
// restarts, set-up, enable and disable, and the small pass-throughs.
#include "ads/MoPubAdManager.h"

#include "ads/AdLayerServices.h"
#include "engine/core/Component.h"
#include "engine/log/Log.h"
#include "engine/routines/Routine.h"
#include "sdks/mediation/MoPub.h"
#include "sdks/mediation/MoPubManager.h"
#include "sdks/mediation/networks/AudienceNetworkAds.h"
#include "sdks/mediation/networks/IronSource.h"

namespace Tesselark::Quillgate::Production {
namespace {

using heist::sdk::mediation::MediatedNetwork;
using heist::sdk::mediation::MoPub;
using heist::sdk::mediation::MoPubManager;

// A function-local static, so the reference handed out when no configuration was set stays valid
// after the call.
const AdditionalNetworkConfig& NoNetworks() {
    static const AdditionalNetworkConfig none;
    return none;
}

// Both callables are taken by value, so the coroutine frame owns them for as long as the wait
// lasts. An empty action is allowed and does nothing.
engine::Routine AfterCondition(std::function<bool()> condition, std::function<void()> action) {
    co_await engine::Wait::Until(std::move(condition));
    if (action) action();
}

// The ad unit ids of a format, for the plug-in loads.
void AddNew(std::map<std::string, AdRequestData>& records, const std::vector<std::string>& ids) {
    // Known ids are skipped, so repeating a set-up or an enable does not reset a unit that is
    // loading or filled.
    for (const std::string& id : ids)
        if (!records.contains(id)) records.emplace(id, AdRequestData(AdRequestStatus::NONE, std::nullopt));
}

} // namespace

MoPubAdManager::MoPubAdManager() = default;

// The alive flag is cleared first, so the one-shot hook in Initialize no longer touches the
// wrapper. Request routines, the parked initialisation and the SDK event handlers are then stopped
// or detached, because they would otherwise call into a destroyed object.
MoPubAdManager::~MoPubAdManager() {
    *_alive = false;
    for (auto& [id, record] : interstitialAdUnitRequestMapping)
        StopRoutine(record);
    for (auto& [id, record] : rewardedAdUnitRequestMapping)
        StopRoutine(record);
    if (_initCoroutine)
        if (engine::Component* c = container.Get()) c->StopRoutine(*_initCoroutine);
    for (auto& unsubscribe : _unsubscribe)
        unsubscribe();
}

// Takes effect at the next initialisation; an SDK that is already up is not reconfigured. A parked
// initialisation reads the configuration when it finally runs, not when it was parked. Null falls
// back to NoNetworks.
void MoPubAdManager::SetAdditionalNetworkConfig(std::shared_ptr<const AdditionalNetworkConfig> config) {
    _additionalNetworks = std::move(config);
}

void MoPubAdManager::Warn(const std::exception& e) {
    engine::Log::Warning("MopubAdManager - {0}", e.what());
}

// Covers just the last banner impression's network and the two session counters. Records, request
// gaps and event subscriptions are untouched.
void MoPubAdManager::ResetStaticState() {
    _latestBannerImpression = ImpressionNetwork::None;
    _sessionStartedIntCount = 0;
    _sessionStartedRVCount = 0;
}

// The provider is a static local, so callers may hold on to the returned reference. The
// interstitial and rewarded versions below work the same way.
const std::function<std::string()>& MoPubAdManager::GetAdditionalBannerKeywords() {
    static const std::function<std::string()> provider = [] { return std::string(); };
    return provider;
}
const std::function<std::string()>& MoPubAdManager::GetAdditionalInterstitialKeywords() {
    static const std::function<std::string()> provider = [] { return std::string(); };
    return provider;
}
const std::function<std::string()>& MoPubAdManager::GetAdditionalRewardedKeywords() {
    static const std::function<std::string()> provider = [] { return std::string(); };
    return provider;
}

// ---- initialisation ----

void MoPubAdManager::Initialize(engine::Component* runner, const std::optional<std::string>& anyAdUnitId,
                                bool isConsentGiven) {
    const AdditionalNetworkConfig& networks = _additionalNetworks ? *_additionalNetworks : NoNetworks();
    // These two networks are started directly, ahead of the mediation SDK. A throw here is logged
    // and the mediation set-up still goes on without them.
    try {
        heist::sdk::audience_network::AudienceNetworkAds::Initialize();
        // IronSource is started only when an app key is configured, for interstitials and rewarded
        // videos but not for banners. InitializationStep tests the same key before adding it to
        // the mediated networks.
        if (!networks.IronSourceAppKeyAndroid.empty()) {
            using heist::sdk::ironsource::IronSourceAdUnits;
            heist::sdk::ironsource::IronSource::Agent().initISDemandOnly(
                networks.IronSourceAppKeyAndroid,
                {IronSourceAdUnits::INTERSTITIAL, IronSourceAdUnits::REWARDED_VIDEO});
        }
    } catch (const std::exception& e) {
        Warn(e);
    }
    // Set before anything below, since DoAfterCondition and the routine stops reach the runner
    // through it.
    container = runner;

    // The flag stays up from the first call until the SDK reports that it is initialised. A call
    // arriving in between is parked in a routine instead of running the step again.
    if (!_isInitCalled) {
        _isInitCalled = true;
        InitializationStep(anyAdUnitId, isConsentGiven);
        // Added after the step, so the wrapper's own handler hears the report first.
        auto hook = std::make_shared<engine::Subscription>();
        // The weak pointer lets the handler tell whether the wrapper still exists before it writes
        // to a member. The subscription is held through a shared pointer because the handler needs
        // it to detach itself, yet it is known only after Attach has returned.
        std::weak_ptr<bool> alive = _alive;
        *hook = MoPubManager::OnSdkInitializedEvent.Attach([this, hook, alive](std::string) {
            MoPubManager::OnSdkInitializedEvent.Detach(*hook);
            if (alive.lock() && *alive.lock()) _isInitCalled = false;
        });
        // Also registered for the destructor, which may run before the SDK has reported.
        _unsubscribe.push_back([hook] { MoPubManager::OnSdkInitializedEvent.Detach(*hook); });
        return;
    }
    // An earlier initialisation has not finished: park this one until it has.
    if (_initCoroutine)
        if (engine::Component* c = container.Get()) c->StopRoutine(*_initCoroutine);
    // The action holds copies of the arguments because the caller's are gone by the time it runs.
    // The destructor stops this routine, which keeps the captured wrapper pointer valid.
    _initCoroutine = DoAfterCondition(
        [this] { return !_isInitCalled && IsSdkInitialized(); },
        [this, anyAdUnitId, isConsentGiven] { InitializationStep(anyAdUnitId, isConsentGiven); });
}

void MoPubAdManager::InitializationStep(const std::optional<std::string>& anyAdUnitId, bool isConsentGiven) {
    // Turns true once the two early returns are behind. It is still false at the end only if
    // something threw before that point, and then no events are subscribed; a throw from the SDK
    // initialisation itself still leads to the subscription.
    bool reachedSdk = false;
    try {
        if (MoPub::IsSdkInitialized()) {
            engine::Log::Warning("Mopub already initialized");
            return;
        }
        if (!anyAdUnitId) {
            engine::Log::Warning("AnyAdUnitId is null");
            return;
        }
        reachedSdk = true;
        const AdditionalNetworkConfig& n = _additionalNetworks ? *_additionalNetworks : NoNetworks();
        std::vector<MediatedNetwork> list;
        MediatedNetwork adMob = MediatedNetwork::AdMob();
        // AdMob is added on every pass, with the consent turned into its non-personalised ads
        // setting: "0" with consent, "1" without. The networks below join only when their keys are
        // configured.
        adMob.MediationSettings["npa"] = isConsentGiven ? "0" : "1";
        list.push_back(adMob);
        if (!n.IronSourceAppKeyAndroid.empty()) {
            MediatedNetwork m = MediatedNetwork::IronSource();
            m.NetworkConfiguration["applicationKey"] = n.IronSourceAppKeyAndroid;
            list.push_back(m);
        }
        if (!n.PangleAppIdAndroid.empty()) {
            // A generic network is identified by the class name of its Android adapter, so the
            // string has to match that class exactly; the same holds for the other generic
            // entries.
            MediatedNetwork m = MediatedNetwork::Generic("com.mopub.mobileads.PangleAdapterConfiguration");
            m.NetworkConfiguration["app_id"] = n.PangleAppIdAndroid;
            list.push_back(m);
        }
        // Needs both the id and the key; with only one of them the network is left out.
        if (!n.MintegralAppIdAndroid.empty() && !n.MintegralAppKeyAndroid.empty()) {
            MediatedNetwork m = MediatedNetwork::Generic("com.mopub.mobileads.MintegralAdapterConfiguration");
            m.NetworkConfiguration["appId"] = n.MintegralAppIdAndroid;
            m.NetworkConfiguration["appKey"] = n.MintegralAppKeyAndroid;
            list.push_back(m);
        }
        if (!n.FyberAppIdAndroid.empty()) {
            MediatedNetwork m = MediatedNetwork::Generic("com.mopub.mobileads.FyberAdapterConfiguration");
            m.NetworkConfiguration["appID"] = n.FyberAppIdAndroid;
            list.push_back(m);
        }
        if (!n.VungleAppIdAndroid.empty()) {
            MediatedNetwork m = MediatedNetwork::Vungle();
            // The adapter class is set by hand here although the entry comes from the SDK's own
            // Vungle factory.
            m.AdapterConfigurationClassName = "com.mopub.mobileads.VungleAdapterConfiguration";
            m.NetworkConfiguration["appId"] = n.VungleAppIdAndroid;
            list.push_back(m);
        }
        if (!n.InmobiAppIdAndroid.empty()) {
            MediatedNetwork m = MediatedNetwork::Generic("com.mopub.mobileads.InMobiAdapterConfiguration");
            m.NetworkConfiguration["accountid"] = n.InmobiAppIdAndroid;
            list.push_back(m);
        }
        if (!n.VideoNetworkGameIdAndroid.empty()) {
            MediatedNetwork m =
                MediatedNetwork::Generic(MediatedNetwork::VideoNetworkAdapterConfigurationClassName);
            m.NetworkConfiguration["gameId"] = n.VideoNetworkGameIdAndroid;
            list.push_back(m);
        }
        if (!n.TapjoySDKKeyAndroid.empty()) {
            MediatedNetwork m = MediatedNetwork::Tapjoy();
            m.NetworkConfiguration["sdkKey"] = n.TapjoySDKKeyAndroid;
            list.push_back(m);
        }

        heist::sdk::mediation::SdkConfiguration configuration;
        // One ad unit id is enough to bring the SDK up; the other units come in later through the
        // set-up calls.
        configuration.AdUnitId = *anyAdUnitId;
        configuration.LogLevel = heist::sdk::mediation::LogLevel::None;
        configuration.AllowLegitimateInterest = true;
        configuration.MediatedNetworks = std::move(list);
        MoPub::InitializeSdk(configuration);

        // These two calls share the try block with the initialisation, so neither is made if
        // InitializeSdk throws.
        MoPub::ReportApplicationOpen(AdLayerServices::Current().AppleAppId());
        MoPub::EnableLocationSupport(false);
    } catch (const std::exception& e) {
        Warn(e);
    }
    // Runs after the catch on purpose: a failure during initialisation is logged and the handlers
    // are attached all the same.
    if (reachedSdk && !eventsSubscribed) SubscribeEvents();
}

// Safe to repeat: the flag makes sure the handlers are attached once. A second set would handle
// each SDK event twice.
void MoPubAdManager::SubscribeEvents() {
    if (eventsSubscribed) return;
    eventsSubscribed = true;
    // Attaches a handler and stores the matching detach in one step, so the destructor can undo
    // each subscription without knowing the event types. The event is captured by reference, which
    // works because these are class-wide events of MoPubManager, not objects local to this call.
    auto add = [this](auto& event, auto handler) {
        engine::Subscription s = event.Attach(std::move(handler));
        _unsubscribe.push_back([&event, s] { event.Detach(s); });
    };
    using Id = std::string;
    add(MoPubManager::OnSdkInitializedEvent, [this](Id id) { OnSdkInitializedEvent(id); });
    add(MoPubManager::OnAdLoadedEvent, [this](Id id, float height) { OnAdLoadedEvent(id, height); });
    add(MoPubManager::OnAdFailedEvent, [this](Id id, std::string error) { OnAdFailedEvent(id, error); });
    // Handlers with an empty body, here and further down, leave the event without effect on the
    // wrapper's records.
    add(MoPubManager::OnAdClickedEvent, [](Id) {});
    add(MoPubManager::OnAdExpandedEvent, [](Id) {});
    add(MoPubManager::OnAdCollapsedEvent, [](Id) {});
    add(MoPubManager::OnInterstitialLoadedEvent, [this](Id id) { OnInterstitialLoadedEvent(id); });
    add(MoPubManager::OnInterstitialFailedEvent,
        [this](Id id, std::string e) { OnInterstitialFailedEvent(id, e); });
    add(MoPubManager::OnInterstitialShownEvent, [](Id) {});
    add(MoPubManager::OnInterstitialClickedEvent, [](Id) {});
    add(MoPubManager::OnInterstitialDismissedEvent, [this](Id id) { OnInterstitialDismissedEvent(id); });
    add(MoPubManager::OnInterstitialExpiredEvent, [this](Id id) { OnInterstitialExpiredEvent(id); });
    add(MoPubManager::OnRewardedVideoLoadedEvent, [this](Id id) { OnRewardedVideoLoadedEvent(id); });
    add(MoPubManager::OnRewardedVideoFailedEvent,
        [this](Id id, std::string e) { OnRewardedVideoFailedEvent(id, e); });
    add(MoPubManager::OnRewardedVideoExpiredEvent, [this](Id id) { OnRewardedVideoExpiredEvent(id); });
    add(MoPubManager::OnRewardedVideoShownEvent, [](Id) {});
    add(MoPubManager::OnRewardedVideoClickedEvent, [](Id) {});
    add(MoPubManager::OnRewardedVideoFailedToPlayEvent,
        [this](Id id, std::string e) { OnRewardedVideoFailedToPlayEvent(id, e); });
    // The reward and the closing of the video arrive as two separate SDK events, each with its own
    // handler.
    add(MoPubManager::OnRewardedVideoReceivedRewardEvent, [this](Id id, std::string label, float amount) {
        OnRewardedVideoReceivedRewardEvent(id, label, amount);
    });
    add(MoPubManager::OnRewardedVideoClosedEvent, [this](Id id) { OnRewardedVideoClosedEvent(id); });
    add(MoPubManager::OnRewardedVideoLeavingApplicationEvent, [](Id) {});
    add(MoPubManager::OnImpressionTrackedEvent,
        [this](Id id, heist::sdk::mediation::ImpressionData data) { OnImpressionTrackedEvent(id, data); });
    add(MoPubManager::OnAdapterResponseTimeEvent,
        [this](Id id, float t) { OnAdapterResponseTimeEvent(id, t); });
}

// Passes the SDK's report on to the wrapper's own event, so listeners need not know the SDK's
// types.
void MoPubAdManager::OnSdkInitializedEvent(const std::string& adUnitId) {
    if (OnMoPubSdkInitializedEvent.HasSubscribers()) OnMoPubSdkInitializedEvent.Raise(adUnitId);
}

// Without a runner the action is dropped, not queued. The empty result then overwrites
// _initCoroutine, so a later Initialize has no stale handle to stop.
std::optional<engine::RoutineHandle> MoPubAdManager::DoAfterCondition(std::function<bool()> condition,
                                                                      std::function<void()> action) {
    engine::Component* runner = container.Get();
    if (!runner) {
        engine::Log::Warning("MopubAdManager - {0}",
                             "no routine runner; a deferred initialisation is dropped");
        return std::nullopt;
    }
    return runner->StartRoutine(AfterCondition(std::move(condition), std::move(action)));
}

// ---- pass-throughs ----

bool MoPubAdManager::IsSdkInitialized() {
    // A throw reads as not initialised, so a parked initialisation simply keeps waiting.
    try {
        return MoPub::IsSdkInitialized();
    } catch (const std::exception& e) {
        Warn(e);
        return false;
    }
}

void MoPubAdManager::EnableLocationSupport(bool shouldUseLocation) {
    try {
        MoPub::EnableLocationSupport(shouldUseLocation);
    } catch (const std::exception& e) {
        Warn(e);
    }
}

void MoPubAdManager::ReportApplicationOpen(const std::string& iTunesAppId) {
    try {
        MoPub::ReportApplicationOpen(iTunesAppId);
    } catch (const std::exception& e) {
        Warn(e);
    }
}

std::string MoPubAdManager::GetSdkName() {
    // An SDK failure yields an empty name, which callers have to expect.
    try {
        return MoPub::SdkName();
    } catch (const std::exception& e) {
        Warn(e);
        return {};
    }
}

// Only stores the flag; requests already running and records already filled are not touched here.
void MoPubAdManager::SetStatus(bool enabled) {
    isEnabled = enabled;
}

// ---- restart, set-up, enable, disable ----

void MoPubAdManager::StopRoutine(AdRequestData& record) {
    // Leaves the handle in the record, so callers that keep the record have to clear or reset it
    // afterwards.
    if (!record.requestRoutine) return;
    if (engine::Component* c = container.Get()) c->StopRoutine(*record.requestRoutine);
}

void MoPubAdManager::Restart() {
    RestartInterstitial();
    RestartRewardedVideo();
    RestartBanner();
}

void MoPubAdManager::RestartInterstitial() {
    for (auto& [id, record] : interstitialAdUnitRequestMapping) {
        // The stop needs the handle, so it comes before the reset. The loop walks the live map, so
        // nothing called inside it may erase a record.
        StopRoutine(record);
        record.Reset();
        DestroyInterstitialAd(id);
    }
}

// Has no destroy step, unlike interstitials and banners: stopping the request and resetting the
// record is all that happens.
void MoPubAdManager::RestartRewardedVideo() {
    for (auto& [id, record] : rewardedAdUnitRequestMapping) {
        StopRoutine(record);
        record.Reset();
    }
}

void MoPubAdManager::RestartBanner() {
    // The ids are copied first, so DestroyBanner is called after the walk over the map has ended
    // and is free to change it.
    std::vector<std::string> ids;
    for (auto& [id, record] : bannerAdUnitRequestMapping) {
        StopRoutine(record);
        ids.push_back(id);
    }
    for (const std::string& id : ids)
        DestroyBanner(id);
}

void MoPubAdManager::SetupInterstitial(const std::vector<std::string>& interstitialAdUnits) {
    // The SDK gets the full list each time, while records are added just for ids that are new.
    MoPub::LoadInterstitialPluginsForAdUnits(interstitialAdUnits);
    AddNew(interstitialAdUnitRequestMapping, interstitialAdUnits);
}

void MoPubAdManager::SetupRewardedVideo(const std::vector<std::string>& rewardedAdUnits) {
    MoPub::LoadRewardedVideoPluginsForAdUnits(rewardedAdUnits);
    // A new unit gets its record and its result entry together, so the two maps stay in step. A
    // known unit keeps both as they are.
    for (const std::string& id : rewardedAdUnits) {
        if (rewardedAdUnitRequestMapping.contains(id)) continue;
        rewardedAdUnitRequestMapping.emplace(id, AdRequestData(AdRequestStatus::NONE, std::nullopt));
        rewardedAdUnitResultMapping[id] = AdResult::NONE;
    }
}

void MoPubAdManager::SetupRichMedia(const std::vector<std::string>& richMediaAdUnits) {
    // Rich media units live among the rewarded ones, so an id present in both lists ends up with a
    // single record.
    SetupRewardedVideo(richMediaAdUnits);
}

void MoPubAdManager::EnableInterstitialAd(const std::vector<std::string>& interstitialAdUnits) {
    // Unlike SetupInterstitial this does not load the SDK's plug-ins, so it suits units that have
    // been set up before, for example after DisableInterstitialAd.
    AddNew(interstitialAdUnitRequestMapping, interstitialAdUnits);
}

void MoPubAdManager::DisableInterstitialAd() {
    // Must come before the clear: the routine handles live in the records, and once these are
    // erased a running request can no longer be stopped.
    RestartInterstitial();
    interstitialAdUnitRequestMapping.clear();
}

bool MoPubAdManager::IsInterstitialEnabled() {
    // Enabled means that at least one unit has a record, so a set-up with an empty list still
    // reads as disabled. SetStatus has no influence on this answer.
    return !interstitialAdUnitRequestMapping.empty();
}

void MoPubAdManager::SetInterstitialParameters(const std::vector<int>& requestWaitIntervals) {
    // Keeps the list from ever becoming empty through this call. The development wrapper differs:
    // there an empty list becomes a single gap of 0.
    if (requestWaitIntervals.empty()) {
        engine::Log::Warning("MopubAdManager - {0}", "an empty interstitial request gap list was ignored");
        return;
    }
    interstitialRequestIntervals = requestWaitIntervals;
}

void MoPubAdManager::SetRewardedVideoParameters(const std::vector<int>& requestWaitIntervals) {
    if (requestWaitIntervals.empty()) {
        engine::Log::Warning("MopubAdManager - {0}", "an empty rewarded request gap list was ignored");
        return;
    }
    rewardedRequestIntervals = requestWaitIntervals;
}

// ---- rewards ----

std::vector<Reward> MoPubAdManager::GetAvailableRewards(const std::string& adUnitId) {
    std::vector<Reward> out;
    try {
        for (const auto& r : MoPub::GetAvailableRewards(adUnitId))
            out.push_back(Reward{r.Label, r.Amount});
    } catch (const std::exception& e) {
        Warn(e);
        // Drops rewards already copied before the throw, so callers get either the complete list
        // or an empty one.
        out.clear();
    }
    return out;
}

void MoPubAdManager::SelectReward(const std::string& adUnitId, const Reward& selectedReward) {
    // The reward is rebuilt as the SDK's own type from label and amount. A failed selection is
    // only logged; the caller is not told.
    try {
        MoPub::SelectReward(adUnitId,
                            heist::sdk::mediation::Reward{selectedReward.Label, selectedReward.Amount});
    } catch (const std::exception& e) {
        Warn(e);
    }
}

// ---- records ----

namespace {
// The pointer leads into the map. Adding other units does not move it, but it dangles once the
// record is erased, as DisableInterstitialAd does, so it should not be stored.
const AdRequestData* FindIn(const std::map<std::string, AdRequestData>& records, const std::string& id) {
    auto it = records.find(id);
    return it == records.end() ? nullptr : &it->second;
}
} // namespace

const AdRequestData* MoPubAdManager::InterstitialRecord(const std::string& adUnitId) const {
    return FindIn(interstitialAdUnitRequestMapping, adUnitId);
}
const AdRequestData* MoPubAdManager::RewardedRecord(const std::string& adUnitId) const {
    return FindIn(rewardedAdUnitRequestMapping, adUnitId);
}
const AdRequestData* MoPubAdManager::BannerRecord(const std::string& adUnitId) const {
    return FindIn(bannerAdUnitRequestMapping, adUnitId);
}

// Null both for an unknown unit and for one without fill data. The result shares ownership, so it
// stays usable after the record is reset or erased.
std::shared_ptr<AdRequestFillData>
MoPubAdManager::GetInterstitialFillData(const std::string& adUnitId) const {
    const AdRequestData* r = InterstitialRecord(adUnitId);
    return r ? r->fillData : nullptr;
}
std::shared_ptr<AdRequestFillData> MoPubAdManager::GetRewardedFillData(const std::string& adUnitId) const {
    const AdRequestData* r = RewardedRecord(adUnitId);
    return r ? r->fillData : nullptr;
}

// Searches interstitials, then rewarded videos, then banners, and the first match wins: an id used
// in two formats resolves to the earlier one. The result is null when no format knows the id.
AdRequestData* MoPubAdManager::FindAnyRecord(const std::string& adUnitId) {
    for (Records* records :
         {&interstitialAdUnitRequestMapping, &rewardedAdUnitRequestMapping, &bannerAdUnitRequestMapping}) {
        auto it = records->find(adUnitId);
        if (it != records->end()) return &it->second;
    }
    return nullptr;
}

} // namespace Tesselark::Quillgate::Production
