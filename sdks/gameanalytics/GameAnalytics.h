#pragma once
// Stand-in for the game-analytics service: initialisation, design events and
// custom dimensions. Every call is appended to the event log (service
// "GameAnalytics"); an event the real service would not submit (before
// Initialize, or while submission is switched off) is logged with
// "submitted": false. Main thread only.
#include "engine/core/Component.h"

#include <string>
#include <string_view>

namespace heist::sdks::gameanalytics {

class GameAnalytics {
public:
    static constexpr std::string_view Service = "GameAnalytics";

    static void Initialize();
    static bool IsInitialized();

    static void NewDesignEvent(std::string_view eventName);
    static void NewDesignEvent(std::string_view eventName, float eventValue);

    // On by default.
    static void SetEnabledEventSubmission(bool enabled);
    static bool IsEventSubmissionEnabled();

    static void SetCustomDimension01(std::string_view dimension);
    static void SetCustomDimension02(std::string_view dimension);
    static void SetCustomDimension03(std::string_view dimension);
    // Empty until set.
    static std::string CustomDimension(int index);

    // A fresh process (tests).
    static void Reset();
};

// The service's scene component; its object must exist before Initialize.
class GameAnalyticsBehaviour : public engine::Component {};

} // namespace heist::sdks::gameanalytics
