// The per-format records behind the wrapper's shared request, fill and show paths.
#include "ads/AdLayerServices.h"
#include "ads/MoPubAdManager.h"

#include "sdks/mediation/MoPub.h"

namespace Tesselark::Quillgate::Production {

using BIToQGOverFirestore::AdvancedBiddingECMPs;
using heist::sdk::mediation::MoPub;

// Lets one set of request and show code serve interstitial and rewarded ads by holding what
// differs between them in two constant tables of member and function pointers. RecordOf picks the
// table, and the caller applies its member pointers to its own manager, so maps and intervals stay
// per instance while the show counts are class-wide. BookRevenue takes just the revenue part of a
// table, which is why banners need no more than BannerRevenue.
const MoPubAdManager::FormatRecord& MoPubAdManager::RecordOf(Format format) {
    static const FormatRecord interstitial{
        .records = &MoPubAdManager::interstitialAdUnitRequestMapping,
        .requestIntervals = &MoPubAdManager::interstitialRequestIntervals,
        .lastRequestStartTime = &MoPubAdManager::_lastInterstitialRequestStartTime,
        .sessionShowCount = &_sessionStartedIntCount,
        .requestStem = AdAnalyticEvents::AD_INT_REQ,
        .startStem = AdAnalyticEvents::AD_INT_START,
        .showEventId = &AdLayerServices::GetInterstitialEventId,
        .revenue = {&AdLayerServices::Increase_QG_undisclosed_INT, &AdLayerServices::Increase_QG_estLTV_INT,
                    &AdvancedBiddingECMPs::InterstitialECPMonetisationValues},
        .isReady = &MoPubAdManager::IsInterstitialReady,
        .sdkRequest =
            [](const std::string& id) {
                // The first pair of parentheses fetches the provider and the second runs it, so
                // keywords are read afresh at each request. The lambda must stay captureless to
                // convert to the plain function pointer in the table.
                MoPub::RequestInterstitialAd(id, GetAdditionalInterstitialKeywords()(), "");
            },
        .sdkShow = [](const std::string& id) { MoPub::ShowInterstitialAd(id); },
        .rewarded = false,
    };
    static const FormatRecord rewarded{
        .records = &MoPubAdManager::rewardedAdUnitRequestMapping,
        .requestIntervals = &MoPubAdManager::rewardedRequestIntervals,
        .lastRequestStartTime = &MoPubAdManager::_lastRewardedRequestStartTime,
        .sessionShowCount = &_sessionStartedRVCount,
        .requestStem = AdAnalyticEvents::AD_REW_REQ,
        .startStem = AdAnalyticEvents::AD_REW_START,
        .showEventId = &AdLayerServices::GetRewardedEventId,
        .revenue = {&AdLayerServices::Increase_QG_undisclosed_RV, &AdLayerServices::Increase_QG_estLTV_RV,
                    &AdvancedBiddingECMPs::RewardedECPMonetisationValues},
        .isReady = &MoPubAdManager::HasRewardedVideo,
        .sdkRequest =
            [](const std::string& id) {
                MoPub::RequestRewardedVideo(id, nullptr, GetAdditionalRewardedKeywords()(), "", 99999.0,
                                            99999.0, "");
            },
        .sdkShow = [](const std::string& id) { MoPub::ShowRewardedVideo(id, std::nullopt); },
        .rewarded = true,
    };
    // Any value other than Interstitial gets the rewarded table, so a new Format needs its own
    // branch here.
    return format == Format::Interstitial ? interstitial : rewarded;
}

const MoPubAdManager::RevenueBook& MoPubAdManager::BannerRevenue() {
    // Filled by position: counter, adder, then eCPM getter, as RevenueBook declares them.
    static const RevenueBook banner{&AdLayerServices::Increase_QG_undisclosed_Banner,
                                    &AdLayerServices::Increase_QG_estLTV_Banner,
                                    &AdvancedBiddingECMPs::BannerECPMonetisationValues};
    return banner;
}

// An undisclosed fill with an eCPM of 2.5 raises the count by 1 and adds 2.5; with an eCPM of 0 it
// is still counted but adds nothing. A disclosed fill estimated at 0.8 adds 0.8 and leaves the
// count alone.
void MoPubAdManager::BookRevenue(const RevenueBook& book, const AdRequestFillData& fill) {
    AdLayerServices& services = AdLayerServices::Current();
    if (fill.isUndisclosed()) {
        (services.*book.countUndisclosed)(1);
        if (float ecpm = book.ecpms().Facebook; ecpm > 0) (services.*book.addEstLTV)(ecpm);
    } else if (double value = fill.estValue(); value > 0) {
        (services.*book.addEstLTV)(value);
    }
}

} // namespace Tesselark::Quillgate::Production
