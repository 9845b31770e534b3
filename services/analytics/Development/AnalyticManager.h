#pragma once
// The analytics manager for development: it takes every call, sends nothing,
// and only reports what the production manager would refuse (an empty
// platform list, a parameter of a kind the services do not take). Nothing is
// checked before Initialize; enabling is not consulted.
#include "services/analytics/IAnalyticManager.h"

#include <string>
#include <utility>
#include <vector>

namespace Tesselark::Quillgate::Development {

class AnalyticManager final : public IAnalyticManager {
public:
    void Initialize() override { isInitialized = true; }
    bool IsInitialized() const override { return isInitialized; }
    void EnableAnalytics() override { isEnabled = true; }
    void DisableAnalytics() override { isEnabled = false; }
    bool IsEnabled() const override { return isEnabled; }
    void SetConsentStatus(bool) override {}
    void SendEvent(std::string_view eventName, const Platforms& platforms) override;
    void SendEvent(std::string_view eventName, float value, const Platforms& platforms) override;
    void SendEvent(std::string_view label, Parameters& parameters) override;
    void SendEvent(std::string_view label, Parameters& parameters, float value) override;
    void SendEvent(std::string_view, Parameters&, const Platforms&) {}
    void SetCustomDimension(std::string_view, int, const Dimension&) override {}
    void SetCustomDimension01(int, const Dimension&) override {}
    void SetCustomDimension02(int, const Dimension&) override {}
    void SetCustomDimension03(int, const Dimension&) override {}
    void SetUserProperty(std::string_view, int, const std::vector<int>&) override {}
    void SetUserProperty(std::string_view, std::string_view) override {}
    void SetUserProperties(const std::vector<std::pair<std::string, std::string>>&) {}
    void OnApplicationPause(bool) override {}

private:
    bool isEnabled = false;
    bool isInitialized = false;
};

} // namespace Tesselark::Quillgate::Development
