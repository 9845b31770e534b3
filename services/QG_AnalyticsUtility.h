#pragma once
// The one way game code sends analytics. Each call may add the
// game-progress tracing parameters ("TriggerAction", "LevelIndex",
// "PrevOppLevelIndex", "LevelTag"; the caller's own keys win) and a funnel
// event "GD_EventComplete" after it. Everything goes through the services
// SDK's analytics facade, its gate and queue included. Main thread only;
// delivery failures are not reported to the caller.
#include "sdks/analytics/AnalyticsParameters.h"
#include "services/analytics/AnalyticPlatform.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QG_AnalyticsUtility {
public:
    using Parameters = heist::sdk::AnalyticsParameters;
    using Platforms = std::vector<Tesselark::Quillgate::AnalyticPlatform>;

    static constexpr std::string_view FunnelEventName = "GD_EventComplete";

    // `parameters` is the caller's and is extended in place with the tracing keys.
    static void SendEventWithParameters(std::string_view eventName, Parameters& parameters,
                                        bool withGameProgressTracing, bool isFunnelEvent);
    // The main and the funnel event both go to the listed services only.
    static void SendEventWithParameters(std::string_view eventName, Parameters& parameters,
                                        bool withGameProgressTracing, bool isFunnelEvent,
                                        const Platforms& platforms);
    static void SendEvent(std::string_view eventName, bool withGameProgressTracing, bool isFunnelEvent);
    // The main event to the listed services only; the funnel event to all of them.
    static void SendEvent(std::string_view eventName, bool withGameProgressTracing, bool isFunnelEvent,
                          const Platforms& toPlatforms);
    static void SendEventWithValue(std::string_view eventName, float value);
    static void SetUserProperty(std::string_view property, std::string_view value);
    static void SetUserProperties(const std::vector<std::pair<std::string, std::string>>& properties);

    // The tracing parameters as they stand now, in their fixed key order.
    static Parameters GetGameProgressTracingParameters();
};
