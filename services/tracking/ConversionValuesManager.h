#pragma once
// Maps the install's total estimated ad revenue onto an ad-network
// conversion value (0 to 62) through a ladder of thresholds chosen by the
// country's tier; the value only ever rises, and each rise is reported as
// the user property QG_ConversionValue. Ladders are built in per tier; a
// tier's ladder can be overridden from the document store and is then saved
// ("__OVERWRITTEN_TIER{0}_CONVERSIONS__"). A saved override that does not
// read falls back to the built-in ladder with one error line; a received
// ladder with a bad key, index or value is refused. Main thread only.
#include "engine/core/Event.h"
#include "services/stubs/FirestoreManager.h"
#include "services/tracking/ConversionValueMapping.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BIToQGOverFirestore {

class ConversionValuesManager {
public:
    static constexpr std::string_view CURRENT_CONVERSION_VALUE_KEY = "__CURRENT_CONVERSION_VALUE_KEY__";
    static constexpr std::string_view OverwrittenTierKeyFormat = "__OVERWRITTEN_TIER{0}_CONVERSIONS__";
    static constexpr int LadderLength = 63;

    static inline engine::Event<> ConversionValueChanged;

    ConversionValuesManager() = default;
    // The document store to ask; the process's own stand-in when none.
    explicit ConversionValuesManager(Tesselark::Quillgate::Production::FirestoreManager* firestore)
        : _firestore(firestore) {}

    uint8_t CurrentConversionValue() const { return _currentConversionValue; }
    // Also saves it.
    void SetCurrentConversionValue(uint8_t value);

    void Initialize() {}
    void UpdateUserTrackingStatus() {}

    void OnUserLTVChanged(double userLTV);
    void FetchConversionMapping(const std::string& countryCode);
    // The document's key "<name>_<index>" to threshold; null: the fetch failed.
    void OnValuesReceived(const Tesselark::Quillgate::Production::FirestoreManager::Values* document);

    // The index of the last threshold not above the revenue in cents (0
    // without a ladder, for a revenue that is not a finite number, or when
    // even the first threshold is above it).
    uint8_t FindConversionValueByRange(double ltvInDollars) const;
    const std::optional<ConversionValueMapping>& Mapping() const { return _mapping; }

    // Where the country of the IP lookup is read; "-" (none) when unset.
    void SetCountrySource(std::function<std::string()> source) { _country = std::move(source); }

    static std::string Serialize(const std::vector<float>& values);
    // Nothing when any part does not read as a finite float.
    static std::optional<std::vector<float>> DeSerialize(std::string_view text);
    // The built-in ladder of a tier 1..8 (empty for another tier).
    static std::vector<float> BuiltInLadder(int tier);
    static std::string OverwrittenTierKey(int tier);

private:
    uint8_t _currentConversionValue = 0;
    std::optional<ConversionValueMapping> _mapping;
    Tesselark::Quillgate::Production::FirestoreManager* _firestore = nullptr;
    Tesselark::Quillgate::Production::FirestoreManager _ownFirestore;
    std::function<std::string()> _country;
};

} // namespace BIToQGOverFirestore
