// Conversion values: the built-in ladders, the value for a revenue, rises
// only, and overrides saved or received.
#include "tests/services/AnalyticsTestSupport.h"

#include "services/tracking/ConversionValuesManager.h"
#include "services/tracking/CountryToTiers.h"

#include <limits>

using namespace BIToQGOverFirestore;
using heist::testing::AnalyticsTest;
using Values = Tesselark::Quillgate::Production::FirestoreManager::Values;

namespace {

// Each test gets its own manager with no ladder loaded. ConversionValueChanged is static and not
// part of that fresh state.
class ConversionValuesManagerTest : public AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        BringUpAnalytics();
        heist::sdks::EventLog::Clear();
    }
    ConversionValuesManager manager;
};

} // namespace

// The rows show the factors against tier 4: index 62 is 60 there, 132 in tier 2 (2.2 times) and 36
// in tier 5 (0.6 times). Index 12 is 11.6 there, 21.46 in tier 1 (1.85 times) and 1.16 in tier 8
// (0.1 times).
TEST_F(ConversionValuesManagerTest, TheBuiltInLaddersAreTheBaseTimesTheirTierFactor) {
    struct Case {
        int Tier, Index;
        float Threshold;
    } cases[] = {
        {4, 0, 0.0f},   {4, 11, 11.0f}, {4, 12, 11.6f},  {4, 41, 29.0f},  {4, 42, 30.0f},
        {4, 53, 42.0f}, {4, 62, 60.0f}, {1, 12, 21.46f}, {2, 62, 132.0f}, {8, 12, 1.16f},
        {7, 13, 3.05f}, {3, 1, 1.4f},   {5, 62, 36.0f},  {6, 12, 4.64f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "tier " << c.Tier << " index " << c.Index);
        auto ladder = ConversionValuesManager::BuiltInLadder(c.Tier);
        ASSERT_EQ(ladder.size(), 63u);
        // An exact float comparison: each threshold has to be the float nearest to the decimal
        // written in the table. Changing where the ladder is rounded can break it.
        EXPECT_EQ(ladder[size_t(c.Index)], c.Threshold);
    }
    // Tiers run from 1 to 8. A number just outside gives an empty ladder and no exception.
    EXPECT_TRUE(ConversionValuesManager::BuiltInLadder(0).empty());
    EXPECT_TRUE(ConversionValuesManager::BuiltInLadder(9).empty());
}

// Codes match exactly and in upper case, so "us" has no tier although "US" does. The enum carries
// the tier as its number, as DE shows.
TEST_F(ConversionValuesManagerTest, EveryCountryHasItsTier) {
    EXPECT_EQ(CountryToTiersCount(), 209);
    EXPECT_EQ(TierOfCountry("US"), 1);
    EXPECT_EQ(TierOfCountry("GB"), 4);
    EXPECT_EQ(TierOfCountry("SZ"), 8);
    EXPECT_EQ(TierOfCountry("us"), std::nullopt);
    EXPECT_EQ(TierOfCountry("XX"), std::nullopt);
    EXPECT_EQ(int(CountryToTiers::DE), 4);
}

// Dollars are turned into cents before the search: 0.115 is 11.5 cents, between 11.0 at index 11
// and 11.6 at index 12, so the value is 11. Negative, NaN and infinite revenue give 0, while
// 1e300, far beyond the range of float, still gives the last index.
TEST_F(ConversionValuesManagerTest, TheValueIsTheLastThresholdNotAboveTheRevenueInCents) {
    EXPECT_EQ(manager.FindConversionValueByRange(5.0), 0) << "no ladder yet";
    manager.FetchConversionMapping("GB");
    struct Case {
        double Dollars;
        int Value;
    } cases[] = {{0.0, 0},
                 {0.005, 0},
                 {0.0115, 1},
                 {0.115, 11},
                 {0.116, 12},
                 {0.29, 41},
                 {0.6, 62},
                 {1000.0, 62},
                 {1e300, 62},
                 {-1.0, 0},
                 {std::numeric_limits<double>::quiet_NaN(), 0},
                 {std::numeric_limits<double>::infinity(), 0}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.Dollars);
        // The row 0.116 lies exactly on a threshold. As a float 11.6 is slightly above 11.6, so
        // comparing it with the cents as doubles would miss index 12 and answer 11.
        EXPECT_EQ(manager.FindConversionValueByRange(c.Dollars), c.Value);
    }
}

// 0.116 dollars gives 12. The lower 0.05 must not pull it down, and the same revenue again is no
// rise, so the event fires once.
TEST_F(ConversionValuesManagerTest, TheValueOnlyRisesAndEachRiseIsReported) {
    manager.FetchConversionMapping("GB");
    int raised = 0;
    ConversionValuesManager::ConversionValueChanged.Attach([&] { ++raised; });
    manager.OnUserLTVChanged(0.116);
    manager.OnUserLTVChanged(0.05);
    manager.OnUserLTVChanged(0.116);
    EXPECT_EQ(manager.CurrentConversionValue(), 12);
    EXPECT_EQ(engine::Store::GetInt("__CURRENT_CONVERSION_VALUE_KEY__"), 12);
    EXPECT_EQ(SentProperty("QG_ConversionValue"), "12");
    EXPECT_EQ(raised, 1);
}

// Before any mapping exists an unknown country leaves it unset. After "US" an unknown one keeps
// the tier 1 ladder and does not clear it.
TEST_F(ConversionValuesManagerTest, ACountryOutsideTheTiersLeavesTheMappingAsItWas) {
    manager.FetchConversionMapping("ZZ");
    EXPECT_FALSE(manager.Mapping());
    manager.FetchConversionMapping("US");
    manager.FetchConversionMapping("../etc");
    ASSERT_TRUE(manager.Mapping());
    EXPECT_EQ(manager.Mapping()->MappingValues, ConversionValuesManager::BuiltInLadder(1));
}

TEST_F(ConversionValuesManagerTest, ASavedOverrideIsUsedAndOneThatDoesNotReadFallsBack) {
    engine::Store::SetString("__OVERWRITTEN_TIER4_CONVERSIONS__", "0|5|10.5");
    manager.FetchConversionMapping("DE");
    EXPECT_EQ(manager.Mapping()->MappingValues, (std::vector<float>{0.0f, 5.0f, 10.5f}));

    // Empty text, an empty field, a non-number, a NaN that would parse as a float, and a trailing
    // separator. One bad field discards the whole override, so no partly read ladder is used.
    const char* broken[] = {"", "1||2", "1|x", "1|nan", "1|2|"};
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        engine::Store::SetString("__OVERWRITTEN_TIER4_CONVERSIONS__", text);
        engine::LogCapture capture;
        manager.FetchConversionMapping("DE");
        EXPECT_EQ(manager.Mapping()->MappingValues, ConversionValuesManager::BuiltInLadder(4));
        int errors = 0;
        // Adds 1 for each error record. The total must be exactly 1, so a broken override is
        // reported, and only once.
        for (auto& r : capture.Records())
            errors += r.Level == engine::LogLevel::Error;
        EXPECT_EQ(errors, 1);
    }
}

TEST_F(ConversionValuesManagerTest, AReceivedLadderReplacesAndIsSavedUnlessEqualOrBroken) {
    // The received document names no country, so the source supplies it. FR belongs to tier 5,
    // which decides the key the ladder is saved under.
    manager.SetCountrySource([] { return std::string("FR"); });
    manager.FetchConversionMapping("FR");
    Values ladder{{"v_0", 0.0}, {"v_1", 2.5}, {"v_2", 7.0}};
    manager.OnValuesReceived(&ladder);
    EXPECT_EQ(manager.Mapping()->MappingValues, (std::vector<float>{0.0f, 2.5f, 7.0f}));
    EXPECT_EQ(engine::Store::GetString("__OVERWRITTEN_TIER5_CONVERSIONS__"), "0|2.5|7");
    EXPECT_EQ(*ConversionValuesManager::DeSerialize("0|2.5|7"), (std::vector<float>{0.0f, 2.5f, 7.0f}));

    // With the key removed, a second save would bring it back, so its absence shows that an equal
    // ladder is not written.
    engine::Store::DeleteKey("__OVERWRITTEN_TIER5_CONVERSIONS__");
    manager.OnValuesReceived(&ladder);
    EXPECT_FALSE(engine::Store::HasKey("__OVERWRITTEN_TIER5_CONVERSIONS__")) << "equal: not saved again";

    // The number after the underscore is the position, and n entries must fill 0 to n - 1 once
    // each. With two entries, "v_2" is therefore past the end. A refused document leaves the
    // ladder from before in use.
    struct Case {
        const char* Name;
        Values Document;
    } broken[] = {
        {"no index", {{"v", 1.0}}},
        {"index past the end", {{"v_0", 1.0}, {"v_2", 2.0}}},
        {"an index twice", {{"a_0", 1.0}, {"b_0", 2.0}}},
        {"not a number", {{"v_0", std::string("1")}}},
        {"not finite", {{"v_0", std::numeric_limits<double>::infinity()}}},
    };
    for (auto& c : broken) {
        SCOPED_TRACE(c.Name);
        engine::LogCapture capture;
        manager.OnValuesReceived(&c.Document);
        EXPECT_EQ(manager.Mapping()->MappingValues, (std::vector<float>{0.0f, 2.5f, 7.0f}));
        EXPECT_TRUE(capture.Contains("the received mapping is not used", engine::LogLevel::Error));
    }

    engine::LogCapture capture;
    // A null pointer stands for a failed fetch and has its own message, apart from that of a
    // document that cannot be used.
    manager.OnValuesReceived(nullptr);
    EXPECT_TRUE(capture.Contains("ConversionMapping Fetching is failed!", engine::LogLevel::Error));
}
