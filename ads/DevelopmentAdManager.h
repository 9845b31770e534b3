#pragma once
// The ad service without the mediation SDK: every call answers at once, with
// fixed outcomes or a roll (AdRolls). Interstitials close in the show call;
// a rewarded video closes on a roll of 10 or less and rewards otherwise; it
// never errs. Nothing in the game creates it: it is for running the ad flow
// by hand and in tests. Its class-wide simulated wrapper (MoPubAdManager) is
// created with the first one; its banner loads are relayed here.
#include "ads/IAdManager.h"

#include <memory>
#include <string>
#include <vector>

namespace Tesselark::Quillgate::Development {

class MoPubAdManager;

class AdManager : public IAdManager {
public:
    AdManager();
    ~AdManager() override;
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    // The class-wide simulated wrapper; made on first use.
    static Development::MoPubAdManager& MoPubAdManager();
    // A fresh run's class-wide state: a new wrapper on next use and the default rolls.
    static void ResetStaticState();

    // ---- the services SDK's seam ----
    void SetInterstitialParameters(const std::vector<int>& requestGaps) override;
    void SetRewardedVideoParameters(const std::vector<int>& requestGaps) override;
    void SetMopubStatus(bool enabled) override;
    void Restart() override;

    // ---- IAdManager ----
    void InitializeMoPub(engine::Component* container, const MoPubAdManagerConfig& moPubAdManagerConfig,
                         bool isConsentGiven) override;
    bool IsMoPubSdkInitialized() override;
    void ReportApplicationOpen(const std::string& iTunesAppId) override;
    void RequestBanner(const std::string& adUnitId, AdPosition position, MaxAdSize adSize) override;
    bool IsBannerReady(const std::string& adUnitId) override;
    bool IsBannerShown(const std::string& adUnitId) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void DestroyBanner(const std::string& adUnitId) override;
    bool IsBannerEnabled() override;
    void DisableBanner() override;
    void EnableBanner() override;
    void RequestInterstitialAd(const std::string& adUnitId) override;
    void ShowInterstitialAd(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) override;
    void DisableInterstitial() override;
    void EnableInterstitial() override;
    bool IsInterstitialEnabled() override;
    void RequestRewardedVideo(const std::string& adUnitId) override;
    void ShowRewardedVideo(const std::string& adUnitId, const std::string& from) override;
    bool HasRewardedVideo(const std::string& adUnitId) override;
    std::vector<Reward> GetAvailableRewards(const std::string& adUnitId) override;
    void SelectReward(const std::string& adUnitId, const Reward& selectedReward) override;

    // The first of the units InitializeMoPub was given.
    std::optional<std::string> FirstAdUnitId(AdUnitFormat format) const override;

    // ---- beyond the interface ----
    void DestroyInterstitialAd(const std::string& adUnitId);

    const std::vector<std::string>& InterstitialAdUnits() const { return interstitialMoPubAdUnits; }
    const std::vector<std::string>& RewardedAdUnits() const { return rewardedVideoMoPubAdUnits; }
    const std::vector<std::string>& BannerAdUnits() const { return bannerMoPubAdUnits; }
    const std::vector<std::string>& RichMediaAdUnits() const { return rewardedRichMediaMoPubAdUnits; }

private:
    static void Log(const std::string&) {}

    std::vector<std::string> interstitialMoPubAdUnits, rewardedVideoMoPubAdUnits, bannerMoPubAdUnits,
        rewardedRichMediaMoPubAdUnits;
    bool isBannerEnabled = true;
    bool isBannerReady = false;
    bool isBannerShown = false;
    bool isInterstitialDisabled = false;
    // The wrapper this one listens to, and how to stop listening.
    std::weak_ptr<Development::MoPubAdManager> _wrapper;
    engine::Subscription _bannerSubscription;
};

} // namespace Tesselark::Quillgate::Development
