// What a fill record derives from an impression: precision, revenue and the line-item parse.
#include "ads/AdRequestFillData.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Tesselark::Quillgate::AdRequestFillData;

// The default value type "na" is none of the known texts, so it falls into precision 3, which
// counts as undisclosed.
TEST(AdRequestFillData, AFreshRecordIsUndisclosedWithoutRevenue) {
    AdRequestFillData fill;
    EXPECT_EQ(fill.precision(), 3);
    EXPECT_TRUE(fill.isUndisclosed());
    EXPECT_EQ(fill.undisclosed(), 1);
    EXPECT_EQ(fill.estValue(), -1);
    // The default raw revenue of -1 passes through the usual scaling by 100000, so a record
    // without revenue reads -100000 and not 0.
    EXPECT_EQ(fill.revenue(), -100000);
    EXPECT_EQ(fill.valueType, "na");
}

TEST(AdRequestFillData, PrecisionComesFromTheExactValueText) {
    struct Row {
        const char* Text;
        int Precision;
    };
    // The match is case-sensitive: "Exact" lands in 3 along with the empty text, while "exact"
    // gives 1.
    const Row rows[] = {{"publisher_defined", 0}, {"exact", 1}, {"estimated", 2}, {"Exact", 3},
                        {"undisclosed", 3},       {"", 3}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Text);
        AdRequestFillData fill;
        fill.valueType = row.Text;
        EXPECT_EQ(fill.precision(), row.Precision);
        EXPECT_EQ(fill.isExact(), row.Precision == 1);
    }
}

TEST(AdRequestFillData, RevenueRoundsHalvesToTheEvenNeighbour) {
    struct Row {
        double Raw;
        int Revenue;
    };
    // Scaled by 100000, the first three rows are 1.5, 2.5 and 3.5, which round to 2, 2 and 4;
    // rounding halves up would turn the second into 3.
    const Row rows[] = {{0.000015, 2}, {0.000025, 2}, {0.000035, 4}, {0.0072, 720}, {0, 0}, {-1, -100000}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Raw);
        AdRequestFillData fill;
        fill.rawRevenue = row.Raw;
        EXPECT_EQ(fill.revenue(), row.Revenue);
    }
}

// A revenue past what the count can hold, or not a number, is a bad report: 0, with a warning.
TEST(AdRequestFillData, RevenueOutOfRangeCountsAsNothing) {
    // 1e9 scales to 1e14, far past the 32-bit limit of 2147483647. Infinities and NaN have no
    // integer value at all, so they must be caught before the conversion.
    const double rows[] = {1e9,
                           -1e9,
                           1e300,
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()};
    for (double raw : rows) {
        SCOPED_TRACE(raw);
        // A new capture for each row, so that the warning has to come from this row's call.
        engine::LogCapture log;
        AdRequestFillData fill;
        fill.rawRevenue = raw;
        EXPECT_EQ(fill.revenue(), 0);
        EXPECT_TRUE(log.Contains("out of range"));
    }
    // The largest that fits still counts.
    AdRequestFillData fill;
    // 21000 * 100000 is 2100000000, still below 2147483647.
    fill.rawRevenue = 21000.0;
    EXPECT_EQ(fill.revenue(), 2100000000);
}

// One row holds what is stored before the line item name is set, the name itself, and what the
// record must read afterwards.
struct ParseCase {
    const char* Name;
    const char* Precision;
    const char* Network; // what the SDK named, before the parse
    const char* LineItem;
    const char* NetworkAfter;
    float Parsed; // -1: unchanged
    // Used twice: as the expected flag on the record and as the expected number of error lines in
    // the log.
    int FormatIssue;
    double RawAfter; // rawRevenue after, from -1 before
};

TEST(AdRequestFillData, TheLineItemNameParsesAgainstThePrecisionAndNetworkAlreadyStored) {
    // The name is split at dashes: the fifth piece is a price per thousand with an underscore for
    // the decimal point, the sixth is the network. In "HS_int-a-b-c-1_25-AdMob" these are 1.25,
    // stored as 0.00125, and AdMob. A network that is already stored wins over the sixth piece
    // unless the type is undisclosed.
    const ParseCase cases[] = {
        {"estimated, six pieces, no network: value and network from the name", "estimated", "",
         "HS_int-a-b-c-1_25-AdMob", "AdMob", 0.00125f, 0, -1},
        {"estimated with the SDK's network keeps it", "estimated", "Pangle", "HS_int-a-b-c-1_25-AdMob",
         "Pangle", 0.00125f, 0, -1},
        {"estimated, five pieces, network named: clean", "publisher_defined", "Fyber", "x_a-b-c-d-2_5",
         "Fyber", 0.0025f, 0, -1},
        {"estimated, five pieces, no network: value kept, then a format issue", "estimated", "",
         "x_a-b-c-d-2_5", "", 0.0025f, 1, -1},
        {"estimated without an underscore", "estimated", "", "plain-name", "", -1, 1, -1},
        {"estimated with an unparsable value", "estimated", "", "x_a-b-c-d-abc-Net", "", -1, 1, -1},
        {"exact with a network is not parsed", "exact", "ironSource", "garbage", "ironSource", -1, 0, -1},
        {"exact without a network takes the sixth piece", "exact", "", "x_a-b-c-d-1_0-Tapjoy", "Tapjoy", -1,
         0, -1},
        {"exact without a network, marketplace in any case", "exact", "", "MarketPlace line", "Mopub", -1, 1,
         -1},
        {"exact without a network, unparsable", "exact", "", "line", "", -1, 1, -1},
        {"undisclosed names itself and zeroes the revenue", "undisclosed", "AdMob", "x_a-b-c-d-1_0-Tapjoy",
         "Undisclosed", -1, 0, 0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.Name);
        engine::LogCapture log;
        AdRequestFillData fill;
        // Type and network must be set before the name, because the parse runs inside the
        // lineItemName setter and depends on both.
        fill.valueType = c.Precision;
        fill.networkName = c.Network;
        fill.lineItemName(c.LineItem);
        EXPECT_EQ(fill.lineItemName(), c.LineItem);
        EXPECT_EQ(fill.networkName, c.NetworkAfter);
        EXPECT_FLOAT_EQ(fill.parsedEstValue(), c.Parsed);
        EXPECT_EQ(fill.formatIssue, c.FormatIssue);
        EXPECT_EQ(fill.rawRevenue, c.RawAfter);
        EXPECT_EQ(log.Count("Line item name format is wrong!!"), c.FormatIssue);
    }
}

TEST(AdRequestFillData, TheEstimatedValueIsTheRevenueWhenExactOrUndisclosedAndTheParsedValueOtherwise) {
    AdRequestFillData fill;
    fill.valueType = "estimated";
    fill.networkName = "";
    // The name parses to 4.00 / 1000 = 0.004, while the raw revenue is 0.5, so each check shows
    // which of the two sources was used.
    fill.lineItemName("x_a-b-c-d-4_00-AdMob");
    fill.rawRevenue = 0.5;
    EXPECT_NEAR(fill.estValue(), 0.004, 1e-7);
    // The type changes without a new parse, so estValue has to choose its source at each read.
    fill.valueType = "exact";
    EXPECT_EQ(fill.estValue(), 0.5);
    fill.valueType = "undisclosed";
    // Still 0.5, because the revenue is zeroed only when a name is parsed as undisclosed, and this
    // name was parsed as estimated.
    EXPECT_EQ(fill.estValue(), 0.5);
}

} // namespace
