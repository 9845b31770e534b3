#pragma once
// The analytics services' local back end: every event handed to it is
// appended to an in-process log that a developer (the log file) and a test
// can read. The services SDK sends through here; it never throws or fails.
#include "sdks/analytics/AnalyticsParameters.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace heist::sdk {

struct RecordedEvent {
    std::string Name;
    AnalyticsParameters Parameters;
};

class RecordingAnalytics {
public:
    static void SendEvent(std::string_view name, const AnalyticsParameters& parameters);

    static void SetUserProperty(std::string_view property, std::string_view value);
    // Empty when never set.
    static std::string UserProperty(std::string_view property);

    static const std::vector<RecordedEvent>& Events();
    // The recorded events of one name, in order.
    static std::vector<RecordedEvent> EventsNamed(std::string_view name);
    // Drops the events and the user properties.
    static void Clear();
};

} // namespace heist::sdk
