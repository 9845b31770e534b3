#pragma once
// The preset haptic patterns, numbered as game data stores them.
namespace engine {

enum class HapticPattern {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

const char* HapticPatternName(HapticPattern pattern);

} // namespace engine
