// The second part: cable ends dragged by their own pointers. A drop on an
// end of another colour, or on nothing, springs back to the rest point; a
// drop on the partner joins the two midway between their rest points; the
// fourth join wins after 0.5 s and later joins change nothing; a level
// with fewer pairs than that never finishes.
#include "tests/minigames/CableConnection/CableConnectionRig.h"

namespace heist::testing {
namespace {

using engine::Vector3;

class Cables : public CableConnectionRig {
public:
    Vector3 At(int i) const { return End(i)->GetTransform()->Position(); }
};

TEST_F(Cables, TheEndsIgnoreTheFingerUntilTheSecondPart) {
    Start({false, 150, FourPairs()});
    Vector3 rest = At(0);
    DragEndTo(0, {0, 0, 0});
    EXPECT_EQ(At(0), rest);
}

TEST_F(Cables, ADropOnAnotherColourOrOnNothingSpringsBackWithoutAJoin) {
    struct Row {
        const char* What;
        Vector3 DropAt;
    };
    Start({false, 150, FourPairs()});
    ToSecondPart();
    for (Row row :
         {Row{"on the blue end", Vector3(1.5f, -1.5f, 0)}, Row{"on nothing", Vector3(0, -2.5f, 0)}}) {
        SCOPED_TRACE(row.What);
        Vector3 rest = End(0)->GetInitialPosition();
        DragEndTo(0, row.DropAt);
        EXPECT_EQ(At(0), row.DropAt) << "the end sits under the finger";
        DropEnd(0);
        Seconds(0.3);
        EXPECT_NE(At(0), rest) << "still on its way back";
        Seconds(0.5);
        EXPECT_EQ(At(0), rest);
        EXPECT_TRUE(End(0)->IsInteractable());
        EXPECT_TRUE(End(7)->IsInteractable());
        EXPECT_EQ(Game()->Score(), 0);
    }
}

TEST_F(Cables, AJoinGlidesBothEndsToTheMidpointOfTheirRestPoints) {
    Start({false, 150, FourPairs()});
    ToSecondPart();
    Vector3 joint = (End(0)->GetInitialPosition() + End(5)->GetInitialPosition()) * 0.5f;
    // Met off-centre, at the partner's place, not at the joint.
    DragEndTo(0, At(5));
    EXPECT_EQ(Game()->Score(), 1);
    EXPECT_FALSE(End(0)->IsInteractable());
    EXPECT_FALSE(End(5)->IsInteractable());
    EXPECT_EQ(End(0)->TargetMovementPosition(), joint);
    EXPECT_EQ(End(5)->TargetMovementPosition(), joint);
    EXPECT_FALSE(End(0)->GetComponent<engine::BoxCollider>()->Enabled());
    // At most 0.1 a frame: 1.5 units take 15 frames.
    Vector3 before = At(5);
    Frame();
    EXPECT_NEAR((At(5) - before).Magnitude(), 0.1f, 1e-4f);
    Frames(20);
    EXPECT_EQ(At(0), joint);
    EXPECT_EQ(At(5), joint);
    EXPECT_FALSE(End(5)->IsGoingToEnd());
    EXPECT_TRUE(End(5)->_particle->ActiveSelf());
    // Lifting the finger now sends nothing back.
    DropEnd(0);
    Seconds(0.8);
    EXPECT_EQ(At(0), joint);
}

TEST_F(Cables, APartnerCaughtOnItsWayBackGoesStraightToTheJoint) {
    Start({false, 150, FourPairs()});
    ToSecondPart();
    // The partner dropped on nothing springs back; the other end catches it halfway.
    DragEndTo(5, {0.5f, 0.5f, 0});
    DropEnd(5);
    Frames(3);
    DragEndTo(0, At(5), 2);
    ASSERT_EQ(Game()->Score(), 1);
    Vector3 joint = (End(0)->GetInitialPosition() + End(5)->GetInitialPosition()) * 0.5f;
    // 1.6 units at 0.1 a frame: well before its 0.75 s spring back would have ended.
    Seconds(0.35);
    EXPECT_EQ(At(5), joint) << "its spring back was dropped at the join";
    EXPECT_EQ(At(0), joint);
    Seconds(1.0);
    EXPECT_EQ(At(5), joint);
}

TEST_F(Cables, TheFourthJoinWinsAfterHalfASecondAndLaterJoinsChangeNothing) {
    auto ends = FourPairs();
    ends.push_back({SlotColors::Red, 0, 2.5f});
    ends.push_back({SlotColors::Red, 0, -2.5f});
    Start({false, 150, ends});
    ToSecondPart();
    Join(0, 5);
    Join(1, 7);
    Join(2, 4);
    EXPECT_EQ(Game()->Score(), 3);
    Seconds(1.0);
    EXPECT_TRUE(Scores.empty());
    Join(3, 6);
    EXPECT_EQ(Game()->Score(), 4);
    Join(8, 9);
    EXPECT_EQ(Game()->Score(), 4) << "joins after the fourth are not counted";
    Seconds(0.6);
    EXPECT_EQ(Scores, (std::vector<int>{150}));
    EXPECT_EQ(CameraState(), "Finish");
    Seconds(2.0);
    EXPECT_EQ(Scores.size(), 1u);
}

TEST_F(Cables, ALevelBuiltWithThreePairsNeverFinishes) {
    auto ends = FourPairs();
    ends.resize(6);
    ends[4].Color = SlotColors::Red;
    ends[5].Color = SlotColors::Blue;
    ends.push_back({SlotColors::Green, 1.5f, -0.5f});
    Start({false, 150, ends});
    ToSecondPart();
    Join(0, 4);
    Join(1, 5);
    Join(2, 6);
    EXPECT_EQ(Game()->Score(), 3);
    Seconds(3.0);
    EXPECT_TRUE(Scores.empty());
    EXPECT_NE(CameraState(), "Finish");
    EXPECT_FALSE(_finished.has_value());
}

} // namespace
} // namespace heist::testing
