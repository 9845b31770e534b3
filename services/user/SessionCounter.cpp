/*
 * Counts sessions and days of use in the store. Start and a long enough pause both lead to
 * SetSessionCount, which saves the count, checks for a new day and then tells the listeners.
 * Whether counting has started and when the app was paused are kept in memory only, so both begin
 * anew with each process.
 */
#include "services/user/SessionCounter.h"

#include "engine/log/Log.h"
#include "engine/store/Store.h"
#include "engine/text/Text.h"
#include "engine/time/Clock.h"

#include <climits>
#include <optional>
#include <tuple>

namespace Tesselark::Quillgate {
namespace {

using engine::Store;

struct State {
    bool Started = false;
    std::optional<int64_t> PauseTime; // UTC unix seconds
};

State& S() {
    static State state;
    return state;
}

engine::DateTime UtcNow() {
    return engine::DateTime::FromUnixSeconds(engine::Clock::UtcNowUnixSeconds());
}

std::string NowText() {
    return engine::Text::ToString(UtcNow(), SessionCounter::DateFormat);
}

// Stays at INT_MAX, as adding 1 there would overflow.
int Incremented(int v) {
    return v == INT_MAX ? v : v + 1;
}

} // namespace

void SessionCounter::Start() {
    if (S().Started) {
        engine::Log::Info("SessionCounter: already started");
        return;
    }
    // Set before counting, so a listener that calls Start again from the event is turned away.
    S().Started = true;
    SetSessionCount(Incremented(SessionCount()));
}

bool SessionCounter::Started() {
    return S().Started;
}

void SessionCounter::OnApplicationPause(bool paused) {
    auto& s = S();
    int64_t now = engine::Clock::UtcNowUnixSeconds();
    if (paused) {
        s.PauseTime = now;
        return;
    }
    if (!s.PauseTime) return;
    int64_t away = now - *s.PauseTime;
    // Each pause is used up by one resume, even before Start, when nothing is counted.
    s.PauseTime.reset();
    // Paused at 1000, a resume at 1060 counts and one at 1059 does not; a clock set back gives a
    // negative time and counts nothing.
    if (s.Started && away >= NewSessionAfterSeconds) SetSessionCount(Incremented(SessionCount()));
}

int SessionCounter::SessionCount() {
    return Store::GetInt(SessionCountKey, 0);
}

void SessionCounter::SetSessionCount(int count) {
    Store::SetInt(SessionCountKey, count);
    // Runs before the event, so listeners see the day count already updated.
    DayCountCalculation();
    OnSessionCountChanged.Raise();
}

std::string SessionCounter::LastSessionDate() {
    return Store::GetString(LastSessionDateKey, NoDate);
}
void SessionCounter::SetLastSessionDate(std::string_view date) {
    Store::SetString(LastSessionDateKey, std::string(date));
}
int SessionCounter::ConsecutiveDayCount() {
    return Store::GetInt(ConsecutiveDayCountKey, 0);
}
void SessionCounter::SetConsecutiveDayCount(int count) {
    Store::SetInt(ConsecutiveDayCountKey, count);
}

void SessionCounter::DayCountCalculation() {
    // The first run saves the current time and goes on to compare it with itself, which normally
    // leaves the day count as it is.
    if (LastSessionDate() == NoDate) SetLastSessionDate(NowText());
    std::string saved = LastSessionDate();
    auto last = engine::Text::TryParseDate(saved, DateFormat);
    if (!last) {
        engine::Log::Warning(
            "SessionCounter: \"{0}\" is not a date of the form {1}; today is saved in its place", saved,
            DateFormat);
        // The unreadable date is replaced but the day count is kept.
        SetLastSessionDate(NowText());
        return;
    }
    engine::DateTime now = UtcNow();
    auto day = [](const engine::DateTime& d) { return std::tuple(d.Year, d.Month, d.Day); };
    // Tuples compare year, then month, then day, so 23:59 on January 31 to 00:01 on February 1 is
    // a new day. An earlier date changes nothing.
    if (day(now) > day(*last)) {
        SetConsecutiveDayCount(Incremented(ConsecutiveDayCount()));
        SetLastSessionDate(NowText());
    }
}

// The saved counts and date stay in the store.
void SessionCounter::ResetStaticState() {
    S() = State();
    OnSessionCountChanged.Clear();
}

} // namespace Tesselark::Quillgate
