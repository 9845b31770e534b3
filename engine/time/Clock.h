#pragma once
// Wall-clock access for the few things that need a date (sessions, days,
// install date). On the stepped back end it is a settable base plus elapsed
// real time (which runs on while paused), so tests control the calendar too.
#include <chrono>
#include <cstdint>

namespace engine {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    static TimePoint UtcNow();
    static int64_t UtcNowUnixSeconds();
    // Switches to the stepped calendar with this base.
    static void SetUtcNow(TimePoint base);
    static void UseSystemClock();
    static bool IsStepped();
};

} // namespace engine
