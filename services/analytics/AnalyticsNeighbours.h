#pragma once
// The SDK main object's neighbours on the analytics side: game-progress
// tracing, analytics, attribution, conversion values, user properties, the
// session and day counters and consent, all over AnalyticsServices. The
// country lookup and the pixel page are passed to the neighbours given at
// construction (whose LocationObtained is relayed); without them the country
// comes from the services' own lookup and the pixel page keeps its default.
#include "services/SdkNeighbours.h"

#include <memory>

namespace Tesselark::Quillgate {

class AnalyticsNeighbours final : public SdkNeighbours {
public:
    explicit AnalyticsNeighbours(std::unique_ptr<SdkNeighbours> others = nullptr);
    ~AnalyticsNeighbours() override;

    void InitializeGameProgressTracing() override;
    void InitializeAnalytics() override;
    void EnableAnalytics() override;
    void AnalyticsApplicationPause(bool paused) override;
    void SetAnalyticsConsentStatus(bool canCollect) override;
    void SendAnalyticsEvent(const std::string& name, const Parameters& parameters) override;

    void InitializeAppTrackingManager() override;
    void RegisterAppForNetworkAttribution() override;
    void RequestAdvertisingId(std::function<void(std::string)> onAnswer) override;
    void TrackConsentChange(bool canCollect) override;
    std::string RemoteConfigToken() const override;
    void SendAttributionEvent(const std::string& token, const Parameters& callbackParameters) override;

    void InitializeConversionValues() override;
    void UpdateUserTrackingStatus() override;

    void SetQG_CGI(bool canGetInformation) override;
    void SetQG_BuildNumber(int buildNumber) override;
    void SetQG_ConfigInCache(const std::string& configId) override;
    void SetQG_ConfigApplied(const std::string& configId) override;

    void DayCountCalculation() override;
    void StartSessionCounter() override;
    void SessionCounterApplicationPause(bool paused) override;

    bool SavedConsentFlag() const override;
    void SaveConsentFlag(bool canCollect) override;
    bool ShouldShowConsentDialog() const override;
    void ShowConsentDialog() override;
    bool CanCollectPersonalInformation() const override;

    void FetchCountry(engine::Component* host) override;
    bool IsCountryObtained() const override;
    std::string CountryCode() const override;

private:
    std::unique_ptr<SdkNeighbours> _others;
    engine::Subscription _session, _consent, _location;
};

} // namespace Tesselark::Quillgate
