#pragma once
// Haptic entry points for data-bound UI and animation events (registered by
// name). The int form of TriggerVibration is the one data can call: it takes
// the pattern's stored number.
#include "engine/core/Component.h"
#include "game/Haptics/HapticPattern.h"

namespace Utilities {

class VibrationTriggerWithEvent : public engine::Component {
public:
    void TriggerVibration(HapticPattern hapticType);
    // A number outside 0..9 is refused with an error.
    void TriggerVibration(int hapticType);
    void TriggerTransientHapticUp(float intensity);
    void TriggerTransientHapticDown(float intensity);
};

} // namespace Utilities
