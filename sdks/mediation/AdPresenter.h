#pragma once
// The seam between the simulated network and the screen. Without a presenter
// the network runs headless: a show lasts as long as its schedule or script
// says. With an interactive presenter (the window's ad cards) a person
// decides: closing early, or watching to the end.
#include "sdks/mediation/MoPubTypes.h"

#include <functional>
#include <string>

namespace heist::sdk::mediation {

struct FullScreenAd {
    AdFormat Format = AdFormat::Interstitial;
    std::string AdUnitId;
    std::string NetworkName;
    // How long the ad runs before it counts as watched.
    float Seconds = 0;
};

enum class ViewerAction { WatchedToEnd, ClosedEarly };

struct BannerView {
    std::string AdUnitId;
    AdPosition Position = AdPosition::BottomCenter;
    std::string NetworkName;
    // In the SDK's points (50 for a 320 by 50 banner).
    float Height = 50;
};

class IAdPresenter {
public:
    virtual ~IAdPresenter() = default;

    // True when a person decides how a show ends.
    virtual bool IsInteractive() const = 0;
    // Puts a full-screen ad up. An interactive presenter reports what the
    // viewer did, at most once; the network ignores a report for an ad it has
    // already closed.
    virtual void OpenFullScreen(const FullScreenAd& ad, std::function<void(ViewerAction)> onViewerAction) = 0;
    // Takes the full-screen ad down (nothing when none is up).
    virtual void CloseFullScreen() = 0;
    // Shows (or updates) the banner of an ad unit; hides it; removes it.
    virtual void ShowBanner(const BannerView& banner) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void RemoveBanner(const std::string& adUnitId) = 0;
};

} // namespace heist::sdk::mediation
