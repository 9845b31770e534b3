#pragma once
// Easing curves: a fraction of time in, a fraction of the way from start to
// end out. Every ease gives exactly 0 at t = 0 and exactly 1 at t = 1, except
// Shake (sin 2πt), which swings out and back and ends at the start value.
#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack, // overshoot s = 1.70158
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
    Shake,
};

inline constexpr int EaseCount = int(Ease::Shake) + 1;

// t is clamped to [0, 1]; NaN reads as 0.
float EvaluateEase(Ease ease, float t);
// "InOutQuad", for logs and test names; "?" for a value outside the enum.
const char* EaseName(Ease ease);

} // namespace engine
