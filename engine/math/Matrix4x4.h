#pragma once
// 4x4 float matrix acting on column vectors (p' = M * p), stored column-major
// so Data() uploads to OpenGL as is (glUniformMatrix4fv with transpose = GL_FALSE).
//
// Clip space: Perspective and Ortho map a left-handed view space (x right,
// y up, camera looking down +z, i.e. the camera's own local axes) to OpenGL
// clip space: NDC x, y, z in [-1, 1], near plane -> z = -1, far -> z = +1,
// clip w = view z for Perspective. Screen y is up. The view matrix is the
// inverse of the camera's local-to-world matrix, e.g. LookAt(eye, target).Inverse().
//
// A default-constructed Matrix4x4 is the identity.
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    // m[col * 4 + row]
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    constexpr Matrix4x4() = default;
    // Columns given as vectors.
    constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
        : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

    float operator()(int row, int col) const { return m[Index(row, col)]; }
    float& operator()(int row, int col) { return m[Index(row, col)]; }
    const float* Data() const { return m; }
    float* Data() { return m; }

    Vector4 GetColumn(int col) const;
    void SetColumn(int col, const Vector4& v);
    Vector4 GetRow(int row) const;
    void SetRow(int row, const Vector4& v);
    // Translation part (column 3).
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    // Rotation of a TRS matrix (scale divided out by reading the +z and +y columns' directions).
    Quaternion Rotation() const;

    static constexpr Matrix4x4 Identity() { return {}; }
    static constexpr Matrix4x4 Zero() {
        return {Vector4::Zero(), Vector4::Zero(), Vector4::Zero(), Vector4::Zero()};
    }
    // Translate * Rotate * Scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& v);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& v);
    // Placement of an object at from whose +z faces to (a local-to-world matrix,
    // not a view matrix). If from == to it keeps +z forward.
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up);
    // See the clip-space note at the top. fovDeg is the vertical field of view.
    // Degenerate parameters (zero aspect or fov, near == far, empty extent) give the identity.
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    float Determinant() const;
    // A singular matrix has no inverse: the zero matrix comes back.
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
    bool IsIdentity() const;

    // Full projective transform, divides by w (w = 0 leaves the point undivided).
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Affine only: rows 0-2, w taken as 1. Faster; right for TRS matrices.
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    // Directions: the upper 3x3, no translation.
    Vector3 MultiplyVector(const Vector3& v) const;

private:
    static constexpr int Index(int row, int col) { return (col & 3) * 4 + (row & 3); }
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, const Vector4& v);
// Approximate, column by column, like Vector4.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) {
    return !(a == b);
}

} // namespace engine
