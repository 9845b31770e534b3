#pragma once
// Rotation quaternion in the left-handed world (x right, y up, z forward).
// Euler angles are degrees applied z, then x, then y (q = Ry * Rx * Rz), so
// Euler(0, 90, 0) turns +z onto +x. A default-constructed Quaternion is the identity.
#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static Quaternion Euler(const Vector3& degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
    // Read-back: each component in [0, 360); x is found in [-90, 90] first. At gimbal
    // lock (x = +-90) z is 0 and the whole turn about the vertical goes to y.
    Vector3 EulerAngles() const;
    void SetEulerAngles(const Vector3& degrees) { *this = Euler(degrees); }

    // A zero axis gives the identity.
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // angle in [0, 360]; axis (1, 0, 0) for a rotation of (nearly) nothing.
    void ToAngleAxis(float& degrees, Vector3& axis) const;
    // +z onto forward, +y as close to up as possible (right = up x forward). A zero
    // forward gives the identity; forward parallel to up turns +z onto forward directly.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
    // Shortest rotation taking from's direction onto to's; identity for a zero vector.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    // Interpolations take the short way round and return a normalised result.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Steps from towards to by at most maxDegreesDelta (never past to).
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    static Quaternion Inverse(const Quaternion& q);
    Quaternion Inverse() const { return Inverse(*this); }
    static Quaternion Normalize(const Quaternion& q);
    Quaternion Normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }
    static float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Degrees between two orientations, [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);
};

// a * b applies b first, then a.
inline Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
// Rotates v (q is assumed normalised).
Vector3 operator*(const Quaternion& q, const Vector3& v);
// Same orientation (q and -q are equal), within a dot of 1e-6.
inline bool operator==(const Quaternion& a, const Quaternion& b) {
    return Mathf::Abs(Quaternion::Dot(a, b)) > 0.999999f;
}
inline bool operator!=(const Quaternion& a, const Quaternion& b) {
    return !(a == b);
}

} // namespace engine
