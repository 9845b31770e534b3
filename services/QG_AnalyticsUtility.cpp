#include "services/QG_AnalyticsUtility.h"

#include "game/Managers/LevelManager.h"
#include "sdks/analytics/RecordingAnalytics.h"

namespace {

// Until touch tracking names the control under the finger, every event
// carries the name the tracker starts with.
constexpr std::string_view NoClicksYet = "[NO_CLICKS_YET]";

void Deliver(std::string_view name, const QG_AnalyticsUtility::Parameters& parameters) {
    heist::sdk::RecordingAnalytics::SendEvent(name, parameters);
}

QG_AnalyticsUtility::Parameters FunnelParameters(std::string_view eventName,
                                                 const QG_AnalyticsUtility::Parameters& tracing) {
    QG_AnalyticsUtility::Parameters funnel;
    if (auto* v = tracing.Find("LevelIndex")) funnel.Set("LevelIndex", *v);
    if (auto* v = tracing.Find("LevelTag")) funnel.Set("LevelTag", *v);
    funnel.Set("EventName", std::string(eventName));
    return funnel;
}

} // namespace

QG_AnalyticsUtility::Parameters QG_AnalyticsUtility::GetGameProgressTracingParameters() {
    Parameters tracing;
    tracing.Set("TriggerAction", std::string(NoClicksYet));
    auto* session = Managers::LevelManager::Session();
    if (session) tracing.Set("LevelIndex", session->CurrentLevelIndex());
    tracing.Set("PrevOppLevelIndex", -1);
    if (session) {
        std::string_view tag = GameMechBehaviours::Level::Enums::NameOf(session->CurrentLevelID());
        std::string text = tag.empty() ? std::to_string(int(session->CurrentLevelID())) : std::string(tag);
        tracing.Set("LevelTag", text);
    }
    return tracing;
}

void QG_AnalyticsUtility::SendEventWithParameters(std::string_view eventName, Parameters& parameters,
                                                  bool withGameProgressTracing, bool isFunnelEvent) {
    if (!withGameProgressTracing && !isFunnelEvent) {
        Deliver(eventName, parameters);
        return;
    }
    Parameters tracing = GetGameProgressTracingParameters();
    if (withGameProgressTracing)
        for (auto& [key, value] : tracing)
            parameters.TryAdd(key, value);
    Deliver(eventName, parameters);
    if (isFunnelEvent) Deliver(FunnelEventName, FunnelParameters(eventName, tracing));
}

void QG_AnalyticsUtility::SendEvent(std::string_view eventName, bool withGameProgressTracing,
                                    bool isFunnelEvent) {
    Parameters empty;
    SendEventWithParameters(eventName, empty, withGameProgressTracing, isFunnelEvent);
}

void QG_AnalyticsUtility::SetUserProperty(std::string_view property, std::string_view value) {
    heist::sdk::RecordingAnalytics::SetUserProperty(property, value);
}
