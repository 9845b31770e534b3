#pragma once
// Revenue milestones: each time the install's total estimated ad revenue
// passes the next step of a fixed ladder (0.001 up to 0.05, 0.002 up to 0.1,
// 0.005 up to 0.6, 0.01 above), one Firebase event per step passed,
// "QG_conv_est_" and the milestone with "f" for the point (QG_conv_est_0f005).
// The last milestone sent is saved; the store is flushed once per call that
// sent any.
//
// The total comes from outside: a value that is not finite, is negative or
// is above MaxLifetimeRevenue is ignored with a warning, and one call sends
// at most MaxMilestonesPerCall milestones (the rest follow with the next
// call). A saved last milestone that does not read falls back to the default
// with one error line. Main thread only.
#include "services/analytics/IAnalyticManager.h"

#include <string>
#include <string_view>

namespace Tesselark::Quillgate::QuillgateCommon::AnalyticManager::Classes {

class FirebaseUserAnalytics {
public:
    static constexpr double _0_001_TILL = 0.05;
    static constexpr double _0_002_TILL = 0.1;
    static constexpr double _0_005_TILL = 0.6;
    static constexpr std::string_view LASTSENTESTLTV = "LastSentEstLTV";
    static constexpr std::string_view EVENT_PREFIX = "QG_conv_est_";
    static constexpr double DefaultLastSentEstLTV = -0.001;
    static constexpr int MaxMilestonesPerCall = 256;
    static constexpr double MaxLifetimeRevenue = 1000000.0;

    static double LastSentEstLTV();

    // Through the SDK's analytics manager, or the one given.
    static void SendEstLTVUpdatedEvents(double estLTV);
    static void SendEstLTVUpdatedEvents(double estLTV, IAnalyticManager& manager);

    // The milestone ladder's step at a value.
    static double IncreaseAmount(double value);
    // The value snapped down onto the ladder, to three decimals.
    static double ProcessDouble(double value);
    // Multiply by 1000, round halves to even, divide by 1000.
    static double RoundToThreeDecimals(double value);
    static std::string MilestoneEventName(double milestone);

    static void ResetStaticState();
};

} // namespace Tesselark::Quillgate::QuillgateCommon::AnalyticManager::Classes
