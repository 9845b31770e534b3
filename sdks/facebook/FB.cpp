/*
 * Turns app-event calls into event log entries and keeps a small process-wide state beside them.
 * Init records the call, then posts a completion to the main-thread queue, which sets the
 * initialized flag before running the caller's delegate. Later app events read that flag to note
 * whether they would have been submitted. Reset replaces the state and so cuts off completions
 * still queued.
 */
#include "sdks/facebook/FB.h"

#include "engine/sync/MainThreadQueue.h"
#include "sdks/eventlog/EventLog.h"

#include <memory>

namespace heist::sdks::facebook {
namespace {

struct State {
    bool Initialized = false;
    bool AdvertiserIdCollection = true;
    FB::InitOutcome Outcome = FB::InitOutcome::Succeeds;
    int InitCount = 0;
    // A completion posted before a Reset must not land in the next test.
    std::shared_ptr<int> Generation = std::make_shared<int>(0);
};

State& S() {
    static State state;
    return state;
}

void Record(std::string call, std::string_view name, EventLogFields parameters = {},
            EventLogFields details = {}) {
    EventLog::Append(EventLogEntry{std::string(FB::Service), std::move(call), std::string(name),
                                   std::move(parameters), std::move(details)});
}

// The log variant holds int64_t and double but neither int nor float, so those two are widened:
// int 7 is stored as int64_t 7. Alternatives the two variants share pass through as they are.
EventLogValue ToLogValue(const heist::sdk::AnalyticsValue& v) {
    return std::visit(
        [](const auto& x) -> EventLogValue {
            using V = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<V, std::monostate>)
                return {};
            else if constexpr (std::is_same_v<V, bool>)
                return x;
            else if constexpr (std::is_same_v<V, int>)
                return int64_t(x);
            else if constexpr (std::is_same_v<V, float>)
                return double(x);
            else
                return x;
        },
        v);
}

} // namespace

void FB::Init(InitDelegate onInitComplete) {
    ++S().InitCount;
    // Read once here and captured below, so a SetInitOutcome made before the completion runs
    // affects only later Init calls.
    InitOutcome outcome = S().Outcome;
    Record("Init", {}, {},
           {{"outcome", std::string(outcome == InitOutcome::Succeeds ? "succeeds"
                                    : outcome == InitOutcome::Fails  ? "fails"
                                                                     : "never")}});
    if (outcome == InitOutcome::Never) return;
    // The state holds the only lasting strong reference. Reset drops it, the weak pointer expires,
    // and the queued completion returns without touching the new state.
    std::weak_ptr<int> generation = S().Generation;
    engine::MainThreadQueue::Post([generation, outcome, done = std::move(onInitComplete)] {
        if (generation.expired()) return;
        // Fails leaves the flag alone, so an earlier successful Init still counts as initialized.
        if (outcome == InitOutcome::Succeeds) S().Initialized = true;
        Record("InitComplete", {}, {}, {{"initialized", S().Initialized}});
        // Runs last, so the delegate already sees the new flag and its own entries follow
        // InitComplete. An empty delegate is allowed.
        if (done) done();
    });
}

bool FB::IsInitialized() {
    return S().Initialized;
}

void FB::ActivateApp() {
    Record("ActivateApp", {}, {},
           S().Initialized ? EventLogFields{} : EventLogFields{{"initialized", false}});
}

void FB::LogAppEvent(std::string_view logEvent, std::optional<float> valueToSum,
                     const heist::sdk::AnalyticsParameters* parameters) {
    EventLogFields fields;
    if (parameters)
        for (auto& [k, v] : *parameters)
            fields.emplace_back(k, ToLogValue(v));
    // A value of 2.5 logged before initialization gives the details valueToSum 2.5 and submitted
    // false; after it, valueToSum alone.
    EventLogFields details;
    if (valueToSum) details.emplace_back("valueToSum", double(*valueToSum));
    if (!S().Initialized) details.emplace_back("submitted", false);
    Record("LogAppEvent", logEvent, std::move(fields), std::move(details));
}

void FB::Mobile::SetAdvertiserIDCollectionEnabled(bool enabled) {
    S().AdvertiserIdCollection = enabled;
    Record("SetAdvertiserIDCollectionEnabled", {}, {}, {{"enabled", enabled}});
}

bool FB::Mobile::AdvertiserIDCollectionEnabled() {
    return S().AdvertiserIdCollection;
}

void FB::SetInitOutcome(InitOutcome outcome) {
    S().Outcome = outcome;
}
int FB::InitCount() {
    return S().InitCount;
}

void FB::Reset() {
    // The new state brings a new Generation and the Succeeds outcome; the event log keeps its
    // entries.
    S() = State();
}

} // namespace heist::sdks::facebook
