#pragma once
// The walking maths of DrawEscape, kept pure so it can be tested as tables.
#include "engine/math/Vector3.h"

#include <optional>

namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts {

struct DrawEscapeMotion {
    // Legs longer than this walk at half speed: a long straight run is
    // meant to read as a careful walk, not a dash.
    static constexpr float LongLegDistance = 9.3f;
    static constexpr float SecondsPerUnit = 0.25f;

    // Seconds a leg of this length takes: 0.25 s a unit up to 9.3 units,
    // twice that beyond. Negative lengths count as 0.
    static float LegSeconds(float distance);

    // The heading (degrees about up, 0 facing +z, 90 facing +x) that looks
    // from `from` to `to` across the floor; height differences are ignored.
    // None when the two stand on the same spot.
    static std::optional<float> YawTowards(const engine::Vector3& from, const engine::Vector3& to);

    // The target angle for a numeric Euler tween from currentYaw that reaches
    // yaw the short way round (within 180 degrees of currentYaw).
    static float NearestEquivalentYaw(float currentYaw, float yaw);
};

} // namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts
