#pragma once
// The services SDK's ad service, between the ad facade and the mediation
// wrapper. It is also the SDK's ad seam (AdLayerSeam): the main object's ad
// set-up and remote configuration's ad keys reach it there, and its
// OnSdkInitializedEvent is the seam's.
#include "ads/AdPosition.h"
#include "ads/AdResult.h"
#include "ads/MaxAdSize.h"
#include "ads/MoPubAdManagerConfig.h"
#include "ads/Reward.h"
#include "engine/core/Event.h"
#include "services/AdLayerSeam.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Component;
}

namespace Tesselark::Quillgate {

class IAdManager : public AdLayerSeam {
public:
    // The services SDK's ad manager when it is one of these; null while the seam is its default.
    static IAdManager* Installed();

    // Raised after each Restart, once the layer has come back up.
    engine::Event<> Restarted;
    // The id of the first ad unit of a format; none when there is none.
    virtual std::optional<std::string> FirstAdUnitId(AdUnitFormat format) const = 0;
    // Whether a show now would put an interstitial on screen.
    virtual bool WillShowInterstitial(const std::string& adUnitId) { return IsInterstitialReady(adUnitId); }

    // OnSdkInitializedEvent(adUnitId) is the seam's.
    virtual void InitializeMoPub(engine::Component* container,
                                 const MoPubAdManagerConfig& moPubAdManagerConfig, bool isConsentGiven) = 0;
    virtual bool IsMoPubSdkInitialized() = 0;
    virtual void ReportApplicationOpen(const std::string& iTunesAppId) = 0;
    // SetMopubStatus and Restart are the seam's.

    engine::Event<std::string, float> OnBannerLoadedEvent;
    virtual void RequestBanner(const std::string& adUnitId, AdPosition position, MaxAdSize adSize) = 0;
    virtual bool IsBannerReady(const std::string& adUnitId) = 0;
    virtual bool IsBannerShown(const std::string& adUnitId) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;
    virtual bool IsBannerEnabled() = 0;
    virtual void DisableBanner() = 0;
    virtual void EnableBanner() = 0;

    engine::Event<std::string, AdResult> OnInterstitialShowEvent;
    // SetInterstitialParameters is the seam's.
    virtual void RequestInterstitialAd(const std::string& adUnitId) = 0;
    virtual void ShowInterstitialAd(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) = 0;
    virtual void DisableInterstitial() = 0;
    virtual void EnableInterstitial() = 0;
    virtual bool IsInterstitialEnabled() = 0;

    engine::Event<std::string, std::string, AdResult> OnRewardedVideoShowEvent;
    // SetRewardedVideoParameters is the seam's.
    virtual void RequestRewardedVideo(const std::string& adUnitId) = 0;
    virtual void ShowRewardedVideo(const std::string& adUnitId, const std::string& from) = 0;
    virtual bool HasRewardedVideo(const std::string& adUnitId) = 0;
    virtual std::vector<Reward> GetAvailableRewards(const std::string& adUnitId) = 0;
    virtual void SelectReward(const std::string& adUnitId, const Reward& selectedReward) = 0;
};

} // namespace Tesselark::Quillgate
