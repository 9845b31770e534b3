// Sessions after a resume of 60 s or more, and days counted across midnight
// on the stepped calendar.
#include "tests/services/AnalyticsTestSupport.h"

#include "services/user/SessionCounter.h"

using heist::testing::AnalyticsTest;
using Tesselark::Quillgate::SessionCounter;

using SessionCounterTest = AnalyticsTest;

// The second Start must neither count nor raise the event again.
TEST_F(SessionCounterTest, StartCountsTheStartUpSessionOnce) {
    int raised = 0;
    SessionCounter::OnSessionCountChanged.Attach([&] { ++raised; });
    SessionCounter::Start();
    SessionCounter::Start();
    EXPECT_EQ(SessionCounter::SessionCount(), 1);
    EXPECT_EQ(engine::Store::GetInt("AppSessionCount"), 1);
    EXPECT_EQ(raised, 1);
}

// The limit is inclusive: 59 seconds away add nothing, 60 add one session, and an hour still adds
// just one. The negative case is a clock set back during the pause, which must not count.
TEST_F(SessionCounterTest, AResumeAfterSixtySecondsOrMoreIsANewSession) {
    struct Case {
        int AwaySeconds;
        int NewSessions;
    } cases[] = {{0, 0}, {59, 0}, {60, 1}, {61, 1}, {3600, 1}, {-120, 0}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.AwaySeconds);
        engine::Store::DeleteAll();
        // Emptying the store isn't enough, since the counter also remembers in static state that
        // it has started.
        SessionCounter::ResetStaticState();
        SetUtc(2026, 3, 10, 12, 0, 0);
        SessionCounter::Start();
        int raised = 0;
        // Attached after Start, so the start-up session isn't among the raised events.
        SessionCounter::OnSessionCountChanged.Attach([&] { ++raised; });
        SessionCounter::OnApplicationPause(true);
        // Going through Unix seconds carries over minutes and hours: 3600 gives 13:00:00 and -120
        // gives 11:58:00.
        engine::DateTime back = engine::DateTime::FromUnixSeconds(
            engine::DateTime{2026, 3, 10, 12, 0, 0}.ToUnixSeconds() + c.AwaySeconds);
        SetUtc(back.Year, back.Month, back.Day, back.Hour, back.Minute, back.Second);
        SessionCounter::OnApplicationPause(false);
        EXPECT_EQ(SessionCounter::SessionCount(), 1 + c.NewSessions);
        EXPECT_EQ(raised, c.NewSessions);
        // The handler refers to this pass's local counter, so it has to go before that counter
        // does.
        SessionCounter::OnSessionCountChanged.Clear();
    }
}

TEST_F(SessionCounterTest, TheSteppedClockCountsTheTimeAway) {
    SessionCounter::Start();
    SessionCounter::OnApplicationPause(true);
    // No calendar time is set here: stepping the engine alone has to move the clock that the pause
    // is measured with.
    Seconds(60);
    SessionCounter::OnApplicationPause(false);
    EXPECT_EQ(SessionCounter::SessionCount(), 2);
}

TEST_F(SessionCounterTest, AResumeWithoutAPauseOrBeforeStartCountsNothing) {
    // This pause comes before Start, so neither it nor the resume an hour later may count.
    SessionCounter::OnApplicationPause(true);
    SetUtc(2026, 3, 10, 13, 0, 0);
    SessionCounter::OnApplicationPause(false);
    EXPECT_EQ(SessionCounter::SessionCount(), 0) << "not started";
    SessionCounter::Start();
    SetUtc(2026, 3, 10, 14, 0, 0);
    // Another hour has passed since Start, but with no pause to measure from, it isn't time away.
    SessionCounter::OnApplicationPause(false);
    EXPECT_EQ(SessionCounter::SessionCount(), 1) << "no pause seen before the resume";
}

// Calendar dates are compared, not elapsed hours: one second across midnight adds a day, almost 24
// hours within one date add none. A week away adds 1, not 7, and doesn't set the count back to 0.
// An earlier date adds nothing.
TEST_F(SessionCounterTest, ALaterCalendarDayCountsOnceWhateverTheGap) {
    struct Moment {
        int Y, Mo, D, H, Mi, S;
    };
    struct Case {
        const char* Name;
        Moment First, Second;
        int Added;
    } cases[] = {
        {"same day", {2026, 3, 10, 0, 0, 1}, {2026, 3, 10, 23, 59, 59}, 0},
        {"a second across midnight", {2026, 3, 10, 23, 59, 59}, {2026, 3, 11, 0, 0, 0}, 1},
        {"end of January", {2026, 1, 31, 12, 0, 0}, {2026, 2, 1, 9, 0, 0}, 1},
        {"end of the year", {2025, 12, 31, 22, 0, 0}, {2026, 1, 1, 1, 0, 0}, 1},
        {"a leap day", {2028, 2, 28, 12, 0, 0}, {2028, 2, 29, 12, 0, 0}, 1},
        {"a week away", {2026, 3, 1, 12, 0, 0}, {2026, 3, 8, 12, 0, 0}, 1},
        {"a clock set back", {2026, 3, 10, 12, 0, 0}, {2026, 3, 9, 12, 0, 0}, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        engine::Store::DeleteAll();
        SetUtc(c.First.Y, c.First.Mo, c.First.D, c.First.H, c.First.Mi, c.First.S);
        SessionCounter::DayCountCalculation();
        EXPECT_EQ(SessionCounter::ConsecutiveDayCount(), 0) << "the first day counts 0";
        SetUtc(c.Second.Y, c.Second.Mo, c.Second.D, c.Second.H, c.Second.Mi, c.Second.S);
        SessionCounter::DayCountCalculation();
        // The repeated call on the same date shows that a day is counted once.
        SessionCounter::DayCountCalculation();
        EXPECT_EQ(SessionCounter::ConsecutiveDayCount(), c.Added);
    }
}

// The order is month, day, year, with each part padded to two digits, so 4 July is written 07/04.
TEST_F(SessionCounterTest, TheDayIsSavedInItsInvariantFormat) {
    SetUtc(2026, 7, 4, 9, 5, 3);
    SessionCounter::DayCountCalculation();
    EXPECT_EQ(SessionCounter::LastSessionDate(), "07/04/2026 09:05:03");
}

// The saved text is a real date in another format. It is replaced by the current time, and the
// count of 4 is kept, neither raised nor reset.
TEST_F(SessionCounterTest, AnUnreadableLastDateIsReplacedAfterAWarning) {
    engine::Store::SetString("LastSessionDate", "2026-03-10");
    engine::Store::SetInt("ConsecutiveDayCount", 4);
    engine::LogCapture capture;
    SessionCounter::DayCountCalculation();
    EXPECT_TRUE(capture.Contains("SessionCounter: \"2026-03-10\" is not a date", engine::LogLevel::Warning));
    EXPECT_EQ(SessionCounter::LastSessionDate(), "03/10/2026 12:00:00");
    EXPECT_EQ(SessionCounter::ConsecutiveDayCount(), 4);
}

// The minute away is both long enough for a new session and crosses midnight. Start counts its day
// as 0, so the resume brings the day count to 1.
TEST_F(SessionCounterTest, EachCountedSessionAlsoCountsTheDay) {
    SetUtc(2026, 3, 10, 23, 59, 30);
    SessionCounter::Start();
    SessionCounter::OnApplicationPause(true);
    SetUtc(2026, 3, 11, 0, 0, 30);
    SessionCounter::OnApplicationPause(false);
    EXPECT_EQ(SessionCounter::SessionCount(), 2);
    EXPECT_EQ(SessionCounter::ConsecutiveDayCount(), 1);
}
