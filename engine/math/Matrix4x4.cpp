/*
 * Builds, decomposes, inverts and applies 4x4 matrices. Construction, determinant, inverse and
 * transpose go through GLM by copying the floats across, while products and point transforms are
 * written out here on the stored elements. Inputs that would lead to a division by zero are caught
 * before GLM is called and give a fixed matrix instead. In a product the right-hand matrix acts
 * first, an order that TRS relies on.
 */
#include "engine/math/Matrix4x4.h"

#include "engine/math/GlmInterop.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace engine {

using glm_interop::FromGlm;
using glm_interop::ToGlm;

Vector4 Matrix4x4::GetColumn(int col) const {
    // The mask wraps the index instead of reading past the array: 4 means column 0, -1 means
    // column 3.
    const float* c = &m[(col & 3) * 4];
    return {c[0], c[1], c[2], c[3]};
}

void Matrix4x4::SetColumn(int col, const Vector4& v) {
    float* c = &m[(col & 3) * 4];
    c[0] = v.x, c[1] = v.y, c[2] = v.z, c[3] = v.w;
}

// A row's elements lie four floats apart, so it is gathered through operator(), which wraps the
// index as well.
Vector4 Matrix4x4::GetRow(int row) const {
    return {(*this)(row, 0), (*this)(row, 1), (*this)(row, 2), (*this)(row, 3)};
}

void Matrix4x4::SetRow(int row, const Vector4& v) {
    (*this)(row, 0) = v.x, (*this)(row, 1) = v.y, (*this)(row, 2) = v.z, (*this)(row, 3) = v.w;
}

Quaternion Matrix4x4::Rotation() const {
    // Column 2 serves as forward and column 1 as up. Column 0 is not read, so a negative x scale
    // leaves no trace in the result.
    return Quaternion::LookRotation(Vector3{m[8], m[9], m[10]}, Vector3{m[4], m[5], m[6]});
}

Matrix4x4 Matrix4x4::TRS(const Vector3& p, const Quaternion& q, const Vector3& s) {
    // The rightmost factor reaches the point first: with scale 2, no rotation and position (10, 0,
    // 0), the point (1, 0, 0) goes to (12, 0, 0), not (22, 0, 0).
    return FromGlm(glm::translate(glm::mat4(1.0f), ToGlm(p)) * glm::mat4_cast(ToGlm(q)) *
                   glm::scale(glm::mat4(1.0f), ToGlm(s)));
}

Matrix4x4 Matrix4x4::Translate(const Vector3& v) {
    return FromGlm(glm::translate(glm::mat4(1.0f), ToGlm(v)));
}
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    return FromGlm(glm::mat4_cast(ToGlm(q)));
}
Matrix4x4 Matrix4x4::Scale(const Vector3& v) {
    return FromGlm(glm::scale(glm::mat4(1.0f), ToGlm(v)));
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::One());
}

// Left-handed, depth to [-1, 1]: GLM's LH_NO forms are exactly our clip space.
Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    const float fov = fovDeg * Mathf::Deg2Rad;
    const float tanHalf = std::tan(fov * 0.5f);
    // Aspect, tanHalf and the depth range all end up as divisors in the projection. The isfinite
    // test also catches a NaN or infinite angle, which passes the comparison with 0.
    if (aspect == 0.0f || tanHalf == 0.0f || zNear == zFar || !std::isfinite(tanHalf)) return Identity();
    return FromGlm(glm::perspectiveLH_NO(fov, aspect, zNear, zFar));
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    if (left == right || bottom == top || zNear == zFar) return Identity();
    return FromGlm(glm::orthoLH_NO(left, right, bottom, top, zNear, zFar));
}

float Matrix4x4::Determinant() const {
    return glm::determinant(ToGlm(*this));
}

Matrix4x4 Matrix4x4::Inverse() const {
    glm::mat4 g = ToGlm(*this);
    float det = glm::determinant(g);
    // Only an exact 0 counts as singular, such as a scale of 0 on one axis; nearly singular
    // matrices are still inverted. An overflowed or NaN determinant also yields the zero matrix.
    if (det == 0.0f || !std::isfinite(det)) return Zero();
    return FromGlm(glm::inverse(g));
}

Matrix4x4 Matrix4x4::Transpose() const {
    return FromGlm(glm::transpose(ToGlm(*this)));
}

bool Matrix4x4::IsIdentity() const {
    // Diagonal elements sit at 0, 5, 10 and 15, the multiples of 5. The test is exact, so a matrix
    // may equal Identity() under the approximate operator== and still fail here.
    for (int i = 0; i < 16; ++i)
        if (m[i] != ((i % 5 == 0) ? 1.0f : 0.0f)) return false;
    return true;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Matrix4x4& a = *this;
    float x = a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3);
    float y = a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3);
    float z = a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3);
    float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
    // With a perspective matrix w is the view depth, so a point behind the camera has negative w
    // and comes back with x and y mirrored.
    if (w == 0.0f) return {x, y, z};
    return {x / w, y / w, z / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

// The result is not normalised: a scale of 2 doubles the length. Surface normals under uneven
// scale need the inverse transpose instead.
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    // Results go into a separate matrix, so assigning the product back to one of its operands is
    // fine.
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row)
            r(row, col) =
                a(row, 0) * b(0, col) + a(row, 1) * b(1, col) + a(row, 2) * b(2, col) + a(row, 3) * b(3, col);
    return r;
}

// No divide by w here: the caller gets raw clip coordinates from a projection. A w of 0 in v
// cancels the translation column.
Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
            a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int c = 0; c < 4; ++c)
        if (a.GetColumn(c) != b.GetColumn(c)) return false;
    return true;
}

} // namespace engine
