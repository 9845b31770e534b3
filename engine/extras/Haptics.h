#pragma once
// The haptics platform the game's vibration facade calls (the haptics
// switch and the priority lock sit above, in game code). Every call is
// stamped with UnscaledTime and FrameCount and handed to the back end:
// recording (the default, queryable) or log. Continuous haptics are
// accepted and do nothing else.
#include "engine/core/Component.h"
#include "engine/extras/HapticsBackend.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Haptics {
public:
    static void PlayPreset(HapticPattern pattern, bool fallbackVibrate = false, bool rumble = false,
                           int controllerId = -1);
    // Intensity and sharpness are clamped to 0..1.
    static void PlayTransient(float intensity, float sharpness);
    static void Vibrate();
    static void PlayAdvanced(const std::string& patternText, std::vector<int64_t> timings,
                             std::vector<int> amplitudes, int repeat, HapticPattern fallback,
                             const Component* host, int controllerId = -1, bool threaded = false);
    static void UpdateContinuous(float intensity, float sharpness, bool threaded = false);
    static void StopContinuous();
    static void StopAll();

    // Back ends; the recording one is used until another is chosen.
    static void UseRecording();
    static void UseLog();
    static void UseBackend(std::shared_ptr<HapticsBackend> backend);
    // The recording back end's calls (empty for the others).
    static const std::vector<HapticCall>& Recorded();
    static void ClearRecorded();
};

} // namespace engine
