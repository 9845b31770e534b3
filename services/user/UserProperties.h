#pragma once
// The analytics user properties of this install: attribution, configuration
// ids, build, shown-ad counts, estimated ad revenue and undisclosed-revenue
// counts per ad format. Every setter sends the property (through the
// analytics facade, so the manager's gate applies); counts, revenue sums and
// the configuration-unchanged flag are also saved, write-through. The saved
// values are loaded at first use; a saved revenue text that does not read as
// a revenue falls back to 0 with one error line.
//
// Revenue comes from outside the game (ad networks): an amount that is not a
// finite number, is negative, or is absurd for one ad (above
// MaxRevenueIncrease) is ignored with a warning, and no sum grows past
// MaxLifetimeRevenue. Counts never go below 0 and saturate at the int range.
// Main thread only.
#include "engine/core/Event.h"

#include <string>
#include <string_view>

namespace Tesselark::Quillgate::User {

class UserProperties {
public:
    // Dollars one ad show or banner load may earn, and a whole install.
    static constexpr double MaxRevenueIncrease = 100.0;
    static constexpr double MaxLifetimeRevenue = 1000000.0;

    // Raised after each revenue change with the new total.
    static inline engine::Event<double> UserLTVChanged;

    // The texts that are sent (QG_BuildNumber: the number itself).
    static std::string QG_Tracker();
    static std::string QG_TrackerName();
    static std::string QG_UID();
    static std::string QG_ConfigInCache();
    static std::string QG_ConfigApplied();
    static std::string QG_ConfigNotChanged();
    static std::string QG_CGI();
    static int QG_BuildNumber();
    static std::string QG_ConversionValue();
    static std::string QG_count_INT();
    static std::string QG_count_RV();
    static std::string QG_count_Banner();
    static std::string QG_estLTV_INT();
    static std::string QG_estLTV_RV();
    static std::string QG_estLTV_Banner();
    static std::string QG_estLTV_ALL();
    static std::string QG_undisclosed_INT();
    static std::string QG_undisclosed_RV();
    static std::string QG_undisclosed_Banner();
    static std::string QG_undisclosed_ALL();
    static double QG_estLTV_ALL_DOUBLE();

    static void SetQG_Tracker(std::string_view tracker);
    static void SetQG_TrackerName(std::string_view trackerName);
    static void SetQG_UID(std::string_view uID);
    static void SetQG_ConfigInCache(std::string_view configInCache);
    // Also decides QG_ConfigNotChanged: it turns false, for good, the first
    // time an apply in this process names another id than the apply before.
    static void SetQG_ConfigApplied(std::string_view configApplied);
    static void SetQG_CGI(int cgi);
    static void SetQG_ConversionValue(int conversionValue);
    static void SetQG_BuildNumber(int buildNumber);
    static void SetQG_count_INT(int intCount);
    static void SetQG_count_RV(int rvCount);
    static void SetQG_count_Banner(int bannerCount);
    static void SetQG_estLTV_INT(double estLTV_Int);
    static void SetQG_estLTV_RV(double estLTV_RV);
    static void SetQG_estLTV_Banner(double estLTV_Banner);
    static void SetQG_undisclosed_INT(int undisclosed_Int);
    static void SetQG_undisclosed_RV(int undisclosed_RV);
    static void SetQG_undisclosed_Banner(int undisclosed_Banner);

    static void Increase_QG_count_INT(int incAmount);
    static void Increase_QG_count_RV(int incAmount);
    static void Increase_QG_count_Banner(int incAmount);
    static void Increase_QG_estLTV_INT(double incAmount);
    static void Increase_QG_estLTV_RV(double incAmount);
    static void Increase_QG_estLTV_Banner(double incAmount);
    static void Increase_QG_undisclosed_INT(int incAmount);
    static void Increase_QG_undisclosed_RV(int incAmount);
    static void Increase_QG_undisclosed_Banner(int incAmount);

    // Sends every property once more.
    static void ForceSetAllAgain();

    // Forgets what was loaded and held (tests); the next use loads again.
    static void ResetStaticState();
};

} // namespace Tesselark::Quillgate::User
