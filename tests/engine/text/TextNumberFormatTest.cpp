/*
 * Holds number formatting to exact decimal rounding, half away from zero, for doubles, floats and
 * integers. Tables come first, grouped by format, with edge values whose results are known. Then a
 * slow reference expands a double to its full decimal digits and rounds them as text, and its
 * results are compared with the real formatter on thousands of values near ties. The last test
 * takes the longest outputs.
 */
#include "engine/log/Log.h"
#include "engine/text/Text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

using namespace engine;

namespace {

// One case for a double; Value is printed with Format and compared as text, so signs, padding and
// exponent width count too.
struct DoubleRow {
    const char* Name;
    double Value;
    const char* Format;
    const char* Expected;
};

void CheckDoubles(const DoubleRow* rows, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const DoubleRow& row = rows[i];
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(Text::ToString(row.Value, row.Format), row.Expected);
    }
}

// Deduces the row count from the array and passes it to the overload above, so adding a row needs
// no other change.
template <size_t N> void CheckDoubles(const DoubleRow (&rows)[N]) {
    CheckDoubles(rows, N);
}

} // namespace

// General format stays fixed while the decimal exponent is above -5 and below the precision, which
// is 15 by default. So 0.0001 (exponent -4) and 123456789012345 (exponent 14) are fixed, while
// 1e-5 and 1e15 are scientific. With G3, 1234.5 has exponent 3 and becomes 1.23E+03. Trailing
// zeros are dropped.
TEST(TextNumberFormat, GeneralUsesFifteenDigitsAndSwitchesToScientificAtTheEdges) {
    const DoubleRow rows[] = {
        {"0.1 is not its binary tail", 0.1, "", "0.1"},
        {"explicit G", 0.1, "G", "0.1"},
        {"1e20 is scientific", 1e20, "", "1E+20"},
        {"1e-5 is scientific with a two-digit exponent", 1e-5, "", "1E-05"},
        {"0.0001 stays fixed", 0.0001, "", "0.0001"},
        {"17 digits round to 15", 1.23456789012345678e17, "", "1.23456789012346E+17"},
        {"same double written another way", 123456789012345680.0, "G", "1.23456789012346E+17"},
        {"negative zero has no sign", -0.0, "", "0"},
        {"zero", 0.0, "G", "0"},
        {"15 integer digits stay fixed", 123456789012345.0, "", "123456789012345"},
        {"exponent 15 is scientific", 1e15, "", "1E+15"},
        {"exact tie past 15 digits rounds away", 1000000000000005.0, "", "1.00000000000001E+15"},
        {"third", 1.0 / 3.0, "", "0.333333333333333"},
        {"two thirds rounds up", 2.0 / 3.0, "", "0.666666666666667"},
        {"0.1 + 0.2 at 15 digits", 0.1 + 0.2, "", "0.3"},
        {"negative", -1.5, "", "-1.5"},
        {"integer value", 100.0, "", "100"},
        {"largest double", std::numeric_limits<double>::max(), "", "1.79769313486232E+308"},
        {"smallest subnormal", std::numeric_limits<double>::denorm_min(), "", "4.94065645841247E-324"},
        {"G3 goes scientific", 1234.5, "G3", "1.23E+03"},
        {"G1 of an exact half rounds away", 2.5, "G1", "3"},
        {"G1 of 0.25 rounds away", 0.25, "G1", "0.3"},
        {"G17 shows the binary tail", 0.1, "G17", "0.10000000000000001"},
        {"lower case g", 1e20, "g", "1e+20"},
        {"G0 is the default", 2.0 / 3.0, "G0", "0.666666666666667"},
    };
    CheckDoubles(rows);
}

// A float is rounded to 7 digits by default: 16777216 has 8, so it becomes 1.677722E+07. A float
// must also be rounded by its own value, not by that of the double with the same literal.
TEST(TextNumberFormat, FloatGeneralUsesSevenDigits) {
    struct Row {
        const char* Name;
        float Value;
        const char* Format;
        const char* Expected;
    } rows[] = {
        {"0.1f", 0.1f, "", "0.1"},
        {"2^24 has eight digits", 16777216.0f, "", "1.677722E+07"},
        {"pi", 3.14159265f, "", "3.141593"},
        {"seven digits stay fixed", 1234567.0f, "", "1234567"},
        {"1e-5f", 1e-5f, "", "1E-05"},
        {"negative zero", -0.0f, "G", "0"},
        {"R keeps all digits fixed up to their count", 16777216.0f, "R", "16777216"},
        {"R of 0.1f", 0.1f, "R", "0.1"},
        {"R large", 1e20f, "R", "1E+20"},
        {"F on the float's own value", 1.005f, "F2", "1.00"},
        {"F tie", 0.125f, "F2", "0.13"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(Text::ToString(row.Value, row.Format), row.Expected);
    }
}

TEST(TextNumberFormat, RoundTripIsShortestWithGeneralNotation) {
    const DoubleRow rows[] = {
        {"0.1", 0.1, "R", "0.1"},
        {"1e20", 1e20, "R", "1E+20"},
        {"1e-5", 1e-5, "R", "1E-05"},
        {"0.1 + 0.2 keeps its tail", 0.1 + 0.2, "R", "0.30000000000000004"},
        {"17 digits", 123456789012345680.0, "R", "1.2345678901234568E+17"},
        {"16 digits stay fixed", 1234567890123456.0, "R", "1234567890123456"},
        {"1e16", 1e16, "R", "1E+16"},
        {"negative zero", -0.0, "R", "0"},
        {"lower case", 1e-7, "r", "1e-07"},
    };
    CheckDoubles(rows);
}

// Most decimal literals are not stored exactly, and the stored value decides. 2.675 is held
// slightly below the half and gives 2.67, while 0.125 is exactly 1/8 and goes up to 0.13. Rounding
// to 15 digits first and to the decimals afterwards would turn 2.675 into 2.68. The minus sign
// goes away when every printed digit is zero.
TEST(TextNumberFormat, FixedRoundsTheExactBinaryValueHalfAwayFromZero) {
    const DoubleRow rows[] = {
        {"1.0005 is below the half", 1.0005, "F3", "1.000"},
        {"0.125 to three", 0.125, "F3", "0.125"},
        {"0.125 is an exact half", 0.125, "F2", "0.13"},
        {"-0.125 rounds away from zero", -0.125, "F2", "-0.13"},
        {"1.125 exact half", 1.125, "F2", "1.13"},
        {"2.5 to integer", 2.5, "F0", "3"},
        {"0.5 to integer", 0.5, "F0", "1"},
        {"-2.5 to integer", -2.5, "F0", "-3"},
        {"1.005 is below the half", 1.005, "F2", "1.00"},
        {"2.675 is below the half", 2.675, "F2", "2.67"},
        {"0.995 is below the half", 0.995, "F2", "0.99"},
        {"9.95 is below the half", 9.95, "F1", "9.9"},
        {"carry into a new digit", 9.96, "F1", "10.0"},
        {"0.35 is below the half", 0.35, "F1", "0.3"},
        {"5e-6 is above the half", 0.000005, "F5", "0.00001"},
        {"5e-5 is above the half", 0.00005, "F4", "0.0001"},
        {"default is two decimals", 3.14159, "F", "3.14"},
        {"tiny negative prints no sign", -0.001, "F2", "0.00"},
        {"negative zero", -0.0, "F2", "0.00"},
        {"large", 1e21, "F2", "1000000000000000000000.00"},
        {"tiny", 1e-10, "F2", "0.00"},
        {"N is F without separators", 1234567.891, "N2", "1234567.89"},
        {"lower case f", 1.5, "f1", "1.5"},
        {"many decimals are the exact expansion", 0.1, "F20", "0.10000000000000000555"},
    };
    CheckDoubles(rows);
}

// E writes at least three exponent digits where G writes two. Rounding 9.999 to two decimals gives
// 10.00, which has to be shifted back to 1.00E+001. Percent scales before it rounds: 0.125 is
// 12.5, and P0 makes that 13.
TEST(TextNumberFormat, ScientificAndPercent) {
    const DoubleRow rows[] = {
        {"E default six decimals", 12345.678, "E", "1.234568E+004"},
        {"e2", 0.000123, "e2", "1.23e-004"},
        {"E0 exact half rounds away", 2.5, "E0", "3E+000"},
        {"E of zero", 0.0, "E2", "0.00E+000"},
        {"E carry", 9.999, "E2", "1.00E+001"},
        {"P default two decimals", 0.125, "P", "12.50 %"},
        {"P0 exact half", 0.125, "P0", "13 %"},
        {"P1", 0.5, "P1", "50.0 %"},
        {"P negative", -0.25, "P0", "-25 %"},
    };
    CheckDoubles(rows);
}

// In a custom pattern 0 always prints a digit and # only a significant one, so zero under "#" is
// an empty string. Digits fill the places from the right, with literals left where they stand:
// 5551234567 under "(###) ###-####" gives "(555) 123-4567". The sign goes in front of the padding,
// and a decimal point with no digits after it is dropped.
TEST(TextNumberFormat, CustomPatternsPadAndRoundOnTheExactValue) {
    const DoubleRow rows[] = {
        {"0 rounds half away", 2.5, "0", "3"},
        {"00 pads", 7.0, "00", "07"},
        {"0000 of -1 keeps the sign first", -1.0, "0000", "-0001"},
        {"0000 never truncates", 12345.0, "0000", "12345"},
        {"0.0 exact half", 0.25, "0.0", "0.3"},
        {"0.0 below the half", 0.35, "0.0", "0.3"},
        {"0.00 below the half", 1.005, "0.00", "1.00"},
        {"0.00 pads decimals", 3.0, "0.00", "3.00"},
        {"0. drops the point", 1.5, "0.", "2"},
        {"# of zero is empty", 0.0, "#", ""},
        {"# of a whole number", 123.0, "#", "123"},
        {"#.## without an integer digit", 0.5, "#.##", ".5"},
        {"#.## drops the point", 1.0, "#.##", "1"},
        {"#.## rounds", 3.14159, "#.##", "3.14"},
        {"0.## keeps what is there", 1.5, "0.##", "1.5"},
        {"0.## of zero", 0.0, "0.##", "0"},
        {"0.## rounds up to a whole number", 2.999, "0.##", "3"},
        {"#0.0# mixes", 12.3456, "#0.0#", "12.35"},
        {"rounds to zero without a sign", -0.04, "0.0", "0.0"},
        {"-0.05 is above the half", -0.05, "0.0", "-0.1"},
        {"percent scales exactly", 0.125, "0%", "13%"},
        {"literals around digits", 5.0, "'x'0 \\#", "x5 #"},
        {"literals between digits", 5551234567.0, "(###) ###-####", "(555) 123-4567"},
        {"group separators are ignored", 1234567.0, "#,##0", "1234567"},
    };
    CheckDoubles(rows);
}

// The format is ignored for these values. NaN prints without a sign even when its sign bit is set.
TEST(TextNumberFormat, NonFiniteValuesPrintAsWordsInEveryFormat) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const DoubleRow rows[] = {
        {"inf", inf, "", "Infinity"},      {"-inf", -inf, "", "-Infinity"},
        {"nan", nan, "", "NaN"},           {"-nan", -nan, "G", "NaN"},
        {"inf F2", inf, "F2", "Infinity"}, {"-inf custom", -inf, "0.00", "-Infinity"},
        {"nan R", nan, "R", "NaN"},
    };
    CheckDoubles(rows);
    // The float overload has to follow the same rule.
    EXPECT_EQ(Text::ToString(-std::numeric_limits<float>::infinity()), "-Infinity");
}

// X shows the bits at the width of the argument's own type: -1 is FF as int8 and FFFFFFFF as
// int32, so widening a value before formatting would change the result. The smallest int64 has no
// positive counterpart in its type, which makes its sign a case of its own.
TEST(TextNumberFormat, IntegersPrintPlainOrByFormat) {
    struct Row {
        const char* Name;
        // Filled in the table because the rows use different integer types, which one value field
        // could not keep.
        std::string Actual;
        const char* Expected;
    } rows[] = {
        {"plain", Text::ToString(12345), "12345"},
        {"negative", Text::ToString(-42), "-42"},
        {"int64 min", Text::ToString(std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
        {"uint64 max", Text::ToString(std::numeric_limits<uint64_t>::max()), "18446744073709551615"},
        {"D5 pads", Text::ToString(42, "D5"), "00042"},
        {"D5 negative", Text::ToString(-42, "D5"), "-00042"},
        {"D1 never truncates", Text::ToString(1234, "D1"), "1234"},
        {"X", Text::ToString(255, "X"), "FF"},
        {"x4", Text::ToString(255, "x4"), "00ff"},
        {"X of int32 -1", Text::ToString(int32_t{-1}, "X"), "FFFFFFFF"},
        {"X of int8 -1", Text::ToString(int8_t{-1}, "X"), "FF"},
        {"X of int64 -1", Text::ToString(int64_t{-1}, "X"), "FFFFFFFFFFFFFFFF"},
        {"G3 goes scientific", Text::ToString(12345, "G3"), "1.23E+04"},
        {"G5 fits", Text::ToString(12345, "G5"), "12345"},
        {"F2", Text::ToString(5, "F2"), "5.00"},
        {"N0 negative", Text::ToString(-7, "N0"), "-7"},
        {"P0", Text::ToString(1, "P0"), "100 %"},
        {"E2", Text::ToString(12345, "E2"), "1.23E+004"},
        {"E1 rounds half away", Text::ToString(125, "E1"), "1.3E+002"},
        {"0000 of -1", Text::ToString(-1, "0000"), "-0001"},
        {"# of zero", Text::ToString(0, "#"), ""},
        {"0.00", Text::ToString(3, "0.00"), "3.00"},
        {"zero", Text::ToString(0), "0"},
        {"short promotes", Text::ToString(static_cast<short>(-3)), "-3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(row.Actual, row.Expected);
    }
}

// X works for integers but not for a double, so a format can be unusable for one type alone. F100
// is refused while F99 is accepted further down. The value still prints in its default form.
TEST(TextNumberFormat, UnusableFormatPrintsTheDefaultAndWarnsOncePerFormat) {
    LogCapture capture;
    EXPECT_EQ(Text::ToString(1.5, "X"), "1.5");
    EXPECT_EQ(Text::ToString(1.5, "X"), "1.5");
    EXPECT_EQ(Text::ToString(1.5, "Q"), "1.5");
    EXPECT_EQ(Text::ToString(1.5, "F100"), "1.5");
    EXPECT_EQ(Text::ToString(1.5, "0;(0)"), "1.5");
    EXPECT_EQ(Text::ToString(1.5, "0.0E+0"), "1.5");
    EXPECT_EQ(Text::ToString(7, "Q2"), "7");
    EXPECT_EQ(Text::ToString(7, "'open"), "7");
    // The quotes are part of the search text, so counting "Q" does not also match the record for
    // "Q2".
    EXPECT_EQ(capture.Count("\"X\""), 1);
    EXPECT_EQ(capture.Count("\"Q\""), 1);
    EXPECT_EQ(capture.Count("\"Q2\""), 1);
    EXPECT_EQ(capture.Count("\"F100\""), 1);
    for (const auto& record : capture.Records())
        EXPECT_EQ(record.Level, LogLevel::Warning);
}

TEST(TextNumberFormat, BoolsPrintCapitalised) {
    EXPECT_EQ(Text::ToString(true), "True");
    EXPECT_EQ(Text::ToString(false), "False");
}

// The fixed and general formats take shortcuts through to_chars; this checks
// them against a plain rounding of every exact digit, on values picked to sit
// on and near ties.
namespace {

// Exact digits of |v| with the number of integer digits.
std::string ExactDigits(double v, int& integerDigits) {
    // Large enough for the longest result: 309 integer digits, the point and 1100 decimals make
    // 1410 characters. No double needs more than 1074 decimals, so 1100 leave nothing to round.
    // Static storage is reused by the next call, so the digits are copied out below.
    static char buffer[2000];
    auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v), std::chars_format::fixed, 1100);
    std::string s(buffer, r.ptr);
    // With 1100 decimals asked for there is always a point. 12.5 becomes "125000..." with
    // integerDigits 2, and 0.0625 becomes "00625000..." with integerDigits 1.
    const size_t point = s.find('.');
    integerDigits = static_cast<int>(point);
    s.erase(point, 1);
    return s;
}

// Keeps `keep` digits of `digits`, half away from zero; returns the carry.
bool RoundDigits(std::string& digits, int keep) {
    // The first dropped digit is enough to decide: the digits are exact, and 5 or more means at
    // least half, which goes away from zero. Callers keep fewer digits than there are, as the
    // resize would otherwise append null characters.
    const bool up = keep < static_cast<int>(digits.size()) && digits[static_cast<size_t>(keep)] >= '5';
    digits.resize(static_cast<size_t>(keep));
    if (!up) return false;
    // Carries leftwards through nines and stops at the first digit that can take the one: "129"
    // becomes "130".
    for (int i = keep - 1; i >= 0; --i) {
        if (digits[static_cast<size_t>(i)] == '9') {
            digits[static_cast<size_t>(i)] = '0';
        } else {
            ++digits[static_cast<size_t>(i)];
            return false;
        }
    }
    // Reached when each kept digit was a nine, or none was kept. "99" has become "00" and now
    // grows to "100", one digit longer than asked, so the caller must move its decimal point.
    digits.insert(digits.begin(), '1');
    return true;
}

std::string ReferenceFixed(double v, int decimals) {
    int integerDigits = 0;
    std::string digits = ExactDigits(v, integerDigits);
    // For 9.5 with no decimals, "95000..." is cut to "9", rounds up to "10" and reports a carry;
    // integerDigits goes from 1 to 2, so the whole part is "10" and not "1".
    if (RoundDigits(digits, integerDigits + decimals)) ++integerDigits;
    std::string whole = digits.substr(0, static_cast<size_t>(integerDigits));
    while (whole.size() > 1 && whole[0] == '0')
        whole.erase(0, 1);
    std::string out = whole;
    if (decimals > 0) out += "." + digits.substr(static_cast<size_t>(integerDigits));
    // A negative value that rounds to nothing loses its sign, as the formatter does: -0.001 with
    // two decimals is "0.00".
    const bool zero = out.find_first_not_of("0.") == std::string::npos;
    return (v < 0 && !zero ? "-" : "") + out;
}

// Significant digits (no trailing zeros) and the decimal exponent of the first one.
void ReferenceSignificant(double v, int precision, std::string& digits, int& exponent) {
    // The value must not be zero, which has no first significant digit.
    int integerDigits = 0;
    std::string all = ExactDigits(v, integerDigits);
    const size_t first = all.find_first_not_of('0');
    // Counts places from the decimal point to the first non-zero digit. For 0.0625 the digits are
    // "00625...", so 1 - 1 - 2 = -2, matching 6.25E-02.
    exponent = integerDigits - 1 - static_cast<int>(first);
    digits = all.substr(first);
    // 9.5 at one digit becomes "10", so the exponent rises from 0 to 1 and the trim below leaves
    // "1".
    if (RoundDigits(digits, precision)) ++exponent;
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
}

// Reads back the digits and exponent of a G-formatted text.
void SplitGeneral(const std::string& text, std::string& digits, int& exponent) {
    // Brings fixed and scientific text to the same form, so the comparison does not depend on
    // which notation was chosen. "1.23E+03" gives digits "123" and exponent 3; "0.0001" gives "1"
    // and -4.
    std::string mantissa = text;
    int e = 0;
    const size_t at = text.find('E');
    if (at != std::string::npos) {
        mantissa = text.substr(0, at);
        // stoi accepts the plus sign and reads leading zeros as decimal.
        e = std::stoi(text.substr(at + 1));
    }
    // ReferenceSignificant works on the absolute value, so the sign is dropped here to match.
    if (!mantissa.empty() && mantissa[0] == '-') mantissa.erase(0, 1);
    const size_t point = mantissa.find('.');
    const int integerDigits = static_cast<int>(point == std::string::npos ? mantissa.size() : point);
    if (point != std::string::npos) mantissa.erase(point, 1);
    const size_t first = mantissa.find_first_not_of('0');
    exponent = integerDigits - 1 - static_cast<int>(first) + e;
    digits = mantissa.substr(first);
    // Trailing zeros of a whole number such as 100 are place holders; the exponent already
    // accounts for them.
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
}

std::vector<double> TieHeavyValues() {
    // The fixed seed gives both tests below the same values and lets a failure come back on the
    // next run.
    std::mt19937_64 random(20261226);
    std::vector<double> values;
    for (int i = 0; i < 3000; ++i) {
        const double k = static_cast<double>(random() % 2000000) - 1000000.0;
        // Eighths and 1024ths are stored exactly, so many of them are true ties: 1/8 is 0.125, a
        // tie at two decimals.
        values.push_back(k / 8.0);
        values.push_back(k / 1024.0);
        // Thousandths and multiples of 0.005 look like ties in decimal but are mostly stored a
        // little above or below them, as with 1.005.
        values.push_back(k / 1000.0);
        values.push_back(k * 0.005);
        // The shift leaves 53 bits, which a double holds without loss, and the scale runs from
        // 2^-80 to 2^39.
        values.push_back(
            std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 120) - 80));
        // Every tenth round adds a number of up to 44 bits in units of the smallest double, which
        // stays below the normal range.
        if (i % 10 == 0)
            values.push_back(std::ldexp(static_cast<double>(random() >> 20), -1074)); // subnormal
    }
    return values;
}

} // namespace

TEST(TextNumberFormat, FixedMatchesRoundingOfTheExactExpansion) {
    // Compares whole strings, so sign, padding and the number of decimals are checked along with
    // the rounding.
    for (const double v : TieHeavyValues()) {
        for (int decimals : {0, 1, 2, 3, 5, 8}) {
            const std::string format = "F" + std::to_string(decimals);
            const std::string expected = ReferenceFixed(v, decimals);
            ASSERT_EQ(Text::ToString(v, format), expected)
                << "value " << Text::ToString(v, "R") << " " << format;
        }
    }
}

TEST(TextNumberFormat, GeneralMatchesRoundingOfTheExactExpansion) {
    for (const double v : TieHeavyValues()) {
        // Zero has no significant digits for the reference to find; the tables above cover it.
        if (v == 0) continue;
        for (int precision : {1, 3, 6, 15, 17}) {
            const std::string text = Text::ToString(v, "G" + std::to_string(precision));
            std::string digits, expectedDigits;
            int exponent = 0, expectedExponent = 0;
            SplitGeneral(text, digits, exponent);
            ReferenceSignificant(v, precision, expectedDigits, expectedExponent);
            ASSERT_EQ(digits, expectedDigits) << text << " G" << precision;
            ASSERT_EQ(exponent, expectedExponent) << text << " G" << precision;
        }
        // The subnormal doubles are below 2^-1030 and become 0 as floats, so they are skipped
        // here.
        const float f = static_cast<float>(v);
        if (f == 0 || !std::isfinite(f)) continue;
        // 7 is the default for a float, and 9 digits are enough to tell any two floats apart.
        for (int precision : {1, 6, 7, 9}) {
            const std::string text = Text::ToString(f, "G" + std::to_string(precision));
            std::string digits, expectedDigits;
            int exponent = 0, expectedExponent = 0;
            SplitGeneral(text, digits, exponent);
            // Widening a float to double is exact, so the reference expands the float's own value.
            ReferenceSignificant(f, precision, expectedDigits, expectedExponent);
            ASSERT_EQ(digits, expectedDigits) << text << " float G" << precision;
            ASSERT_EQ(exponent, expectedExponent) << text << " float G" << precision;
        }
    }
}

// Takes the largest and smallest doubles at the highest precisions, where the output is longest
// and a buffer that is too short would show.
TEST(TextNumberFormat, LargestPrecisionsOnExtremeValuesPrintInFull) {
    const double max = std::numeric_limits<double>::max();
    const double tiny = std::numeric_limits<double>::denorm_min();
    const std::string maxDigits = "17976931348623157081452742373170435679807056752584499659891747680315726078"
                                  "002853876058955863276687817154"
                                  "04589535143824642343213268894641827684675467035375169860499105765512820762"
                                  "454900903893289440758685084551"
                                  "33942304583236903222948165808559332123348274797826204144723168738177180919"
                                  "299881250404026184124858368";
    EXPECT_EQ(Text::ToString(max, "F0"), maxDigits);
    EXPECT_EQ(Text::ToString(max, "F99"), maxDigits + "." + std::string(99, '0'));
    // Multiplying by 100 as a double would overflow to infinity, so the scaling has to happen on
    // the digits, which adds two zeros.
    EXPECT_EQ(Text::ToString(-max, "P99"), "-" + maxDigits + "00." + std::string(99, '0') + " %");
    // The value is about 4.9E-324, far below the 99th decimal, so nothing but zeros is left.
    EXPECT_EQ(Text::ToString(tiny, "F99"), "0." + std::string(99, '0'));
    EXPECT_EQ(Text::ToString(tiny, "E20"), "4.94065645841246544177E-324");
    // The first 22 characters are the leading digit, the point and 20 decimals. They end in 176
    // where E20 above ends in 177, because E20 rounds there and G99 carries on.
    EXPECT_EQ(Text::ToString(tiny, "G99").substr(0, 22), "4.94065645841246544176");
    // The 99 optional places are all empty, so they vanish together with the point.
    EXPECT_EQ(Text::ToString(max, "0." + std::string(99, '#')), maxDigits);
}
