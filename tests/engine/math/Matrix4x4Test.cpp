/*
 * Checks how matrices are built, multiplied, inverted and stored. Transforms are compared with the
 * same steps done by quaternion and vector arithmetic, and projections by where known points land.
 * The tests fix the conventions other code depends on: column-major storage, the right operand
 * applied first, +z as the view direction and a clip depth of -1 to 1. The first two tests share
 * one table of transforms.
 */
#include "MathTestUtil.h"

namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;
using mathtest::Near;

struct TrsCase {
    Vector3 position, euler, scale;
};

// Angles are in degrees. The rows cover the identity, a pure yaw, uneven scale, a small scale far
// from the origin and a negative scale.
const TrsCase kTrsCases[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},         {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
    {{-5, 0.5f, 12}, {30, 45, 60}, {2, 3, 4}}, {{100, -200, 50}, {-80, 170, 5}, {0.1f, 0.1f, 0.1f}},
    {{0, 1, 0}, {10, 20, 30}, {-1, 2, 1}}, // mirrored
};

TEST(Matrix4x4, TrsInverseRoundTrips) {
    for (const auto& c : kTrsCases) {
        SCOPED_TRACE(::testing::Message()
                     << "pos " << c.position << " euler " << c.euler << " scale " << c.scale);
        Matrix4x4 m = Matrix4x4::TRS(c.position, Quaternion::Euler(c.euler), c.scale);
        Matrix4x4 inv = m.Inverse();
        // Both orders are checked, since a left inverse must also work from the right. The 0.1
        // scale gives an inverse with entries ten times larger, which magnifies float rounding, so
        // the tolerance is wider than Near's default.
        EXPECT_TRUE(Near(inv * m, Matrix4x4::Identity(), 1e-3f));
        EXPECT_TRUE(Near(m * inv, Matrix4x4::Identity(), 1e-3f));
        Vector3 p{3, -1, 2};
        EXPECT_TRUE(Near(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-3f));
        EXPECT_TRUE(Near(inv.MultiplyPoint(m.MultiplyPoint(p)), p, 1e-3f));
    }
}

TEST(Matrix4x4, TrsScalesThenRotatesThenMoves) {
    for (const auto& c : kTrsCases) {
        SCOPED_TRACE(::testing::Message()
                     << "pos " << c.position << " euler " << c.euler << " scale " << c.scale);
        Quaternion q = Quaternion::Euler(c.euler);
        Matrix4x4 m = Matrix4x4::TRS(c.position, q, c.scale);
        Vector3 p{1, 2, -3};
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), q * Vector3::Scale(p, c.scale) + c.position, 1e-3f));
        // A vector is a direction, so it takes scale and rotation but not the translation added
        // above.
        EXPECT_TRUE(Near(m.MultiplyVector(p), q * Vector3::Scale(p, c.scale), 1e-3f));
        EXPECT_TRUE(Near(m.GetPosition(), c.position));
    }
    Matrix4x4 yaw = Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 90, 0), {2, 1, 1});
    // The point is scaled to (2, 0, 0), the yaw of 90 turns +x to -z, and the move adds 10 to x.
    EXPECT_TRUE(Near(yaw.MultiplyPoint3x4({1, 0, 0}), {10, 0, -2}));
}

TEST(Matrix4x4, RotationOfATrsMatrixIgnoresScale) {
    Quaternion q = Quaternion::Euler(20, -40, 75);
    Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, q, {3, 0.5f, 2});
    EXPECT_TRUE(mathtest::SameRotation(m.Rotation(), q, 0.01f));
}

TEST(Matrix4x4, ProductAppliesTheRightOperandFirst) {
    Matrix4x4 move = Matrix4x4::Translate({1, 0, 0});
    Matrix4x4 scale = Matrix4x4::Scale({2, 2, 2});
    // Scaling first gives 1 * 2 + 1 = 3 on x. Moving first, as in the next line, gives (1 + 1) * 2
    // = 4.
    EXPECT_TRUE(Near((move * scale).MultiplyPoint({1, 1, 1}), {3, 2, 2}));
    EXPECT_TRUE(Near((scale * move).MultiplyPoint({1, 1, 1}), {4, 2, 2}));
}

TEST(Matrix4x4, StorageIsColumnMajorForUpload) {
    Matrix4x4 m = Matrix4x4::Translate({7, 8, 9});
    const float* d = m.Data();
    EXPECT_EQ(d[12], 7.0f);
    EXPECT_EQ(d[13], 8.0f);
    EXPECT_EQ(d[14], 9.0f);
    EXPECT_EQ(m(0, 3), 7.0f);
    EXPECT_EQ(m(3, 0), 0.0f);

    // A default matrix is the identity, which is where the ones in the expected column and row
    // come from.
    Matrix4x4 a;
    a(1, 2) = 5.0f; // row 1, column 2
    EXPECT_EQ(a.Data()[2 * 4 + 1], 5.0f);
    EXPECT_EQ(a.GetColumn(2), Vector4(0, 5, 1, 0));
    EXPECT_EQ(a.GetRow(1), Vector4(0, 1, 5, 0));
    EXPECT_EQ(a.Transpose()(2, 1), 5.0f);
}

TEST(Matrix4x4, ColumnsAndRowsCanBeSet) {
    Matrix4x4 m;
    m.SetColumn(3, {1, 2, 3, 1});
    EXPECT_TRUE(Near(m.MultiplyPoint({0, 0, 0}), {1, 2, 3}));
    m.SetRow(0, {0, 0, 0, 0});
    // Clearing row 0 also clears the x of the translation set above.
    EXPECT_EQ(m.GetColumn(3), Vector4(0, 2, 3, 1));
    EXPECT_FALSE(m.IsIdentity());
    EXPECT_TRUE(Matrix4x4::Identity().IsIdentity());
}

TEST(Matrix4x4, SingularMatrixInvertsToZero) {
    Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    EXPECT_EQ(flat.Determinant(), 0.0f);
    // There is no inverse to return when the determinant is zero, so callers get the zero matrix
    // and not infinities.
    EXPECT_EQ(flat.Inverse(), Matrix4x4::Zero());
}

TEST(Matrix4x4, PerspectiveMapsALeftHandedViewToOpenGlClipSpace) {
    const float fov = 60.0f, aspect = 16.0f / 9.0f, n = 0.3f, f = 100.0f;
    Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, n, f);
    // MultiplyPoint divides by w, so these are depths after the perspective divide.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, n}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, f}).z, 1.0f, 1e-4f);
    Vector4 clip = p * Vector4(1, 2, 10, 1);
    EXPECT_NEAR(clip.w, 10.0f, 1e-5f); // w is the view depth

    // Half the view height at depth 1. At depth 7 the view's top right corner is 7 times as far
    // out, and it must still land on (1, 1).
    float halfH = std::tan(fov * 0.5f * engine::Mathf::Deg2Rad);
    float z = 7.0f;
    Vector3 topRight = p.MultiplyPoint({halfH * aspect * z, halfH * z, z});
    EXPECT_NEAR(topRight.x, 1.0f, 1e-4f);
    EXPECT_NEAR(topRight.y, 1.0f, 1e-4f);
    // Behind the camera is outside: w is negative.
    EXPECT_LT((p * Vector4(0, 0, -1, 1)).w, 0.0f);
}

TEST(Matrix4x4, OrthoMapsTheBoxToTheUnitCube) {
    Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -3, 3, 0.5f, 50.0f);
    EXPECT_TRUE(Near(o.MultiplyPoint({-4, -3, 0.5f}), {-1, -1, -1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({4, 3, 50}), {1, 1, 1}));
    // Depth is linear in an orthographic projection, so the midpoint (0.5 + 50) / 2 = 25.25 maps
    // to 0.
    EXPECT_TRUE(Near(o.MultiplyPoint({0, 0, 25.25f}), {0, 0, 0}));
}

TEST(Matrix4x4, DegenerateProjectionsAreIdentity) {
    // Each call would divide by zero: no aspect, equal near and far planes, no field of view, and
    // below them a box without width.
    EXPECT_TRUE(Matrix4x4::Perspective(60, 0, 0.1f, 10).IsIdentity());
    EXPECT_TRUE(Matrix4x4::Perspective(60, 1, 5, 5).IsIdentity());
    EXPECT_TRUE(Matrix4x4::Perspective(0, 1, 0.1f, 10).IsIdentity());
    EXPECT_TRUE(Matrix4x4::Ortho(1, 1, 0, 1, 0, 1).IsIdentity());
}

TEST(Matrix4x4, LookAtPlacesAnObjectFacingTheTarget) {
    Vector3 eye{1, 2, 3}, target{4, 2, 3};
    Matrix4x4 m = Matrix4x4::LookAt(eye, target, Vector3::Up());
    // The target is 3 units from the eye, so the local point 3 units along +z must land on it.
    EXPECT_TRUE(Near(m.MultiplyPoint3x4({0, 0, 3}), target));
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::Up()), Vector3::Up()));
    // Its inverse is the view matrix: the target sits on the view's +z axis.
    EXPECT_TRUE(Near(m.Inverse().MultiplyPoint3x4(target), {0, 0, 3}));
}

} // namespace
