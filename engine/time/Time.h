#pragma once
// The engine clock, as game code reads it. Deltas: the unscaled delta is the
// raw frame delta clamped to MaximumDeltaTime; the scaled delta is that times
// TimeScale. The absolute clocks include paused and stalled time, so real-time
// deadlines hold. Inside the fixed phase DeltaTime is FixedDeltaTime and
// ScaledTime is FixedTime. Header-only so every module can read it.
#include "engine/log/Log.h"

#include <cmath>
#include <cstdint>

namespace engine {

class Time {
public:
    static float DeltaTime() { return float(_inFixed ? _fixedDelta : _delta); }
    static float UnscaledDeltaTime() { return float(_unscaledDelta); }
    // Scaled seconds since start (the fixed clock inside the fixed phase).
    static float ScaledTime() { return float(_inFixed ? _fixedTime : _time); }
    static double ScaledTimeAsDouble() { return _inFixed ? _fixedTime : _time; }
    static float UnscaledTime() { return float(_unscaledTime); }
    static double UnscaledTimeAsDouble() { return _unscaledTime; }
    // Like UnscaledTime but advanced by the raw, unclamped deltas.
    static float RealtimeSinceStartup() { return float(_realtime); }
    static double RealtimeSinceStartupAsDouble() { return _realtime; }
    static float FixedDeltaTime() { return float(_fixedDelta); }
    // Below MinimumFixedDeltaTime a frame would run thousands of steps: clamped, with a log.
    static constexpr float MinimumFixedDeltaTime = 0.001f;
    static void SetFixedDeltaTime(float s) {
        if (!(s > 0) || !std::isfinite(s)) {
            Log::Warning("FixedDeltaTime {0} ignored", s);
            return;
        }
        if (s < MinimumFixedDeltaTime) {
            Log::Warning("FixedDeltaTime {0} raised to the minimum {1}", s, MinimumFixedDeltaTime);
            s = MinimumFixedDeltaTime;
        }
        _fixedDelta = s;
    }
    static float FixedTime() { return float(_fixedTime); }
    static double FixedTimeAsDouble() { return _fixedTime; }
    static float TimeScale() { return float(_timeScale); }
    static void SetTimeScale(float s) {
        if (!(s >= 0) || !std::isfinite(s)) {
            Log::Warning("TimeScale {0} ignored: it must be finite and not negative", s);
            return;
        }
        _timeScale = s;
    }
    // n in frame n; 0 before the first frame.
    static int FrameCount() { return int(_frameCount); }
    static float MaximumDeltaTime() { return float(_maxDelta); }
    static void SetMaximumDeltaTime(float s) {
        if (s > 0 && std::isfinite(s)) _maxDelta = s;
    }
    static bool InFixedStep() { return _inFixed; }

private:
    friend class Engine;
    static inline double _delta = 0, _unscaledDelta = 0, _time = 0, _unscaledTime = 0, _realtime = 0;
    static inline double _fixedDelta = 0.02, _fixedTime = 0, _timeScale = 1, _maxDelta = 1.0 / 3.0;
    static inline int64_t _frameCount = 0;
    static inline bool _inFixed = false;
};

} // namespace engine
