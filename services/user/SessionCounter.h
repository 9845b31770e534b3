#pragma once
// Sessions and days of use. A session is counted at Start and at every resume
// after at least 60 s in the background (UTC wall clock); each counted session
// and each SDK start also counts a later UTC calendar day, at most one a day
// ("ConsecutiveDayCount": a gap of days does not reset it, the first day
// counts 0). The counts live in the store and are read and written directly.
// Main thread only.
#include "engine/core/Event.h"

#include <string>
#include <string_view>

namespace Tesselark::Quillgate {

class SessionCounter {
public:
    static constexpr std::string_view SessionCountKey = "AppSessionCount";
    static constexpr std::string_view LastSessionDateKey = "LastSessionDate";
    static constexpr std::string_view ConsecutiveDayCountKey = "ConsecutiveDayCount";
    static constexpr std::string_view NoDate = "None";
    static constexpr std::string_view DateFormat = "MM/dd/yyyy HH:mm:ss";
    static constexpr int NewSessionAfterSeconds = 60;

    // Raised after every change of the session count.
    static inline engine::Event<> OnSessionCountChanged;

    // Counts the start-up session; a second call is ignored.
    static void Start();
    static bool Started();
    // Pause remembers the time; a resume 60 s or more later counts a session.
    // A resume without a pause seen before it counts nothing.
    static void OnApplicationPause(bool paused);

    static int SessionCount();
    // Saves, runs DayCountCalculation, then raises OnSessionCountChanged.
    static void SetSessionCount(int count);
    static std::string LastSessionDate();
    static void SetLastSessionDate(std::string_view date);
    static int ConsecutiveDayCount();
    static void SetConsecutiveDayCount(int count);

    static void DayCountCalculation();

    static void ResetStaticState();
};

} // namespace Tesselark::Quillgate
