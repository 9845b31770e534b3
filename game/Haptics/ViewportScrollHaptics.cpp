/*
 * Turns the content's anchored x position into light haptic ticks spaced by distance travelled.
 */
#include "game/Haptics/ViewportScrollHaptics.h"

#include "engine/ui/RectTransform.h"
#include "game/Haptics/VibrationManager.h"

#include <cmath>
#include <cstdlib>

void ViewportScrollHaptics::OnEachScrollHaptic(engine::Vector2) {
    auto* rect = _rectTransform.Get();
    if (!rect) return;
    float anchored = rect->AnchoredPosition().x;
    if (!std::isfinite(anchored)) return;
    int x = int(std::lround(anchored));
    _currentX = x;
    if (x > _scrollLeftX || x < _scrollRightX) return;
    // With a threshold of 30 and the last tick at 0, x = -29 is silent; x = -30 ticks and becomes
    // the new reference, even if the facade drops the haptic.
    if (x <= _lastVibratedX - _hapticThreshold || x >= _lastVibratedX + _hapticThreshold) {
        _lastVibratedX = x;
        Managers::VibrationManager::Vibrate(HapticPattern::LightImpact);
    }
}

bool ViewportScrollHaptics::IsUniqueVibration() const {
    return std::abs(_currentX - _lastVibratedX) >= _hapticThreshold;
}
