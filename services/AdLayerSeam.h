#pragma once
// Where the services SDK meets the ad layer: the main object's ad set-up and
// remote configuration's ad keys go through here. The ad layer installs its
// own implementation with Quillgate::SetAdManager; until it does, this one
// does nothing (and has no ad units to rename), so boot never waits on ads.
#include "engine/core/Event.h"

#include <string>
#include <vector>

namespace Tesselark::Quillgate {

enum class AdUnitFormat { Banner, Interstitial, Rewarded };

class AdLayerSeam {
public:
    virtual ~AdLayerSeam() = default;

    // The Android ad-unit configuration becomes the active one.
    virtual void UseAndroidAdConfiguration() {}
    // Replaces the id of the format's first ad unit, keeping its name; false
    // when the configuration has no unit of that format.
    virtual bool SetFirstAdUnitId(AdUnitFormat /*format*/, const std::string& /*adUnitId*/) { return false; }
    // Waits, in seconds of real time, between one ad request and the next.
    virtual void SetInterstitialParameters(const std::vector<int>& /*requestGaps*/) {}
    virtual void SetRewardedVideoParameters(const std::vector<int>& /*requestGaps*/) {}
    virtual void SetMopubStatus(bool /*enabled*/) {}
    virtual void Restart() {}

    // The ad SDK's ready signal, with its ad unit id; the ad layer raises it.
    engine::Event<std::string> OnSdkInitializedEvent;
};

} // namespace Tesselark::Quillgate
