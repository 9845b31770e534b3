/*
 * Connects the game to the attribution SDK in two directions. Inward, Initialize starts the
 * tracker and a coroutine that waits for the first attribution; that coroutine and the change
 * callback both end in SetAttributionProperties. Outward, the TrackEvent overloads and TrackUCS
 * build an AppTrackingEvent, which one overload translates into the SDK's own event and sends. The
 * stored config supplies the event tokens, so it is empty until Initialize has run.
 */
#include "services/tracking/AppTrackingManager.h"

#include "engine/core/GameObject.h"
#include "sdks/attribution/Tracker.h"
#include "services/analytics/InGameAnalyticsProvider.h"
#include "services/user/UserProperties.h"

namespace Tesselark::Quillgate::Production {

namespace at = heist::sdks::attribution;
using User::UserProperties;

namespace {
void SetAttributionProperties(const at::Attribution& attribution) {
    UserProperties::SetQG_Tracker(attribution.TrackerToken);
    UserProperties::SetQG_TrackerName(attribution.TrackerName);
    UserProperties::SetQG_UID(attribution.Adid);
}

// Text and int values are turned into strings; a value of another type becomes an empty string, so
// its key is still sent.
std::string TracingText(const heist::sdk::AnalyticsValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>)
                return v;
            else if constexpr (std::is_same_v<V, int>)
                return std::to_string(v);
            else
                return {};
        },
        value);
}
} // namespace

// The coroutine writes to this object after its wait, so it must not outlive it. The runner is
// checked first because its scene object may already have been destroyed.
AppTrackingManager::~AppTrackingManager() {
    if (auto* runner = _runner.Get(); runner && _wait.IsRunning()) runner->StopRoutine(_wait);
}

// Made on first use and reused while it lives; if the runner was destroyed, the next call builds
// another. Only a runner without a usable parent is marked to survive scene loads by itself.
CoroutineRunner* AppTrackingManager::GetRunner() {
    if (auto* runner = _runner.Get()) return runner;
    engine::GameObject* parent = _runnerParent.IsUsable() ? _runnerParent.Get() : nullptr;
    auto* go = engine::GameObject::Create(std::string(RunnerName), parent);
    if (!parent) engine::GameObject::DontDestroyOnLoad(go);
    _runner = engine::Ref<CoroutineRunner>(go->AddComponent<CoroutineRunner>());
    return _runner.Get();
}

void AppTrackingManager::Initialize(const AppTrackingManagerConfig& config) {
    // Started is enough: a second start before the first attribution would start the tracker twice.
    if (isInitilized || _started) return;
    _started = true;
    _config = config;

    auto* go = engine::GameObject::Create(std::string(TrackerObjectName));
    go->AddComponent<at::TrackerBehaviour>();
    engine::GameObject::DontDestroyOnLoad(go);
    at::TrackerConfig tracker;
    tracker.AppToken = config.appToken;
    tracker.Env = at::Environment::Production;
    // Later changes arrive here without passing through the coroutine, which ends after the first
    // attribution.
    tracker.AttributionChanged = [this](const at::Attribution& a) { OnAttributionChanged(a); };
    tracker.SceneName = std::string(TrackerObjectName);
    tracker.Level = at::LogLevel::Suppress;
    at::Tracker::Start(std::move(tracker));

    _wait = GetRunner()->StartRoutine(WaitForAttribution());
}

engine::Routine AppTrackingManager::WaitForAttribution() {
    // The wait guarantees that the optional holds a value when it is dereferenced on resuming. The
    // flag is set last, so IsInitialized() means that the user properties have been written.
    co_await engine::Wait::Until([] { return at::Tracker::GetAttribution().has_value(); });
    SetAttributionProperties(*at::Tracker::GetAttribution());
    isInitilized = true;
}

void AppTrackingManager::OnAttributionChanged(const at::Attribution& attribution) {
    SetAttributionProperties(attribution);
}

void AppTrackingManager::TrackUCS(bool status) {
    if (!_config || _config->ucsId.empty()) return;
    AppTrackingEvent e(_config->ucsId);
    e.addCallbackParameter("ok", status ? "1" : "0");
    TrackEvent(e, false);
}

// The name is used as the tracker's event token, so callers must pass a token from the config and
// not a readable label.
void AppTrackingManager::TrackEvent(const std::string& eventName, const TextMap& callbackParams,
                                    bool withGameProgressTracing) {
    AppTrackingEvent e(eventName);
    for (auto& [key, value] : callbackParams)
        e.addCallbackParameter(key, value);
    TrackEvent(e, withGameProgressTracing);
}

// Tracing pairs go in before the event's own callback pairs. A key present in both is added twice;
// nothing here merges them.
void AppTrackingManager::TrackEvent(const AppTrackingEvent& trackingEvent, bool withGameProgressTracing) {
    at::TrackerEvent out(trackingEvent.EventToken());
    if (withGameProgressTracing) {
        auto tracing = AnalyticBindings::InGameAnalyticsProvider::GetGameProgressTracingParameters();
        for (std::string_view key : {"LevelIndex", "LevelTag", "TriggerAction", "PrevOppLevelIndex"})
            if (auto* v = tracing.Find(key)) out.AddCallbackParameter(std::string(key), TracingText(*v));
    }
    // Revenue needs both parts: an amount of 1.5 with an empty currency is sent as an event
    // without revenue.
    if (!trackingEvent.Currency().empty() && trackingEvent.Revenue())
        out.SetRevenue(*trackingEvent.Revenue(), trackingEvent.Currency());
    // The flat list is read two entries at a time: {"ok", "1"} gives one pair at i = 0. Testing i
    // + 1 keeps the value's index inside the list.
    if (auto& list = trackingEvent.CallbackList())
        for (size_t i = 0; i + 1 < list->size(); i += 2)
            out.AddCallbackParameter((*list)[i], (*list)[i + 1]);
    if (auto& list = trackingEvent.PartnerList())
        for (size_t i = 0; i + 1 < list->size(); i += 2)
            out.AddPartnerParameter((*list)[i], (*list)[i + 1]);
    if (!trackingEvent.TransactionId().empty()) out.SetTransactionId(trackingEvent.TransactionId());
    if (!trackingEvent.CallbackId().empty()) out.SetCallbackId(trackingEvent.CallbackId());
    at::Tracker::TrackEvent(out);
}

std::string AppTrackingManager::GetInterstitialEventId() const {
    return _config ? _config->interstitialEventId : "";
}
std::string AppTrackingManager::GetRewardedEventId() const {
    return _config ? _config->rewardedEventId : "";
}
std::string AppTrackingManager::GetInterstitialOpportunityEventId() const {
    return _config ? _config->interstitialOppEventId : "";
}
std::string AppTrackingManager::GetRewardedOpportunityEventId() const {
    return _config ? _config->rewardedOppEventId : "";
}

} // namespace Tesselark::Quillgate::Production
