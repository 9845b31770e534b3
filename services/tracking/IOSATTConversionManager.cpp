/*
 * Saves the moment of registration as text in the store and later parses it back to tell whether a
 * day has passed, so registration must have run before the first-day answer can be true.
 */
#include "services/tracking/IOSATTConversionManager.h"

#include "engine/store/Store.h"
#include "engine/text/Text.h"
#include "engine/time/Clock.h"

namespace Tesselark::Quillgate::ATTrackingHelper {

void IOSATTConversionManager::SkAdNetworkRegisterAppForNetworkAttribution() {
    // A date already saved is kept, so a later launch cannot restart the first day.
    if (!engine::Store::GetString(InstallDateKey, "").empty()) return;
    auto now = engine::DateTime::FromUnixSeconds(engine::Clock::UtcNowUnixSeconds());
    engine::Store::SetString(InstallDateKey, engine::Text::ToString(now, DateFormat));
}

bool IOSATTConversionManager::IsInFirstDay() {
    // A stored value of 0 or more means stopped; -1 stands for no value.
    if (engine::Store::GetInt(StopCheckingDateKey, -1) >= 0) return false;
    std::string saved = engine::Store::GetString(InstallDateKey, "");
    if (saved.empty()) return false;
    auto install = engine::Text::TryParseDate(saved, DateFormat);
    if (!install) return false;
    int64_t seconds = engine::Clock::UtcNowUnixSeconds() - install->ToUnixSeconds();
    // Whole days, truncated toward zero as a time span counts them.
    int64_t days = seconds / 86400;
    // 86399 s gives 0 days and true, 86400 s gives 1 and false.
    return days <= 0;
}

} // namespace Tesselark::Quillgate::ATTrackingHelper
