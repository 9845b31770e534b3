// Lines and trails on the null back end: point lists, trail growth by
// distance, ageing on scaled time, and their culling bounds.
#include "engine/render/LineRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;

namespace heist::testing {
namespace {

using LineRendererTest = NullRenderTest;

// Drives two point-based renderers: a line whose points the caller sets by index, and a trail that
// gathers points itself while its object moves. The line tests mostly call the component directly
// and run a frame only to see what a camera recorded. The trail tests share one moving object and
// alternate MoveTo with Frame, because the trail samples the position when a frame runs, not when
// the object is moved.
TEST_F(LineRendererTest, OnlyTheFirstPositionCountPointsAreUsed) {
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    const Vector3 pts[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {30, 0, 0}};
    // All four points are stored while the count is still 0, so raising the count to 3 reveals the
    // first three without setting them again.
    line->SetPositions(pts);
    EXPECT_EQ(line->PositionCount(), 0) << "SetPositions leaves the count alone";
    line->SetPositionCount(3);
    EXPECT_EQ(line->GetPositions(), (std::vector<Vector3>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}));
    line->StartWidth = line->EndWidth = 0.2f;
    // Bounds reach half the width past the outermost counted point: 2 + 0.2 / 2 = 2.1.
    EXPECT_NEAR(line->WorldBounds().Max().x, 2.1f, 1e-5f) << "the fourth point is not part of the line";

    // Index 5 is past the count of 3, and the write must leave the last counted point as it was.
    line->SetPosition(5, {9, 9, 9});
    EXPECT_EQ(line->GetPosition(2), Vector3(2, 0, 0));
    line->SetPositionCount(5);
    EXPECT_EQ(line->GetPosition(4), Vector3(0, 0, 0)) << "growing adds points at the origin";
    line->SetPositionCount(-2);
    EXPECT_EQ(line->PositionCount(), 0);
}

TEST_F(LineRendererTest, LocalPointsFollowTheObject) {
    auto* go = GameObject::Create("Line");
    auto* line = go->AddComponent<LineRenderer>();
    line->UseWorldSpace = false;
    line->SetPositionCount(2);
    line->SetPosition(1, {0, 1, 0});
    // With no width the bounds are exactly the points, so the local (0, 1, 0) moved by (5, 0, 0)
    // can be compared without a tolerance.
    line->StartWidth = line->EndWidth = 0;
    go->GetTransform()->SetPosition({5, 0, 0});
    EXPECT_EQ(line->WorldBounds().Max(), Vector3(5, 1, 0));
}

TEST_F(LineRendererTest, ALineNeedsTwoPointsToBeSeen) {
    MakeCamera("Cam", {0, 0, -10});
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositionCount(1);
    Frame();
    EXPECT_FALSE(Renderer::Records().at(0).Sees(line->InstanceId()));
    line->SetPositionCount(2);
    // The added point starts at the origin on top of the first, so it is moved away to give the
    // line some length.
    line->SetPosition(1, {1, 1, 0});
    Frame();
    EXPECT_TRUE(Renderer::Records().at(0).Sees(line->InstanceId()));
}

class TrailTest : public NullRenderTest {
protected:
    GameObject* Mover = nullptr;
    TrailRenderer* Trail = nullptr;
    void SetUp() override {
        NullRenderTest::SetUp();
        Mover = GameObject::Create("Mover");
        Trail = Mover->AddComponent<TrailRenderer>();
        Trail->Time = 1.0f;
        Trail->MinVertexDistance = 0.5f;
    }
    void MoveTo(float x) { Mover->GetTransform()->SetPosition({x, 0, 0}); }
};

TEST_F(TrailTest, APointIsAddedAfterEachMoveOfMinVertexDistance) {
    Frame();
    EXPECT_EQ(Trail->PositionCount(), 1) << "the first point comes as soon as it emits";
    MoveTo(0.3f);
    Frame();
    EXPECT_EQ(Trail->PositionCount(), 1) << "0.3 is less than the minimum distance";
    // Distance is measured from the last added point at x = 0, not from the last frame's position:
    // 0.6 passes 0.5, while the step from 0.3 would not.
    MoveTo(0.6f);
    Frame();
    EXPECT_EQ(Trail->PositionCount(), 2);
    EXPECT_EQ(Trail->GetPosition(1), Vector3(0.6f, 0, 0));
    MoveTo(3.0f);
    Frame();
    EXPECT_EQ(Trail->PositionCount(), 3) << "one point per frame, however far it moved";
}

TEST_F(TrailTest, PointsAgeOnScaledTimeAndDie) {
    Frame();
    // Each step of 1 unit exceeds the 0.5 minimum, so 1 + 32 points exist and the oldest is about
    // 0.5 s old.
    for (int i = 1; i <= 32; ++i) {
        MoveTo(float(i));
        Frame();
    }
    // 33 frames of 1/64 s: every point is younger than Time (1 s).
    EXPECT_EQ(Trail->PositionCount(), 33);
    Time::SetTimeScale(0);
    // 200 frames of 1/64 s are over 3 s, which would kill every point if ageing used unscaled
    // time.
    Frames(200);
    EXPECT_EQ(Trail->PositionCount(), 33) << "at time scale 0 nothing ages";
    Time::SetTimeScale(1);
    Trail->Emitting = false;
    // The oldest point is now about 1.25 s old and gone, the newest about 0.75 s and still alive;
    // the next 0.5 s takes that one past 1 s too.
    Seconds(0.75);
    EXPECT_LT(Trail->PositionCount(), 33);
    EXPECT_GT(Trail->PositionCount(), 0);
    Seconds(0.5);
    EXPECT_EQ(Trail->PositionCount(), 0);
}

TEST_F(TrailTest, ClearAndEmittingOffStopTheTrail) {
    Frame();
    MoveTo(1);
    Frame();
    EXPECT_EQ(Trail->PositionCount(), 2);
    Trail->Clear();
    EXPECT_EQ(Trail->PositionCount(), 0);
    Trail->Emitting = false;
    MoveTo(2);
    Frame();
    EXPECT_EQ(Trail->PositionCount(), 0);
    Trail->Emitting = true;
    // An empty trail takes its first point at once, with no distance to cover.
    Frame();
    EXPECT_EQ(Trail->PositionCount(), 1);
}

TEST_F(TrailTest, PointsStayInWorldSpaceAndBoundsCoverThem) {
    Frame();
    MoveTo(4);
    Frame();
    Trail->StartWidth = Trail->EndWidth = 0;
    Bounds b = Trail->WorldBounds();
    EXPECT_EQ(b.Min(), Vector3(0, 0, 0));
    EXPECT_EQ(b.Max(), Vector3(4, 0, 0));
    EXPECT_EQ(Trail->GetPosition(0), Vector3(0, 0, 0)) << "old points do not follow the object";
}

TEST_F(TrailTest, DeactivationClearsTheTrail) {
    Frame();
    MoveTo(1);
    Frame();
    Mover->SetActive(false);
    Frame();
    Mover->SetActive(true);
    // The count is read before another frame runs, since an emitting trail would add a fresh point
    // in it.
    EXPECT_EQ(Trail->PositionCount(), 0);
}

} // namespace
} // namespace heist::testing
