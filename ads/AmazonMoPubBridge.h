#pragma once
// Pre-bid keywords for mediation requests: keeps one pre-bid request per
// format under way and hands out the latest answer's keywords once each. It
// also passes the mediation SDK's consent on to the pre-bid SDK. Nothing
// turns it on yet: the wrapper's keyword providers still give "".
//
// A failed pre-bid request is logged and fetched again, forced, 3 s of real
// time later, without limit. That needs a back-off before this goes live.
#include "engine/core/Event.h"
#include "sdks/mediation/MoPubTypes.h"

#include <functional>
#include <optional>
#include <string>

namespace heist::sdk::prebid {
class AdResponse;
}

namespace QG::AdditionalNetworks::Amazon {

class AmazonMoPubBridge {
public:
    using ConsentStatus = heist::sdk::mediation::ConsentStatus;

    static void InitializeAmazon(const std::string& amazonApiKey, const std::string& amazonBannerId,
                                 const std::string& amazonInterstitialId, const std::string& amazonRVId,
                                 bool testMode, bool logsEnabled, bool geoLocation);
    static bool IsInitialized();

    // The stored keywords of the format (then ""), and a fetch of it, not forced.
    static std::string GetAndFetchBannerKeywords();
    static std::string GetAndFetchInterstitialKeywords();
    static std::string GetAndFetchRewardedKeywords();

    static void FetchBannerKeywords(bool force);
    static void FetchInterstitialKeywords(bool force);
    static void FetchRewardedKeywords(bool force);

    static void HandleConsent(ConsentStatus newStatus);
    static void ReHandleConsent();
    static void OnConsentStatusChanged(ConsentStatus oldStatus, ConsentStatus newStatus, bool canCollect);

    static void NullRspHandler(const heist::sdk::prebid::AdResponse&) {}
    static void NullErrHandler(const std::string&) {}

    static inline engine::Event<> BannerFetchingForced;
    static inline engine::Event<> InterstitialFetchingForced;
    static inline engine::Event<> RewardedFetchingForced;

    // Whether GDPR applies: true, false or not known. The mediation SDK's answer unless set.
    static void SetGdprApplicableSource(std::function<std::optional<bool>()> source);
    static bool IsFetching(int format);
    // A fresh run's class-wide state.
    static void ResetStaticState();
};

} // namespace QG::AdditionalNetworks::Amazon

namespace QG::AdditionalNetworks::PangleChina::Scripts {

class PangleSDKInterface {
public:
    static void SetPangleSDK(bool /*isOversea*/) {}
};

} // namespace QG::AdditionalNetworks::PangleChina::Scripts
