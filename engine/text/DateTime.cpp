/*
 * Converts between Unix seconds and calendar fields by way of a day number counted from
 * 1970-01-01, leaving the calendar rules to std::chrono. The time of day is handled apart, as the
 * seconds left over within the day.
 */
#include "engine/text/DateTime.h"

#include <algorithm>
#include <chrono>

namespace engine {
namespace {

// Rounds down where plain division rounds toward zero: FloorDiv(-1, 86400) is -1, not 0. Moments
// before 1970 depend on this.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

// Days between 1970-01-01 and the given civil date. A month outside 1..12
// carries into the year and a day outside the month runs on from its first,
// so loose fields still give a day number.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Month 14 gives carry 1 and month 2 of the next year; month 0 gives carry -1 and month 12 of
    // the year before.
    const int64_t carry = FloorDiv(m - 1, 12);
    const std::chrono::year_month ym{std::chrono::year(static_cast<int>(y + carry)),
                                     std::chrono::month(static_cast<unsigned>(m - carry * 12))};
    // Adding days to the first of the month accepts any day: February 30, 2023 becomes March 2.
    const std::chrono::sys_days day = std::chrono::sys_days(ym / 1) + std::chrono::days(d - 1);
    return day.time_since_epoch().count();
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    const std::chrono::year_month_day date{std::chrono::sys_days(std::chrono::days(z))};
    year = static_cast<int>(date.year());
    month = static_cast<int>(static_cast<unsigned>(date.month()));
    day = static_cast<int>(static_cast<unsigned>(date.day()));
}

constexpr int64_t SecondsPerDay = 86400;
const int64_t MinSeconds = DaysFromCivil(1, 1, 1) * SecondsPerDay;
const int64_t MaxSeconds = DaysFromCivil(9999, 12, 31) * SecondsPerDay + SecondsPerDay - 1;

} // namespace

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    // Keeps the day number within the years the fields may hold.
    seconds = std::clamp(seconds, MinSeconds, MaxSeconds);
    const int64_t days = FloorDiv(seconds, SecondsPerDay);
    // Within 0..86399 even for negative input: -1 is day -1 with rest 86399, which reads
    // 1969-12-31 23:59:59.
    const int64_t rest = seconds - days * SecondsPerDay;
    DateTime t;
    CivilFromDays(days, t.Year, t.Month, t.Day);
    t.Hour = static_cast<int>(rest / 3600);
    t.Minute = static_cast<int>(rest / 60 % 60);
    t.Second = static_cast<int>(rest % 60);
    return t;
}

int64_t DateTime::ToUnixSeconds() const {
    // Hour and Minute are widened first, so large loose values do not overflow int.
    return DaysFromCivil(Year, Month, Day) * SecondsPerDay + int64_t{Hour} * 3600 + int64_t{Minute} * 60 +
           Second;
}

bool DateTime::IsLeapYear(int year) {
    return std::chrono::year(year).is_leap();
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) return 0;
    const std::chrono::year_month_day_last end{std::chrono::year(year) / std::chrono::month(unsigned(month)) /
                                               std::chrono::last};
    return static_cast<int>(static_cast<unsigned>(end.day()));
}

bool DateTime::IsValid() const {
    // The upper bound on Day depends on year and month, so February 29 passes only in leap years.
    // Second 60 is refused, so a leap second is not valid.
    return Year >= 1 && Year <= 9999 && Month >= 1 && Month <= 12 && Day >= 1 &&
           Day <= DaysInMonth(Year, Month) && Hour >= 0 && Hour < 24 && Minute >= 0 && Minute < 60 &&
           Second >= 0 && Second < 60;
}

} // namespace engine
