#pragma once
// The attribution manager for development: it takes every call and sends
// nothing; events are built as the production manager builds them, so the
// last one can be looked at.
#include "services/tracking/IAppTrackingManager.h"

#include <optional>

namespace Tesselark::Quillgate::Development {

class AppTrackingManager final : public IAppTrackingManager {
public:
    void Initialize(const AppTrackingManagerConfig& appTrackingManagerConfig) override;
    void TrackUCS(bool) override {}
    void TrackEvent(const std::string& eventName, const TextMap& callbackParams,
                    bool withGameProgressTracing) override;
    void TrackEvent(const AppTrackingEvent& trackingEvent, bool withGameProgressTracing) override;
    std::string GetInterstitialEventId() const override {
        return _config ? _config->interstitialEventId : "";
    }
    std::string GetRewardedEventId() const override { return _config ? _config->rewardedEventId : ""; }
    std::string GetInterstitialOpportunityEventId() const override {
        return _config ? _config->interstitialOppEventId : "";
    }
    std::string GetRewardedOpportunityEventId() const override {
        return _config ? _config->rewardedOppEventId : "";
    }

    // The record the last TrackEvent built, tracing included.
    const std::optional<AppTrackingEvent>& LastEvent() const { return _last; }

private:
    bool isInitilized = false;
    std::optional<AppTrackingManagerConfig> _config;
    std::optional<AppTrackingEvent> _last;
};

} // namespace Tesselark::Quillgate::Development
