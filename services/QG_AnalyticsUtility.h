#pragma once
// The one way game code sends analytics. Each call may add the
// game-progress tracing parameters ("TriggerAction", "LevelIndex",
// "PrevOppLevelIndex", "LevelTag"; the caller's own keys win) and a funnel
// event "GD_EventComplete" after it. Main thread only; delivery failures are
// not reported to the caller.
#include "sdks/analytics/AnalyticsParameters.h"

#include <string>
#include <string_view>

class QG_AnalyticsUtility {
public:
    using Parameters = heist::sdk::AnalyticsParameters;

    static constexpr std::string_view FunnelEventName = "GD_EventComplete";

    // `parameters` is the caller's and is extended in place with the tracing keys.
    static void SendEventWithParameters(std::string_view eventName, Parameters& parameters,
                                        bool withGameProgressTracing, bool isFunnelEvent);
    static void SendEvent(std::string_view eventName, bool withGameProgressTracing, bool isFunnelEvent);
    static void SetUserProperty(std::string_view property, std::string_view value);

    // The tracing parameters as they stand now, in their fixed key order.
    static Parameters GetGameProgressTracingParameters();
};
