#pragma once
// Per-format ECPM records that give an undisclosed impression a revenue
// value: the revenue of one Audience Network impression, -1 while unknown
// (negative values add nothing). They could be filled from the document
// store, which never answers here, so they stay -1 for the run unless set.
#include <any>
#include <map>
#include <string>

namespace BIToQGOverFirestore {

class AdvancedBiddingECMPs {
public:
    class ECPMonetisationValuesByNetworkData {
    public:
        float Facebook = -1;
    };

    using Document = std::map<std::string, std::any>;

    static const ECPMonetisationValuesByNetworkData& InterstitialECPMonetisationValues();
    static const ECPMonetisationValuesByNetworkData& RewardedECPMonetisationValues();
    static const ECPMonetisationValuesByNetworkData& BannerECPMonetisationValues();

    static void SetInterstitalECPMs(const ECPMonetisationValuesByNetworkData& record);
    static void SetRewardedECPMs(const ECPMonetisationValuesByNetworkData& record);
    static void SetBannerECPMs(const ECPMonetisationValuesByNetworkData& record);

    // Asks the document store for the three records of a country and its ad units.
    static void FetchECPMs(const std::string& countryCode, const std::string& intAdUId,
                           const std::string& rvAdUId, const std::string& bannerAdUId);
    static void OnInterstitialResulted(const Document* result);
    static void OnRewardedResulted(const Document* result);
    static void OnBannerResulted(const Document* result);

    // Fills a record from a fetched document (ECPMs per thousand, stored per impression).
    static void SetValuesFor(ECPMonetisationValuesByNetworkData& record, const Document* result);

    // All three back to -1.
    static void ResetStaticState();
};

} // namespace BIToQGOverFirestore
