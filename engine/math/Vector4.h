/*
 * A plain four-float value type whose arithmetic, comparison and interpolation treat w like the
 * other three components. Nothing here divides by w or gives it a special meaning, so a caller
 * using it for a point sets and interprets w itself. Lerp clamps t and then uses LerpUnclamped,
 * and Normalized uses the static Normalize.
 */
#pragma once
// 4D vector: matrix columns, homogeneous points, packed shader values.
// Converts implicitly from Vector3/Vector2 (w = 0) and to them (dropping the rest).
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_ = 0.0f) : x(x_), y(y_), z(z_), w(w_) {}
    // Pass w explicitly for a homogeneous point: an implicit conversion leaves it 0, which marks a
    // direction.
    constexpr Vector4(const Vector3& v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
    constexpr Vector4(const Vector2& v) : x(v.x), y(v.y) {}
    // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3).
    constexpr operator Vector3() const { return {x, y, z}; }
    constexpr operator Vector2() const { return {x, y}; }

    // Out-of-range indices read/write w.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector4 Normalized() const { return Normalize(*this); }

    Vector4& operator+=(const Vector4& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        w += o.w;
        return *this;
    }
    Vector4& operator-=(const Vector4& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        w -= o.w;
        return *this;
    }
    Vector4& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        w *= s;
        return *this;
    }
    Vector4& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        w /= s;
        return *this;
    }

    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    static float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    // Zero when the magnitude is 1e-5 or less.
    static Vector4 Normalize(const Vector4& v) {
        float m = v.Magnitude();
        // The cut-off keeps a tiny magnitude from being a divisor; a NaN magnitude fails the
        // comparison too and gives Zero.
        return m > 1e-5f ? Vector4{v.x / m, v.y / m, v.z / m, v.w / m} : Zero();
    }
};

inline Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
inline Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
inline Vector4 operator-(const Vector4& v) {
    return {-v.x, -v.y, -v.z, -v.w};
}
inline Vector4 operator*(const Vector4& v, float s) {
    return {v.x * s, v.y * s, v.z * s, v.w * s};
}
inline Vector4 operator*(float s, const Vector4& v) {
    return {v.x * s, v.y * s, v.z * s, v.w * s};
}
inline Vector4 operator/(const Vector4& v, float s) {
    return {v.x / s, v.y / s, v.z / s, v.w / s};
}
// Use Scale for a component-wise product. Declaring these deleted makes such an expression an
// error instead of letting the implicit conversions to Vector3 or Vector2 supply an overload.
Vector4 operator*(const Vector4& a, const Vector4& b) = delete;
Vector4 operator/(const Vector4& a, const Vector4& b) = delete;
// Equal within a distance of about 1e-5, w included: a gap of 0.000005 in one component squares to
// 2.5e-11 and passes, 0.00002 squares to 4e-10 and does not. Such equality is not transitive, so
// it does not suit hashed or sorted keys.
inline bool operator==(const Vector4& a, const Vector4& b) {
    return (a - b).SqrMagnitude() < 1e-10f;
}
inline bool operator!=(const Vector4& a, const Vector4& b) {
    return !(a == b);
}

} // namespace engine
