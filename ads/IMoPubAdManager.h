#pragma once
// The mediation wrapper: the only code that talks to the mediation SDK. The
// ad manager creates one, subscribes to its events and drives it. Requests
// of interstitials and rewarded videos run as routines on the wrapper's
// routine runner (its container), retrying after growing gaps; banners
// follow the SDK's own loads. Outcomes come back through the events:
//   OnMoPubSdkInitializedEvent(adUnitId)      the SDK is up
//   OnBannerLoadedEvent(adUnitId, height)     every banner load, reloads included
//   OnInterstitialShowEvent(adUnitId, result) CLOSE when dismissed, ERROR when the show failed
//   OnRewardedVideoShowEvent(adUnitId, from, result)  REWARD, CLOSE or ERROR
// Every call into the SDK is guarded: a throwing SDK call is logged as the
// warning "MopubAdManager - {0}" and turns into an ERROR status or outcome.
// Main thread only.
#include "ads/AdPosition.h"
#include "ads/AdResult.h"
#include "ads/MaxAdSize.h"
#include "ads/Reward.h"
#include "engine/core/Event.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Component;
}

namespace Tesselark::Quillgate {

class IMoPubAdManager {
public:
    virtual ~IMoPubAdManager() = default;

    // `anyAdUnitId` is absent when no ad unit is configured at all.
    virtual void Initialize(engine::Component* container, const std::optional<std::string>& anyAdUnitId,
                            bool isConsentGiven) = 0;
    virtual bool IsSdkInitialized() = 0;
    virtual void EnableLocationSupport(bool shouldUseLocation) = 0;
    virtual void ReportApplicationOpen(const std::string& iTunesAppId) = 0;
    virtual std::string GetSdkName() = 0;
    virtual void SetStatus(bool enabled) = 0;
    virtual void Restart() = 0;
    virtual void RestartInterstitial() = 0;
    virtual void RestartRewardedVideo() = 0;
    virtual void RestartBanner() = 0;

    engine::Event<std::string, float> OnBannerLoadedEvent;
    virtual void SetupBanner(const std::vector<std::string>& bannerAdUnits) = 0;
    virtual void RequestBanner(const std::string& adUnitId, AdPosition position, MaxAdSize adSize) = 0;
    virtual bool IsBannerReady(const std::string& adUnitId) = 0;
    virtual bool IsBannerShown(const std::string& adUnitId) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void RefreshBanner(const std::string& adUnitId, const std::string& keywords) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;
    virtual void DisableBanner() = 0;
    virtual void EnableBanner(const std::vector<std::string>& bannerAdUnits) = 0;
    virtual bool IsBannerEnabled() = 0;

    engine::Event<std::string, AdResult> OnInterstitialShowEvent;
    virtual void SetupInterstitial(const std::vector<std::string>& interstitialAdUnits) = 0;
    // Request gaps in seconds; an empty list is refused and the current one kept.
    virtual void SetInterstitialParameters(const std::vector<int>& requestWaitIntervals) = 0;
    virtual void RequestInterstitialAd(const std::string& adUnitId) = 0;
    virtual void ShowInterstitialAd(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) = 0;
    virtual void DestroyInterstitialAd(const std::string& adUnitId) = 0;
    virtual void DisableInterstitialAd() = 0;
    virtual void EnableInterstitialAd(const std::vector<std::string>& interstitialAdUnits) = 0;
    virtual bool IsInterstitialEnabled() = 0;

    engine::Event<std::string, std::string, AdResult> OnRewardedVideoShowEvent;
    virtual void SetupRichMedia(const std::vector<std::string>& richMediaAdUnits) = 0;
    virtual void SetupRewardedVideo(const std::vector<std::string>& rewardedAdUnits) = 0;
    virtual void SetRewardedVideoParameters(const std::vector<int>& requestWaitIntervals) = 0;
    virtual void RequestRewardedVideo(const std::string& adUnitId) = 0;
    virtual void ShowRewardedVideo(const std::string& adUnitId, const std::string& from) = 0;
    virtual bool HasRewardedVideo(const std::string& adUnitId) = 0;
    virtual std::vector<Reward> GetAvailableRewards(const std::string& adUnitId) = 0;
    virtual void SelectReward(const std::string& adUnitId, const Reward& selectedReward) = 0;

    engine::Event<std::string> OnMoPubSdkInitializedEvent;
};

} // namespace Tesselark::Quillgate
