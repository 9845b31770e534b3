#pragma once
// Quality levels 0 (lowest) to 2 (highest, the default). Level 0 turns
// shadows off; level 1 uses a 512 texel shadow map, level 2 one of 1024.
namespace engine {

class QualitySettings {
public:
    static constexpr int LevelCount = 3;
    static int GetQualityLevel() { return _level; }
    // Out-of-range levels are refused with an error.
    static void SetQualityLevel(int level);
    static const char* LevelName(int level);

    // How far from the camera shadows are drawn; 0 or less draws none.
    static float ShadowDistance() { return _shadowDistance; }
    static void SetShadowDistance(float distance);

    static bool ShadowsEnabled() { return _level > 0 && _shadowDistance > 0; }
    // Side of the sun's shadow map in texels (0 with shadows off).
    static int ShadowResolution();

    // Back to level 2 and the default shadow distance (tests).
    static void Reset();

private:
    static inline int _level = 2;
    static inline float _shadowDistance = 50.0f;
};

} // namespace engine
