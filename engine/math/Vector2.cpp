/*
 * The Vector2 operations that need a square root, an angle or a reflection, with guards where a
 * near-zero length would spoil a division.
 */
#include "engine/math/Vector2.h"

namespace engine {

Vector2 Vector2::Normalize(const Vector2& v) {
    float m = v.Magnitude();
    return m > 1e-5f ? v / m : Zero();
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    Vector2 to = target - current;
    float sqr = to.SqrMagnitude();
    // Squaring loses the sign, so a negative delta is kept out here and steps away from target
    // below; the zero test avoids dividing by zero.
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + to / std::sqrt(sqr) * maxDistanceDelta;
}

Vector2 Vector2::ClampMagnitude(const Vector2& v, float maxLength) {
    float sqr = v.SqrMagnitude();
    if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
    return v;
}

Vector2 Vector2::Reflect(const Vector2& direction, const Vector2& normal) {
    // Expects a unit normal: (1, -1) off (0, 1) has dot -1 and gives (1, 1).
    return direction - 2.0f * Dot(normal, direction) * normal;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the ratio just past 1, where acos returns NaN.
    float c = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    float angle = Angle(from, to);
    float cross = from.x * to.y - from.y * to.x;
    // Sign(0) is +1, so a half turn reads as +180, never -180.
    return angle * Mathf::Sign(cross);
}

} // namespace engine
