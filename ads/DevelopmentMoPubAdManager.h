#pragma once
// The mediation wrapper without an SDK: loads and rewarded outcomes are
// rolled (AdRolls, 0 to 99). A request fills below 85, finds no ad below 95
// and errs otherwise; a rewarded show rewards below 85, closes below 95 and
// errs otherwise. Interstitial and rewarded requests run as routines on the
// container, waiting for the network (polled each second of real time) and
// then for the next gap, counted from this routine's own previous request,
// until one fills. Every show answers inside the call. No analytics.
//
// Only the development ad manager makes one.
#include "ads/AdRequestData.h"
#include "ads/IMoPubAdManager.h"
#include "engine/core/Ref.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Component;
class Routine;
} // namespace engine

namespace Tesselark::Quillgate::Development {

class MoPubAdManager : public IMoPubAdManager {
public:
    // Rolls below these fill (or reward), and find no ad (or close).
    static constexpr int FilledBelow = 85;
    static constexpr int NoFillBelow = 95;

    MoPubAdManager() = default;
    ~MoPubAdManager() override;
    MoPubAdManager(const MoPubAdManager&) = delete;
    MoPubAdManager& operator=(const MoPubAdManager&) = delete;

    // ---- set-up ----
    void Initialize(engine::Component* container, const std::optional<std::string>& anyAdUnitId,
                    bool isConsentGiven) override;
    bool IsSdkInitialized() override;
    void EnableLocationSupport(bool shouldUseLocation) override;
    void ReportApplicationOpen(const std::string& iTunesAppId) override;
    std::string GetSdkName() override;
    void SetStatus(bool enabled) override;
    void Restart() override;
    void RestartInterstitial() override;
    void RestartRewardedVideo() override;
    void RestartBanner() override;

    // ---- banners ----
    void SetupBanner(const std::vector<std::string>& bannerAdUnits) override;
    void RequestBanner(const std::string& adUnitId, AdPosition position, MaxAdSize adSize) override;
    bool IsBannerReady(const std::string& adUnitId) override;
    bool IsBannerShown(const std::string& adUnitId) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    void RefreshBanner(const std::string& adUnitId, const std::string& keywords) override;
    void DestroyBanner(const std::string& adUnitId) override;
    void DisableBanner() override;
    void EnableBanner(const std::vector<std::string>& bannerAdUnits) override;
    bool IsBannerEnabled() override;

    // ---- interstitials ----
    void SetupInterstitial(const std::vector<std::string>& interstitialAdUnits) override;
    // An empty list reads as one gap of 0 (and is logged).
    void SetInterstitialParameters(const std::vector<int>& requestWaitIntervals) override;
    void RequestInterstitialAd(const std::string& adUnitId) override;
    void ShowInterstitialAd(const std::string& adUnitId) override;
    bool IsInterstitialReady(const std::string& adUnitId) override;
    void DestroyInterstitialAd(const std::string& adUnitId) override;
    void DisableInterstitialAd() override;
    void EnableInterstitialAd(const std::vector<std::string>& interstitialAdUnits) override;
    bool IsInterstitialEnabled() override;

    // ---- rewarded videos ----
    void SetupRichMedia(const std::vector<std::string>& richMediaAdUnits) override;
    void SetupRewardedVideo(const std::vector<std::string>& rewardedAdUnits) override;
    // An empty list reads as one gap of 0 (and is logged).
    void SetRewardedVideoParameters(const std::vector<int>& requestWaitIntervals) override;
    void RequestRewardedVideo(const std::string& adUnitId) override;
    void ShowRewardedVideo(const std::string& adUnitId, const std::string& from) override;
    bool HasRewardedVideo(const std::string& adUnitId) override;
    std::vector<Reward> GetAvailableRewards(const std::string& adUnitId) override;
    void SelectReward(const std::string& adUnitId, const Reward& selectedReward) override;

    // ---- beyond the interface ----
    const AdRequestData* InterstitialRecord(const std::string& adUnitId) const;
    const AdRequestData* RewardedRecord(const std::string& adUnitId) const;
    const AdRequestData* BannerRecord(const std::string& adUnitId) const;
    const std::vector<int>& InterstitialRequestIntervals() const { return interstitialRequestIntervals; }
    const std::vector<int>& RewardedRequestIntervals() const { return rewardedRequestIntervals; }
    const std::string& RewardedShowFrom() const { return rewardedShowFrom; }
    bool IsEnabled() const { return isEnabled; }

private:
    using Records = std::map<std::string, AdRequestData>;

    static AdRequestStatus RollLoad();
    static void SetGaps(std::vector<int>& gaps, const std::vector<int>& given, const char* format);
    void Request(Records& records, const std::vector<int>& gaps, const std::string& adUnitId, bool rewarded);
    engine::Routine RequestRoutine(Records* records, const std::vector<int>* gaps, std::string adUnitId,
                                   int intervalIndex, bool rewarded);
    void StopRoutine(AdRequestData& record);
    static const AdRequestData* Find(const Records& records, const std::string& adUnitId);

    engine::Ref<engine::Component> container;
    bool isEnabled = false;
    Records bannerAdUnitRequestMapping;
    std::map<std::string, bool> bannerAdUnitShownMapping;
    Records interstitialAdUnitRequestMapping;
    std::vector<int> interstitialRequestIntervals{0};
    Records rewardedAdUnitRequestMapping;
    std::map<std::string, AdResult> rewardedAdUnitResultMapping;
    std::optional<engine::RoutineHandle> requestRewardedAdRoutine;
    std::vector<int> rewardedRequestIntervals{0};
    std::string rewardedShowFrom;
};

} // namespace Tesselark::Quillgate::Development
