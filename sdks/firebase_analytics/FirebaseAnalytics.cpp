/*
 * Keeps one process-wide state, a collection switch and a property map, and turns logging and
 * setting calls into event log entries. Setters change the state first and then log through
 * Record, while CollectionDetails marks events and property changes made with the switch off.
 * Reads and Reset leave the log alone.
 */
#include "sdks/firebase_analytics/FirebaseAnalytics.h"

#include "sdks/eventlog/EventLog.h"

#include <map>

namespace heist::sdks::firebase_analytics {
namespace {

struct State {
    bool Collection = true;
    // The transparent comparator lets UserProperty search with a string_view without building a
    // string.
    std::map<std::string, std::string, std::less<>> Properties;
};

State& S() {
    static State state;
    return state;
}

// Appends to the details passed in, so for SetUserProperty the value comes first and the mark
// second.
EventLogFields CollectionDetails(EventLogFields details = {}) {
    if (!S().Collection) details.emplace_back("collected", false);
    return details;
}

void Record(std::string call, std::string_view name, EventLogFields parameters, EventLogFields details) {
    EventLog::Append(EventLogEntry{std::string(FirebaseAnalytics::Service), std::move(call),
                                   std::string(name), std::move(parameters), std::move(details)});
}

} // namespace

void FirebaseAnalytics::LogEvent(std::string_view name) {
    Record("LogEvent", name, {}, CollectionDetails());
}

void FirebaseAnalytics::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
    EventLogFields fields;
    fields.reserve(parameters.size());
    for (auto& p : parameters)
        fields.emplace_back(p.Name, std::visit([](const auto& v) { return EventLogValue{v}; }, p.Value));
    Record("LogEvent", name, std::move(fields), CollectionDetails());
}

void FirebaseAnalytics::SetUserProperty(std::string_view name, std::string_view property) {
    // With collection off the stored value stays as it was, so UserProperty still returns the
    // older one, yet the attempt is logged with its new value.
    if (S().Collection) S().Properties[std::string(name)] = std::string(property);
    Record("SetUserProperty", name, {}, CollectionDetails({{"value", std::string(property)}}));
}

std::string FirebaseAnalytics::UserProperty(std::string_view name) {
    auto it = S().Properties.find(name);
    return it == S().Properties.end() ? std::string() : it->second;
}

void FirebaseAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    S().Collection = enabled;
    Record("SetAnalyticsCollectionEnabled", {}, {}, {{"enabled", enabled}});
}

bool FirebaseAnalytics::IsAnalyticsCollectionEnabled() {
    return S().Collection;
}

void FirebaseAnalytics::Reset() {
    S() = State();
}

} // namespace heist::sdks::firebase_analytics
