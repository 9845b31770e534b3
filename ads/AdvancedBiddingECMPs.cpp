/*
 * Keeps one class-wide record per ad format and fills it either through the setters or from
 * fetched documents. FetchECPMs() issues three separate requests; each answer goes through its own
 * handler to SetValuesFor(), which converts and stores the values. The formats do not depend on
 * each other, so one can be filled while the others still hold -1.
 */
#include "ads/AdvancedBiddingECMPs.h"

#include "ads/AdLayerServices.h"
#include "engine/text/Text.h"
#include "services/QuillgateLogger.h"

#include <optional>

namespace BIToQGOverFirestore {
namespace {

using Record = AdvancedBiddingECMPs::ECPMonetisationValuesByNetworkData;

struct Records {
    Record Interstitial, Rewarded, Banner;
};

// The getters return references into this one object, so a caller that keeps a reference sees
// later updates.
Records& R() {
    static Records r;
    return r;
}

// The entry's text, whatever the document stored it as.
std::optional<std::string> TextOf(const std::any& value) {
    // std::any_cast matches the exact stored type only, so each supported type is tried in turn.
    // Any other type yields nothing, which SetValuesFor() turns into 0.
    if (auto* s = std::any_cast<std::string>(&value)) return *s;
    if (auto* c = std::any_cast<const char*>(&value)) return std::string(*c);
    if (auto* d = std::any_cast<double>(&value)) return engine::Text::ToString(*d, "R");
    if (auto* f = std::any_cast<float>(&value)) return engine::Text::ToString(*f, "R");
    if (auto* i = std::any_cast<int>(&value)) return std::to_string(*i);
    if (auto* l = std::any_cast<int64_t>(&value)) return std::to_string(*l);
    return std::nullopt;
}

} // namespace

const Record& AdvancedBiddingECMPs::InterstitialECPMonetisationValues() {
    return R().Interstitial;
}
const Record& AdvancedBiddingECMPs::RewardedECPMonetisationValues() {
    return R().Rewarded;
}
const Record& AdvancedBiddingECMPs::BannerECPMonetisationValues() {
    return R().Banner;
}

void AdvancedBiddingECMPs::SetInterstitalECPMs(const Record& record) {
    R().Interstitial = record;
}
void AdvancedBiddingECMPs::SetRewardedECPMs(const Record& record) {
    R().Rewarded = record;
}
void AdvancedBiddingECMPs::SetBannerECPMs(const Record& record) {
    R().Banner = record;
}

void AdvancedBiddingECMPs::FetchECPMs(const std::string& countryCode, const std::string& intAdUId,
                                      const std::string& rvAdUId, const std::string& bannerAdUId) {
    auto& store = Tesselark::Quillgate::AdLayerServices::Current();
    // The callback captures nothing and writes to the class-wide record, so it does not matter
    // when the answer arrives or whether the caller still exists.
    store.GetDocument(countryCode, intAdUId, "InterstitialECPMs",
                      [](const Document& d) { OnInterstitialResulted(&d); });
    store.GetDocument(countryCode, rvAdUId, "RewardedECPMs",
                      [](const Document& d) { OnRewardedResulted(&d); });
    store.GetDocument(countryCode, bannerAdUId, "BannerECPMs",
                      [](const Document& d) { OnBannerResulted(&d); });
}

void AdvancedBiddingECMPs::OnInterstitialResulted(const Document* result) {
    SetValuesFor(R().Interstitial, result);
}
void AdvancedBiddingECMPs::OnRewardedResulted(const Document* result) {
    SetValuesFor(R().Rewarded, result);
}
void AdvancedBiddingECMPs::OnBannerResulted(const Document* result) {
    SetValuesFor(R().Banner, result);
}

void AdvancedBiddingECMPs::SetValuesFor(Record& record, const Document* result) {
    using Tesselark::Quillgate::QuillgateLogger;
    // A null result leaves the record as it was, including values from an earlier fetch.
    if (!result) {
        QuillgateLogger::LogError("ECPM Fetching is failed!");
        return;
    }
    // The record's public fields, in declaration order.
    struct Field {
        const char* Name;
        float Record::*Member;
    };
    // Each row ties a document key to its record member; a network added to the record is filled
    // only once it has a row here.
    static constexpr Field fields[] = {{"Facebook", &Record::Facebook}};
    for (const Field& field : fields) {
        auto it = result->find(field.Name);
        if (it == result->end()) {
            QuillgateLogger::LogError(std::string("Field named \"") + field.Name +
                                      "\" could not be found in Firestore!");
            // A missing field keeps its former value, unlike a field that is present but
            // unreadable, which becomes 0 below.
            continue;
        }
        std::optional<std::string> text = TextOf(it->second);
        std::optional<float> parsed = text ? engine::Text::TryParseFloat(*text) : std::nullopt;
        // Per thousand to per impression: a stored "2.5" becomes 0.0025.
        record.*field.Member = parsed ? *parsed * 0.001f : 0.0f;
    }
}

void AdvancedBiddingECMPs::ResetStaticState() {
    // Assigns in place, so references handed out by the getters stay valid and read -1 again.
    R() = Records();
}

} // namespace BIToQGOverFirestore
