/*
 * Small stateless helpers for parsing numbers, stepping letter codes, resetting a position and
 * drawing random identifiers. The list parsers build on the single-value ones and skip what those
 * reject, so their output can be shorter than the input and positions need not match.
 */
#include "game/Utilities/Extensions.h"

#include <charconv>
#include <cmath>

namespace Utilities {

std::optional<int> Extensions::TryParseInt(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (*first == '+') ++first; // the invariant format accepts a leading plus
    int value = 0;
    auto [end, ec] = std::from_chars(first, last, value);
    // The whole text must be one number: "12a" stops before the end, "+" leaves nothing to read,
    // and a value too large for int sets an error. Leading spaces are rejected too.
    if (ec != std::errc() || end != last || first == last) return std::nullopt;
    return value;
}

std::optional<float> Extensions::TryParseFloat(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (*first == '+') ++first;
    float value = 0.0f;
    // The general format takes both plain and exponent notation, so "1e3" gives 1000. The result
    // does not depend on the locale.
    auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec != std::errc() || end != last || first == last) return std::nullopt;
    return value;
}

std::vector<int> Extensions::ParseStringListValuesToInts(const std::vector<std::string>& list) {
    std::vector<int> out;
    for (const std::string& s : list) {
        // Empty entries are skipped without a warning here; the float version logs them like any
        // other bad entry.
        if (s.empty()) continue;
        if (auto v = TryParseInt(s))
            out.push_back(*v);
        else
            engine::Log::Warning("ParseStringListValuesToInts: \"{0}\" is not an integer, skipped", s);
    }
    return out;
}

std::vector<float> Extensions::ParseStringListValuesToFloats(const std::vector<std::string>& list) {
    std::vector<float> out;
    for (const std::string& s : list) {
        if (auto v = TryParseFloat(s))
            out.push_back(*v);
        else
            engine::Log::Warning("ParseStringListValuesToFloats: \"{0}\" is not a number, skipped", s);
    }
    return out;
}

int Extensions::CountOf(std::string_view str, char target) {
    return int(std::count(str.begin(), str.end(), target));
}

// Counts in letters as spreadsheet columns do: "AZ" plus 1 is "BA". A text with anything but A to
// Z, or an amount of zero or less, comes back unchanged.
std::string Extensions::UpperCaseAlphabeticAddition(std::string_view sourceString, int amount) {
    std::string s(sourceString);
    if (amount <= 0) return s;
    for (char c : s)
        if (c < 'A' || c > 'Z') return s;
    long long carry = amount;
    for (size_t i = s.size(); i-- > 0;) {
        long long v = (s[i] - 'A') + carry;
        if (v < 26) {
            s[i] = char('A' + v);
            return s;
        }
        s[i] = char('A' + v % 26);
        carry = v / 26;
    }
    // Past the first character: a new leading A, plus what is left of the carry.
    while (carry > 0) {
        // There is no zero digit in front, so a new letter starts at A for a carry of 1. "Z" plus
        // 27 gives v = 52, which leaves "A" and a carry of 2; that becomes "B", so the result is
        // "BA".
        long long v = carry - 1;
        s.insert(s.begin(), char('A' + v % 26));
        carry = v / 26;
    }
    return s;
}

// Null is accepted and ignored. Rotation and scale are not touched.
void Extensions::ResetTransformExtension(engine::Transform* transform) {
    if (transform) transform->SetPosition(engine::Vector3(0, 0, 0));
}

// Takes four draws from the global generator, two for each 64-bit half, so a call also moves on
// the sequence its other users see.
std::pair<uint64_t, uint64_t> Extensions::RandomIdentifier() {
    auto& r = engine::Random::Global();
    uint64_t a = (uint64_t(r.NextUInt()) << 32) | r.NextUInt();
    uint64_t b = (uint64_t(r.NextUInt()) << 32) | r.NextUInt();
    return {a, b};
}

} // namespace Utilities
