/*
 * Checks calendar arithmetic first, then the printing and parsing built on it. Dates and Unix
 * seconds are converted both ways over years 1 to 9999, by table, by random moments and by walking
 * through the days in order. Printing and parsing are then held to tables of patterns and to each
 * other, with unusable patterns checked through LogCapture. Most tables name or quote their row in
 * a SCOPED_TRACE, so a failure inside a loop says which row it was.
 */
#include "engine/log/Log.h"
#include "engine/text/Text.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>

using namespace engine;

namespace {

// A day above 12 makes swapped month and day fields show up, and the hour and minute differ from
// each other. It falls on a Saturday, which the weekday rows below rely on.
const DateTime Boxing{2026, 12, 26, 8, 15, 0};

} // namespace

// Moments before 1970 need division that rounds down. For -1, the day must be -1 with 86399
// seconds left, which is 23:59:59 on 31 December 1969; truncating would give day 0 and a negative
// time.
TEST(DateTime, UnixSecondsMapToTheCalendarBothWays) {
    struct Row {
        const char* Name;
        int64_t Seconds;
        DateTime Date;
    } rows[] = {
        {"epoch", 0, {1970, 1, 1, 0, 0, 0}},
        {"a second before the epoch", -1, {1969, 12, 31, 23, 59, 59}},
        {"leap day", 951782400, {2000, 2, 29, 0, 0, 0}},
        {"boxing day", 1798272900, Boxing},
        {"first second", -62135596800, {1, 1, 1, 0, 0, 0}},
        {"last second", 253402300799, {9999, 12, 31, 23, 59, 59}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(DateTime::FromUnixSeconds(row.Seconds), row.Date);
        EXPECT_EQ(row.Date.ToUnixSeconds(), row.Seconds);
    }
}

TEST(DateTime, FromUnixSecondsClampsToTheSupportedYears) {
    // The extra parentheses keep the macro from splitting the braced date at its commas.
    EXPECT_EQ(DateTime::FromUnixSeconds(INT64_MAX), (DateTime{9999, 12, 31, 23, 59, 59}));
    EXPECT_EQ(DateTime::FromUnixSeconds(INT64_MIN), (DateTime{1, 1, 1, 0, 0, 0}));
}

TEST(DateTime, RandomMomentsRoundTrip) {
    // A fixed seed repeats the same moments from run to run, so a failure can be reproduced.
    std::mt19937_64 random(99);
    // Both ends are included: they are the first and last supported seconds from the table above.
    // Outside them FromUnixSeconds clamps and the round trip could not hold.
    std::uniform_int_distribution<int64_t> seconds(-62135596800, 253402300799);
    for (int i = 0; i < 10000; ++i) {
        const int64_t s = seconds(random);
        const DateTime t = DateTime::FromUnixSeconds(s);
        ASSERT_TRUE(t.IsValid()) << s;
        ASSERT_EQ(t.ToUnixSeconds(), s);
    }
}

// Walks a calendar kept by simple counting alongside the conversion. A leap rule that is wrong in
// the same way in both directions would survive a round trip, but not this.
TEST(DateTime, EveryDayOfTheRangeFollowsTheDayBefore) {
    // Midnights are whole multiples of 86400, so this division is exact even for negative seconds:
    // -62135596800 / 86400 = -719162.
    const int64_t first = DateTime{1, 1, 1, 0, 0, 0}.ToUnixSeconds() / 86400;
    const int64_t last = DateTime{9999, 12, 31, 0, 0, 0}.ToUnixSeconds() / 86400;
    DateTime expected{1, 1, 1, 0, 0, 0};
    for (int64_t day = first; day <= last; ++day) {
        const DateTime t = DateTime::FromUnixSeconds(day * 86400);
        ASSERT_EQ(t, expected) << day;
        ASSERT_EQ(t.ToUnixSeconds(), day * 86400) << day;
        // Moves to the next day with carries: 31 January becomes day 32, which exceeds 31, so it
        // turns into 1 February; after December the month wraps to 1 and the year goes up.
        if (++expected.Day > DateTime::DaysInMonth(expected.Year, expected.Month)) {
            expected.Day = 1;
            if (++expected.Month > 12) expected.Month = 1, ++expected.Year;
        }
    }
    // The counter ends one step past the last day, which proves that the loop covered the whole
    // range and not a shorter one.
    EXPECT_EQ(expected, (DateTime{10000, 1, 1, 0, 0, 0}));
}

// ToUnixSeconds accepts loose fields and normalises them, so it cannot serve as a validity check;
// IsValid rejects such dates. Day 0 of March counts back to 28 February, and second -1 of New Year
// borrows through minute, hour, day, month and year.
TEST(DateTime, FieldsPastTheirRangeCarryIntoTheNextField) {
    struct Row {
        const char* Name;
        DateTime Loose;
        DateTime Same;
    } rows[] = {
        {"day 32 of January", {2026, 1, 32, 0, 0, 0}, {2026, 2, 1, 0, 0, 0}},
        {"day 0", {2026, 3, 0, 0, 0, 0}, {2026, 2, 28, 0, 0, 0}},
        {"month 13", {2026, 13, 1, 0, 0, 0}, {2027, 1, 1, 0, 0, 0}},
        {"month 0", {2026, 0, 1, 0, 0, 0}, {2025, 12, 1, 0, 0, 0}},
        {"hour 24", {2026, 1, 1, 24, 0, 0}, {2026, 1, 2, 0, 0, 0}},
        {"second -1", {2026, 1, 1, 0, 0, -1}, {2025, 12, 31, 23, 59, 59}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(row.Loose.ToUnixSeconds(), row.Same.ToUnixSeconds());
    }
}

TEST(DateTime, MonthLengthsFollowTheGregorianCalendar) {
    const int common[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        EXPECT_EQ(DateTime::DaysInMonth(2023, month), common[month - 1]);
        EXPECT_EQ(DateTime::DaysInMonth(2024, month), month == 2 ? 29 : common[month - 1]);
    }
    // Century years are leap only when divisible by 400, so 1900 has 28 days in February and 2000
    // has 29.
    EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
    // A month outside 1 to 12 has length 0, which leaves no day that could be valid in it.
    EXPECT_EQ(DateTime::DaysInMonth(2026, 0), 0);
    EXPECT_EQ(DateTime::DaysInMonth(2026, 13), 0);
}

// The rows sit right at the edges of each field. Second 60 is refused, so leap seconds have no
// representation here.
TEST(DateTime, ValidityFollowsTheGregorianCalendar) {
    struct Row {
        const char* Name;
        DateTime Date;
        bool Valid;
    } rows[] = {
        {"leap day in a leap year", {2024, 2, 29, 0, 0, 0}, true},
        {"leap day in a common year", {2023, 2, 29, 0, 0, 0}, false},
        {"1900 is not leap", {1900, 2, 29, 0, 0, 0}, false},
        {"2000 is leap", {2000, 2, 29, 0, 0, 0}, true},
        {"April has 30 days", {2026, 4, 31, 0, 0, 0}, false},
        {"month 13", {2026, 13, 1, 0, 0, 0}, false},
        {"day 0", {2026, 1, 0, 0, 0, 0}, false},
        {"hour 24", {2026, 1, 1, 24, 0, 0}, false},
        {"second 60", {2026, 1, 1, 0, 0, 60}, false},
        {"year 0", {0, 1, 1, 0, 0, 0}, false},
        {"year 10000", {10000, 1, 1, 0, 0, 0}, false},
        {"last moment", {9999, 12, 31, 23, 59, 59}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(row.Date.IsValid(), row.Valid);
    }
}

TEST(DateTime, OrderIsChronological) {
    // The earlier date has the larger day and time, so a comparison that did not start at year and
    // month would get this wrong.
    EXPECT_LT((DateTime{2026, 1, 31, 23, 59, 59}), (DateTime{2026, 2, 1, 0, 0, 0}));
    EXPECT_LT((DateTime{2025, 12, 31, 0, 0, 0}), (DateTime{2026, 1, 1, 0, 0, 0}));
}

// A single letter is a standard format, while longer text is a custom pattern. That is why "d"
// prints the whole date and "%d" just the day, 26: the percent sign turns one letter into a custom
// pattern. Quotes and backslashes mark literals.
TEST(DateFormat, PatternsPrintFieldsAndLiterals) {
    // Fields below ten show the difference between d and dd: 5/1/2026 against 01/05/2026.
    const DateTime early{2026, 1, 5, 7, 8, 9};
    struct Row {
        const char* Format;
        DateTime Date;
        const char* Expected;
    } rows[] = {
        {"", Boxing, "12/26/2026 08:15:00"},
        {"G", Boxing, "12/26/2026 08:15:00"},
        {"d", Boxing, "12/26/2026"},
        {"T", Boxing, "08:15:00"},
        {"s", Boxing, "2026-12-26T08:15:00"},
        {"u", Boxing, "2026-12-26 08:15:00Z"},
        {"yyyy-MM-dd", Boxing, "2026-12-26"},
        {"dd.MM.yy HH:mm", Boxing, "26.12.26 08:15"},
        {"d/M/yyyy H:m:s", early, "5/1/2026 7:8:9"},
        {"MM/dd/yyyy HH:mm:ss", early, "01/05/2026 07:08:09"},
        {"ddd, dd MMM yyyy", Boxing, "Sat, 26 Dec 2026"},
        {"dddd d MMMM", early, "Monday 5 January"},
        {"'Day' d", Boxing, "Day 26"},
        {"yyyy\\-MM", Boxing, "2026-12"},
        {"%d", Boxing, "26"},
        {"yyyyy", {33, 1, 1, 0, 0, 0}, "00033"},
        {"yy", {2005, 1, 1, 0, 0, 0}, "05"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Format);
        EXPECT_EQ(Text::ToString(row.Date, row.Format), row.Expected);
    }
}

// Twelve-hour patterns are not supported, so they fall back to the default text instead of
// printing a time that could be misread.
TEST(DateFormat, UnusableFormatPrintsTheDefaultAndWarnsOnce) {
    LogCapture capture;
    EXPECT_EQ(Text::ToString(Boxing, "hh:mm tt"), "12/26/2026 08:15:00");
    EXPECT_EQ(Text::ToString(Boxing, "hh:mm tt"), "12/26/2026 08:15:00");
    EXPECT_EQ(Text::ToString(Boxing, "Q"), "12/26/2026 08:15:00");
    EXPECT_EQ(Text::ToString(Boxing, "'open"), "12/26/2026 08:15:00");
    EXPECT_EQ(capture.Count("hh:mm tt"), 1);
    // Four calls but three different formats: the repeated one is reported once.
    EXPECT_EQ(capture.Records().size(), 3u);
}

// Month 13 has no name to look up, so MMM falls back to the number.
TEST(DateFormat, InvalidFieldsPrintWithoutCrashing) {
    EXPECT_EQ(Text::ToString(DateTime{2026, 13, 40, 25, 61, 61}, "yyyy-MMM-dd HH:mm:ss"),
              "2026-13-40 25:61:61");
}

// Parsing trims outer spaces and ignores case in names, but fields must match the pattern's width:
// MM needs two digits, M takes one. A two-digit year picks its century, 26 giving 2026 and 75
// giving 1975. A pattern without a date yields 1 January 1970, and a weekday that contradicts the
// date is refused, as with "Fri" for a Saturday.
TEST(DateParse, ExactFormatReadsOnlyWhatItSays) {
    struct Row {
        const char* Text;
        const char* Format;
        std::optional<DateTime> Expected;
    } rows[] = {
        {"12/26/2026 08:15:00", "", Boxing},
        {" 2026-12-26 ", "yyyy-MM-dd", DateTime{2026, 12, 26, 0, 0, 0}},
        {"2026-12-26T08:15:00", "s", Boxing},
        {"2026-12-26 08:15:00Z", "u", Boxing},
        {"2024-02-29", "yyyy-MM-dd", DateTime{2024, 2, 29, 0, 0, 0}},
        {"2026-2-5", "yyyy-M-d", DateTime{2026, 2, 5, 0, 0, 0}},
        {"26.12.26", "dd.MM.yy", DateTime{2026, 12, 26, 0, 0, 0}},
        {"26.12.75", "dd.MM.yy", DateTime{1975, 12, 26, 0, 0, 0}},
        {"Sat, 26 Dec 2026", "ddd, dd MMM yyyy", DateTime{2026, 12, 26, 0, 0, 0}},
        {"26 december 2026", "dd MMMM yyyy", DateTime{2026, 12, 26, 0, 0, 0}},
        {"08:15", "HH:mm", DateTime{1970, 1, 1, 8, 15, 0}},
        {"2023-02-29", "yyyy-MM-dd", std::nullopt},
        {"2026-2-30", "yyyy-M-d", std::nullopt},
        {"2026-12-26", "yyyy/MM/dd", std::nullopt},
        {"2026-12-2", "yyyy-MM-dd", std::nullopt},
        {"2026-12-26x", "yyyy-MM-dd", std::nullopt},
        {"26-12-2026", "yyyy-MM-dd", std::nullopt},
        {"Fri, 26 Dec 2026", "ddd, dd MMM yyyy", std::nullopt},
        {"26 Dez 2026", "dd MMM yyyy", std::nullopt},
        {"24:00:00", "HH:mm:ss", std::nullopt},
        {"12:60", "HH:mm", std::nullopt},
        {"", "yyyy-MM-dd", std::nullopt},
        {"08:15", "hh:mm", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.Text) + " as " + row.Format);
        EXPECT_EQ(Text::TryParseDate(row.Text, row.Format), row.Expected);
    }
}

TEST(DateParse, WhatIsPrintedReadsBack) {
    // These patterns keep every field down to the second. One with yy or without seconds would
    // lose information and could not read back to the same moment.
    const char* formats[] = {
        "", "s", "u", "yyyy-MM-dd HH:mm:ss", "d/M/yyyy H:m:s", "ddd dd MMMM yyyy HH:mm:ss"};
    std::mt19937_64 random(5);
    std::uniform_int_distribution<int64_t> seconds(-62135596800, 253402300799);
    for (int i = 0; i < 500; ++i) {
        const DateTime t = DateTime::FromUnixSeconds(seconds(random));
        for (const char* format : formats) {
            const std::string text = Text::ToString(t, format);
            ASSERT_EQ(Text::TryParseDate(text, format), t) << text << " as " << format;
        }
    }
}

// The offset is subtracted to reach UTC: 10:15 at +02:00 is 08:15, and 01:15 on the 27th at +17:00
// is 08:15 on the 26th. Text without an offset is taken as UTC. Fractions are dropped, not
// rounded, so .9999999 stays at second 00. A result outside years 1 to 9999 is refused here,
// whereas FromUnixSeconds clamps.
TEST(DateParse, IsoTakesFractionsAndOffsetsAndGivesUtc) {
    struct Row {
        const char* Text;
        std::optional<DateTime> Expected;
    } rows[] = {
        {"2026-12-26T08:15:00Z", Boxing},
        {" 2026-12-26T08:15:00Z ", Boxing},
        {"2026-12-26T08:15:00.123Z", Boxing},
        {"2026-12-26T08:15:00.9999999z", Boxing},
        {"2026-12-26T08:15:00,5Z", Boxing},
        {"2026-12-26T08:15:00", Boxing},
        {"2026-12-26 08:15:00Z", Boxing},
        {"2026-12-26t08:15Z", Boxing},
        {"2026-12-26T10:15:00.5+02:00", Boxing},
        {"2026-12-26T10:15:00+0200", Boxing},
        {"2026-12-26T10:15:00+02", Boxing},
        {"2026-12-26T02:45:00-05:30", Boxing},
        {"2026-12-25T23:15:00-09:00", Boxing},
        {"2026-12-27T01:15:00+17:00", Boxing},
        {"2026-12-26", DateTime{2026, 12, 26, 0, 0, 0}},
        {"2024-02-29T00:00:00Z", DateTime{2024, 2, 29, 0, 0, 0}},
        {"2023-02-29T00:00:00Z", std::nullopt},
        {"2026-12-26T08:15:00.Z", std::nullopt},
        {"2026-12-26T25:00:00Z", std::nullopt},
        {"2026-12-26T08:15:60Z", std::nullopt},
        {"2026-12-26T08:15:00+24:00", std::nullopt},
        {"2026-12-26T08:15:00+02:0", std::nullopt},
        {"2026-12-26T08:15:00X", std::nullopt},
        {"2026-12-26T08:15:00Z junk", std::nullopt},
        {"2026-12-26T", std::nullopt},
        {"2026-12-26T08", std::nullopt},
        {"26-12-2026", std::nullopt},
        {"2026-1-5", std::nullopt},
        {"", std::nullopt},
        {"0001-01-01T00:00:00+01:00", std::nullopt},
        {"9999-12-31T23:59:59-01:00", std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Text);
        EXPECT_EQ(Text::TryParseDateIso(row.Text), row.Expected);
    }
}
