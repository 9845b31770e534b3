#pragma once
// Text formatting and parsing in one invariant culture, whatever the process
// locale says: '.' is the decimal point, there are no group separators, and
// the same value always prints the same text on every machine.
//
// Composite patterns: "{index[,alignment][:format]}", "{{" and "}}" for braces.
// A positive alignment pads on the left (right-aligned), a negative one on the
// right; width counts UTF-8 characters.
//
// Number formats:
//   "" / "G" / "G<n>"  general: n significant digits (default 15 for double,
//                      7 for float, all digits for integers); scientific
//                      ("1E+20", "1E-05") when the exponent is < -4 or >= n.
//   "R"                shortest text that reads back to the same value, in
//                      the notation of "G" with n the larger of the default
//                      and the digit count ("1E+20", "16777216" for a float).
//   "F<d>" / "N<d>"    d decimals (default 2); N is F, no group separators.
//   "E<d>"             scientific, d decimals (default 6), "1.000000E+003".
//   "P<d>"             percent: value * 100, d decimals (default 2), "12.50 %".
//   "D<n>"             integers only: at least n digits, zero padded.
//   "X<n>" / "x<n>"    integers only: hex, at least n digits; a negative value
//                      shows the two's complement of its own width.
//   custom             '0' digit or zero, '#' digit if any, '.' decimal point,
//                      '%' percent, '\x' and '...' literals, ',' ignored:
//                      "0000", "0.00", "#.##", "0.". No ';' sections and no
//                      "E+0" exponents: those count as unusable formats.
// Rounding is half away from zero on the exact binary value: F3 of 1.0005 is
// "1.000" (1.0005 is really 1.000499999...), F2 of 0.125 is "0.13". Negative
// zero, and a negative value that rounds to zero, print without a sign.
// Infinity, -Infinity and NaN print as those words in every format.
// Precision is 0..99.
//
// Date formats: "" / "G" = "MM/dd/yyyy HH:mm:ss", "d" = "MM/dd/yyyy",
// "T" = "HH:mm:ss", "s" = "yyyy-MM-ddTHH:mm:ss", "u" = "yyyy-MM-dd HH:mm:ssZ";
// custom with yyyy yy MM M dd d HH H mm m ss s, MMM MMMM ddd dddd (English
// month and day names), '...' and '\x' literals, '%' to make a one-letter
// custom pattern. The 12-hour clock, fractions and zones (h t f F z K g) are
// unusable; every other character is literal.
//
// Faults never throw. A broken pattern (unclosed brace, index without an
// argument, bad alignment) returns the pattern followed by BadPatternMarker;
// a format its value cannot take ("X" on a double, "Q") prints the value in
// its default format. Either logs one warning per distinct pattern or format.
//
// Parsers take leading and trailing white space and a leading '+' or '-',
// and give nothing on anything else: overflow, a comma, NaN, Infinity,
// trailing junk, empty text.
#include "engine/text/DateTime.h"
#include "engine/text/TextArg.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Text {
public:
    static constexpr std::string_view BadPatternMarker = " [bad format]";

    template <class... A> static std::string Format(std::string_view pattern, const A&... args) {
        if constexpr (sizeof...(A) == 0) {
            return FormatArgs(pattern, {});
        } else {
            const TextArg list[] = {TextArg(args)...};
            return FormatArgs(pattern, std::span<const TextArg>(list, sizeof...(A)));
        }
    }
    static std::string FormatArgs(std::string_view pattern, std::span<const TextArg> args);

    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) static std::string
        ToString(T value, std::string_view format = "") {
        std::string out;
        AppendFormatted(out, TextArg(value), format);
        return out;
    }
    static std::string ToString(float value, std::string_view format = "");
    static std::string ToString(double value, std::string_view format = "");
    static std::string ToString(bool value);
    static std::string ToString(const DateTime& value, std::string_view format = "");
    static std::string ToString(char, std::string_view = "") = delete;

    // Appends one value as a "{0:format}" item would print it.
    static void AppendFormatted(std::string& out, const TextArg& value, std::string_view format);

    static std::optional<int32_t> TryParseInt32(std::string_view text);
    static std::optional<int64_t> TryParseInt64(std::string_view text);
    // Decimal or scientific ("1e3", ".5", "5."); a value too small for the type
    // reads as zero, one too large fails.
    static std::optional<float> TryParseFloat(std::string_view text);
    static std::optional<double> TryParseDouble(std::string_view text);
    // "true" or "false" in any case.
    static std::optional<bool> TryParseBool(std::string_view text);
    // Exactly the given date format (see above; "" is the default one). Fields
    // written with two letters take exactly two digits, one letter one or two;
    // "yy" is 2000..2029 for 00..29, 1930..1999 otherwise.
    static std::optional<DateTime> TryParseDate(std::string_view text, std::string_view exactFormat);
    // "2026-12-26", "2026-12-26T08:15:00", with optional fractional seconds
    // (dropped: DateTime counts whole seconds) and 'Z' or an offset "+02:00",
    // "+0200", "+02". The result is UTC; without an offset the time is taken as UTC.
    static std::optional<DateTime> TryParseDateIso(std::string_view text);

    // Every piece between separators, empty ones too: "a,,b" gives "a", "", "b";
    // "" gives one empty piece. The pieces view `text`.
    static std::vector<std::string_view> Split(std::string_view text, char separator);
    // ASCII letters lowered, every other byte kept: the same on every machine.
    static std::string Lower(std::string_view text);
};

} // namespace engine
