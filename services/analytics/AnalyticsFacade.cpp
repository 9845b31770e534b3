/*
 * Adds two optional extras to an event before passing it to the shared analytics manager: the
 * game-progress tracing values, and a second, funnel event that names the first. When neither is
 * asked for, the call goes straight through and the tracing values are never fetched. Otherwise
 * they are fetched once, the main event is sent, and the funnel event follows. The facade keeps no
 * state; gating, queueing and copying are left to the manager.
 */
#include "services/analytics/AnalyticsFacade.h"

#include "services/analytics/AnalyticManager.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/analytics/InGameAnalyticsProvider.h"
#include "services/utilities/DictionaryUtilities.h"

namespace Tesselark::Quillgate {

using Scripts::Utilities::ConflictMode;
using Scripts::Utilities::DictionaryUtilities;

namespace {
// Used by the calls that name no services and carry no parameters; the manager delivers in this
// list order.
const IAnalyticManager::Platforms AllPlatforms = {AnalyticPlatform::GameAnalytics, AnalyticPlatform::Firebase,
                                                  AnalyticPlatform::Facebook};
}

AnalyticsFacade::Parameters AnalyticsFacade::GetGameProgressTracingParameters() {
    return AnalyticBindings::InGameAnalyticsProvider::GetGameProgressTracingParameters();
}

// Copies only the two level entries, and only when tracing has them. For an event "LevelStart"
// with LevelIndex 7 and no LevelTag, the funnel holds LevelIndex 7 and EventName "LevelStart".
AnalyticsFacade::Parameters AnalyticsFacade::FunnelParameters(std::string_view eventName,
                                                              const Parameters& tracing) {
    Parameters funnel;
    if (auto* v = tracing.Find("LevelIndex")) funnel.Set("LevelIndex", *v);
    if (auto* v = tracing.Find("LevelTag")) funnel.Set("LevelTag", *v);
    funnel.Set("EventName", std::string(eventName));
    return funnel;
}

void AnalyticsFacade::SendEventWithParameters(std::string_view eventName, Parameters& parameters,
                                              bool withGameProgressTracing, bool isFunnelEvent) {
    auto& manager = AnalyticsServices::Analytics();
    if (!withGameProgressTracing && !isFunnelEvent) {
        manager.SendEvent(eventName, parameters);
        return;
    }
    // One snapshot serves both events, so they describe the same moment of the game. It is needed
    // for the funnel even when the main event carries no tracing.
    Parameters tracing = GetGameProgressTracingParameters();
    // Merges into the caller's own map, so a map reused for another event still holds the tracing
    // entries.
    if (withGameProgressTracing) DictionaryUtilities::AddRange(parameters, tracing, ConflictMode::SKIP);
    manager.SendEvent(eventName, parameters);
    if (isFunnelEvent) {
        Parameters funnel = FunnelParameters(eventName, tracing);
        manager.SendEvent(FunnelEventName, funnel);
    }
}

void AnalyticsFacade::SendEventWithParameters(std::string_view eventName, Parameters& parameters,
                                              bool withGameProgressTracing, bool isFunnelEvent,
                                              const Platforms& platforms) {
    auto& manager = AnalyticsServices::Analytics();
    if (!withGameProgressTracing && !isFunnelEvent) {
        manager.SendEvent(eventName, parameters, platforms);
        return;
    }
    Parameters tracing = GetGameProgressTracingParameters();
    if (withGameProgressTracing) DictionaryUtilities::AddRange(parameters, tracing, ConflictMode::SKIP);
    manager.SendEvent(eventName, parameters, platforms);
    if (isFunnelEvent) {
        Parameters funnel = FunnelParameters(eventName, tracing);
        // The funnel event goes to the same services as the event it describes.
        manager.SendEvent(FunnelEventName, funnel, platforms);
    }
}

void AnalyticsFacade::SendEvent(std::string_view eventName, bool withGameProgressTracing,
                                bool isFunnelEvent) {
    if (!withGameProgressTracing && !isFunnelEvent) {
        AnalyticsServices::Analytics().SendEvent(eventName, AllPlatforms);
        return;
    }
    // The manager's parameter overloads take a modifiable map, so an empty local one stands in;
    // the tracing values land there, and the event goes to all three services.
    Parameters empty;
    SendEventWithParameters(eventName, empty, withGameProgressTracing, isFunnelEvent);
}

void AnalyticsFacade::SendEvent(std::string_view eventName, bool withGameProgressTracing, bool isFunnelEvent,
                                const Platforms& toPlatforms) {
    auto& manager = AnalyticsServices::Analytics();
    // With both flags off, an empty platform list ends in the manager's error line if analytics is
    // enabled. With either flag on, the parameter overload is used, which accepts an empty list
    // without complaint.
    if (!withGameProgressTracing && !isFunnelEvent) {
        manager.SendEvent(eventName, toPlatforms);
        return;
    }
    Parameters tracing = GetGameProgressTracingParameters();
    Parameters parameters;
    if (withGameProgressTracing) DictionaryUtilities::AddRange(parameters, tracing, ConflictMode::SKIP);
    manager.SendEvent(eventName, parameters, toPlatforms);
    if (isFunnelEvent) {
        Parameters funnel = FunnelParameters(eventName, tracing);
        manager.SendEvent(FunnelEventName, funnel);
    }
}

// Value events carry neither tracing nor a funnel event.
void AnalyticsFacade::SendEventWithValue(std::string_view eventName, float value) {
    AnalyticsServices::Analytics().SendEvent(eventName, value, AllPlatforms);
}

void AnalyticsFacade::SetUserProperty(std::string_view property, std::string_view value) {
    AnalyticsServices::Analytics().SetUserProperty(property, value);
}

void AnalyticsFacade::SetUserProperties(const std::vector<std::pair<std::string, std::string>>& properties) {
    AnalyticsServices::Analytics().SetUserProperties(properties);
}

} // namespace Tesselark::Quillgate
