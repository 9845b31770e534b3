#pragma once
// The install date and the first-day question. The date is saved once, as
// UTC "MM/dd/yyyy HH:mm:ss"; the user is in the first day while fewer than 24
// whole hours have passed since (or the clock reads before it). The platform
// attribution calls have no effect on this platform.
#include <string_view>

namespace Tesselark::Quillgate::ATTrackingHelper {

class IOSATTConversionManager {
public:
    static constexpr std::string_view InstallDateKey = "__QG__INSTALL_DATE_KEY__";
    static constexpr std::string_view StopCheckingDateKey = "__QG__STOP__CHECKING__DATE_KEY__";
    static constexpr std::string_view DateFormat = "MM/dd/yyyy HH:mm:ss";

    // Saves the install date when none is saved.
    static void SkAdNetworkRegisterAppForNetworkAttribution();
    // False when checking was stopped, or the saved date is missing or unreadable.
    static bool IsInFirstDay();
    static void SkAdNetworkUpdateConversionValue(int /*conversionValue*/) {}
    static void RequestATT() {}
};

} // namespace Tesselark::Quillgate::ATTrackingHelper
