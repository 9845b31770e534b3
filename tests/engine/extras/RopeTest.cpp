// The Verlet rope: pinned ends follow, re-targeting, length kept, frozen at
// time scale 0, and the line it feeds.
#include "engine/extras/Rope.h"
#include "engine/core/GameObject.h"
#include "engine/physics3d/Physics.h"
#include "engine/render/LineRenderer.h"
#include "tests/support/EngineTest.h"

#include <cmath>

using namespace engine;

namespace {

class RopeTest : public heist::testing::EngineTest {
protected:
    static constexpr double Step = 0.02;
    void SetUp() override {
        EngineTest::SetUp();
        Physics::ResetSettings();
        auto* go = GameObject::Create("Rope");
        R = go->AddComponent<Rope>();
        A = GameObject::Create("A")->GetTransform();
        B = GameObject::Create("B")->GetTransform();
        A->SetPosition({0, 5, 0});
        B->SetPosition({4, 5, 0});
    }
    // Advances the engine by n steps of 0.02 seconds each.
    static void Steps(int n) {
        for (int i = 0; i < n; ++i)
            Engine::Step(Step);
    }
    // Returns the largest relative length error of any segment. Compression counts as well as
    // stretching: a 0.25 segment measuring 0.245 gives 0.02. With fewer than two particles the
    // result is 0.
    float MaxStretch() const {
        float worst = 0;
        for (int i = 0; i + 1 < R->Count(); ++i) {
            float d = Vector3::Distance(R->Position(i), R->Position(i + 1));
            worst = std::max(worst, std::fabs(d - R->SegmentLength()) / R->SegmentLength());
        }
        return worst;
    }
    Rope* R = nullptr;
    Transform* A = nullptr;
    Transform* B = nullptr;
};

} // namespace

TEST_F(RopeTest, EndsFollowTheirTargetsAndTheSegmentsKeepTheirLength) {
    // Attachments may be made before Build, when the particles they name do not exist yet.
    R->AddAttachment(0, A);
    R->AddAttachment(19, B, {0, -0.5f, 0});
    R->Build(20, 0.25f);
    ASSERT_EQ(R->Count(), 20);
    // The pins are at most 4.5 apart in x and 1 in y, about 4.61 in all, so the rope is never
    // asked to reach further than it can.
    for (int i = 0; i < 100; ++i) {
        // The ends swing about within reach of the rope's length (4.75).
        A->SetPosition({std::sin(float(i) * 0.05f), 5, 0});
        B->SetPosition({3.5f, 5 + std::cos(float(i) * 0.05f) * 0.5f, 0});
        Steps(1);
        // Checked after every single step, so a pin that lags its target by one step fails.
        ASSERT_TRUE(R->Position(0) == A->Position());
        ASSERT_TRUE(R->Position(19) == B->TransformPoint({0, -0.5f, 0}));
    }
    EXPECT_LT(MaxStretch(), 0.02f);
    // It sags under gravity between the pins.
    EXPECT_LT(R->Position(10).y, 4.5f);
}

TEST_F(RopeTest, HangingFromOneEndItStretchesLessThanTwoPercent) {
    R->AddAttachment(0, A);
    // The 39 segments of 0.1 make 3.9 units, so a straight rope would end at y = 1.1; the check
    // below allows up to 1.5.
    R->Build(40, 0.1f);
    Steps(100);
    EXPECT_LT(MaxStretch(), 0.02f);
    EXPECT_NEAR(R->Position(39).x, 0, 0.5f);
    EXPECT_LT(R->Position(39).y, 5 - 3.5f); // hangs nearly straight down
}

TEST_F(RopeTest, RetargetingMidRunMovesThePinnedEnd) {
    // The returned value is the attachment's index, not the particle's. SetAttachmentTarget
    // expects that index.
    int end = R->AddAttachment(9, B);
    R->AddAttachment(0, A);
    R->Build(10, 0.5f);
    Steps(20);
    EXPECT_TRUE(R->Position(9) == B->Position());
    // Released: the end now follows the rope's own transform, as a drop does.
    R->GetTransform()->SetPosition({0, 1, 0});
    ASSERT_TRUE(R->SetAttachmentTarget(end, R->GetTransform()));
    Steps(1);
    EXPECT_TRUE(R->Position(9) == Vector3(0, 1, 0));
    // A target that is gone leaves the particle free to fall.
    Object::Destroy(R->GetGameObject());
    // There are only two attachments, so 7 is refused even though it would be a valid particle
    // number.
    EXPECT_FALSE(R->SetAttachmentTarget(7, A));
}

TEST_F(RopeTest, FrozenAtTimeScaleZero) {
    R->AddAttachment(0, A);
    R->Build(10, 0.25f);
    Steps(5);
    std::vector<Vector3> before = R->Positions();
    Time::SetTimeScale(0);
    // Even the pinned end must stay put, although its target has moved away.
    A->SetPosition({3, 3, 3});
    Steps(20);
    // Equal sizes are checked first because the loop indexes both lists with one counter.
    EXPECT_EQ(R->Positions().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(R->Positions()[i] == before[i]);
}

TEST_F(RopeTest, FeedsItsLineOnePointPerParticle) {
    auto* line = R->GetGameObject()->AddComponent<LineRenderer>();
    R->SetLine(line);
    R->AddAttachment(0, A);
    R->Build(12, 0.25f);
    Steps(3);
    ASSERT_EQ(line->PositionCount(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_TRUE(line->GetPosition(i) == R->Position(i));
}

TEST_F(RopeTest, BadBuildAndAttachmentsAreRefused) {
    // One particle makes no segment, so nothing is built; a negative segment length below is
    // refused the same way.
    R->Build(1, 0.25f);
    EXPECT_EQ(R->Count(), 0);
    R->Build(5, -1);
    EXPECT_EQ(R->Count(), 0);
    R->Build(5, 0.2f);
    // Once five particles exist, only indices 0 to 4 are accepted.
    EXPECT_EQ(R->AddAttachment(5, A), -1);
    EXPECT_EQ(R->AddAttachment(-1, A), -1);
    // The refused calls took no slot, so the first accepted attachment gets index 0.
    EXPECT_EQ(R->AddAttachment(4, A), 0);
}
