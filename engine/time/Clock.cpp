#include "engine/time/Clock.h"

#include "engine/time/Time.h"

namespace engine {
namespace {
bool g_stepped = false;
Clock::TimePoint g_base;
double g_baseUnscaled = 0;
} // namespace

Clock::TimePoint Clock::UtcNow() {
    if (!g_stepped) return std::chrono::system_clock::now();
    // Real time, so the calendar moves on while the game is paused in the background.
    auto elapsed = std::chrono::duration<double>(Time::RealtimeSinceStartupAsDouble() - g_baseUnscaled);
    return g_base + std::chrono::duration_cast<std::chrono::system_clock::duration>(elapsed);
}

int64_t Clock::UtcNowUnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(UtcNow().time_since_epoch()).count();
}

void Clock::SetUtcNow(TimePoint base) {
    g_stepped = true;
    g_base = base;
    g_baseUnscaled = Time::RealtimeSinceStartupAsDouble();
}

void Clock::UseSystemClock() {
    g_stepped = false;
}
bool Clock::IsStepped() {
    return g_stepped;
}

} // namespace engine
