/*
 * Collects analytics events and user properties in two process-wide containers that are created on
 * first use. SendEvent stores a copy of the event and then writes it to the debug log, and the
 * readers work on the same list until Clear empties both containers.
 */
#include "sdks/analytics/RecordingAnalytics.h"

#include "engine/log/Log.h"

namespace heist::sdk {
namespace {
std::vector<RecordedEvent>& Log() {
    static std::vector<RecordedEvent> events;
    return events;
}
// The transparent comparison lets UserProperty search with a string_view without building a string
// first.
std::map<std::string, std::string, std::less<>>& Properties() {
    static std::map<std::string, std::string, std::less<>> properties;
    return properties;
}
} // namespace

void RecordingAnalytics::SetUserProperty(std::string_view property, std::string_view value) {
    Properties()[std::string(property)] = std::string(value);
}

std::string RecordingAnalytics::UserProperty(std::string_view property) {
    auto it = Properties().find(property);
    return it == Properties().end() ? std::string() : it->second;
}

void RecordingAnalytics::SendEvent(std::string_view name, const AnalyticsParameters& parameters) {
    Log().push_back(RecordedEvent{std::string(name), parameters});
    engine::Log::Debug("analytics: {0} {{{1}}}", name, ToString(parameters));
}

// This is the live list, which later sends extend and Clear empties; EventsNamed returns copies
// that outlast both.
const std::vector<RecordedEvent>& RecordingAnalytics::Events() {
    return Log();
}

std::vector<RecordedEvent> RecordingAnalytics::EventsNamed(std::string_view name) {
    std::vector<RecordedEvent> out;
    for (auto& e : Log())
        if (e.Name == name) out.push_back(e);
    return out;
}

void RecordingAnalytics::Clear() {
    Log().clear();
    Properties().clear();
}

} // namespace heist::sdk
