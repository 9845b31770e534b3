#pragma once
// Facebook app events as the analytics manager uses them. Events sent while
// the Facebook SDK is not initialised are dropped with a warning. Once the
// SDK reports itself initialised the app is activated and advertiser-id
// collection follows the mediation SDK's can-collect-personal-information
// answer; a consent given before that is not kept for Facebook.
#include "sdks/analytics/AnalyticsParameters.h"

#include <functional>
#include <optional>
#include <string_view>

namespace Tesselark::Quillgate::Production {

class FacebookAnalyticsHandler {
public:
    using Parameters = heist::sdk::AnalyticsParameters;

    void Initialize();
    void InitCallback();
    void OnApplicationPause(bool paused);

    void SendEvent(std::string_view eventName);
    void SendEvent(std::string_view eventName, float value);
    void SendEvent(std::string_view label, const Parameters& parameters);
    void SendEvent(std::string_view label, const Parameters& parameters, float value);
    void SetConsentStatus(bool consentStatus);

    // Where the init callback reads whether personal information may be
    // collected; empty: the consent service's answer.
    void SetCanCollectPersonalInfo(std::function<bool()> source) { _canCollect = std::move(source); }

private:
    void Log(std::string_view name, std::optional<float> value, const Parameters* parameters);
    std::function<bool()> _canCollect;
};

} // namespace Tesselark::Quillgate::Production
