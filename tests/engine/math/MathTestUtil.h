/*
 * Gives the math tests readable failure output and comparisons that return an AssertionResult, for
 * use inside EXPECT_TRUE. The comparisons print both values through the stream operators defined
 * first, except the matrix one, which names the first differing element. Near measures closeness
 * of values, SameRotation compares the turns two quaternions make, and SameAngles compares angles
 * around the circle.
 */
#pragma once
// Comparisons with a stated tolerance, shared by the math tests.
#include "engine/math/Math.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace engine {

// These operators live in the namespace of the types they print, because gtest finds them there by
// argument-dependent lookup.
inline std::ostream& operator<<(std::ostream& os, const Vector2& v) {
    return os << "(" << v.x << ", " << v.y << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Vector4& v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    return os << "Q(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Color& c) {
    return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

} // namespace engine

namespace mathtest {

inline ::testing::AssertionResult Near(const engine::Vector3& a, const engine::Vector3& b,
                                       float tol = 1e-4f) {
    // The tolerance bounds the straight-line distance, not each component. A NaN distance fails
    // the <= test and is reported.
    if (engine::Vector3::Distance(a, b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b << " (tolerance " << tol << ")";
}

inline ::testing::AssertionResult Near(const engine::Vector2& a, const engine::Vector2& b,
                                       float tol = 1e-4f) {
    if (engine::Vector2::Distance(a, b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b << " (tolerance " << tol << ")";
}

// Same orientation within tolDeg degrees (q and -q count as the same). Measured from
// the chord between the normalised quaternions, which stays accurate for tiny angles.
inline ::testing::AssertionResult SameRotation(const engine::Quaternion& a, const engine::Quaternion& b,
                                               float tolDeg = 0.01f) {
    double qa[4] = {a.x, a.y, a.z, a.w}, qb[4] = {b.x, b.y, b.z, b.w};
    double na = 0, nb = 0, dot = 0;
    for (int i = 0; i < 4; ++i)
        na += qa[i] * qa[i], nb += qb[i] * qb[i], dot += qa[i] * qb[i];
    na = std::sqrt(na), nb = std::sqrt(nb);
    // Flipping b when the dot product is negative picks the nearer of q and -q.
    double sign = dot < 0 ? -1.0 : 1.0, chord = 0;
    for (int i = 0; i < 4; ++i) {
        double d = qa[i] / na - sign * qb[i] / nb;
        chord += d * d;
    }
    // A turn of D degrees puts unit quaternions a chord of 2 * sin(D / 4) apart. For 90 degrees
    // the chord is 0.765, and 4 * asin(0.383) gives 90 back. A zero quaternion makes the chord
    // NaN, for which min returns 1.0, so the result is 360 degrees and the check fails.
    double deg = 4.0 * std::asin(std::min(1.0, std::sqrt(chord) / 2.0)) * 180.0 / 3.14159265358979323846;
    if (deg <= tolDeg) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b << " differ by " << deg << " degrees";
}

// Euler triples equal modulo 360 per component.
inline ::testing::AssertionResult SameAngles(const engine::Vector3& a, const engine::Vector3& b,
                                             float tol = 1e-3f) {
    // DeltaAngle takes the short way round, so 359.9995 and 0 match.
    for (int i = 0; i < 3; ++i)
        if (std::fabs(engine::Mathf::DeltaAngle(a[i], b[i])) > tol)
            return ::testing::AssertionFailure() << a << " vs " << b << " (component " << i << ")";
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult Near(const engine::Matrix4x4& a, const engine::Matrix4x4& b,
                                       float tol = 1e-4f) {
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a.m[i] - b.m[i]) > tol)
            return ::testing::AssertionFailure() << "element " << i << ": " << a.m[i] << " vs " << b.m[i];
    return ::testing::AssertionSuccess();
}

} // namespace mathtest
