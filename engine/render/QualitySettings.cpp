/*
 * Stores the global quality level and shadow distance, refusing bad values with an error and
 * keeping the old ones. ShadowResolution derives the map size from both.
 */
#include "engine/render/QualitySettings.h"

#include "engine/log/Log.h"

#include <cmath>

namespace engine {

void QualitySettings::SetQualityLevel(int level) {
    if (level < 0 || level >= LevelCount) {
        Log::Error("quality level {0} refused: levels are 0 to {1}", level, LevelCount - 1);
        return;
    }
    _level = level;
}

const char* QualitySettings::LevelName(int level) {
    static const char* names[] = {"Low", "Medium", "High"};
    return level >= 0 && level < LevelCount ? names[level] : "?";
}

void QualitySettings::SetShadowDistance(float distance) {
    if (!std::isfinite(distance)) {
        Log::Error("shadow distance {0} refused: it must be finite", distance);
        return;
    }
    _shadowDistance = distance;
}

int QualitySettings::ShadowResolution() {
    if (!ShadowsEnabled()) return 0;
    // Level 0 has already returned, so this chooses between levels 1 and 2.
    return _level == 1 ? 512 : 1024;
}

// These values repeat the header's initialisers; change both together.
void QualitySettings::Reset() {
    _level = 2;
    _shadowDistance = 50.0f;
}

} // namespace engine
