#pragma once
// How an analytics event leaves the game, behind QG_AnalyticsUtility. A
// sender may ask for two additions on each call:
//  - game-progress tracing: "TriggerAction", "LevelIndex", "PrevOppLevelIndex"
//    and "LevelTag" merged into the caller's own map, the caller's keys
//    winning (the caller's map is changed);
//  - a funnel event "GD_EventComplete" right after, with the session's
//    "LevelIndex" and "LevelTag" (from the tracing, never the caller's map)
//    and "EventName".
// Everything then goes through the SDK's analytics manager, its gate and
// queue included. Main thread only.
#include "sdks/analytics/AnalyticsParameters.h"
#include "services/analytics/IAnalyticManager.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tesselark::Quillgate {

class AnalyticsFacade {
public:
    using Parameters = heist::sdk::AnalyticsParameters;
    using Platforms = IAnalyticManager::Platforms;

    static constexpr std::string_view FunnelEventName = "GD_EventComplete";

    static void SendEventWithParameters(std::string_view eventName, Parameters& parameters,
                                        bool withGameProgressTracing, bool isFunnelEvent);
    // The main and the funnel event both go to the listed services only.
    static void SendEventWithParameters(std::string_view eventName, Parameters& parameters,
                                        bool withGameProgressTracing, bool isFunnelEvent,
                                        const Platforms& platforms);
    // With neither addition: an event without parameters on every service;
    // otherwise an empty map (plus the tracing) as above.
    static void SendEvent(std::string_view eventName, bool withGameProgressTracing, bool isFunnelEvent);
    // The main event to the listed services only; the funnel event to all three.
    static void SendEvent(std::string_view eventName, bool withGameProgressTracing, bool isFunnelEvent,
                          const Platforms& toPlatforms);
    static void SendEventWithValue(std::string_view eventName, float value);
    static void SetUserProperty(std::string_view property, std::string_view value);
    static void SetUserProperties(const std::vector<std::pair<std::string, std::string>>& properties);

    static Parameters GetGameProgressTracingParameters();
    // The funnel event's parameters for an event, from a tracing map.
    static Parameters FunnelParameters(std::string_view eventName, const Parameters& tracing);
};

} // namespace Tesselark::Quillgate
