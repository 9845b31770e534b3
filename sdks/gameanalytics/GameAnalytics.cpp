/*
 * Holds one process-wide state, the initialized and submission flags and three dimension texts,
 * and logs each call that sets something or sends an event. Design events pass through
 * SubmissionDetails, which reads both flags and adds a reason when the event would not go out.
 * Dimensions are stored and logged whatever the flags say.
 */
#include "sdks/gameanalytics/GameAnalytics.h"

#include "sdks/eventlog/EventLog.h"

#include <array>

namespace heist::sdks::gameanalytics {
namespace {

struct State {
    bool Initialized = false;
    bool Submission = true;
    std::array<std::string, 3> Dimensions;
};

State& S() {
    static State state;
    return state;
}

void Record(std::string call, std::string_view name, EventLogFields details = {}) {
    EventLog::Append(EventLogEntry{
        std::string(GameAnalytics::Service), std::move(call), std::string(name), {}, std::move(details)});
}

// A missing Initialize takes precedence: with submission also switched off, the reason is still
// "not initialized". An event that would go out gets no extra field.
EventLogFields SubmissionDetails(EventLogFields details) {
    if (!S().Initialized) {
        details.emplace_back("submitted", false);
        details.emplace_back("reason", std::string("not initialized"));
    } else if (!S().Submission) {
        details.emplace_back("submitted", false);
        details.emplace_back("reason", std::string("submission disabled"));
    }
    return details;
}

// The index must be 1 to 3, as the three public setters pass; it is not checked here. Index 2
// writes slot 1 and logs the call as "SetCustomDimension02".
void SetDimension(int index, std::string_view dimension) {
    S().Dimensions[size_t(index - 1)] = std::string(dimension);
    Record("SetCustomDimension0" + std::to_string(index), dimension);
}

} // namespace

void GameAnalytics::Initialize() {
    // Read before the flag is set, so the first call logs no detail and later ones log "again".
    bool again = S().Initialized;
    S().Initialized = true;
    Record("Initialize", {}, again ? EventLogFields{{"again", true}} : EventLogFields{});
}

bool GameAnalytics::IsInitialized() {
    return S().Initialized;
}

void GameAnalytics::NewDesignEvent(std::string_view eventName) {
    Record("NewDesignEvent", eventName, SubmissionDetails({}));
}

void GameAnalytics::NewDesignEvent(std::string_view eventName, float eventValue) {
    Record("NewDesignEvent", eventName, SubmissionDetails({{"value", double(eventValue)}}));
}

void GameAnalytics::SetEnabledEventSubmission(bool enabled) {
    S().Submission = enabled;
    Record("SetEnabledEventSubmission", {}, {{"enabled", enabled}});
}

bool GameAnalytics::IsEventSubmissionEnabled() {
    return S().Submission;
}

void GameAnalytics::SetCustomDimension01(std::string_view dimension) {
    SetDimension(1, dimension);
}
void GameAnalytics::SetCustomDimension02(std::string_view dimension) {
    SetDimension(2, dimension);
}
void GameAnalytics::SetCustomDimension03(std::string_view dimension) {
    SetDimension(3, dimension);
}

std::string GameAnalytics::CustomDimension(int index) {
    // An index out of range reads the same as a dimension never set.
    if (index < 1 || index > 3) return {};
    return S().Dimensions[size_t(index - 1)];
}

void GameAnalytics::Reset() {
    S() = State();
}

} // namespace heist::sdks::gameanalytics
