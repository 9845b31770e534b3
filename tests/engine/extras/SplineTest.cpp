// The centripetal Catmull-Rom spline and its follower.
#include "engine/extras/Spline.h"
#include "engine/core/GameObject.h"
#include "engine/extras/SplineFollower.h"
#include "engine/extras/SplineRenderer.h"
#include "engine/render/LineRenderer.h"
#include "tests/support/EngineTest.h"

#include <cmath>

using namespace engine;

namespace {

class SplineTest : public heist::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* go = GameObject::Create("Path");
        S = go->AddComponent<Spline>();
        std::vector<Ref<Transform>> pts;
        // The gaps between points are uneven on purpose of measurement: about 4.12, 5.48 and 7
        // units, so position by parameter and position by length differ.
        for (Vector3 p : {Vector3(0, 0, 0), Vector3(4, 1, 0), Vector3(6, 0, 5), Vector3(6, 0, 12)}) {
            auto* t = GameObject::Create("P", go)->GetTransform();
            t->SetPosition(p);
            Points.push_back(t);
            pts.emplace_back(t);
        }
        S->SetControlPoints(pts);
    }
    Spline* S = nullptr;
    std::vector<Transform*> Points;
};

} // namespace

TEST_F(SplineTest, CurvePassesThroughEachControlPoint) {
    for (size_t i = 0; i < Points.size(); ++i) {
        SCOPED_TRACE(i);
        // Evaluate spreads its parameter evenly over the points, not over the length: point 1 sits
        // at 1/3, though only about a quarter of the way along.
        Vector3 at = S->Evaluate(float(i) / float(Points.size() - 1));
        EXPECT_LT(Vector3::Distance(at, Points[i]->Position()), 1e-4f);
    }
    // And by length: the ends are the first and last points.
    EXPECT_LT(Vector3::Distance(S->PointAtDistance(0), Points.front()->Position()), 1e-4f);
    EXPECT_LT(Vector3::Distance(S->PointAtDistance(S->Length()), Points.back()->Position()), 1e-4f);
    // Longer than the polyline through the points is impossible to beat by much, shorter is impossible.
    float chord = 0;
    // The chords add up to about 16.6, so the curve must measure between that and roughly 19.9.
    for (size_t i = 0; i + 1 < Points.size(); ++i)
        chord += Vector3::Distance(Points[i]->Position(), Points[i + 1]->Position());
    EXPECT_GE(S->Length(), chord - 1e-3f);
    EXPECT_LT(S->Length(), chord * 1.2f);
}

TEST_F(SplineTest, SamplesAreEvenlySpacedByLength) {
    auto pts = S->Sample(33);
    ASSERT_EQ(pts.size(), 33u);
    // 33 samples leave 32 gaps. The straight distance across a curved gap is slightly shorter than
    // the arc, which the 3 percent tolerance allows for.
    float step = S->Length() / 32;
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        EXPECT_NEAR(Vector3::Distance(pts[i], pts[i + 1]), step, step * 0.03f);
}

TEST_F(SplineTest, FollowerAt18EndsAfterLengthOver18WithOneReachedEnd) {
    auto* runner = GameObject::Create("Runner")->AddComponent<SplineFollower>();
    runner->SetSpline(S);
    runner->Speed = 18;
    int reached = 0;
    int frameReached = -1;
    runner->ReachedEnd.Attach([&] {
        ++reached;
        frameReached = Time::FrameCount();
    });
    const double dt = 1.0 / 64.0;
    // Each frame covers 18 / 64 = 0.28 units. A length of 17, for example, would need 60.4 frames,
    // rounded up to 61.
    int expected = int(std::ceil(S->Length() / 18.0 / dt));
    // The 30 extra frames would expose an arrival that is raised again while the follower rests at
    // the end.
    Frames(expected + 30, dt);
    EXPECT_EQ(reached, 1);
    // The frame counter is compared directly with the expected number, which relies on it starting
    // near 0 for the test.
    EXPECT_NEAR(frameReached, expected, 1);
    EXPECT_TRUE(runner->AtEnd());
    EXPECT_LT(Vector3::Distance(runner->GetTransform()->Position(), Points.back()->Position()), 1e-3f);
    // Back to the start, silently; then a second arrival raises once more.
    runner->SetDistance(0);
    EXPECT_EQ(reached, 1);
    EXPECT_LT(Vector3::Distance(runner->GetTransform()->Position(), Points.front()->Position()), 1e-4f);
    Frames(expected + 5, dt);
    EXPECT_EQ(reached, 2);
    // Placed at the end by SetDistance: no arrival.
    runner->SetDistance(1e6f);
    Frames(5, dt);
    EXPECT_EQ(reached, 2);
}

TEST_F(SplineTest, FollowerTracksControlPointsMovingEveryFrame) {
    auto* runner = GameObject::Create("Runner")->AddComponent<SplineFollower>();
    runner->SetSpline(S);
    runner->Speed = 2;
    runner->OrientToTangent = true;
    uint32_t v0 = S->Version();
    for (int i = 1; i <= 40; ++i) {
        for (Transform* p : Points)
            p->Translate({0, 0.05f, 0}, Space::World);
        Frame();
        // Everything rose by 0.05 a frame; the follower rides the moved curve.
        EXPECT_LT(std::fabs(runner->GetTransform()->Position().y - S->PointAtDistance(runner->Distance()).y),
                  1e-4f);
    }
    // The points were moved through their transforms alone, without calling SetControlPoints, so
    // the spline has to notice by itself. The margin allows for some frames without a new version.
    EXPECT_GT(S->Version(), v0 + 30);
    // For unit vectors, a dot product of 0.99 means the two directions are within about 8 degrees.
    EXPECT_GT(Vector3::Dot(runner->GetTransform()->Forward(), S->TangentAtDistance(runner->Distance())),
              0.99f);
}

TEST_F(SplineTest, RendererFeedsThirtyTwoSamples) {
    auto* line = S->GetGameObject()->AddComponent<LineRenderer>();
    auto* r = S->GetGameObject()->AddComponent<SplineRenderer>();
    r->SetSpline(S);
    r->SetLine(line);
    Frame();
    // No sample count is set anywhere here, so 32 is the renderer's default.
    ASSERT_EQ(line->PositionCount(), 32);
    EXPECT_TRUE(line->GetPosition(0) == Points.front()->Position());
    Points.back()->SetPosition({9, 9, 9});
    // One frame must be enough for a moved point to reach the line, whose last sample is index 31.
    Frame();
    EXPECT_LT(Vector3::Distance(line->GetPosition(31), Vector3(9, 9, 9)), 1e-4f);
}

TEST_F(SplineTest, DegenerateSplinesStaySane) {
    auto* go = GameObject::Create("Lonely");
    auto* s = go->AddComponent<Spline>();
    // Without control points the length is 0 and any distance gives the spline object's own
    // position.
    EXPECT_EQ(s->Length(), 0);
    EXPECT_TRUE(s->PointAtDistance(3) == go->GetTransform()->Position());
    auto* p = GameObject::Create("P")->GetTransform();
    p->SetPosition({1, 2, 3});
    // The same transform twice gives two coincident points. Centripetal spacing between them is
    // zero, so careless interpolation would divide by zero and the tangent has no direction; it
    // falls back to forward.
    s->SetControlPoints({Ref<Transform>(p), Ref<Transform>(p)});
    EXPECT_NEAR(s->Length(), 0, 1e-6f);
    EXPECT_LT(Vector3::Distance(s->PointAtDistance(0.5f), Vector3(1, 2, 3)), 1e-4f);
    EXPECT_TRUE(s->TangentAtDistance(0) == Vector3::Forward());
}
