/*
 * Turns revenue into a conversion value by way of a threshold ladder held in _mapping.
 * FetchConversionMapping installs the tier's saved or built-in ladder at once, then asks the
 * document store for a newer one, which OnValuesReceived checks, installs and saves for the next
 * start. OnUserLTVChanged looks revenue up in the current ladder and publishes a rise. Until a
 * ladder is installed the lookup gives 0, so revenue reported earlier changes nothing.
 */
#include "services/tracking/ConversionValuesManager.h"

#include "engine/log/Log.h"
#include "engine/store/Store.h"
#include "engine/text/Text.h"
#include "services/QuillgateLogger.h"
#include "services/tracking/CountryToTiers.h"
#include "services/tracking/IOSATTConversionManager.h"
#include "services/user/UserProperties.h"

#include <any>
#include <cmath>

namespace BIToQGOverFirestore {
namespace {

using engine::Text;

// Tier factors in hundredths and the base ladder in tenths: their product in
// thousandths always ends in 0, so the two-decimal entries are exact.
constexpr int FactorHundredths[9] = {0, 185, 220, 140, 100, 60, 40, 25, 10};

// Four straight pieces that keep rising where they meet: 0 to 110 in steps of 10, 116 to 290 in
// steps of 6, 300 to 400 in steps of 10, and 420 to 600 in steps of 20 at index 62.
int BaseTenths(int index) {
    if (index <= 11) return index * 10;
    if (index <= 41) return 116 + 6 * (index - 12);
    if (index <= 52) return 300 + 10 * (index - 42);
    return 420 + 20 * (index - 53);
}

bool IsCountryCode(std::string_view code) {
    return code.size() == 2 && code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' && code[1] <= 'Z';
}

// any_cast matches the exact stored type and converts nothing, so each numeric type has to be
// tried by itself.
std::optional<double> AsNumber(const std::any& value) {
    if (auto* d = std::any_cast<double>(&value)) return *d;
    if (auto* f = std::any_cast<float>(&value)) return double(*f);
    if (auto* i = std::any_cast<int>(&value)) return double(*i);
    if (auto* l = std::any_cast<int64_t>(&value)) return double(*l);
    return std::nullopt;
}

} // namespace

std::string ConversionValuesManager::OverwrittenTierKey(int tier) {
    return Text::Format(OverwrittenTierKeyFormat, tier);
}

std::vector<float> ConversionValuesManager::BuiltInLadder(int tier) {
    if (tier < 1 || tier > 8) return {};
    std::vector<float> ladder;
    ladder.reserve(LadderLength);
    for (int i = 0; i < LadderLength; ++i) {
        // Integers are kept until the last division to avoid accumulated rounding. Tier 1 at index
        // 12: 116 * 185 = 21460 thousandths, then 2146 hundredths, then 21.46 cents.
        int thousandths = BaseTenths(i) * FactorHundredths[tier];
        ladder.push_back(float(double(thousandths / 10) / 100.0));
    }
    return ladder;
}

// Stores any value, even a lower one; the rule that the value only rises is kept by
// OnUserLTVChanged.
void ConversionValuesManager::SetCurrentConversionValue(uint8_t value) {
    _currentConversionValue = value;
    engine::Store::SetInt(CURRENT_CONVERSION_VALUE_KEY, value);
}

uint8_t ConversionValuesManager::FindConversionValueByRange(double ltvInDollars) const {
    if (!_mapping || _mapping->MappingValues.empty()) return 0;
    // NaN compares false with every threshold, so without this test it would reach the top index.
    if (!std::isfinite(ltvInDollars)) return 0;
    // Saturates: a revenue beyond the float range is above every threshold anyway.
    double cents = ltvInDollars * 100.0;
    float x = cents > 3.0e38 ? 3.0e38f : cents < -3.0e38 ? -3.0e38f : float(cents);
    const auto& values = _mapping->MappingValues;
    size_t result = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        // Stopping at the first larger threshold relies on an ascending ladder. With the tier 1
        // ladder, $0.22 is 22 cents: 21.46 at index 12 passes, 22.57 at index 13 stops the loop,
        // and the result is 12.
        if (values[i] > x) break;
        result = i;
    }
    // Capped because the cast would wrap: index 256 would otherwise become 0.
    return uint8_t(result > 255 ? 255 : result);
}

void ConversionValuesManager::OnUserLTVChanged(double userLTV) {
    uint8_t v = FindConversionValueByRange(userLTV);
    if (v <= _currentConversionValue) return;
    // Stored before the event is raised, so handlers that read CurrentConversionValue() see the
    // new value.
    SetCurrentConversionValue(v);
    ConversionValueChanged.Raise();
    Tesselark::Quillgate::User::UserProperties::SetQG_ConversionValue(v);
    Tesselark::Quillgate::ATTrackingHelper::IOSATTConversionManager::SkAdNetworkUpdateConversionValue(v);
}

std::string ConversionValuesManager::Serialize(const std::vector<float>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) out += '|';
        out += Text::ToString(values[i], "R");
    }
    return out;
}

std::optional<std::vector<float>> ConversionValuesManager::DeSerialize(std::string_view text) {
    std::vector<float> out;
    size_t start = 0;
    for (;;) {
        // A trailing bar leaves start equal to the text's length, which substr accepts and answers
        // with an empty last part.
        size_t bar = text.find('|', start);
        auto part = text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
        auto v = Text::TryParseFloat(part);
        if (!v || !std::isfinite(*v)) return std::nullopt;
        out.push_back(*v);
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return out;
}

void ConversionValuesManager::FetchConversionMapping(const std::string& countryCode) {
    // A country without a tier leaves the present mapping untouched, yet a well-formed code still
    // goes on to the document request.
    if (auto tier = TierOfCountry(countryCode)) {
        std::string key = OverwrittenTierKey(*tier);
        std::optional<std::vector<float>> ladder;
        // HasKey separates a tier that was never overridden, which is normal and silent, from a
        // saved text that cannot be read, which is logged.
        if (engine::Store::HasKey(key)) {
            std::string saved = engine::Store::GetString(key, "");
            ladder = DeSerialize(saved);
            if (!ladder)
                engine::Log::Error(
                    "ConversionValuesManager: the saved \"{0}\" is not a ladder; the built-in ladder of "
                    "tier {1} is used",
                    key, *tier);
        }
        _mapping = ConversionValueMapping{ladder ? std::move(*ladder) : BuiltInLadder(*tier)};
    }
    // The code names a document-store collection: only a plain country code may.
    if (!IsCountryCode(countryCode)) {
        engine::Log::Error("ConversionValuesManager: \"{0}\" is not a country code; no mapping is fetched",
                           countryCode);
        return;
    }
    auto* firestore = _firestore ? _firestore : &_ownFirestore;
    // The callback captures this, so the manager must outlive the request.
    firestore->GetDocumentFromFireStore(
        countryCode, "ConversionMapping", "ConversionMapping",
        [this](const Tesselark::Quillgate::Production::FirestoreManager::Values& v) { OnValuesReceived(&v); },
        true);
}

void ConversionValuesManager::OnValuesReceived(
    const Tesselark::Quillgate::Production::FirestoreManager::Values* document) {
    if (!document) {
        Tesselark::Quillgate::QuillgateLogger::LogError("ConversionMapping Fetching is failed!");
        return;
    }
    // Every index must be below the entry count and used once, so a document that passes the loop
    // has filled each slot. With three entries, indices 0, 1 and 2 pass, while 0, 1 and 3 are
    // refused.
    const size_t count = document->size();
    std::vector<float> ladder(count, 0.0f);
    std::vector<bool> filled(count, false);
    for (auto& [key, value] : *document) {
        // The index lies between the first and second underscore, or runs to the end: in
        // "tier_12_x" these are at 4 and 7, so two characters from position 5 give 12.
        size_t first = key.find('_');
        std::optional<int32_t> index;
        if (first != std::string::npos) {
            size_t second = key.find('_', first + 1);
            index = Text::TryParseInt32(std::string_view(key).substr(
                first + 1, second == std::string::npos ? std::string::npos : second - first - 1));
        }
        auto number = AsNumber(value);
        if (!index || *index < 0 || size_t(*index) >= count || filled[size_t(*index)] || !number ||
            !std::isfinite(*number)) {
            engine::Log::Error(
                "ConversionValuesManager: the received mapping entry \"{0}\" is not usable; the "
                "received mapping is not used",
                key);
            // Leaving here changes neither the mapping nor the store, since the ladder is still a
            // local.
            return;
        }
        ladder[size_t(*index)] = float(*number);
        filled[size_t(*index)] = true;
    }
    // The tier comes from the country known when the document arrives, not from the code passed to
    // the fetch.
    std::string country = _country ? _country() : std::string("-");
    auto tier = TierOfCountry(country);
    if (!tier) return;
    // An identical ladder needs no new save.
    if (_mapping && _mapping->MappingValues == ladder) return;
    _mapping = ConversionValueMapping{ladder};
    engine::Store::SetString(OverwrittenTierKey(*tier), Serialize(ladder));
}

} // namespace BIToQGOverFirestore
