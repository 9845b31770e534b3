#include "engine/text/DateTime.h"

#include <algorithm>

namespace engine {
namespace {

// Days between 1970-01-01 and the given civil date (H. Hinnant's algorithm),
// in 64 bits so that any field values stay defined.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t mp = (m + 9) % 12;
    const int64_t doy = (153 * mp + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

constexpr int64_t SecondsPerDay = 86400;
const int64_t MinSeconds = DaysFromCivil(1, 1, 1) * SecondsPerDay;
const int64_t MaxSeconds = DaysFromCivil(9999, 12, 31) * SecondsPerDay + SecondsPerDay - 1;

int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0);
}

} // namespace

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    seconds = std::clamp(seconds, MinSeconds, MaxSeconds);
    const int64_t days = FloorDiv(seconds, SecondsPerDay);
    const int64_t rest = seconds - days * SecondsPerDay;
    DateTime t;
    CivilFromDays(days, t.Year, t.Month, t.Day);
    t.Hour = static_cast<int>(rest / 3600);
    t.Minute = static_cast<int>(rest / 60 % 60);
    t.Second = static_cast<int>(rest % 60);
    return t;
}

int64_t DateTime::ToUnixSeconds() const {
    return DaysFromCivil(Year, Month, Day) * SecondsPerDay + int64_t{Hour} * 3600 + int64_t{Minute} * 60 +
           Second;
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

bool DateTime::IsValid() const {
    return Year >= 1 && Year <= 9999 && Month >= 1 && Month <= 12 && Day >= 1 &&
           Day <= DaysInMonth(Year, Month) && Hour >= 0 && Hour < 24 && Minute >= 0 && Minute < 60 &&
           Second >= 0 && Second < 60;
}

} // namespace engine
