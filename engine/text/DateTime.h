#pragma once
// A calendar date and time of day to the second, with no zone attached: the
// reader decides what it means (the game keeps UTC). Years 1..9999, as the
// saved data and the server stamps use; the proleptic Gregorian calendar, as
// std::chrono counts it.
#include <compare>
#include <cstdint>

namespace engine {

struct DateTime {
    int Year = 1970;
    int Month = 1;
    int Day = 1;
    int Hour = 0;
    int Minute = 0;
    int Second = 0;

    // Seconds since 1970-01-01 00:00:00. Moments before year 1 or after year 9999
    // clamp to the first or last second of that range.
    static DateTime FromUnixSeconds(int64_t seconds);
    // Meaningful for a valid value; an invalid one gives a number, never a crash.
    int64_t ToUnixSeconds() const;

    bool IsValid() const;
    static bool IsLeapYear(int year);
    // 0 for a month outside 1..12.
    static int DaysInMonth(int year, int month);

    // Field order is chronological, so the memberwise comparison is the timeline's.
    friend bool operator==(const DateTime&, const DateTime&) = default;
    friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

} // namespace engine
