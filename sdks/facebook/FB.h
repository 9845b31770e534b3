#pragma once
// Stand-in for the Facebook SDK's app events: initialisation with a
// completion callback, app activation, app events with an optional value to
// sum and a parameter map, and the advertiser-id collection switch. Every
// call is appended to the event log (service "Facebook"). Init completes in a
// later main-thread queue phase, never inside the call; tests can make it
// fail or never complete. Main thread only.
#include "sdks/analytics/AnalyticsParameters.h"

#include <functional>
#include <optional>
#include <string_view>

namespace heist::sdks::facebook {

class FB {
public:
    static constexpr std::string_view Service = "Facebook";
    using InitDelegate = std::function<void()>;

    static void Init(InitDelegate onInitComplete);
    static bool IsInitialized();
    static void ActivateApp();
    // Dropped (and logged as such) while not initialised, as the real SDK does.
    static void LogAppEvent(std::string_view logEvent, std::optional<float> valueToSum = std::nullopt,
                            const heist::sdk::AnalyticsParameters* parameters = nullptr);

    class Mobile {
    public:
        static void SetAdvertiserIDCollectionEnabled(bool enabled);
        static bool AdvertiserIDCollectionEnabled();
    };

    // What later Init calls do (tests): complete as initialised (the
    // default), complete without initialising, or never complete.
    enum class InitOutcome { Succeeds, Fails, Never };
    static void SetInitOutcome(InitOutcome outcome);
    static int InitCount();
    // A fresh process (tests).
    static void Reset();
};

} // namespace heist::sdks::facebook
