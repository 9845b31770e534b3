/*
 * Reads integers, floating-point numbers and booleans from text without consulting the locale.
 * After outer whitespace is trimmed, the whole text must be the value, so "12px" and an empty
 * string both give nullopt. The number parsers take off one sign, parse the magnitude and put the
 * sign back last. A value too large for its type is refused, while a floating-point one too small
 * to represent becomes zero.
 */
#include "engine/text/Text.h"
#include "engine/text/TextInternal.h"

#include <charconv>
#include <cmath>
#include <limits>

// std::from_chars reads the same in every locale; strtod and friends would
// take the decimal point from LC_NUMERIC.

namespace engine {
namespace {

using text_internal::Trim;

// Strips a leading sign; false when nothing but the sign is left.
bool TakeSign(std::string_view& text, bool& negative) {
    negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    return !text.empty();
}

// The negative limit is one larger because two's complement reaches one further below zero: for
// int32, 2147483648 passes only with a minus.
std::optional<int64_t> ParseInteger(std::string_view text, uint64_t maxPositive) {
    text = Trim(text);
    bool negative = false;
    if (!TakeSign(text, negative)) return std::nullopt;
    const uint64_t limit = negative ? maxPositive + 1 : maxPositive;
    uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tests value * 10 + digit against the limit before computing it, so nothing wraps. With
        // limit 2147483647 and value 214748364, digit 7 gives 214748364 and passes; digit 8 gives
        // 214748363 and is refused.
        if (value > (limit - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    // Negated while unsigned, since the magnitude of the lowest int64_t has no positive signed
    // counterpart.
    if (negative) return static_cast<int64_t>(0 - value);
    return static_cast<int64_t>(value);
}

// from_chars says only "out of range"; the decimal magnitude of the text says
// which way. Below 1 it underflowed and reads as zero.
bool IsUnderflow(std::string_view number) {
    // Power of ten just above the number: "123" gives 3, "0.001" gives -2. So "123e-400" ends at
    // -397, an underflow, and "0.001e400" at 398, an overflow.
    int64_t magnitude = 0;
    size_t i = 0;
    bool seenDigit = false;
    for (; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i) {
        if (number[i] != '0' || seenDigit) {
            seenDigit = true;
            ++magnitude;
        }
    }
    if (i < number.size() && number[i] == '.') {
        ++i;
        for (; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i) {
            // Fraction digits after the first nonzero digit don't move the magnitude.
            if (seenDigit) continue;
            if (number[i] == '0')
                --magnitude;
            else
                seenDigit = true;
        }
    }
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < number.size() && (number[i] == '+' || number[i] == '-')) negative = number[i++] == '-';
        int64_t exponent = 0;
        // The exponent stops growing at ten digits, so a long one can't overflow, but its digits
        // are still consumed.
        for (; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i)
            if (exponent < 1000000000) exponent = exponent * 10 + (number[i] - '0');
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude <= 0;
}

template <class F> std::optional<F> ParseFloating(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!TakeSign(text, negative)) return std::nullopt;
    // Digits or a point must come first: this turns away "inf", "nan" and a second sign.
    const char first = text.front();
    if (!((first >= '0' && first <= '9') || first == '.')) return std::nullopt;
    F value{};
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, value, std::chars_format::general);
    // Checked before the error code, because an out-of-range result also sets ptr past the number:
    // "1e999x" fails here for its tail.
    if (r.ptr != end) return std::nullopt;
    if (r.ec == std::errc::result_out_of_range) {
        if (!IsUnderflow(text)) return std::nullopt;
        value = 0;
    } else if (r.ec != std::errc()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

} // namespace

std::optional<int32_t> Text::TryParseInt32(std::string_view text) {
    const auto v = ParseInteger(text, std::numeric_limits<int32_t>::max());
    if (!v) return std::nullopt;
    // Loses nothing, as ParseInteger has already held the value to the int32 range.
    return static_cast<int32_t>(*v);
}

std::optional<int64_t> Text::TryParseInt64(std::string_view text) {
    return ParseInteger(text, std::numeric_limits<int64_t>::max());
}

std::optional<float> Text::TryParseFloat(std::string_view text) {
    return ParseFloating<float>(text);
}

std::optional<double> Text::TryParseDouble(std::string_view text) {
    return ParseFloating<double>(text);
}

std::optional<bool> Text::TryParseBool(std::string_view text) {
    text = Trim(text);
    // Folds only `a`, so `b` must be given in lower case.
    auto equalsNoCase = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            const char c = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] + 32) : a[i];
            if (c != b[i]) return false;
        }
        return true;
    };
    if (equalsNoCase(text, "true")) return true;
    if (equalsNoCase(text, "false")) return false;
    return std::nullopt;
}

} // namespace engine
