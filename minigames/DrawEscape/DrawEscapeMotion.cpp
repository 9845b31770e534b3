/*
 * Pure functions for how long the thief's legs take and which way he turns, with no state between
 * calls.
 */
#include "minigames/DrawEscape/DrawEscapeMotion.h"

#include "engine/math/Mathf.h"

namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts {

using engine::Mathf;

float DrawEscapeMotion::LegSeconds(float distance) {
    if (!(distance > 0.0f)) return 0.0f;
    // The name says speed, but this is a weighted distance: 8 units give 2 s, while 10 count as 20
    // and give 5 s.
    float speed = distance > LongLegDistance ? distance * 2.0f : distance;
    return speed * SecondsPerUnit;
}

std::optional<float> DrawEscapeMotion::YawTowards(const engine::Vector3& from, const engine::Vector3& to) {
    float dx = to.x - from.x;
    float dz = to.z - from.z;
    // Below a millimetre the direction is noise.
    if (dx * dx + dz * dz < 1e-6f) return std::nullopt;
    return Mathf::Atan2(dx, dz) * Mathf::Rad2Deg;
}

float DrawEscapeMotion::NearestEquivalentYaw(float currentYaw, float yaw) {
    // From 350 to 10 the result is 370.
    return currentYaw + Mathf::DeltaAngle(currentYaw, yaw);
}

} // namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts
