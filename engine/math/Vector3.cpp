/*
 * Implements normalizing, bounded steps, reflection, projection, angles and arc interpolation.
 * Zero or near-zero lengths are branched off before anything is divided by them. The methods build
 * on one another: ProjectOnPlane on Project, SignedAngle on Angle, and Slerp on SlerpUnclamped,
 * which uses Normalize and LerpUnclamped.
 */
#include "engine/math/Vector3.h"

namespace engine {

Vector3 Vector3::Normalize(const Vector3& v) {
    float m = v.Magnitude();
    return m > 1e-5f ? v / m : Zero();
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    Vector3 to = target - current;
    float sqr = to.SqrMagnitude();
    // A zero distance must return here, since the step below divides by it. Otherwise a negative
    // maxDistanceDelta moves away from target: from the origin toward (10,0,0), 3 gives (3,0,0)
    // and -3 gives (-3,0,0).
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + to / std::sqrt(sqr) * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    float sqr = v.SqrMagnitude();
    if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
    return v;
}

Vector3 Vector3::Reflect(const Vector3& direction, const Vector3& normal) {
    // Mirrors correctly only for a unit normal: (1,-1,0) against (0,1,0) has a dot of -1 and gives
    // (1,1,0).
    return direction - 2.0f * Dot(normal, direction) * normal;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    float sqr = onNormal.SqrMagnitude();
    if (sqr < 1e-15f) return Zero();
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    return v - Project(v, planeNormal);
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos gives NaN.
    float c = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float angle = Angle(from, to);
    // Sign(0) is +1, so a half turn (or a turn about an axis in the plane) reads as positive.
    return angle * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    float la = a.Magnitude(), lb = b.Magnitude();
    if (la < 1e-6f || lb < 1e-6f) return LerpUnclamped(a, b, t);
    Vector3 da = a / la, db = b / lb;
    float length = la + (lb - la) * t;
    float c = Mathf::Clamp(Dot(da, db), -1.0f, 1.0f);
    // Nearly parallel: ortho would be a difference of almost equal vectors, mostly rounding error,
    // so a normalized straight blend stands in for the arc.
    if (c > 0.9999f) return Normalize(LerpUnclamped(da, db, t)) * length;

    // Unit vector in the plane of the turn, at right angles to da.
    Vector3 ortho = db - da * c;
    if (ortho.SqrMagnitude() < 1e-12f) {
        // Opposite directions: any great circle will do; pick one deterministically.
        ortho = Cross(da, Mathf::Abs(da.x) < 0.9f ? Right() : Up());
    }
    ortho = Normalize(ortho);
    float theta = std::acos(c) * t;
    return (da * std::cos(theta) + ortho * std::sin(theta)) * length;
}

} // namespace engine
