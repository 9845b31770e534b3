#pragma once
// The mediation wrapper over the simulated mediation SDK (sdks/mediation).
//
// Per ad unit and format it keeps an AdRequestData record. An interstitial or
// rewarded ad unit is driven by its own request routine: ask the SDK, wait
// for the answer, and when no ad came ask again after a growing gap (the
// gaps are measured between request starts of the whole format; the last gap
// repeats; no time-out), for as long as it takes. A show books the ad's
// estimated revenue, sends the start and attribution events, hands the ad to
// the SDK and resets the record; the outcome comes later through the SDK's
// callbacks. Banners have no routine: the SDK loads and reloads them, and
// each new impression's revenue is booked once, at the load that reports it.
//
// The records of a format are one per ad unit; stopping one never stops
// another's routine. Routines live on the container given to Initialize.
#include "ads/AdAnalyticEvents.h"
#include "ads/AdRequestData.h"
#include "ads/AdditionalNetworkConfig.h"
#include "ads/AdvancedBiddingECMPs.h"
#include "ads/IMoPubAdManager.h"
#include "engine/core/Ref.h"
#include "sdks/analytics/AnalyticsParameters.h"
#include "sdks/mediation/ImpressionData.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Component;
class Routine;
} // namespace engine

namespace Tesselark::Quillgate {
class AdLayerServices;
} // namespace Tesselark::Quillgate

namespace Tesselark::Quillgate::Production {

class MoPubAdManager : public IMoPubAdManager {
public:
    enum class ImpressionNetwork : int32_t { None = 0, Other = 1, Amazon = 2 };

    MoPubAdManager();
    ~MoPubAdManager() override;
    MoPubAdManager(const MoPubAdManager&) = delete;
    MoPubAdManager& operator=(const MoPubAdManager&) = delete;

    // The networks beyond the SDK; none configured until set (the ad layer's set-up does).
    void SetAdditionalNetworkConfig(std::shared_ptr<const AdditionalNetworkConfig> config);

    // ---- set-up (IMoPubAdManager) ----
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
    void SetRewardedVideoParameters(const std::vector<int>& requestWaitIntervals) override;
    void RequestRewardedVideo(const std::string& adUnitId) override;
    void ShowRewardedVideo(const std::string& adUnitId, const std::string& from) override;
    bool HasRewardedVideo(const std::string& adUnitId) override;
    std::vector<Reward> GetAvailableRewards(const std::string& adUnitId) override;
    void SelectReward(const std::string& adUnitId, const Reward& selectedReward) override;

    // ---- beyond the interface ----
    std::shared_ptr<AdRequestFillData> GetInterstitialFillData(const std::string& adUnitId) const;
    std::shared_ptr<AdRequestFillData> GetRewardedFillData(const std::string& adUnitId) const;
    // The records, for readers of the wrapper's state (null when the ad unit has none).
    const AdRequestData* InterstitialRecord(const std::string& adUnitId) const;
    const AdRequestData* RewardedRecord(const std::string& adUnitId) const;
    const AdRequestData* BannerRecord(const std::string& adUnitId) const;
    const std::vector<int>& InterstitialRequestIntervals() const { return interstitialRequestIntervals; }
    const std::vector<int>& RewardedRequestIntervals() const { return rewardedRequestIntervals; }
    const std::string& RewardedShowFrom() const { return rewardedShowFrom; }
    bool IsEnabled() const { return isEnabled; }

    // Adds the wrapper's handlers to the SDK's events, once.
    void SubscribeEvents();
    // Tests the condition once per frame on the container and runs the action once it holds.
    std::optional<engine::RoutineHandle> DoAfterCondition(std::function<bool()> condition,
                                                          std::function<void()> action);

    // Keyword providers: each gives the empty text.
    static const std::function<std::string()>& GetAdditionalBannerKeywords();
    static const std::function<std::string()>& GetAdditionalInterstitialKeywords();
    static const std::function<std::string()>& GetAdditionalRewardedKeywords();

    static ImpressionNetwork LatestBannerImpression() { return _latestBannerImpression; }
    static int SessionStartedIntCount() { return _sessionStartedIntCount; }
    static int SessionStartedRVCount() { return _sessionStartedRVCount; }
    // A fresh run's class-wide state.
    static void ResetStaticState();

    // ---- SDK callbacks (public so a test can play the SDK) ----
    void OnSdkInitializedEvent(const std::string& adUnitId);
    void OnAdLoadedEvent(const std::string& adUnitId, float height);
    void OnAdFailedEvent(const std::string& adUnitId, const std::string& error);
    void OnInterstitialLoadedEvent(const std::string& adUnitId);
    void OnInterstitialFailedEvent(const std::string& adUnitId, const std::string& error);
    void OnInterstitialExpiredEvent(const std::string& adUnitId);
    void OnInterstitialDismissedEvent(const std::string& adUnitId);
    void OnRewardedVideoLoadedEvent(const std::string& adUnitId);
    void OnRewardedVideoFailedEvent(const std::string& adUnitId, const std::string& error);
    void OnRewardedVideoExpiredEvent(const std::string& adUnitId);
    void OnRewardedVideoFailedToPlayEvent(const std::string& adUnitId, const std::string& error);
    void OnRewardedVideoReceivedRewardEvent(const std::string& adUnitId, const std::string& label,
                                            float amount);
    void OnRewardedVideoClosedEvent(const std::string& adUnitId);
    void OnImpressionTrackedEvent(const std::string& adUnitId,
                                  const heist::sdk::mediation::ImpressionData& data);
    void OnAdapterResponseTimeEvent(const std::string& adUnitId, float responseTime);

private:
    enum class Format { Interstitial, Rewarded };
    using Records = std::map<std::string, AdRequestData>;
    using Ecpms = BIToQGOverFirestore::AdvancedBiddingECMPs::ECPMonetisationValuesByNetworkData;

    // How one format books an ad's estimated revenue: an undisclosed ad counts
    // and is worth the format's Audience Network eCPM; any other its own estimate.
    struct RevenueBook {
        void (AdLayerServices::*countUndisclosed)(int);
        void (AdLayerServices::*addEstLTV)(double);
        const Ecpms& (*ecpms)();
    };
    // What the shared request, fill and show paths need to know of a format.
    struct FormatRecord {
        Records MoPubAdManager::*records;
        std::vector<int> MoPubAdManager::*requestIntervals;
        float MoPubAdManager::*lastRequestStartTime;
        int* sessionShowCount;
        // "<stem>_<status>" for request answers, "<stem>" for show starts.
        AdAnalyticEvents requestStem;
        AdAnalyticEvents startStem;
        std::string (AdLayerServices::*showEventId)();
        RevenueBook revenue;
        bool (MoPubAdManager::*isReady)(const std::string&);
        void (*sdkRequest)(const std::string& adUnitId);
        void (*sdkShow)(const std::string& adUnitId);
        // Rewarded shows say where they came from and log a bookkeeping fault;
        // interstitial requests drop their fill data when the SDK call throws.
        bool rewarded;
    };
    static const FormatRecord& RecordOf(Format format);
    static const RevenueBook& BannerRevenue();
    // Books a fill's revenue into the format's properties (may throw).
    static void BookRevenue(const RevenueBook& book, const AdRequestFillData& fill);

    void InitializationStep(const std::optional<std::string>& anyAdUnitId, bool isConsentGiven);
    engine::Routine RequestRoutine(Format format, std::string adUnitId, int intervalIndex);
    void Request(Format format, const std::string& adUnitId);
    bool IsReady(Format format, const std::string& adUnitId);
    Records& RecordsOf(Format format) { return this->*RecordOf(format).records; }
    void StopRoutine(AdRequestData& record);
    void ClearRoutine(Format format, const std::string& adUnitId);
    AdRequestData* FindAnyRecord(const std::string& adUnitId);
    void OnLoaded(Format format, const std::string& adUnitId);
    void OnFailed(Format format, const std::string& adUnitId, const std::string& error);
    // A show's bookkeeping, start events and the SDK call; ERROR through the format's event on a fault.
    void Show(Format format, const std::string& adUnitId);
    void RaiseShowError(Format format, const std::string& adUnitId);
    void SendAnalyticEvent(const std::string& eventName, bool withGameProgressTracing, bool isFunnelEvent);
    void SendAnalyticEvent(const std::string& eventName, heist::sdk::AnalyticsParameters dict,
                           bool withGameProgressTracing, bool isFunnelEvent);
    void SendAdStartAnalyticEvent(const std::string& eventName, const std::string& from,
                                  const AdRequestFillData& fill, int showCount);
    void SendAppTrackingAnalyticEvent(const std::string& eventName, const std::string& adUnitId,
                                      const AdRequestFillData& fill, int conversionValue, int showCount);
    void SendEstLTVUpdatedEvents();
    static void Warn(const std::exception& e);
    static void Log(const std::string&) {}

    // Fields in the order of the system they rebuild.
    engine::Ref<engine::Component> container;
    bool isEnabled = false;
    bool eventsSubscribed = false;
    float _lastRewardedRequestStartTime = -999999;
    float _lastInterstitialRequestStartTime = -999999;
    bool _isInitCalled = false;
    std::optional<engine::RoutineHandle> _initCoroutine;
    Records bannerAdUnitRequestMapping;
    std::map<std::string, bool> bannerAdUnitShownMapping;
    Records interstitialAdUnitRequestMapping;
    std::vector<int> interstitialRequestIntervals{0};
    Records rewardedAdUnitRequestMapping;
    std::map<std::string, AdResult> rewardedAdUnitResultMapping;
    // The latest rewarded routine started, and whose it is (informational:
    // every record holds and stops its own).
    std::optional<engine::RoutineHandle> requestRewardedAdRoutine;
    std::string requestRewardedAdRoutineUnit;
    std::vector<int> rewardedRequestIntervals{0};
    std::string rewardedShowFrom;

    std::shared_ptr<const AdditionalNetworkConfig> _additionalNetworks;
    std::vector<engine::Subscription> _sdkSubscriptions;
    std::vector<std::function<void()>> _unsubscribe;
    // Voids work scheduled by this wrapper once it is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

    static inline ImpressionNetwork _latestBannerImpression = ImpressionNetwork::None;
    static inline int _sessionStartedIntCount = 0;
    static inline int _sessionStartedRVCount = 0;
};

} // namespace Tesselark::Quillgate::Production
