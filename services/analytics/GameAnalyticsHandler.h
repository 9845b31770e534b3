#pragma once
// The game-analytics service as the analytics manager uses it: design events
// by name (parameters never reach it), event submission as the consent
// switch, and three custom dimensions nothing sets.
#include "services/analytics/IAnalyticManager.h"

#include <string_view>

namespace Tesselark::Quillgate::Production {

class GameAnalyticsHandler {
public:
    // Creates the service's scene object "GameAnalytics", then starts the service.
    void Initialize();
    void SendEvent(std::string_view eventName);
    void SendEvent(std::string_view eventName, float value);
    void SetConsentStatus(bool consentStatus);
    // The band key of the value (see AnalyticManager::ChooseBand); nothing below the first band.
    void SetCustomDimension01(int value, const IAnalyticManager::Dimension& dimension);
    void SetCustomDimension02(int value, const IAnalyticManager::Dimension& dimension);
    void SetCustomDimension03(int value, const IAnalyticManager::Dimension& dimension);
};

} // namespace Tesselark::Quillgate::Production
