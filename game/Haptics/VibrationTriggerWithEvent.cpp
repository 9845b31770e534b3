/*
 * Forwards haptic requests from events to the static VibrationManager, whose lock decides whether
 * they play; the component keeps no state of its own.
 */
#include "game/Haptics/VibrationTriggerWithEvent.h"

#include "engine/log/Log.h"
#include "game/Haptics/VibrationManager.h"

namespace Utilities {

void VibrationTriggerWithEvent::TriggerVibration(HapticPattern hapticType) {
    Managers::VibrationManager::Vibrate(hapticType);
}

void VibrationTriggerWithEvent::TriggerVibration(int hapticType) {
    // The range test relies on Selection being the lowest stored number and None the highest; None
    // itself passes and is forwarded.
    if (hapticType < int(HapticPattern::Selection) || hapticType > int(HapticPattern::None)) {
        engine::Log::Error("VibrationTriggerWithEvent: there is no haptic pattern {0}", hapticType);
        return;
    }
    TriggerVibration(HapticPattern(hapticType));
}

void VibrationTriggerWithEvent::TriggerTransientHapticUp(float intensity) {
    Managers::VibrationManager::TransientVibration(intensity, 1.0f);
}

void VibrationTriggerWithEvent::TriggerTransientHapticDown(float intensity) {
    Managers::VibrationManager::TransientVibration(intensity, 0.3f);
}

} // namespace Utilities
