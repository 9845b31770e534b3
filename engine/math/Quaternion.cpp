#include "engine/math/Quaternion.h"

#include "engine/math/GlmInterop.h"

namespace engine {

using glm_interop::FromGlm;
using glm_interop::ToGlm;

namespace {

// Degrees into [0, 360), with -0 and values that round up to 360 read as 0.
float Wrap360(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r < 0.0) r += 360.0;
    float f = static_cast<float>(r);
    if (f >= 360.0f) f = 0.0f;
    return f + 0.0f;
}

// Below this cos(x) yaw and roll are treated as one axis. Float input leaves ~1e-7
// of noise in the matrix terms; this is well above it, so a pitch of exactly +-90
// reliably reads back with z = 0, and folding the turn into y costs < 0.001 degree.
constexpr double kGimbalCos = 5e-6;

} // namespace

Quaternion Quaternion::Euler(const Vector3& degrees) {
    float hx = degrees.x * Mathf::Deg2Rad * 0.5f;
    float hy = degrees.y * Mathf::Deg2Rad * 0.5f;
    float hz = degrees.z * Mathf::Deg2Rad * 0.5f;
    float sx = std::sin(hx), cx = std::cos(hx);
    float sy = std::sin(hy), cy = std::cos(hy);
    float sz = std::sin(hz), cz = std::cos(hz);
    // Ry * Rx, then * Rz, multiplied out.
    float X = cy * sx, Y = sy * cx, Z = -sy * sx, W = cy * cx;
    return {X * cz + Y * sz, Y * cz - X * sz, W * sz + Z * cz, W * cz - Z * sz};
}

Vector3 Quaternion::EulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (n < 1e-20) return Vector3::Zero();
    qx /= n, qy /= n, qz /= n, qw /= n;

    // Rotation matrix terms; R = Ry * Rx * Rz has m12 = -sin(x), m10/m11 = cos(x) (sin z, cos z),
    // m02/m22 = cos(x) (sin y, cos y).
    double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    double m02 = 2.0 * (qx * qz + qw * qy);
    double m10 = 2.0 * (qx * qy + qw * qz);
    double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double m12 = 2.0 * (qy * qz - qw * qx);
    double m20 = 2.0 * (qx * qz - qw * qy);
    double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    double cosX = std::sqrt(m10 * m10 + m11 * m11);
    double ex = std::atan2(-m12, cosX); // in [-90, 90]
    double ey, ez;
    if (cosX > kGimbalCos) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        ez = 0.0;
        ey = std::atan2(-m20, m00);
    }
    constexpr double toDeg = 180.0 / 3.14159265358979323846;
    return {Wrap360(ex * toDeg), Wrap360(ey * toDeg), Wrap360(ez * toDeg)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    float m = axis.Magnitude();
    if (m < 1e-6f) return Identity();
    return FromGlm(glm::angleAxis(degrees * Mathf::Deg2Rad, ToGlm(axis) / m));
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const glm::quat q = ToGlm(Normalize(*this));
    // Not glm::angle: the GLM we build on folds a negative w into [0, 180].
    const float w = Mathf::Clamp(q.w, -1.0f, 1.0f);
    degrees = 2.0f * std::acos(w) * Mathf::Rad2Deg;
    if (std::sqrt(1.0f - w * w) < 1e-6f) {
        axis = Vector3::Right();
    } else {
        const glm::vec3 a = glm::axis(q);
        axis = Vector3{a.x, a.y, a.z};
    }
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Identity();
    Vector3 r = Vector3::Cross(up, f);
    if (r.SqrMagnitude() < 1e-12f) return FromToRotation(Vector3::Forward(), f);
    // Our own basis (glm::quatLookAtLH clamps a short right vector instead of
    // normalising it, which tilts a look almost along up); GLM turns it into
    // the quaternion.
    r = r.Normalized();
    const Vector3 u = Vector3::Cross(f, r);
    glm::quat q = glm::quat_cast(glm::mat3(ToGlm(r), ToGlm(u), ToGlm(f)));
    // GLM divides by its largest component; below a third of a turn w is kept
    // positive instead, as rotations saved and compared so far have it.
    if (q.w < -0.5f) q = -q;
    return Normalize(FromGlm(q));
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.Normalized(), b = to.Normalized();
    if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return Identity();
    float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return Identity();
    if (d <= -1.0f + 1e-6f) {
        // Half turn: about any axis at right angles to a.
        Vector3 axis = Vector3::Cross(Vector3::Right(), a);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    float s = std::sqrt((1.0f + d) * 2.0f);
    return Normalize({c.x / s, c.y / s, c.z / s, s * 0.5f});
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // GLM takes the short way and falls back to a straight mix when the two nearly agree.
    return Normalize(FromGlm(glm::slerp(ToGlm(a), ToGlm(b), t)));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float sb = Dot(a, b) < 0.0f ? -t : t;
    float sa = 1.0f - t;
    return Normalize({a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    float n = Dot(q, q);
    if (n == 0.0f) return q;
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    float m = std::sqrt(Dot(q, q));
    if (m < 1e-20f) return Identity();
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    float d = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Vector3 operator*(const Quaternion& q, const Vector3& v) {
    Vector3 u{q.x, q.y, q.z};
    Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

} // namespace engine
