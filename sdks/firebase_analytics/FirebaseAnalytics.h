#pragma once
// Stand-in for Firebase Analytics: events with named parameters (text, whole
// or real numbers) and user properties. Every call is appended to the event
// log (service "FirebaseAnalytics"); while collection is switched off the
// calls are still logged, marked "collected": false, as the real service
// would drop them. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace heist::sdks::firebase_analytics {

struct Parameter {
    std::string Name;
    std::variant<std::string, int64_t, double> Value;
};

class FirebaseAnalytics {
public:
    static constexpr std::string_view Service = "FirebaseAnalytics";

    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, const std::vector<Parameter>& parameters);
    static void SetUserProperty(std::string_view name, std::string_view property);
    // The value last set; empty when never set.
    static std::string UserProperty(std::string_view name);

    // On by default.
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool IsAnalyticsCollectionEnabled();

    // A fresh process (tests).
    static void Reset();
};

} // namespace heist::sdks::firebase_analytics
