/*
 * Orders dotted version texts by number, so "1.10" ranks above "1.9". Both public methods split
 * their texts with Components, let CompareShared decide on the positions both have, and fall back
 * to the component counts on a tie. If either text does not parse, both methods answer false, so a
 * false from one does not imply a true from the other.
 */
#include "services/utilities/StringUtilities.h"

#include "engine/text/Text.h"

#include <optional>
#include <vector>

namespace Tesselark::Quillgate::Scripts::Utilities {
namespace {

std::optional<std::vector<int32_t>> Components(std::string_view text) {
    std::vector<int32_t> out;
    size_t start = 0;
    while (true) {
        size_t dot = text.find('.', start);
        // Without a further dot, npos as the length takes the rest of the text.
        auto v = engine::Text::TryParseInt32(
            text.substr(start, dot == std::string_view::npos ? dot : dot - start));
        if (!v) return std::nullopt;
        out.push_back(*v);
        if (dot == std::string_view::npos) return out;
        start = dot + 1;
    }
}

// -1, 0, 1 over the shared components; nullopt when a text is not a version.
std::optional<int> CompareShared(const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (a[i] > b[i]) return 1;
        if (a[i] < b[i]) return -1;
    }
    return 0;
}

} // namespace

bool StringUtilities::IsVersionGreaterThanOrEqual(std::string_view thisVersion,
                                                  std::string_view fromVersion) {
    auto a = Components(thisVersion), b = Components(fromVersion);
    if (!a || !b) return false;
    int c = *CompareShared(*a, *b);
    if (c != 0) return c > 0;
    // "1.2" against "1.2.0" ties on 1 and 2, then 2 >= 3 fails, so the shorter text ranks lower.
    return a->size() >= b->size();
}

bool StringUtilities::IsVersionLessThanOrEqual(std::string_view thisVersion, std::string_view fromVersion) {
    auto a = Components(thisVersion), b = Components(fromVersion);
    if (!a || !b) return false;
    int c = *CompareShared(*a, *b);
    if (c != 0) return c < 0;
    return b->size() >= a->size();
}

} // namespace Tesselark::Quillgate::Scripts::Utilities
