// Results of the matrix and quaternion maths, pinned as numbers: whatever
// computes them underneath must keep them within float tolerance, signs of
// quaternion components included (saved rotations and tweens read them).
#include "MathTestUtil.h"

#include <array>

namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

// Shared end points of the slerp rows below. Changing either one invalidates the numbers pinned
// for them.
const Quaternion A = Quaternion::Euler(10, 20, 30);
const Quaternion B = Quaternion::Euler(-40, 100, 5);

::testing::AssertionResult Close(const float* got, const float* want, int n, float tol) {
    // Stops at the first component out of tolerance, so the message names one index even when
    // several differ. The caller must supply n readable floats behind both pointers.
    for (int i = 0; i < n; ++i) {
        // The tolerance is absolute for expected values up to 1 in size and relative above that.
        // With tol 1e-5, an expected 0 allows an error of 1e-5, while an expected 15.19 allows
        // about 1.5e-4.
        const float scale = std::max(1.0f, std::abs(want[i]));
        // Written as a negated <= so that NaN fails: a comparison with NaN is false, and a plain >
        // test would let it through.
        if (!(std::abs(got[i] - want[i]) <= tol * scale))
            return ::testing::AssertionFailure() << "component " << i << ": " << got[i] << " vs " << want[i];
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(MathPinned, MatricesKeepTheirValues) {
    // Want follows the storage order of m, which is four floats per column. The translation of a
    // TRS row is therefore found at indices 12 to 14.
    struct Row {
        const char* Name;
        Matrix4x4 Got;
        std::array<float, 16> Want;
    };
    // Several entries can be checked by hand. For "perspective 60", element 5 is 1 / tan(30
    // degrees) = 1.732 and element 0 is that divided by 16/9, or 0.974. Element 11 is 1, which
    // copies the view depth into w. For "ortho", element 0 is 2 / 8 = 0.25. In the unnormalised
    // row the quaternion is used as given: 1 - 2 * (0.4 * 0.4 + 0.1 * 0.1) = 0.66, where
    // normalising first would give about 0.26.
    const Row rows[] = {
        {"trs identity",
         Matrix4x4::TRS({0, 0, 0}, Quaternion::Identity(), {1, 1, 1}),
         {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}},
        {"trs turned and scaled",
         Matrix4x4::TRS({-5, 0.5f, 12}, Quaternion::Euler(30, 45, 60), {2, 3, 4}),
         {1.31947923f, 1.49999988f, -0.0947344899f, 0.0f, -1.30678701f, 1.29903817f, 2.36744738f, 0.0f,
          2.44948959f, -1.99999976f, 2.44948959f, 0.0f, -5.0f, 0.5f, 12.0f, 1.0f}},
        {"trs mirrored",
         Matrix4x4::TRS({0, 1, 0}, Quaternion::Euler(10, 20, 30), {-1, 2, 1}),
         {-0.843493283f, -0.492403865f, 0.214610189f, 0.0f, -0.836824059f, 1.70573711f, 0.624649048f, 0.0f,
          0.336824089f, -0.173648164f, 0.925416589f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f}},
        {"trs unnormalised rotation",
         Matrix4x4::TRS({1, 2, 3}, Quaternion(0.2f, 0.4f, 0.1f, 0.5f), {1, 1, 1}),
         {0.659999967f, 0.26000002f, -0.360000014f, 0.0f, 0.0600000098f, 0.899999976f, 0.280000001f, 0.0f,
          0.439999998f, -0.119999997f, 0.599999964f, 0.0f, 1.0f, 2.0f, 3.0f, 1.0f}},
        {"perspective 60",
         Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000),
         {0.97427851f, 0.0f, 0.0f, 0.0f, 0.0f, 1.73205066f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0006001f, 1.0f, 0.0f,
          0.0f, -0.60018003f, 0.0f}},
        {"perspective narrow",
         Matrix4x4::Perspective(15, 0.5f, 2, 50),
         {15.1915073f, 0.0f, 0.0f, 0.0f, 0.0f, 7.59575367f, 0.0f, 0.0f, 0.0f, 0.0f, 1.08333337f, 1.0f, 0.0f,
          0.0f, -4.16666651f, 0.0f}},
        {"ortho",
         Matrix4x4::Ortho(-4, 4, -3, 3, 0.1f, 100),
         {0.25f, 0.0f, 0.0f, 0.0f, 0.0f, 0.333333343f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0200200193f, 0.0f, 0.0f,
          0.0f, -1.002002f, 1.0f}},
        {"ortho off centre",
         Matrix4x4::Ortho(0, 360, 0, 780, -1, 1),
         {0.00555555569f, 0.0f, 0.0f, 0.0f, 0.0f, 0.00256410264f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, -1.0f,
          -1.0f, 0.0f, 1.0f}},
        {"look at",
         Matrix4x4::LookAt({1, 5, -10}, {0, 0, 0}, Vector3::Up()),
         {0.995037198f, 3.7252903e-09f, 0.0995037183f, 0.0f, -0.0443224795f, 0.895314097f, 0.443224788f, 0.0f,
          -0.0890870765f, -0.445435405f, 0.89087081f, 0.0f, 1.0f, 5.0f, -10.0f, 1.0f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // All 16 elements are compared, so the constant bottom row is pinned as well.
        EXPECT_TRUE(Close(row.Got.m, row.Want.data(), 16, 1e-5f));
    }
}

TEST(MathPinned, QuaternionsKeepTheirComponents) {
    // Want lists x, y, z, w, the order in which the loop below copies them out of Got.
    struct Row {
        const char* Name;
        Quaternion Got;
        std::array<float, 4> Want;
    };
    // The sign of the whole quaternion is part of each expectation. AngleAxis(400) keeps the half
    // angle of 200 degrees, so z = sin(200) = -0.342 and w = cos(200) = -0.940, and it is not
    // reduced to the equal rotation of 40 degrees. "slerp the long sign" negates B, and the pinned
    // result still lies on A's side with a positive w. "slerp clamped" asks for t = 1.5 and gets B
    // itself, while the unclamped row goes past it.
    const Row rows[] = {
        {"look along x", Quaternion::LookRotation({1, 0, 0}), {0.0f, 0.707106829f, 0.0f, 0.707106829f}},
        {"look back", Quaternion::LookRotation({0, 0, -1}), {0.0f, 1.0f, 0.0f, 0.0f}},
        {"look up and right",
         Quaternion::LookRotation({1, 2, 3}),
         {-0.274656743f, 0.153856471f, 0.0445706584f, 0.94810617f}},
        {"look down behind",
         Quaternion::LookRotation({-4, -0.5f, -1}),
         {0.0371109992f, -0.786771059f, 0.0475308932f, 0.614292264f}},
        {"look with tilted up",
         Quaternion::LookRotation({0, 0, 1}, {1, 1, 0}),
         {0.0f, 0.0f, -0.382683456f, 0.923879564f}},
        {"look with z up",
         Quaternion::LookRotation({3, -1, 0}, {0, 0, 1}),
         {0.573634863f, 0.413452566f, 0.413452595f, 0.573634863f}},
        {"look straight down",
         Quaternion::LookRotation({0.0001f, -1, 0}),
         {0.499975026f, 0.500025034f, -0.499975026f, 0.500024974f}},
        {"look along up", Quaternion::LookRotation({0, 1, 0}), {-0.707106829f, 0.0f, 0.0f, 0.707106829f}},
        {"look back and down",
         Quaternion::LookRotation({0.3f, -0.2f, -1}),
         {0.0137219038f, 0.984973192f, -0.0934933051f, 0.144563347f}},
        {"look left",
         Quaternion::LookRotation({-1, 0.1f, 0.2f}),
         {-0.0377803482f, -0.633231878f, -0.030972477f, 0.772418737f}},
        {"look steeply up and back",
         Quaternion::LookRotation({0.2f, 0.9f, -0.3f}),
         {-0.162397563f, 0.792679191f, 0.536362767f, 0.240003943f}},
        {"look with up along x",
         Quaternion::LookRotation({0, 0.766f, 0.643f}, {1, 0, 0}),
         {-0.298774987f, -0.298774987f, -0.640885055f, 0.640884936f}},
        {"look with up along -x",
         Quaternion::LookRotation({0.1f, -0.766f, 0.643f}, {-1, 0, 0}),
         {0.330325752f, -0.266482502f, 0.654971063f, 0.625207901f}},
        {"slerp half",
         Quaternion::Slerp(A, B, 0.5f),
         {-0.032709673f, 0.471877158f, 0.284866273f, 0.833734512f}},
        {"slerp quarter",
         Quaternion::Slerp(A, B, 0.25f),
         {0.0483923368f, 0.314270884f, 0.267090827f, 0.909700274f}},
        {"slerp the long sign",
         Quaternion::Slerp(A, Quaternion(-B.x, -B.y, -B.z, -B.w), 0.7f),
         {-0.0968534052f, 0.585483253f, 0.291413128f, 0.75027144f}},
        {"slerp clamped",
         Quaternion::Slerp(A, B, 1.5f),
         {-0.188237831f, 0.728750765f, 0.288100392f, 0.592019558f}},
        {"slerp unclamped",
         Quaternion::SlerpUnclamped(A, B, 1.5f),
         {-0.315792024f, 0.877324939f, 0.248519972f, 0.262324691f}},
        {"slerp unclamped back",
         Quaternion::SlerpUnclamped(A, B, -0.5f),
         {0.269094169f, -0.203651175f, 0.158168346f, 0.927953362f}},
        {"slerp nearly equal",
         Quaternion::Slerp(A, Quaternion::Euler(10, 20.5f, 30), 0.5f),
         {0.128201202f, 0.146953747f, 0.23901923f, 0.951230228f}},
        {"slerp half turn",
         Quaternion::Slerp(Quaternion::Identity(), Quaternion::Euler(0, 179, 0), 0.5f),
         {0.0f, 0.704014719f, 0.0f, 0.710185409f}},
        {"angle axis",
         Quaternion::AngleAxis(72, {0, 3, 4}),
         {0.0f, 0.352671146f, 0.470228195f, 0.809017003f}},
        {"angle axis negative",
         Quaternion::AngleAxis(-130, {1, -2, 0.5f}),
         {-0.395545155f, 0.79109031f, -0.197772577f, 0.42261824f}},
        {"angle axis past a turn",
         Quaternion::AngleAxis(400, {0, 0, 1}),
         {0.0f, 0.0f, -0.342020154f, -0.939692616f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // Close reads a plain float array, so the members are copied by name and the check does
        // not depend on how Quaternion lays them out.
        const float got[] = {row.Got.x, row.Got.y, row.Got.z, row.Got.w};
        // A result of -q would fail here although it is the same rotation. That is the difference
        // from SameRotation, which accepts both signs.
        EXPECT_TRUE(Close(got, row.Want.data(), 4, 1e-5f));
    }
}

TEST(MathPinned, AngleAxisReadBackKeepsItsValues) {
    struct Row {
        const char* Name;
        Quaternion Q;
        float Degrees;
        Vector3 Axis;
    };
    // The angle is twice the arc cosine of w over the quaternion's length, so scaled input reads
    // back like unit input: 4 / sqrt(30) gives 86.18 degrees. A negative w gives more than 180
    // degrees, as in the 314.85 row, and is not folded to the short way. When the turn is too
    // small to show in w, or there is none, the result is angle 0 about +x.
    const Row rows[] = {
        {"from angle axis",
         {0.0f, 0.352671146f, 0.470228195f, 0.809017003f},
         71.9999924f,
         {0.0f, 0.600000024f, 0.800000012f}},
        {"negative w",
         {-0.100000001f, 0.200000003f, 0.300000012f, -0.899999976f},
         314.850769f,
         {-0.267261177f, 0.534522355f, 0.801783621f}},
        {"tiny turn", {0.0f, 8.72664623e-06f, 0.0f, 1.0f}, 0.0f, {1.0f, 0.0f, 0.0f}},
        {"third of a turn", {0.5f, 0.5f, 0.5f, 0.5f}, 120.0f, {0.577350259f, 0.577350259f, 0.577350259f}},
        {"scaled identity", {0.0f, 0.0f, 0.0f, 2.0f}, 0.0f, {1.0f, 0.0f, 0.0f}},
        {"unnormalised", {1.0f, 2.0f, 3.0f, 4.0f}, 86.1774445f, {0.267261237f, 0.534522474f, 0.801783621f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // No row expects -1, so an angle that was never written fails.
        float degrees = -1;
        Vector3 axis;
        row.Q.ToAngleAxis(degrees, axis);
        EXPECT_NEAR(degrees, row.Degrees, 2e-3f);
        // This check settles the "tiny turn" row. Its true angle of about 0.001 degrees would also
        // pass the angle tolerance, but its true axis is +y and not the expected +x.
        EXPECT_TRUE(mathtest::Near(axis, row.Axis, 1e-5f));
    }
}
