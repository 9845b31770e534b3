/*
 * Assigns country codes to the tiers that select a conversion-value ladder. A fixed table is built
 * at compile time and searched from the front, with no state to set up and no required order of
 * calls. ConversionValuesManager uses the resulting number both to choose a built-in ladder and to
 * form the key of a saved one.
 */
#include "services/tracking/CountryToTiers.h"

#include <array>
#include <utility>

namespace BIToQGOverFirestore {
namespace {

// Tiers must stay within 1 to 8, because BuiltInLadder returns an empty ladder for other numbers.
// Overrides are saved per tier and not per country, so moving a code to another tier also switches
// it to that tier's saved ladder.
constexpr std::pair<std::string_view, int> Members[] = {
    {"US", 1}, {"HK", 2}, {"JP", 2}, {"TW", 2}, {"KR", 3}, {"CN", 3}, {"AU", 3}, {"CA", 3}, {"GB", 4},
    {"SG", 4}, {"MO", 4}, {"DE", 4}, {"CH", 4}, {"NO", 4}, {"NZ", 4}, {"AT", 4}, {"DK", 5}, {"FR", 5},
    {"SE", 5}, {"MY", 5}, {"TH", 5}, {"PR", 5}, {"IE", 5}, {"TR", 5}, {"EE", 5}, {"LU", 5}, {"HN", 5},
    {"NL", 5}, {"ZA", 5}, {"AE", 6}, {"BE", 6}, {"IL", 6}, {"QA", 6}, {"FI", 6}, {"PY", 6}, {"SA", 6},
    {"RU", 6}, {"BR", 6}, {"IT", 6}, {"KW", 6}, {"IS", 6}, {"PH", 6}, {"PL", 6}, {"ID", 6}, {"CL", 6},
    {"LT", 6}, {"LV", 6}, {"NP", 6}, {"VN", 7}, {"MX", 7}, {"ES", 7}, {"CZ", 7}, {"RO", 7}, {"PT", 7},
    {"GR", 7}, {"EC", 7}, {"BG", 7}, {"SK", 7}, {"CR", 7}, {"BY", 7}, {"OM", 7}, {"BH", 7}, {"AZ", 7},
    {"UZ", 7}, {"SI", 7}, {"MD", 7}, {"UA", 7}, {"CO", 7}, {"DO", 7}, {"HU", 7}, {"PK", 7}, {"JO", 7},
    {"MA", 7}, {"PA", 7}, {"PE", 7}, {"HR", 7}, {"PS", 7}, {"JM", 7}, {"IN", 7}, {"EG", 7}, {"AR", 7},
    {"KZ", 7}, {"KH", 7}, {"AL", 7}, {"GE", 7}, {"RS", 7}, {"LB", 7}, {"UY", 7}, {"AM", 7}, {"VE", 7},
    {"GT", 7}, {"SV", 7}, {"MM", 7}, {"BA", 7}, {"TT", 7}, {"KG", 7}, {"BO", 7}, {"GG", 8}, {"AS", 8},
    {"ET", 8}, {"VI", 8}, {"GU", 8}, {"MQ", 8}, {"MV", 8}, {"IM", 8}, {"GL", 8}, {"JE", 8}, {"VG", 8},
    {"GF", 8}, {"LR", 8}, {"CI", 8}, {"DM", 8}, {"AI", 8}, {"BJ", 8}, {"FJ", 8}, {"MU", 8}, {"AW", 8},
    {"SX", 8}, {"CY", 8}, {"MT", 8}, {"TZ", 8}, {"BM", 8}, {"KY", 8}, {"BW", 8}, {"MP", 8}, {"IR", 8},
    {"GD", 8}, {"GN", 8}, {"BS", 8}, {"NG", 8}, {"KE", 8}, {"GP", 8}, {"NA", 8}, {"FO", 8}, {"SO", 8},
    {"GI", 8}, {"HT", 8}, {"ZM", 8}, {"AG", 8}, {"SC", 8}, {"LA", 8}, {"ME", 8}, {"AF", 8}, {"GY", 8},
    {"BN", 8}, {"ZW", 8}, {"MR", 8}, {"NC", 8}, {"MZ", 8}, {"MG", 8}, {"GA", 8}, {"TC", 8}, {"SL", 8},
    {"NI", 8}, {"SR", 8}, {"AO", 8}, {"BZ", 8}, {"GH", 8}, {"BB", 8}, {"LK", 8}, {"YE", 8}, {"ML", 8},
    {"LI", 8}, {"CD", 8}, {"MC", 8}, {"GM", 8}, {"MW", 8}, {"IQ", 8}, {"MN", 8}, {"MK", 8}, {"BD", 8},
    {"DZ", 8}, {"LY", 8}, {"TN", 8}, {"SN", 8}, {"LC", 8}, {"PF", 8}, {"CM", 8}, {"TG", 8}, {"VC", 8},
    {"RW", 8}, {"KN", 8}, {"PM", 8}, {"CV", 8}, {"MF", 8}, {"PW", 8}, {"AD", 8}, {"TJ", 8}, {"UG", 8},
    {"YT", 8}, {"BT", 8}, {"BF", 8}, {"CG", 8}, {"GQ", 8}, {"ER", 8}, {"NE", 8}, {"WS", 8}, {"LS", 8},
    {"BQ", 8}, {"SM", 8}, {"CK", 8}, {"DJ", 8}, {"SD", 8}, {"CF", 8}, {"FK", 8}, {"GW", 8}, {"MH", 8},
    {"PG", 8}, {"SZ", 8},
};

} // namespace

// The match is exact and case-sensitive: "JP" gives 2, while "jp" gives nothing. Callers must
// handle the empty result, as there is no default tier; the manager then installs no ladder.
std::optional<int> TierOfCountry(std::string_view countryCode) {
    for (auto& [code, tier] : Members)
        if (code == countryCode) return tier;
    return std::nullopt;
}

// Counts table rows, so it follows additions by itself, but a code listed twice would count twice.
int CountryToTiersCount() {
    return int(std::size(Members));
}

} // namespace BIToQGOverFirestore
