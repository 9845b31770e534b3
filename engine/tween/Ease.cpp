/*
 * Maps a fraction of time to a fraction of progress with pure functions that share no state.
 * EvaluateEase settles both ends and out-of-range input itself, then passes what is left to
 * Interior, which picks a formula by ease; the power and bounce families are built from the small
 * helpers above it. EaseName looks names up by enum position, so a new ease needs a case in
 * Interior and a name at the matching place in the table.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr float Pi = 3.14159265358979323846f;
constexpr float BackS = 1.70158f;

// Four parabolas of equal curvature that meet at height 1: at t = 1/2.75 the first gives 7.5625 /
// 7.5625 = 1. Each later shift centres its parabola between two joints, and the added constant is
// the lowest point of that bounce (0.75, then 0.9375, then 0.984375).
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Pow(float x, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i)
        r *= x;
    return r;
}

float InPow(float t, int n) {
    return Pow(t, n);
}
float OutPow(float t, int n) {
    return 1.0f - Pow(1.0f - t, n);
}
float InOutPow(float t, int n) {
    // The factor 2^(n-1) makes the halves meet at 0.5: for n = 3, 4 * 0.125 = 0.5 on the left and
    // 1 - 1 * 0.5 on the right.
    return t < 0.5f ? Pow(2.0f, n - 1) * Pow(t, n) : 1.0f - Pow(-2.0f * t + 2.0f, n) * 0.5f;
}

// Interior only (0 < t < 1): the ends are pinned by EvaluateEase.
float Interior(Ease ease, float t) {
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return InPow(t, 2);
    case Ease::OutQuad:
        return OutPow(t, 2);
    case Ease::InOutQuad:
        return InOutPow(t, 2);
    case Ease::InCubic:
        return InPow(t, 3);
    case Ease::OutCubic:
        return OutPow(t, 3);
    case Ease::InOutCubic:
        return InOutPow(t, 3);
    case Ease::InQuart:
        return InPow(t, 4);
    case Ease::OutQuart:
        return OutPow(t, 4);
    case Ease::InOutQuart:
        return InOutPow(t, 4);
    case Ease::InQuint:
        return InPow(t, 5);
    case Ease::OutQuint:
        return OutPow(t, 5);
    case Ease::InOutQuint:
        return InOutPow(t, 5);
    case Ease::InSine:
        return 1.0f - std::cos(t * Pi * 0.5f);
    case Ease::OutSine:
        return std::sin(t * Pi * 0.5f);
    case Ease::InOutSine:
        return -(std::cos(Pi * t) - 1.0f) * 0.5f;
    case Ease::InExpo:
        // Nears 2^-10, about 0.001, as t falls to 0, so the pinned start is a tiny step away from
        // the curve.
        return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo:
        return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::exp2(20.0f * t - 10.0f) * 0.5f : (2.0f - std::exp2(-20.0f * t + 10.0f)) * 0.5f;
    case Ease::InCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) * 0.5f
                        : (std::sqrt(1.0f - Pow(-2.0f * t + 2.0f, 2)) + 1.0f) * 0.5f;
    case Ease::InBack:
        // Dips below 0 first: t = 0.5 gives about -0.088. Callers can't assume a result within [0,
        // 1].
        return (BackS + 1.0f) * t * t * t - BackS * t * t;
    case Ease::OutBack: {
        float u = t - 1.0f;
        return 1.0f + (BackS + 1.0f) * u * u * u + BackS * u * u;
    }
    case Ease::InOutBack: {
        constexpr float s = BackS * 1.525f;
        return t < 0.5f ? (Pow(2.0f * t, 2) * ((s + 1.0f) * 2.0f * t - s)) * 0.5f
                        : (Pow(2.0f * t - 2.0f, 2) * ((s + 1.0f) * (t * 2.0f - 2.0f) + s) + 2.0f) * 0.5f;
    }
    case Ease::InElastic: {
        // One swing takes 0.3 of the time, and the phase puts the sine at -1 when t reaches 1, so
        // the negated product arrives at 1.
        constexpr float c = 2.0f * Pi / 3.0f;
        return -std::exp2(10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c);
    }
    case Ease::OutElastic: {
        constexpr float c = 2.0f * Pi / 3.0f;
        return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * c) + 1.0f;
    }
    case Ease::InOutElastic: {
        constexpr float c = 2.0f * Pi / 4.5f;
        return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) * 0.5f
                        : (std::exp2(-20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c)) * 0.5f + 1.0f;
    }
    case Ease::InBounce:
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        // Each half plays a whole bounce at double speed and half height; both give 0.5 at the
        // middle, where OutBounce gets 0.
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f
                        : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
    case Ease::Shake:
        return std::sin(2.0f * Pi * t);
    }
    // Reached only by a value outside the enum, which then runs linearly.
    return t;
}

} // namespace

// The first test is negated so that NaN, which fails every comparison, takes the 0 branch instead
// of reaching the formulas.
float EvaluateEase(Ease ease, float t) {
    // Pinned ends: the formulas above land a few ulps off at 0 and 1 (Expo,
    // Elastic, Bounce), and a tween's last value must be its target exactly.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return ease == Ease::Shake ? 0.0f : 1.0f;
    return Interior(ease, t);
}

const char* EaseName(Ease ease) {
    // Must keep the enum's order. An extra name fails to compile, but a missing one compiles and
    // leaves a null pointer at the end.
    static const char* const names[EaseCount] = {
        "Linear",    "InQuad",    "OutQuad",     "InOutQuad", "InCubic",   "OutCubic",   "InOutCubic",
        "InQuart",   "OutQuart",  "InOutQuart",  "InQuint",   "OutQuint",  "InOutQuint", "InSine",
        "OutSine",   "InOutSine", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
        "InOutCirc", "InBack",    "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
        "InBounce",  "OutBounce", "InOutBounce", "Shake"};
    int i = int(ease);
    return i >= 0 && i < EaseCount ? names[i] : "?";
}

} // namespace engine
