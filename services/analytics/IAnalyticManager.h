#pragma once
// What an analytics manager offers, production or development. Parameter maps
// are the caller's: a manager may remove the absent values from them. Band
// maps and lists are thresholds in ascending order.
#include "sdks/analytics/AnalyticsParameters.h"
#include "services/analytics/AnalyticPlatform.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Tesselark::Quillgate {

class IAnalyticManager {
public:
    using Parameters = heist::sdk::AnalyticsParameters;
    using Platforms = std::vector<AnalyticPlatform>;
    // Band key to threshold, in ascending threshold order.
    using Dimension = std::vector<std::pair<std::string, int>>;

    virtual ~IAnalyticManager() = default;

    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void EnableAnalytics() = 0;
    virtual void DisableAnalytics() = 0;
    virtual bool IsEnabled() const = 0;
    virtual void SetConsentStatus(bool consentStatus) = 0;
    virtual void SendEvent(std::string_view eventName, const Platforms& platforms) = 0;
    virtual void SendEvent(std::string_view eventName, float value, const Platforms& platforms) = 0;
    virtual void SendEvent(std::string_view label, Parameters& parameters) = 0;
    virtual void SendEvent(std::string_view label, Parameters& parameters, float value) = 0;
    virtual void SetCustomDimension(std::string_view label, int value, const Dimension& dimension) = 0;
    virtual void SetCustomDimension01(int value, const Dimension& dimension) = 0;
    virtual void SetCustomDimension02(int value, const Dimension& dimension) = 0;
    virtual void SetCustomDimension03(int value, const Dimension& dimension) = 0;
    virtual void SetUserProperty(std::string_view propertyLabel, int value,
                                 const std::vector<int>& valueList) = 0;
    virtual void SetUserProperty(std::string_view propertyLabel, std::string_view value) = 0;
    virtual void OnApplicationPause(bool paused) = 0;
};

} // namespace Tesselark::Quillgate
