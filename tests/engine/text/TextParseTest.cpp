/*
 * Feeds short texts to the number and bool parsers and compares each result with an optional,
 * where an empty one means the text must be refused. The table-driven tests walk their rows under
 * a trace that names the failing text. Those for numbers first check that parser and table agree
 * on whether there is a value, and only then compare the values. Two further tests go the other
 * way, printing numbers with ToString and parsing the text back, so printer and parser are held to
 * each other.
 */
#include "engine/text/Text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>

using namespace engine;

namespace {

// One row serves both integer parsers, so both expectations are kept as int64_t. They differ where
// the value fits only the wider type: "2147483648" is refused at 32 bits and read at 64.
struct IntRow {
    const char* Text;
    std::optional<int64_t> Int32;
    std::optional<int64_t> Int64;
};

// The limits come in pairs, the last value that fits and the first that doesn't, at both ends of
// both widths. Space is accepted around the number but not within it, so " 42 " is read and "4 2"
// is refused.
const IntRow IntRows[] = {
    {" 42 ", 42, 42},
    {"\t13\n", 13, 13},
    {"+7", 7, 7},
    {"-0", 0, 0},
    {"007", 7, 7},
    {"2147483647", 2147483647, 2147483647},
    {"2147483648", std::nullopt, 2147483648},
    {"-2147483648", -2147483648LL, -2147483648LL},
    {"-2147483649", std::nullopt, -2147483649LL},
    {"9223372036854775807", std::nullopt, std::numeric_limits<int64_t>::max()},
    {"9223372036854775808", std::nullopt, std::nullopt},
    {"-9223372036854775808", std::nullopt, std::numeric_limits<int64_t>::min()},
    {"-9223372036854775809", std::nullopt, std::nullopt},
    {"99999999999999999999", std::nullopt, std::nullopt},
    {"1e3", std::nullopt, std::nullopt},
    {"1.0", std::nullopt, std::nullopt},
    {"NaN", std::nullopt, std::nullopt},
    {"1,5", std::nullopt, std::nullopt},
    {"", std::nullopt, std::nullopt},
    {"   ", std::nullopt, std::nullopt},
    {"abc", std::nullopt, std::nullopt},
    {"12abc", std::nullopt, std::nullopt},
    {"4 2", std::nullopt, std::nullopt},
    {"+", std::nullopt, std::nullopt},
    {"-", std::nullopt, std::nullopt},
    {"++1", std::nullopt, std::nullopt},
    {"0x10", std::nullopt, std::nullopt},
};

} // namespace

TEST(TextParse, IntegersTakeSpaceAndSignAndRefuseOverflow) {
    for (const IntRow& row : IntRows) {
        SCOPED_TRACE(row.Text);
        const auto i32 = Text::TryParseInt32(row.Text);
        // A mismatch here leaves the whole test, so past this line both optionals are filled or
        // both are empty, and the dereferences below need no check of their own. It also means
        // that later rows don't run after such a failure.
        ASSERT_EQ(i32.has_value(), row.Int32.has_value());
        if (i32) {
            EXPECT_EQ(*i32, *row.Int32);
        }
        const auto i64 = Text::TryParseInt64(row.Text);
        ASSERT_EQ(i64.has_value(), row.Int64.has_value());
        if (i64) {
            EXPECT_EQ(*i64, *row.Int64);
        }
    }
}

// The two ends of the range are treated differently: "1e400" is too large and is refused, while
// "1e-400" is too small and reads as zero. Texts for NaN and infinity are refused although a
// double could hold them.
TEST(TextParse, DoublesReadDecimalAndScientificOnly) {
    struct Row {
        const char* Text;
        std::optional<double> Expected;
    } rows[] = {
        {" 42 ", 42.0},
        {"+7", 7.0},
        {"1e3", 1000.0},
        {"1E-3", 0.001},
        {"2.5e+2", 250.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"-1.25", -1.25},
        {"0.1", 0.1},
        {"\n 3.75\t", 3.75},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"4.9e-324", std::numeric_limits<double>::denorm_min()},
        {"1e-400", 0.0},
        {"NaN", std::nullopt},
        {"nan", std::nullopt},
        {"Infinity", std::nullopt},
        {"-Infinity", std::nullopt},
        {"inf", std::nullopt},
        {"+inf", std::nullopt},
        {"1,5", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"1e400", std::nullopt},
        {"-1e400", std::nullopt},
        {"0x1p3", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"--1", std::nullopt},
        {"1 000", std::nullopt},
        {"1_000", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Text);
        const auto v = Text::TryParseDouble(row.Text);
        ASSERT_EQ(v.has_value(), row.Expected.has_value());
        if (v) {
            // The comparison is exact, so "0.1" must give the same double as the literal 0.1. It
            // can't tell -0.0 from 0.0, which compare equal; the sign of zero has its own test
            // below.
            EXPECT_EQ(*v, *row.Expected);
        }
    }
}

TEST(TextParse, SignOfZeroSurvives) {
    const auto minusZero = Text::TryParseDouble("-0");
    ASSERT_TRUE(minusZero);
    // Comparing with 0.0 would pass for either sign, so the sign bit is read directly.
    EXPECT_TRUE(std::signbit(*minusZero));
    const auto underflow = Text::TryParseDouble("-1e-400");
    ASSERT_TRUE(underflow);
    EXPECT_EQ(*underflow, 0.0);
    EXPECT_TRUE(std::signbit(*underflow));
}

// Range is judged by float, not double: "3.5e38" would fit a double but lies above the largest
// float, about 3.4028235e38, and is refused. "1e-50" lies below the smallest float and becomes
// zero.
TEST(TextParse, FloatsReadAtFloatPrecision) {
    struct Row {
        const char* Text;
        std::optional<float> Expected;
    } rows[] = {
        {"1e3", 1000.0f},         {"0.1", 0.1f},
        {" -2.5 ", -2.5f},        {"3.4028235e38", std::numeric_limits<float>::max()},
        {"3.5e38", std::nullopt}, {"1e-50", 0.0f},
        {"NaN", std::nullopt},    {"Infinity", std::nullopt},
        {"1,5", std::nullopt},    {"12abc", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Text);
        const auto v = Text::TryParseFloat(row.Text);
        ASSERT_EQ(v.has_value(), row.Expected.has_value());
        if (v) {
            EXPECT_EQ(*v, *row.Expected);
        }
    }
}

TEST(TextParse, BoolsInAnyCaseWithSurroundingSpace) {
    struct Row {
        const char* Text;
        std::optional<bool> Expected;
    } rows[] = {
        {"TRUE", true},
        {" false ", false},
        {"True", true},
        {"tRuE", true},
        {"False", false},
        {"\ttrue\n", true},
        {"", std::nullopt},
        {"yes", std::nullopt},
        {"1", std::nullopt},
        {"truee", std::nullopt},
        {"true false", std::nullopt},
        {"t rue", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Text);
        // Comparing the optionals whole covers both questions at once: an empty result equals only
        // nullopt, so a refused text can't pass for a parsed false.
        EXPECT_EQ(Text::TryParseBool(row.Text), row.Expected);
    }
}

TEST(TextParse, RoundTripFormatReadsBackTheSameBits) {
    // The fixed seed gives the same sequence on every run, so a failing text can be reproduced.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        // Random bits, rather than random values from a range, reach very large and very small
        // exponents, denormals and both signs.
        const double d = std::bit_cast<double>(random());
        // Bit patterns for NaN and infinity are skipped because the parser refuses their text.
        if (std::isfinite(d)) {
            const std::string text = Text::ToString(d, "R");
            const auto back = Text::TryParseDouble(text);
            ASSERT_TRUE(back) << text;
            // Bits are compared rather than values, so a zero that lost its sign would fail too.
            ASSERT_EQ(std::bit_cast<uint64_t>(*back), std::bit_cast<uint64_t>(d)) << text;
        }
        // bit_cast needs equal sizes, so the 64-bit draw is first cut to its low 32 bits.
        const float f = std::bit_cast<float>(static_cast<uint32_t>(random()));
        if (std::isfinite(f)) {
            const std::string text = Text::ToString(f, "R");
            const auto back = Text::TryParseFloat(text);
            ASSERT_TRUE(back) << text;
            ASSERT_EQ(std::bit_cast<uint32_t>(*back), std::bit_cast<uint32_t>(f)) << text;
        }
    }
}

TEST(TextParse, IntegersRoundTripThroughText) {
    // The minimum values matter most: their magnitude is one more than the maximum, so code that
    // builds the positive number first and then negates it would overflow on them.
    const int64_t values[] = {0,
                              1,
                              -1,
                              42,
                              std::numeric_limits<int32_t>::min(),
                              std::numeric_limits<int32_t>::max(),
                              std::numeric_limits<int64_t>::min(),
                              std::numeric_limits<int64_t>::max()};
    for (const int64_t v : values) {
        SCOPED_TRACE(v);
        // The optional is compared straight with the number; an empty one is unequal to any
        // number, so a refused text fails here as well.
        EXPECT_EQ(Text::TryParseInt64(Text::ToString(v)), v);
    }
}
