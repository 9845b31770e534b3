#pragma once
// The transitions, keyed as the screen manager registers them.
#include <cstdint>

namespace UI::Transition::Enums {

enum class TransitionParticleTypes : int32_t {
    BubbleSplashParticles = 0,
    GoldenKeyParticles = 1,
    WaterShowerParticles = 2,
    WaterSplashParticles = 3,
    WaterSpreadParticles = 4,
    WaterVortexParticles = 5,
    CoinParticles = 6,
    HeavenParticles = 7,
    HellParticles = 8,
    AlphaTransition = 9,
};

} // namespace UI::Transition::Enums
