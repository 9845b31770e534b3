// User properties: what each setter sends and saves, revenue from outside,
// saved texts that do not read, and the configuration-unchanged flag.
#include "tests/services/AnalyticsTestSupport.h"

#include "services/user/UserProperties.h"

#include <cmath>
#include <limits>

using heist::testing::AnalyticsTest;
using Tesselark::Quillgate::User::UserProperties;

namespace {

class UserPropertiesTest : public AnalyticsTest {
protected:
    // Setters send only once analytics is enabled, so it is brought up here. The log is cleared
    // afterwards to leave just the calls of the test.
    void SetUp() override {
        AnalyticsTest::SetUp();
        BringUpAnalytics();
        heist::sdks::EventLog::Clear();
    }
    // Analytics and user properties as a fresh process finds them, with the store kept.
    static void Restart() { UserProperties::ResetStaticState(); }
};

} // namespace

// The rows share one store and run in order. The last one depends on this: it adds 2 rewarded to
// the 3 interstitials of the row before, so the total sent is 5, while only the 2 are saved under
// its own key. Build numbers are padded to four digits, and longer ones such as 12345 are left
// whole.
TEST_F(UserPropertiesTest, EachSetterSendsItsTextAndSavesWhereItShould) {
    struct Case {
        const char* Property;
        std::function<void()> Set;
        std::string Sent;
        const char* SavedKey; // null: not saved
        int SavedInt;
    } cases[] = {
        {"QG_Tracker", [] { UserProperties::SetQG_Tracker("trk"); }, "trk", nullptr, 0},
        {"QG_TrackerName", [] { UserProperties::SetQG_TrackerName("Organic"); }, "Organic", nullptr, 0},
        {"QG_UID", [] { UserProperties::SetQG_UID("dev"); }, "dev", nullptr, 0},
        {"QG_ConfigInCache", [] { UserProperties::SetQG_ConfigInCache("c1"); }, "c1", nullptr, 0},
        {"QG_CGI", [] { UserProperties::SetQG_CGI(1); }, "1", nullptr, 0},
        {"QG_ConversionValue", [] { UserProperties::SetQG_ConversionValue(12); }, "12", nullptr, 0},
        {"QG_BuildNumber", [] { UserProperties::SetQG_BuildNumber(7); }, "0007", nullptr, 0},
        {"QG_BuildNumber", [] { UserProperties::SetQG_BuildNumber(12345); }, "12345", nullptr, 0},
        {"QG_count_INT", [] { UserProperties::Increase_QG_count_INT(1); }, "1", "QG_count_INT", 1},
        {"QG_count_RV", [] { UserProperties::SetQG_count_RV(4); }, "4", "QG_count_RV", 4},
        {"QG_count_Banner", [] { UserProperties::Increase_QG_count_Banner(2); }, "2", "QG_count_Banner", 2},
        {"QG_undisclosed_INT", [] { UserProperties::Increase_QG_undisclosed_INT(3); }, "3",
         "QG_undisclosed_INT", 3},
        {"QG_undisclosed_ALL", [] { UserProperties::Increase_QG_undisclosed_RV(2); }, "5",
         "QG_undisclosed_RV", 2},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Property);
        c.Set();
        EXPECT_EQ(SentProperty(c.Property), c.Sent);
        if (c.SavedKey) {
            // The unusual default keeps a missing key from passing as a saved number.
            EXPECT_EQ(engine::Store::GetInt(c.SavedKey, -99), c.SavedInt);
        }
    }
    EXPECT_EQ(UserProperties::QG_BuildNumber(), 12345);
    EXPECT_FALSE(engine::Store::HasKey("QG_Tracker"));
}

// The amounts are sums of powers of two, so doubles hold them exactly and the totals can be
// compared with plain equality. Listeners hear the new total after each increase, 0.5 and then
// 0.75, not the amount added.
TEST_F(UserPropertiesTest, ARevenueIncreaseSavesItsTextAndSendsSixDecimalsWithTheTotal) {
    std::vector<double> heard;
    UserProperties::UserLTVChanged.Attach([&](double total) { heard.push_back(total); });
    UserProperties::Increase_QG_estLTV_INT(0.5);
    UserProperties::Increase_QG_estLTV_RV(0.25);
    // The store gets the short text of the number, while the property sent always has six
    // decimals.
    EXPECT_EQ(engine::Store::GetString("QG_estLTV_RV"), "0.25");
    EXPECT_EQ(SentProperty("QG_estLTV_RV"), "0.250000");
    EXPECT_EQ(SentProperty("QG_estLTV_ALL"), "0.750000");
    EXPECT_EQ(heard, (std::vector<double>{0.5, 0.75}));

    Restart();
    // After the restart the total can only come from the saved parts, 0.5 and 0.25. The next
    // increase of 0.125 builds on it.
    EXPECT_EQ(UserProperties::QG_estLTV_ALL_DOUBLE(), 0.75);
    UserProperties::Increase_QG_estLTV_Banner(0.125);
    EXPECT_EQ(SentProperty("QG_estLTV_ALL"), "0.875000");
}

TEST_F(UserPropertiesTest, RevenueThatIsNotARevenueIsIgnoredWithAWarning) {
    // A valid revenue is set first, so the test can tell an ignored amount from one that wiped the
    // old value.
    UserProperties::Increase_QG_estLTV_INT(1.0);
    heist::sdks::EventLog::Clear();
    int changes = 0;
    UserProperties::UserLTVChanged.Attach([&](double) { ++changes; });
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(), -0.01,
                          UserProperties::MaxRevenueIncrease * 2,   1e300};
    for (double amount : bad) {
        SCOPED_TRACE(amount);
        engine::LogCapture capture;
        // One kind already has a saved revenue and the other has none, so both an unchanged value
        // and a key that must not appear are checked.
        UserProperties::Increase_QG_estLTV_INT(amount);
        UserProperties::Increase_QG_estLTV_RV(amount);
        bool warned = false;
        for (auto& r : capture.Records())
            warned |= r.Level == engine::LogLevel::Warning;
        EXPECT_TRUE(warned);
    }
    // The setters replace the value instead of adding to it, and they have to refuse bad values by
    // the same rule.
    UserProperties::SetQG_estLTV_Banner(std::numeric_limits<double>::quiet_NaN());
    UserProperties::SetQG_estLTV_Banner(UserProperties::MaxLifetimeRevenue * 2);
    // A refused amount leaves no trace: no listener call, no property sent, no new key, and the
    // total stays at 1.
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(UserPropertyCalls().empty());
    EXPECT_EQ(engine::Store::GetString("QG_estLTV_INT"), "1");
    EXPECT_FALSE(engine::Store::HasKey("QG_estLTV_RV"));
    EXPECT_EQ(UserProperties::QG_estLTV_ALL_DOUBLE(), 1.0);
}

// Being a number isn't enough: -1 and 2e6 can be parsed but are still refused as revenues. 1e400
// is beyond the range of a double, and 0,5 has a decimal comma.
TEST_F(UserPropertiesTest, ASavedRevenueTextThatDoesNotReadFallsBackToZeroWithOneError) {
    const char* texts[] = {"abc", "", "NaN", "-1", "1e400", "0,5", "2e6"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        engine::Store::SetString("QG_estLTV_INT", text);
        // The second kind stays readable, so the total of 0.5 shows that one bad text doesn't
        // spoil the others.
        engine::Store::SetString("QG_estLTV_RV", "0.5");
        Restart();
        engine::LogCapture capture;
        EXPECT_EQ(UserProperties::QG_estLTV_ALL_DOUBLE(), 0.5);
        EXPECT_EQ(UserProperties::QG_estLTV_INT(), "0.000000");
        int errors = 0;
        for (auto& r : capture.Records())
            errors += r.Level == engine::LogLevel::Error;
        // Both the total and the single value were read, yet the bad text is reported once.
        EXPECT_EQ(errors, 1);
    }
}

// Plain addition would overflow: 1 below the int limit plus 5 stops at the limit, and a decrease
// from 0 stays at 0. The last check does the same for a total, where each part fits in an int but
// their sum doesn't.
TEST_F(UserPropertiesTest, CountsNeverGoNegativeAndSaturate) {
    UserProperties::SetQG_count_INT(std::numeric_limits<int>::max() - 1);
    UserProperties::Increase_QG_count_INT(5);
    EXPECT_EQ(UserProperties::QG_count_INT(), std::to_string(std::numeric_limits<int>::max()));
    UserProperties::Increase_QG_count_RV(-3);
    EXPECT_EQ(UserProperties::QG_count_RV(), "0");
    UserProperties::SetQG_undisclosed_Banner(std::numeric_limits<int>::max());
    UserProperties::Increase_QG_undisclosed_INT(10);
    EXPECT_EQ(UserProperties::QG_undisclosed_ALL(), std::to_string(std::numeric_limits<int>::max()));
}

// The flag compares each applied id with the one before it. With A, B, A it turns False at B, and
// the return to A doesn't turn it back.
TEST_F(UserPropertiesTest, TheConfigurationFlagTurnsFalseForGoodOnceTheAppliedIdChanges) {
    struct Case {
        const char* Name;
        std::vector<const char*> Applies;
        std::string Flag;
    } cases[] = {
        {"one apply", {"A"}, "True"},
        {"the same id twice", {"A", "A"}, "True"},
        {"another id", {"A", "B"}, "False"},
        {"and back again", {"A", "B", "A"}, "False"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        engine::Store::DeleteAll();
        Restart();
        for (auto* id : c.Applies)
            UserProperties::SetQG_ConfigApplied(id);
        EXPECT_EQ(UserProperties::QG_ConfigNotChanged(), c.Flag);
        // The static state is dropped but the store is kept, so the second check reads the saved
        // flag.
        Restart();
        EXPECT_EQ(UserProperties::QG_ConfigNotChanged(), c.Flag) << "kept for later runs";
    }
    // A later run starts without a previous id: its first apply changes nothing.
    Restart();
    UserProperties::SetQG_ConfigApplied("C");
    // The False comes from the last case of the table, whose store is still in place. Reordering
    // the cases would change what is expected here.
    EXPECT_EQ(UserProperties::QG_ConfigNotChanged(), "False");
    EXPECT_EQ(SentProperty("QG_ConfigApplied"), "C");
}

TEST_F(UserPropertiesTest, ChangesBeforeAnalyticsIsEnabledAreSavedButNotSent) {
    // The set-up has already enabled analytics, so the state is made fresh again to get back to
    // the time before that.
    AnalyticsTest::Fresh();
    UserProperties::Increase_QG_count_INT(1);
    EXPECT_EQ(engine::Store::GetInt("QG_count_INT"), 1);
    BringUpAnalytics();
    // Enabling analytics doesn't send the earlier change by itself. It goes out with the next one,
    // whose text of 2 includes the count saved before.
    EXPECT_EQ(SentProperty("QG_count_INT"), "");
    UserProperties::Increase_QG_count_INT(1);
    EXPECT_EQ(SentProperty("QG_count_INT"), "2");
}

TEST_F(UserPropertiesTest, ForceSetAllAgainSendsEveryPropertyOnce) {
    UserProperties::SetQG_Tracker("t");
    heist::sdks::EventLog::Clear();
    UserProperties::ForceSetAllAgain();
    auto names = Names(UserPropertyCalls());
    // The number covers the whole set of properties, so adding or removing one means changing it
    // here.
    EXPECT_EQ(names.size(), 20u);
    EXPECT_EQ(SentProperty("QG_Tracker"), "t");
    // Properties that were never set are sent as well, with their defaults.
    EXPECT_EQ(SentProperty("QG_estLTV_ALL"), "0.000000");
}
