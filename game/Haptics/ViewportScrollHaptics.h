#pragma once
// Ticks a light haptic while a scroll view's content moves: one tick each
// time the content has travelled _hapticThreshold units from the last tick,
// inside the scroll range only (subject to the facade's lock).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
}

class ViewportScrollHaptics : public engine::Component {
public:
    // Bound to the scroll view's value change; the value is not used.
    void OnEachScrollHaptic(engine::Vector2 value);
    // Whether the content is at least a threshold away from the last tick.
    bool IsUniqueVibration() const;

    // Scene data.
    engine::Ref<engine::RectTransform> _rectTransform;
    int _hapticThreshold = 30;
    int _scrollLeftX = 0;
    int _scrollRightX = -1800;

    int CurrentX() const { return _currentX; }
    int LastVibratedX() const { return _lastVibratedX; }

private:
    int _currentX = 0;
    int _lastVibratedX = 0;
    float _result = 0.0f;
};
