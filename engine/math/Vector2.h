/*
 * Defines a two-float value type with its arithmetic inline and the longer geometric functions
 * only declared. Normalize and Scale come in two forms: the member changes the vector in place,
 * the static returns a new one. SmoothDamp runs through a template shared with Vector3 that uses
 * these operators plus Dot, ClampMagnitude and Zero, so their names and signatures must keep
 * matching Vector3's.
 */
#pragma once
// 2D vector. Equality is approximate (squared distance below 1e-10), so values
// that took different routes to the same point compare equal.
#include "engine/math/Mathf.h"

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    // Out-of-range indices read/write y; nothing crashes on a bad index.
    float operator[](int i) const { return i == 0 ? x : y; }
    float& operator[](int i) { return i == 0 ? x : y; }

    // Avoids the square root; compare it with a squared limit, as MoveTowards and ClampMagnitude
    // do.
    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // Zero when the magnitude is 1e-5 or less.
    Vector2 Normalized() const { return Normalize(*this); }
    // The argument picks the static overload, whose result is complete before it overwrites this
    // vector.
    void Normalize() { *this = Normalize(*this); }
    void Set(float x_, float y_) {
        x = x_;
        y = y_;
    }
    void Scale(const Vector2& s) {
        x *= s.x;
        y *= s.y;
    }

    Vector2& operator+=(const Vector2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(const Vector2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // s is taken by value, so v *= v.x scales both components by the old x.
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) {
        float dx = a.x - b.x, dy = a.y - b.y;
        return std::sqrt(dx * dx + dy * dy);
    }
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // t is not limited, so values outside 0..1 extrapolate: from 2 to 6, t = 1.5 gives 8.
    static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    // Works per component, so the result may be neither input: (1, 5) and (3, 2) give (1, 2).
    static Vector2 Min(const Vector2& a, const Vector2& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // Rotated 90 degrees counter-clockwise.
    static Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }

    static Vector2 Normalize(const Vector2& v);
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength);
    static Vector2 Reflect(const Vector2& direction, const Vector2& normal);
    // Unsigned angle in degrees, [0, 180]; 0 when either vector is zero.
    static float Angle(const Vector2& from, const Vector2& to);
    // Counter-clockwise positive, in (-180, 180].
    static float SignedAngle(const Vector2& from, const Vector2& to);
    // Same steps as Mathf::SmoothDamp, with the speed limit applied to the vector's length.
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity,
                              float smoothTime, float deltaTime, float maxSpeed = Mathf::Infinity);
};

inline Vector2 operator+(const Vector2& a, const Vector2& b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vector2 operator-(const Vector2& a, const Vector2& b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vector2 operator-(const Vector2& v) {
    return {-v.x, -v.y};
}
inline Vector2 operator*(const Vector2& v, float s) {
    return {v.x * s, v.y * s};
}
inline Vector2 operator*(float s, const Vector2& v) {
    return {v.x * s, v.y * s};
}
// There is no zero check; callers that may have a zero divisor must test first, as the static
// Normalize does.
inline Vector2 operator/(const Vector2& v, float s) {
    return {v.x / s, v.y / s};
}
// Component-wise, as the game code uses for 2D sizes.
inline Vector2 operator*(const Vector2& a, const Vector2& b) {
    return {a.x * b.x, a.y * b.y};
}
// Each axis has its own divisor, so a zero in b spoils only that component.
inline Vector2 operator/(const Vector2& a, const Vector2& b) {
    return {a.x / b.x, a.y / b.y};
}
inline bool operator==(const Vector2& a, const Vector2& b) {
    return (a - b).SqrMagnitude() < 1e-10f;
}
// Defined through == so both share one tolerance; a vector holding NaN is unequal even to itself.
inline bool operator!=(const Vector2& a, const Vector2& b) {
    return !(a == b);
}

} // namespace engine
