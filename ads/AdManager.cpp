/*
 * Sits between the game's ad calls and the mediation wrapper: it sets the wrapper up from the
 * active configuration, gates interstitials, records opportunities and relays wrapper events. A
 * configuration has to be chosen before Restart for any ad unit to be set up; Restart then copies
 * the unit ids into lists that the enable calls reuse. Each show call checks readiness, records
 * the opportunity, counts the ad and only then asks the wrapper to show it. Pause changes feed a
 * background total that opportunity times subtract. Failures of analytics sends derived from
 * std::exception are logged and do not stop an ad.
 */
#include "ads/AdManager.h"

#include "ads/AdLayerServices.h"
#include "ads/MoPubAdManager.h"
#include "ads/QuillgateUtilityManager.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/text/Text.h"
#include "engine/time/Time.h"
#include "services/CoroutineRunner.h"
#include "services/Quillgate.h"

#include <algorithm>

namespace Tesselark::Quillgate::Production {
namespace {

// Keeps the configuration's order, so the front id here is the same unit that FirstAdUnitId
// returns.
std::vector<std::string> IdsOf(const std::vector<MoPubAdManagerConfig::AdInfo>& list) {
    std::vector<std::string> ids;
    for (const auto& info : list)
        ids.push_back(info.id);
    return ids;
}

const MoPubAdManagerConfig& EmptyConfig() {
    static const MoPubAdManagerConfig empty;
    return empty;
}

// Attribution parameters are text pairs, so the time is formatted for them, while the analytics
// event gets the float itself.
std::string TwoDecimals(float value) {
    return engine::Text::ToString(value, "0.00");
}

} // namespace

// Subscribes to the static pause event and to the wrapper's events with lambdas that capture
// `this`. Each subscription therefore gets a matching entry in _detach, which the destructor runs;
// a new subscription needs one too, or it would call into a destroyed manager.
AdManager::AdManager(std::shared_ptr<IMoPubAdManager> wrapper)
    : _wrapper(wrapper ? std::move(wrapper) : std::make_shared<MoPubAdManager>()) {
    auto pause = Quillgate::ApplicationPauseStatusChanged.Attach(
        [this](bool paused) { OnApplicationPauseStatusChanged(paused); });
    _detach.push_back([pause] { Quillgate::ApplicationPauseStatusChanged.Detach(pause); });

    IMoPubAdManager& w = *_wrapper;
    auto ready = w.OnMoPubSdkInitializedEvent.Attach([this](std::string id) {
        if (OnSdkInitializedEvent.HasSubscribers()) OnSdkInitializedEvent.Raise(id);
    });
    auto interstitial = w.OnInterstitialShowEvent.Attach([this](std::string id, AdResult result) {
        if (OnInterstitialShowEvent.HasSubscribers()) OnInterstitialShowEvent.Raise(id, result);
    });
    auto rewarded =
        w.OnRewardedVideoShowEvent.Attach([this](std::string id, std::string from, AdResult result) {
            if (OnRewardedVideoShowEvent.HasSubscribers()) OnRewardedVideoShowEvent.Raise(id, from, result);
        });
    // The banner count goes up whether or not anyone listens to the relayed event, and after the
    // listeners have run.
    auto banner = w.OnBannerLoadedEvent.Attach([this](std::string id, float height) {
        if (OnBannerLoadedEvent.HasSubscribers()) OnBannerLoadedEvent.Raise(id, height);
        AdLayerServices::Current().Increase_QG_count_Banner(1);
    });
    // The detach closure holds the wrapper weakly, so it does not prolong the wrapper's life and
    // does nothing if the wrapper has gone.
    std::weak_ptr<IMoPubAdManager> weak = _wrapper;
    _detach.push_back([weak, ready, interstitial, rewarded, banner] {
        if (auto w = weak.lock()) {
            w->OnMoPubSdkInitializedEvent.Detach(ready);
            w->OnInterstitialShowEvent.Detach(interstitial);
            w->OnRewardedVideoShowEvent.Detach(rewarded);
            w->OnBannerLoadedEvent.Detach(banner);
        }
    });
}

// Members are destroyed after this body, so _wrapper still holds the wrapper while the closures
// detach from it.
AdManager::~AdManager() {
    for (auto& detach : _detach)
        detach();
}

// Null is ignored and leaves the manager installed before in place.
void AdManager::Install(std::shared_ptr<AdManager> manager) {
    if (manager) Quillgate::SetAdManager(std::move(manager));
}

// The cast gives null when the installed object is of another class, so callers have to test the
// result.
AdManager* AdManager::Installed() {
    return dynamic_cast<AdManager*>(&Quillgate::AdManager());
}

} // namespace Tesselark::Quillgate::Production

namespace Tesselark::Quillgate {

// Succeeds for any installed object that implements IAdManager, not just for this class.
IAdManager* IAdManager::Installed() {
    return dynamic_cast<IAdManager*>(&Quillgate::AdManager());
}

} // namespace Tesselark::Quillgate

namespace Tesselark::Quillgate::Production {

void AdManager::SetRoutineRunner(engine::Component* runner) {
    _runner = runner;
}

// ---- configuration ----

const MoPubAdManagerConfig& AdManager::ActiveMoPubAdManagerConfig() const {
    return _active ? *_active : EmptyConfig();
}

// A format that is neither banner nor interstitial reads the rewarded list. The id is returned as
// a copy, so a later SetFirstAdUnitId does not change it.
std::optional<std::string> AdManager::FirstAdUnitId(AdUnitFormat format) const {
    const MoPubAdManagerConfig& c = ActiveMoPubAdManagerConfig();
    const auto& list = format == AdUnitFormat::Banner         ? c.BannerAdUnits
                       : format == AdUnitFormat::Interstitial ? c.InterstitialAdUnits
                                                              : c.RewardedAdUnits;
    if (list.empty()) return std::nullopt;
    return list.front().id;
}

// Shares the configuration object and does not copy it: edits made through either pointer show in
// both. Assigning a new object to AndroidMoPubAdManagerConfig has no effect on the active one
// until this is called again.
void AdManager::UseAndroidAdConfiguration() {
    _active = AndroidMoPubAdManagerConfig;
}

// Replaces only the front id and returns false when no configuration is active or the list is
// empty; it never adds a unit. The wrapper is not told here: the new id reaches it with the next
// Restart.
bool AdManager::SetFirstAdUnitId(AdUnitFormat format, const std::string& adUnitId) {
    if (!_active) return false;
    auto& list = format == AdUnitFormat::Banner         ? _active->BannerAdUnits
                 : format == AdUnitFormat::Interstitial ? _active->InterstitialAdUnits
                                                        : _active->RewardedAdUnits;
    if (list.empty()) return false;
    list.front().id = adUnitId;
    return true;
}

void AdManager::SetInterstitialParameters(const std::vector<int>& requestGaps) {
    _wrapper->SetInterstitialParameters(requestGaps);
}
void AdManager::SetRewardedVideoParameters(const std::vector<int>& requestGaps) {
    _wrapper->SetRewardedVideoParameters(requestGaps);
}
void AdManager::SetMopubStatus(bool enabled) {
    _wrapper->SetStatus(enabled);
}

// Restarts the wrapper before setting it up again from the active configuration. With none chosen
// the lists are empty: Initialize is skipped, the set-up calls get empty lists, and Restarted is
// still raised. Listeners run last, when the new unit lists are in place.
void AdManager::Restart() {
    _wrapper->Restart();
    // A runner given to SetRoutineRunner comes first; the SDK's own is used when there is none.
    engine::Component* runner = _runner.Get();
    if (!runner) runner = Quillgate::MopubRoutineRunner();
    InitializeMoPub(runner, ActiveMoPubAdManagerConfig(), AdLayerServices::Current().QG_GDPR_CONSENT());
    if (Restarted.HasSubscribers()) Restarted.Raise();
}

void AdManager::InitializeMoPub(engine::Component* container, const MoPubAdManagerConfig& config,
                                bool isConsentGiven) {
    if (container) container->GetGameObject()->Name = "MoPubAdManagerCoroutineRunner";
    // The lists are replaced, not extended, so a repeated restart leaves no ids of an earlier
    // configuration behind. EnableBanner and EnableInterstitial use them later.
    interstitialMoPubAdUnits = IdsOf(config.InterstitialAdUnits);
    rewardedVideoMoPubAdUnits = IdsOf(config.RewardedAdUnits);
    bannerMoPubAdUnits = IdsOf(config.BannerAdUnits);
    rewardedRichMediaMoPubAdUnits = IdsOf(config.RichMediaAdUnits);

    // The wrapper's initialisation takes a single unit id, and one of any format will do. The
    // first non-empty list supplies it: with no interstitials and rewarded units "r1" and "r2", it
    // is "r1".
    std::optional<std::string> anyAdUnitId;
    for (const auto* ids : {&interstitialMoPubAdUnits, &rewardedVideoMoPubAdUnits, &bannerMoPubAdUnits,
                            &rewardedRichMediaMoPubAdUnits}) {
        if (!ids->empty()) {
            anyAdUnitId = ids->front();
            break;
        }
    }
    if (anyAdUnitId) _wrapper->Initialize(container, anyAdUnitId, isConsentGiven);

    // Initialize stays outside this block, so an exception from it reaches the caller. One from a
    // set-up call is swallowed, and Restart still goes on to raise Restarted.
    try {
        _wrapper->SetupInterstitial(interstitialMoPubAdUnits);
        _wrapper->SetupRewardedVideo(rewardedVideoMoPubAdUnits);
        _wrapper->SetupBanner(bannerMoPubAdUnits);
        _wrapper->SetupRichMedia(rewardedRichMediaMoPubAdUnits);
    } catch (...) {
        // A failing format ends this restart's set-up of the formats after it.
    }
}

// ---- pass-throughs ----

bool AdManager::IsMoPubSdkInitialized() {
    return _wrapper->IsSdkInitialized();
}
void AdManager::ReportApplicationOpen(const std::string& iTunesAppId) {
    _wrapper->ReportApplicationOpen(iTunesAppId);
}
void AdManager::RequestBanner(const std::string& adUnitId, AdPosition position, MaxAdSize adSize) {
    _wrapper->RequestBanner(adUnitId, position, adSize);
}
bool AdManager::IsBannerReady(const std::string& adUnitId) {
    return _wrapper->IsBannerReady(adUnitId);
}
bool AdManager::IsBannerShown(const std::string& adUnitId) {
    return _wrapper->IsBannerShown(adUnitId);
}
void AdManager::ShowBanner(const std::string& adUnitId) {
    _wrapper->ShowBanner(adUnitId);
}
void AdManager::HideBanner(const std::string& adUnitId) {
    _wrapper->HideBanner(adUnitId);
}
void AdManager::DestroyBanner(const std::string& adUnitId) {
    _wrapper->DestroyBanner(adUnitId);
}
bool AdManager::IsBannerEnabled() {
    return _wrapper->IsBannerEnabled();
}
void AdManager::DisableBanner() {
    _wrapper->DisableBanner();
}
void AdManager::EnableBanner() {
    // Passes the banner ids of the last InitializeMoPub; before the first one the list is empty.
    _wrapper->EnableBanner(bannerMoPubAdUnits);
}
void AdManager::RequestInterstitialAd(const std::string& adUnitId) {
    _wrapper->RequestInterstitialAd(adUnitId);
}
void AdManager::DestroyInterstitialAd(const std::string& adUnitId) {
    _wrapper->DestroyInterstitialAd(adUnitId);
}
bool AdManager::IsInterstitialReady(const std::string& adUnitId) {
    // Leaves pacing out: a loaded interstitial counts as ready here even while the gap has not
    // passed. WillShowInterstitial is the test that includes it.
    return !isInterstitialDisabled && _wrapper->IsInterstitialReady(adUnitId);
}
void AdManager::DisableInterstitial() {
    // The flag changes only after the wrapper call returns, so an exception there leaves it as it
    // was. EnableInterstitial keeps the same order.
    _wrapper->DisableInterstitialAd();
    isInterstitialDisabled = true;
}
void AdManager::EnableInterstitial() {
    _wrapper->EnableInterstitialAd(interstitialMoPubAdUnits);
    isInterstitialDisabled = false;
}
bool AdManager::IsInterstitialEnabled() {
    return !isInterstitialDisabled;
}
void AdManager::RequestRewardedVideo(const std::string& adUnitId) {
    _wrapper->RequestRewardedVideo(adUnitId);
}
bool AdManager::HasRewardedVideo(const std::string& adUnitId) {
    return _wrapper->HasRewardedVideo(adUnitId);
}
std::vector<Reward> AdManager::GetAvailableRewards(const std::string& adUnitId) {
    return _wrapper->GetAvailableRewards(adUnitId);
}
void AdManager::SelectReward(const std::string& adUnitId, const Reward& selectedReward) {
    _wrapper->SelectReward(adUnitId, selectedReward);
}

// ---- pacing and opportunities ----

bool AdManager::PacingAllowsInterstitial() {
    // Without the utility manager there is no gap timer: nothing may show.
    QuillgateUtilityManager* pacing = QuillgateUtilityManager::Instance();
    return pacing && pacing->CanShowInterstitial();
}

// Applies the conditions of ShowInterstitialAd without recording or counting anything, so it can
// be asked freely. The two must be changed together, or goals counted on this answer drift from
// the ads shown.
bool AdManager::WillShowInterstitial(const std::string& adUnitId) {
    return !isInterstitialDisabled && PacingAllowsInterstitial() && _wrapper->IsInterstitialReady(adUnitId);
}

// Returns foreground seconds and updates both marks, which are references to the fields of one
// format. With the last attempt at 100 s, a background total of 20 then and 50 now, a call at 160
// gives (160 - 100) - (50 - 20) = 30. A first call at 40 s with 15 s spent in the background gives
// 25.
std::pair<std::string, float> AdManager::Opportunity(float& lastAttemptTime, float& backgroundAtLastAttempt) {
    float now = engine::Time::UnscaledTime();
    std::pair<std::string, float> record;
    // -1 is the initial value of the mark and means that no opportunity has been recorded yet.
    if (lastAttemptTime == -1)
        record = {"first", now - _totalBackgroundTime};
    else
        record = {"gap", (now - lastAttemptTime) - (_totalBackgroundTime - backgroundAtLastAttempt)};
    record.second = std::max(0.0f, record.second);
    lastAttemptTime = now;
    backgroundAtLastAttempt = _totalBackgroundTime;
    return record;
}

// While interstitials are disabled nothing happens at all: no record, no count, no level update.
// Otherwise an attempt that pacing or a missing ad turns down can still be recorded as an
// opportunity.
void AdManager::ShowInterstitialAd(const std::string& adUnitId) {
    if (isInterstitialDisabled) return;
    AdLayerServices& services = AdLayerServices::Current();
    bool paced = PacingAllowsInterstitial();
    bool ready = _wrapper->IsInterstitialReady(adUnitId);
    float now = engine::Time::UnscaledTime();
    // Attempts no more than a second after the last recorded one are not recorded again, though
    // they may still show an ad. Skipped attempts do not move the mark: of calls at 10.0, 10.6 and
    // 11.2 s, the first and third are recorded.
    if (_lastIntShowAttemptTime == -1 || now - _lastIntShowAttemptTime > 1.0f) {
        auto [key, value] = Opportunity(_lastIntShowAttemptTime, _backgroundAtLastIntShowAttempt);
        // Pacing outranks loading: a loaded ad inside the gap is reported as "gapNotReached", and
        // "notFilled" appears only once the gap allows an ad.
        std::string status = !paced ? "gapNotReached" : ready ? "showed" : "notFilled";
        SendAppTrackingAnalyticEvent(services.GetInterstitialOpportunityEventId(),
                                     {{key, TwoDecimals(value)}, {"status", status}}, true);
        SendAnalyticEvent("AD_INT_OPP", key, value, true);
    }
    if (paced) {
        // Sent for each attempt that pacing allows, loaded or not, and outside the one-second
        // limit above, so its number can exceed that of AD_INT_OPP.
        SendAnalyticEvent("AD_INT_EOPP", true);
        if (ready) {
            services.Increase_QG_count_INT(1);
            _wrapper->ShowInterstitialAd(adUnitId);
        }
    }
    // Comes last so that the events above are sent before the level index moves on. It runs even
    // when no ad was shown.
    services.UpdateLastLevelIndex();
}

// Follows the interstitial path with its own time marks, but without the pacing test or the
// disabled flag: a rewarded video shows whenever one is loaded.
void AdManager::ShowRewardedVideo(const std::string& adUnitId, const std::string& from) {
    AdLayerServices& services = AdLayerServices::Current();
    bool ready = _wrapper->HasRewardedVideo(adUnitId);
    float now = engine::Time::UnscaledTime();
    if (_lastRewShowAttemptTime == -1 || now - _lastRewShowAttemptTime > 1.0f) {
        auto [key, value] = Opportunity(_lastRewShowAttemptTime, _backgroundAtLastRewShowAttempt);
        SendAppTrackingAnalyticEvent(services.GetRewardedOpportunityEventId(),
                                     {{key, TwoDecimals(value)}, {"status", ready ? "showed" : "notFilled"}},
                                     true);
        // `from` goes to analytics only; the attribution event above carries just the time and the
        // status.
        heist::sdk::AnalyticsParameters parameters;
        parameters.Set(key, value);
        parameters.Set("from", from);
        SendAnalyticEvent("AD_REW_OPP", std::move(parameters), true);
    }
    if (ready) {
        services.Increase_QG_count_RV(1);
        _wrapper->ShowRewardedVideo(adUnitId, from);
    }
    services.UpdateLastLevelIndex();
}

// Adds up time spent in the background. A pause at 10 s and a resume at 25 s add 15. The total
// grows only on resume, so a stretch still running is not in it yet.
void AdManager::OnApplicationPauseStatusChanged(bool isPaused) {
    float now = engine::Time::UnscaledTime();
    if (isPaused) {
        // A repeated pause must not move the start of the stretch, or the time before it would be
        // lost.
        if (_inBackground) return;
        _inBackground = true;
        _backgroundTimeCounter = now;
        return;
    }
    // A resume without a pause before it is ignored; it would otherwise add time measured from a
    // stale mark.
    if (!_inBackground) return;
    _inBackground = false;
    // The counter holds the start time while paused and the length of the stretch after the
    // resume.
    _backgroundTimeCounter = now - _backgroundTimeCounter;
    _totalBackgroundTime += _backgroundTimeCounter;
}

// ---- sends ----

namespace {
void LogAnalyticFailure(const std::exception& e) {
    engine::Log::Info(std::string("\n+Send Analytic exception - AdManager\n|-") + e.what() + "\n |-");
}
} // namespace

// Wraps a single timed field and passes it to the overload below, which handles failures.
void AdManager::SendAnalyticEvent(const std::string& eventName, const std::string& field, float time,
                                  bool withGameProgressTracing) {
    heist::sdk::AnalyticsParameters parameters;
    parameters.Set(field, time);
    SendAnalyticEvent(eventName, std::move(parameters), withGameProgressTracing);
}

// Takes the set by value because the send may add tracing keys to it. The last argument marks the
// event as a funnel event.
void AdManager::SendAnalyticEvent(const std::string& eventName, heist::sdk::AnalyticsParameters dictionary,
                                  bool withGameProgressTracing) {
    try {
        AdLayerServices::Current().SendEventWithParameters(eventName, dictionary, withGameProgressTracing,
                                                           true);
    } catch (const std::exception& e) {
        LogAnalyticFailure(e);
    }
}

void AdManager::SendAnalyticEvent(const std::string& eventName, bool withGameProgressTracing) {
    try {
        AdLayerServices::Current().SendEvent(eventName, withGameProgressTracing, true);
    } catch (const std::exception& e) {
        LogAnalyticFailure(e);
    }
}

void AdManager::SendAppTrackingAnalyticEvent(
    const std::string& eventName, const std::vector<std::pair<std::string, std::string>>& dictionary,
    bool withGameProgressTracing) {
    // A failed attribution send is logged and dropped, so the show call that made it carries on to
    // its analytics event and the ad.
    try {
        AdLayerServices::Current().TrackEvent(eventName, dictionary, withGameProgressTracing);
    } catch (const std::exception&) {
        engine::Log::Info("\n+Send App Tracking Analytic exception - AdManager\n-");
    }
}

} // namespace Tesselark::Quillgate::Production
