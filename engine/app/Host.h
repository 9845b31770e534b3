#pragma once
// Brings the engine up with the chosen back ends, runs the frame loop and
// takes it down again. The executable and the test harness both go through
// here, so a headless test boots exactly what a player boots.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

enum class ClockKind { Real, Stepped };
enum class StoreKind { File, Memory };

struct HostOptions {
    std::string RenderBackend = "window"; // window | offscreen | null
    ClockKind Clock = ClockKind::Real;
    double SteppedDelta = 1.0 / 60.0;
    StoreKind Store = StoreKind::File;
    std::string DataDir; // empty: the user's data folder
    uint32_t Seed = 1;
    int Width = 720;
    int Height = 1280;
    bool Offline = false;
    std::string DeepLink;
    bool LogToFile = true;
    // Stepped clock: the calendar's start (Unix seconds); negative means now.
    // A journal carries it, so a replay sees the same dates as its recording.
    int64_t UtcBaseUnixSeconds = -1;
};

// What the window tells the host about the application's state.
enum class HostEvent { Minimized, Restored, FocusLost, FocusGained };

class Host {
public:
    // A window event: minimise pauses (OnApplicationPause, the store save, frames
    // stop), restore resumes, focus changes reach OnApplicationFocus. The window
    // back end calls it; tests inject through it.
    static void HandleEvent(HostEvent event);
    // Installs every engine module's frame hooks (idempotent). Tests that boot
    // without Start call this.
    static void InstallModules();
    // False (with an error logged) when a back end could not be had.
    static bool Start(const HostOptions& options);
    // Runs frames until quit, or until `maxFrames` have run (negative: no limit).
    // `afterFrame` sees each finished frame. Returns the frames run.
    static int64_t Run(int64_t maxFrames = -1, const std::function<void()>& afterFrame = {});
    // The quit sequence; safe to call twice.
    static void Stop();
    static const HostOptions& Options();
    static bool IsRunning();
};

} // namespace engine
