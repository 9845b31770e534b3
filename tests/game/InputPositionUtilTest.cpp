// Screen to world on a plane, against known camera poses. Where the old
// sine formula had an answer (rays that go down to the plane y = h, or
// toward +z to the plane z = h) the exact intersection gives the same point;
// where it divided by zero the answer is finite now.
#include "game/Input/InputPositionUtil.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Vector2;
using engine::Vector3;
using Utilities::InputPositionUtil;

namespace {

// The formula the conversions used to compute.
Vector3 SineFormulaY(const engine::Ray& r, float h) {
    Vector3 n = r.direction.Normalized();
    // The angle between the ray and its projection on the floor is the ray's tilt from level, in
    // degrees, hence Deg2Rad. Its sine equals |n.y|. At a 45 degree tilt s is about 0.707, so from
    // y = 10 down to h = 0 the distance along the ray is 10 / 0.707, about 14.14.
    float s = std::sin(Vector3::Angle(n, Vector3::ProjectOnPlane(n, Vector3::Up())) * engine::Mathf::Deg2Rad);
    // s carries no sign, so the result lies on y = h only for a ray that goes down. With n.y > 0
    // the y would come out as 2 * origin.y - h, which is why the tests that use this formula first
    // assert the ray's direction.
    return r.origin + n * (r.origin.y - h) / s;
}
Vector3 SineFormulaZ(const engine::Ray& r, float h) {
    Vector3 n = r.direction.Normalized();
    float s =
        std::sin(Vector3::Angle(n, Vector3::ProjectOnPlane(n, Vector3::Forward())) * engine::Mathf::Deg2Rad);
    // The minus mirrors the Y version, because here the valid rays go toward +z. From z = -10
    // straight ahead to h = 3, s is 1 and the step is -(-10 - 3) = 13, which ends at z = 3.
    return r.origin - n * (r.origin.z - h) / s;
}

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The tolerance is absolute and applies to each component on its own, so callers comparing
// far-away points scale it themselves.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

class InputPositionUtilTest : public heist::testing::EngineTest {
protected:
    // Each call makes a new camera object and leaves earlier ones in the scene. The tests
    // therefore pass the returned camera on explicitly instead of relying on a current one.
    engine::Camera* CameraAt(const Vector3& position, const Vector3& euler) {
        auto* object = engine::GameObject::Create("Camera");
        object->GetTransform()->SetPosition(position);
        object->GetTransform()->SetEulerAngles(euler);
        return object->AddComponent<engine::Camera>();
    }
    // Takes fractions of the screen, so the points keep their meaning at any screen size: (0.5,
    // 0.5) is the centre, (0, 0) and (1, 0) are two corners.
    static Vector2 At(float fx, float fy) {
        return Vector2(float(engine::Screen::Width()) * fx, float(engine::Screen::Height()) * fy);
    }
};

struct Pose {
    const char* Name;
    Vector3 Position;
    Vector3 Euler;
};

TEST_F(InputPositionUtilTest, MatchesTheSineFormulaWhereItHadAnAnswer) {
    const Pose poses[] = {
        {"tilted 45 degrees", Vector3(0, 10, -10), Vector3(45, 0, 0)},
        {"steep and turned", Vector3(4, 20, -3), Vector3(70, 30, 0)},
        {"shallow", Vector3(-2, 3, -15), Vector3(35, -10, 0)},
    };
    const Vector2 points[] = {At(0.5f, 0.5f), At(0, 0), At(1, 0), At(0.25f, 0.8f), At(0.9f, 0.95f)};
    for (const auto& pose : poses) {
        SCOPED_TRACE(pose.Name);
        engine::Camera* cam = CameraAt(pose.Position, pose.Euler);
        for (float h : {0.0f, 1.5f, -3.0f}) {
            for (const Vector2& p : points) {
                engine::Ray ray = cam->ScreenPointToRay(p);
                // Precondition of SineFormulaY. Without it a pose or point whose ray rises would
                // fail as a mismatch in the conversion, though the reference formula is what has
                // no answer there.
                ASSERT_LT(ray.direction.y, 0.0f);
                Vector3 got = InputPositionUtil::ScreenToWorldPosition(p, cam, h);
                Vector3 old = SineFormulaY(ray, h);
                // Rounding in the sine grows with the distance to the hit, so the tolerance grows
                // with it: 2e-4 up to one unit away, 0.01 at fifty units.
                float scale = std::max(1.0f, (old - ray.origin).Magnitude());
                ExpectNear(got, old, 2e-4f * scale);
                // Height gets a much tighter check than the position, with no scaling by distance:
                // the point has to lie on the plane itself, however far away it is.
                EXPECT_FLOAT_EQ(got.y, h);
            }
        }
    }
}

TEST_F(InputPositionUtilTest, TheScreenCentreOfAFortyFiveDegreeCameraMeetsTheFloorBelowItsGaze) {
    engine::Camera* cam = CameraAt(Vector3(0, 10, -10), Vector3(45, 0, 0));
    // The gaze drops one unit for each unit forward. From (0, 10, -10) a drop of 10 goes 10
    // forward, which gives the world origin.
    ExpectNear(InputPositionUtil::ScreenToWorldPosition(At(0.5f, 0.5f), cam, 0.0f), Vector3(0, 0, 0), 1e-3f);
    // The Vector3 overload gets a z of 7 that must not influence the answer. For the plane y = 5
    // the ray drops 5 and goes 5 forward, from z = -10 to z = -5.
    ExpectNear(InputPositionUtil::ScreenToWorldPosition(Vector3(At(0.5f, 0.5f).x, At(0.5f, 0.5f).y, 7.0f),
                                                        cam, 5.0f),
               Vector3(0, 5, -5), 1e-3f);
}

TEST_F(InputPositionUtilTest, ACameraLookingStraightDownHasAFiniteAnswer) {
    // At a pitch of 90 the centre ray is vertical and has no direction along the floor to measure
    // an angle against. The hit keeps the camera's x and z and takes y from the plane.
    engine::Camera* cam = CameraAt(Vector3(3, 8, 4), Vector3(90, 0, 0));
    Vector3 got = InputPositionUtil::ScreenToWorldPosition(At(0.5f, 0.5f), cam, 1.0f);
    ASSERT_TRUE(Finite(got));
    ExpectNear(got, Vector3(3, 1, 4), 1e-3f);
}

TEST_F(InputPositionUtilTest, ARayAlongThePlaneLandsOnThePlaneBelowItsOrigin) {
    engine::Camera* cam = CameraAt(Vector3(2, 5, 0), Vector3(0, 0, 0));
    Vector3 got = InputPositionUtil::ScreenToWorldPosition(At(0.5f, 0.5f), cam, 0.0f);
    ASSERT_TRUE(Finite(got));
    engine::Ray ray = cam->ScreenPointToRay(At(0.5f, 0.5f));
    // A level ray does not cross y = 0, so the expected fallback is its origin dropped onto the
    // plane. The expectation uses the ray's origin, not the camera position, so it holds wherever
    // the camera starts its rays.
    ExpectNear(got, Vector3(ray.origin.x, 0.0f, ray.origin.z), 1e-4f);
}

TEST_F(InputPositionUtilTest, ARayGoingUpMeetsAPlaneAboveOnTheRay) {
    // A negative pitch looks up. Here the direction has y = 0.5, so the rise from 1 to 5 takes 8
    // units along the ray. The sine formula would have given y = -3, so this test checks geometry
    // instead of comparing with it.
    engine::Camera* cam = CameraAt(Vector3(0, 1, 0), Vector3(-30, 0, 0));
    Vector3 got = InputPositionUtil::ScreenToWorldPosition(At(0.5f, 0.5f), cam, 5.0f);
    engine::Ray ray = cam->ScreenPointToRay(At(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(got.y, 5.0f);
    Vector3 along = got - ray.origin;
    EXPECT_GT(Vector3::Dot(along, ray.direction), 0.0f); // ahead of the camera
    // The cross product of parallel vectors is zero, but so is that of opposite ones. The dot
    // product check above is what rules out a point behind the camera.
    EXPECT_NEAR(Vector3::Cross(along.Normalized(), ray.direction).Magnitude(), 0.0f, 1e-4f);
}

TEST_F(InputPositionUtilTest, TheZPlaneVariantMatchesForRaysTowardPlusZ) {
    engine::Camera* cam = CameraAt(Vector3(1, 2, -10), Vector3(10, 15, 0));
    // The plane z = -20 lies behind the camera at z = -10. Both formulas then step backward along
    // the ray's line, so a hit behind the origin is an accepted answer for this variant.
    for (float h : {0.0f, 4.0f, -20.0f}) {
        for (const Vector2& p : {At(0.5f, 0.5f), At(0.1f, 0.2f), At(0.9f, 0.9f)}) {
            engine::Ray ray = cam->ScreenPointToRay(p);
            ASSERT_GT(ray.direction.z, 0.0f);
            Vector3 got = InputPositionUtil::ScreenToWorldPositionZ(p, cam, h);
            Vector3 old = SineFormulaZ(ray, h);
            ExpectNear(got, old, 2e-4f * std::max(1.0f, (old - ray.origin).Magnitude()));
            EXPECT_FLOAT_EQ(got.z, h);
        }
    }
    // Looking straight ahead from z = -10, the plane z = 3 is 13 units away and x and y stay 0.
    engine::Camera* ahead = CameraAt(Vector3(0, 0, -10), Vector3(0, 0, 0));
    ExpectNear(InputPositionUtil::ScreenToWorldPositionZ(At(0.5f, 0.5f), ahead, 3.0f), Vector3(0, 0, 3),
               1e-4f);
}

TEST_F(InputPositionUtilTest, TheZPlaneVariantHasAFiniteAnswerForARayAlongThePlane) {
    engine::Camera* cam = CameraAt(Vector3(0, 0, 2), Vector3(0, 90, 0)); // looking along +x
    // The ray runs parallel to the plane z = 0 while the camera stands at z = 2. Only finiteness
    // and the plane are pinned here, not the x or y of the point.
    Vector3 got = InputPositionUtil::ScreenToWorldPositionZ(At(0.5f, 0.5f), cam, 0.0f);
    EXPECT_TRUE(Finite(got));
    EXPECT_FLOAT_EQ(got.z, 0.0f);
}

// With no camera the result is the zero vector itself, not a point on the requested plane: h is 2
// in both calls, yet y and z come back as 0.
TEST_F(InputPositionUtilTest, WithoutACameraTheAnswerIsTheOrigin) {
    EXPECT_EQ(InputPositionUtil::ScreenToWorldPosition(At(0.5f, 0.5f), nullptr, 2.0f), Vector3::Zero());
    EXPECT_EQ(InputPositionUtil::ScreenToWorldPositionZ(At(0.5f, 0.5f), nullptr, 2.0f), Vector3::Zero());
}

} // namespace
