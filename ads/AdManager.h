#pragma once
// The ad service: restarts and re-initialises the ad layer on every apply of
// remote configuration, passes requests, readiness and banner calls to the
// mediation wrapper, decides whether an interstitial may show (the pacing of
// QuillgateUtilityManager), records every ad opportunity for analytics and
// attribution, counts the ads it shows, and relays the wrapper's events.
//
// One per run, installed as the services SDK's ad manager (Install). It holds
// the platform ad-unit configurations and the active one; the facade works on
// the first unit of each list of the active one.
//
// Opportunity records carry the foreground time since the previous
// opportunity of the format ("gap"; "first" for the run's first, since start):
// only the time spent in the background since then is taken off, so the
// value is never negative.
#include "ads/IAdManager.h"
#include "ads/IMoPubAdManager.h"
#include "ads/MoPubAdManagerConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "sdks/analytics/AnalyticsParameters.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tesselark::Quillgate::Production {

class AdManager : public IAdManager {
public:
    // Without a wrapper, a new Production::MoPubAdManager.
    explicit AdManager(std::shared_ptr<IMoPubAdManager> wrapper = nullptr);
    ~AdManager() override;
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    // Makes this the services SDK's ad manager.
    static void Install(std::shared_ptr<AdManager> manager);
    // The installed one; null while the SDK's ad seam is its default.
    static AdManager* Installed();

    // ---- configuration ----
    std::shared_ptr<MoPubAdManagerConfig> AndroidMoPubAdManagerConfig =
        std::make_shared<MoPubAdManagerConfig>();
    std::shared_ptr<MoPubAdManagerConfig> IOSMoPubAdManagerConfig = std::make_shared<MoPubAdManagerConfig>();
    // The active configuration; empty until one is chosen.
    const MoPubAdManagerConfig& ActiveMoPubAdManagerConfig() const;
    // The id of the first ad unit of a format in the active configuration; none when its list is empty.
    std::optional<std::string> FirstAdUnitId(AdUnitFormat format) const override;

    IMoPubAdManager& Mediation() { return *_wrapper; }
    // The host of the wrapper's routines; the services SDK's ad runner unless set.
    void SetRoutineRunner(engine::Component* runner);

    // ---- the services SDK's seam ----
    void UseAndroidAdConfiguration() override;
    bool SetFirstAdUnitId(AdUnitFormat format, const std::string& adUnitId) override;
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

    // ---- beyond the interface ----
    void DestroyInterstitialAd(const std::string& adUnitId);
    // Whether ShowInterstitialAd would put an interstitial up now: enabled,
    // allowed by the pacing and loaded. The facade counts ad goals on it.
    bool WillShowInterstitial(const std::string& adUnitId) override;
    void OnApplicationPauseStatusChanged(bool isPaused);

    float TotalBackgroundTime() const { return _totalBackgroundTime; }

private:
    void SendAnalyticEvent(const std::string& eventName, const std::string& field, float time,
                           bool withGameProgressTracing);
    void SendAnalyticEvent(const std::string& eventName, heist::sdk::AnalyticsParameters dictionary,
                           bool withGameProgressTracing);
    void SendAnalyticEvent(const std::string& eventName, bool withGameProgressTracing);
    void SendAppTrackingAnalyticEvent(const std::string& eventName,
                                      const std::vector<std::pair<std::string, std::string>>& dictionary,
                                      bool withGameProgressTracing);
    // Key ("first" or "gap") and value of an opportunity now; moves the format's marks on.
    std::pair<std::string, float> Opportunity(float& lastAttemptTime, float& backgroundAtLastAttempt);
    static bool PacingAllowsInterstitial();
    static void Log(const std::string&) {}

    std::shared_ptr<IMoPubAdManager> _wrapper;
    engine::Ref<engine::Component> _runner;
    std::shared_ptr<MoPubAdManagerConfig> _active;
    std::vector<std::string> interstitialMoPubAdUnits, rewardedVideoMoPubAdUnits, bannerMoPubAdUnits,
        rewardedRichMediaMoPubAdUnits;
    float _lastIntShowAttemptTime = -1;
    float _lastRewShowAttemptTime = -1;
    // The background total when each format's previous opportunity was recorded.
    float _backgroundAtLastIntShowAttempt = 0;
    float _backgroundAtLastRewShowAttempt = 0;
    float _backgroundTimeCounter = 0;
    float _totalBackgroundTime = 0;
    bool _inBackground = false;
    bool isInterstitialDisabled = false;
    std::vector<std::function<void()>> _detach;
};

} // namespace Tesselark::Quillgate::Production
