#pragma once
// One call to the haptics platform, as the recording back end keeps it.
#include "engine/extras/HapticPattern.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class HapticOperation {
    PlayPreset,
    PlayTransient,
    Vibrate,
    PlayAdvanced,
    UpdateContinuous,
    StopContinuous,
    StopAll
};

struct HapticCall {
    HapticOperation Operation = HapticOperation::Vibrate;
    HapticPattern Pattern = HapticPattern::None;
    bool FallbackVibrate = false;
    bool Rumble = false;
    int ControllerId = -1;
    float Intensity = 0;
    float Sharpness = 0;
    std::string PatternText;
    std::vector<int64_t> Timings;
    std::vector<int> Amplitudes;
    int Repeat = -1;
    HapticPattern Fallback = HapticPattern::None;
    // The name of the component that hosts the platform's timers.
    std::string Host;
    bool Threaded = false;
    // When it was called.
    float UnscaledTime = 0;
    int FrameCount = 0;
};

const char* HapticOperationName(HapticOperation op);

} // namespace engine
