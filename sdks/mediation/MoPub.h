#pragma once
// The mediation SDK's calls, as the ad layer and the consent service make
// them. The back end is the simulated network (SimulatedNetwork.h): every
// call returns at once and is answered later through MoPubManager's events,
// never inside the call. A call the network's script marks to throw throws
// std::runtime_error, as an SDK bridge does; callers guard their calls.
// Main thread only.
#include "sdks/mediation/MoPubTypes.h"
#include "sdks/mediation/SdkConfiguration.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace heist::sdk::mediation {

class MoPub {
public:
    using MediationSettings = std::vector<std::map<std::string, std::string>>;

    // ---- set-up ----
    // Reports OnSdkInitializedEvent once, some time later; later calls are ignored.
    static void InitializeSdk(const SdkConfiguration& configuration);
    static bool IsSdkInitialized();
    static std::string SdkName();
    static void ReportApplicationOpen(const std::string& iTunesAppId);
    static void EnableLocationSupport(bool shouldUseLocation);
    static void LoadBannerPluginsForAdUnits(const std::vector<std::string>& adUnitIds);
    static void LoadInterstitialPluginsForAdUnits(const std::vector<std::string>& adUnitIds);
    static void LoadRewardedVideoPluginsForAdUnits(const std::vector<std::string>& adUnitIds);

    // ---- interstitials ----
    static void RequestInterstitialAd(const std::string& adUnitId, const std::string& keywords = "",
                                      const std::string& userDataKeywords = "");
    static bool IsInterstitialReady(const std::string& adUnitId);
    static void ShowInterstitialAd(const std::string& adUnitId);
    static void DestroyInterstitialAd(const std::string& adUnitId);

    // ---- rewarded videos ----
    static void RequestRewardedVideo(const std::string& adUnitId,
                                     const MediationSettings* mediationSettings = nullptr,
                                     const std::string& keywords = "",
                                     const std::string& userDataKeywords = "", double latitude = 99999.0,
                                     double longitude = 99999.0, const std::string& customerId = "");
    static bool HasRewardedVideo(const std::string& adUnitId);
    static void ShowRewardedVideo(const std::string& adUnitId,
                                  const std::optional<std::string>& customData = {});
    static std::vector<Reward> GetAvailableRewards(const std::string& adUnitId);
    static void SelectReward(const std::string& adUnitId, const Reward& selectedReward);

    // ---- banners ----
    // Loads (and later reloads, on its own) a banner; shown once loaded until ShowBanner(id, false).
    static void RequestBanner(const std::string& adUnitId, AdPosition position,
                              MaxAdSize maxAdSize = MaxAdSize::Width320Height50,
                              const std::string& keywords = "", const std::string& userDataKeywords = "");
    static void ShowBanner(const std::string& adUnitId, bool shouldShow);
    static void RefreshBanner(const std::string& adUnitId, const std::string& keywords = "",
                              const std::string& userDataKeywords = "");
    static void DestroyBanner(const std::string& adUnitId);

    // ---- consent ----
    static bool IsGdprApplicable();
    static bool ShouldShowConsentDialog();
    // Answers with OnConsentDialogLoadedEvent.
    static void LoadConsentDialog();
    static bool IsConsentDialogReady();
    // Shows a loaded dialog; the simulated person consents.
    static void ShowConsentDialog();
    static bool CanCollectPersonalInfo();
    static ConsentStatus CurrentConsentStatus();
    static void PartnerApi_GrantConsent();
    static void PartnerApi_RevokeConsent();
};

} // namespace heist::sdk::mediation
