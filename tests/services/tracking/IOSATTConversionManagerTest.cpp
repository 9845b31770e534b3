/*
 * Checks how the install date is stored and how it decides whether the player is still in the
 * first day. Registration writes the date to the store, and IsInFirstDay compares it with the
 * current time. The tests set the clock and the store keys directly to reach each state.
 */
#include "tests/services/AnalyticsTestSupport.h"

#include "services/tracking/IOSATTConversionManager.h"

using heist::testing::AnalyticsTest;
using Tesselark::Quillgate::ATTrackingHelper::IOSATTConversionManager;

using IOSATTConversionManagerTest = AnalyticsTest;

TEST_F(IOSATTConversionManagerTest, TheInstallDateIsSavedOnce) {
    SetUtc(2026, 3, 10, 10, 0, 0);
    IOSATTConversionManager::SkAdNetworkRegisterAppForNetworkAttribution();
    SetUtc(2026, 3, 12, 10, 0, 0);
    IOSATTConversionManager::SkAdNetworkRegisterAppForNetworkAttribution();
    EXPECT_EQ(engine::Store::GetString("__QG__INSTALL_DATE_KEY__"), "03/10/2026 10:00:00");
}

TEST_F(IOSATTConversionManagerTest, TheFirstDayLastsUntilTwentyFourHoursHavePassed) {
    SetUtc(2026, 3, 10, 10, 0, 0);
    IOSATTConversionManager::SkAdNetworkRegisterAppForNetworkAttribution();
    // The limit is exact: one second before 24 hours still counts, 24 hours does not. A clock set
    // back before the install date also counts as the first day.
    struct Case {
        int D, H, Mi, S;
        bool First;
    } cases[] = {{10, 10, 0, 0, true}, {11, 9, 59, 59, true}, {11, 10, 0, 0, false},
                 {12, 9, 0, 0, false}, {9, 10, 0, 0, true},   {1, 0, 0, 0, true}};
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.D << " " << c.H << ":" << c.Mi << ":" << c.S);
        SetUtc(2026, 3, c.D, c.H, c.Mi, c.S);
        EXPECT_EQ(IOSATTConversionManager::IsInFirstDay(), c.First);
    }
}

TEST_F(IOSATTConversionManagerTest, NoUsableDateOrAStoppedCheckIsNotTheFirstDay) {
    EXPECT_FALSE(IOSATTConversionManager::IsInFirstDay()) << "nothing saved";
    engine::Store::SetString("__QG__INSTALL_DATE_KEY__", "yesterday");
    EXPECT_FALSE(IOSATTConversionManager::IsInFirstDay());
    engine::Store::SetString("__QG__INSTALL_DATE_KEY__", "03/10/2026 12:00:00");
    EXPECT_TRUE(IOSATTConversionManager::IsInFirstDay());
    // The stored value is 0, yet the check stops: having the key is enough.
    engine::Store::SetInt("__QG__STOP__CHECKING__DATE_KEY__", 0);
    EXPECT_FALSE(IOSATTConversionManager::IsInFirstDay());
}
