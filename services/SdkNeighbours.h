#pragma once
// Where the services SDK meets its services that live elsewhere: analytics and
// game-progress tracing, attribution, conversion values, user properties, the
// session and day counters, consent and the country lookup.
// The main object, the boot initializer and remote configuration reach them
// only through here. Each default is a safe no-op (the advertising id answers
// empty in a later frame; analytics events go to QG_AnalyticsUtility), so
// boot reaches the main scene whether or not the real services are wired in.
// Install the real set with Quillgate::SetNeighbours.
#include "engine/core/Event.h"
#include "sdks/analytics/AnalyticsParameters.h"
#include "services/Consent.h"

#include <functional>
#include <string>

namespace engine {
class Component;
}

namespace Tesselark::Quillgate {

class SdkNeighbours {
public:
    using Parameters = heist::sdk::AnalyticsParameters;

    virtual ~SdkNeighbours() = default;

    // Analytics.
    virtual void InitializeGameProgressTracing() {}
    virtual void InitializeAnalytics() {}
    virtual void EnableAnalytics() {}
    virtual void AnalyticsApplicationPause(bool /*paused*/) {}
    virtual void SetAnalyticsConsentStatus(bool /*canCollect*/) {}
    // Without tracing or funnel.
    virtual void SendAnalyticsEvent(const std::string& name, const Parameters& parameters);

    // Attribution.
    virtual void InitializeAppTrackingManager() {}
    virtual void RegisterAppForNetworkAttribution() {}
    // Answers once with the advertising id, empty when there is none.
    virtual void RequestAdvertisingId(std::function<void(std::string)> onAnswer);
    virtual void TrackConsentChange(bool /*canCollect*/) {}
    virtual std::string RemoteConfigToken() const { return {}; }
    // Without tracing.
    virtual void SendAttributionEvent(const std::string& /*token*/,
                                      const Parameters& /*callbackParameters*/) {}

    // Conversion values.
    virtual void InitializeConversionValues() {}
    virtual void UpdateUserTrackingStatus() {}

    // User properties.
    virtual void SetQG_CGI(bool /*canGetInformation*/) {}
    virtual void SetQG_BuildNumber(int /*buildNumber*/) {}
    virtual void SetQG_ConfigInCache(const std::string& /*configId*/) {}
    virtual void SetQG_ConfigApplied(const std::string& /*configId*/) {}

    // Session and day counters; the counter raises OnSessionCountChanged.
    virtual void DayCountCalculation() {}
    virtual void StartSessionCounter() {}
    virtual void SessionCounterApplicationPause(bool /*paused*/) {}
    engine::Event<> OnSessionCountChanged;

    // Consent; the consent service raises OnConsentStatusChanged(old, new, canCollect).
    virtual bool SavedConsentFlag() const { return false; }
    virtual void SaveConsentFlag(bool /*canCollect*/) {}
    virtual bool ShouldShowConsentDialog() const { return false; }
    virtual void ShowConsentDialog() {}
    virtual bool CanCollectPersonalInformation() const { return false; }
    engine::Event<Consent::Status, Consent::Status, bool> OnConsentStatusChanged;

    // Country lookup; the lookup raises LocationObtained once it has a country.
    virtual void FetchCountry(engine::Component* /*host*/) {}
    virtual bool IsCountryObtained() const { return false; }
    // "-" until a country is obtained.
    virtual std::string CountryCode() const { return "-"; }
    engine::Event<> LocationObtained;
};

} // namespace Tesselark::Quillgate
