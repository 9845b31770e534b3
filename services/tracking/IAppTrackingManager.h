/*
 * An abstract surface through which callers initialise attribution, send events by name or as a
 * ready event object, and read the ids of the interstitial and rewarded events, without knowing
 * which implementation is behind it.
 */
#pragma once
// What an attribution manager offers, production or development.
#include "services/tracking/AppTrackingEvent.h"
#include "services/tracking/AppTrackingManagerConfig.h"

#include <string>
#include <utility>
#include <vector>

namespace Tesselark::Quillgate {

class IAppTrackingManager {
public:
    // Text pairs in the order they are to be sent.
    using TextMap = std::vector<std::pair<std::string, std::string>>;

    virtual ~IAppTrackingManager() = default;

    virtual void Initialize(const AppTrackingManagerConfig& appTrackingManagerConfig) = 0;
    virtual void TrackUCS(bool status) = 0;
    // The pairs stay a vector up to the implementation, so order and repeated keys are not lost as
    // they would be in a map.
    virtual void TrackEvent(const std::string& eventName, const TextMap& callbackParams,
                            bool withGameProgressTracing) = 0;
    virtual void TrackEvent(const AppTrackingEvent& trackingEvent, bool withGameProgressTracing) = 0;
    virtual std::string GetInterstitialEventId() const = 0;
    virtual std::string GetRewardedEventId() const = 0;
    virtual std::string GetInterstitialOpportunityEventId() const = 0;
    virtual std::string GetRewardedOpportunityEventId() const = 0;
};

} // namespace Tesselark::Quillgate
