// Stealing valuables: the room picked, the camera's walk in gating the
// taps, the bag's bar, the money bursts and the finish.
#include "tests/minigames/HouseRobbery/HouseRobberyRig.h"

#include "engine/math/Quaternion.h"

namespace heist::testing {
namespace {

using HouseRobberySteal = HouseRobberyRig;

// With two rooms, index 5 gives 5 % 2 = 1, the second room, and index 4 gives 0, the first.
TEST_F(HouseRobberySteal, TheLevelIndexPicksTheRoomModuloTheCount) {
    struct Case {
        int index;
        const char* room;
    };
    for (auto c : {Case{0, "First"}, Case{1, "Second"}, Case{5, "Second"}, Case{4, "First"}}) {
        SCOPED_TRACE(c.index);
        Start({RigRoom("First", {{100, 5}}), RigRoom("Second", {{100, 5}, {100, 5}})}, 10.0f, c.index);
        ASSERT_NE(Game()->CurrentLevel(), nullptr);
        EXPECT_EQ(Game()->CurrentLevel()->GetGameObject()->Name, c.room);
        EXPECT_EQ(Game()->CurrentLevel()->GetTransform()->Parent(), Game()->GetTransform());
        // Each pass builds a new game in the same harness, so the old root is destroyed first,
        // with a frame for the destruction to go through.
        engine::Object::Destroy(_root.Get());
        H->Frame();
    }
}

// The same tap is tried on both sides of CameraIn, so the camera's arrival is the one thing that
// can explain the different result.
TEST_F(HouseRobberySteal, TapsBeforeTheCameraIsInDoNothing) {
    Start({{100, 4}, {100, 4}, {100, 4}});
    EXPECT_FALSE(Valuable(0)->_moneyIndicator->ActiveSelf()) << "labels wait for the camera";
    Tap(Valuable(0));
    H->Frame();
    EXPECT_FALSE(Valuable(0)->IsCollected());
    EXPECT_EQ(Game()->CurrentWeight(), 0);
    CameraIn();
    EXPECT_TRUE(Valuable(0)->_moneyIndicator->ActiveSelf());
    Tap(Valuable(0));
    EXPECT_TRUE(Valuable(0)->IsCollected());
    EXPECT_EQ(Game()->CurrentWeight(), 4);
}

// With a limit of 10, weights of 4, 8 and 12 ask for 0.4, 0.8 and 1.2, and the last is clamped to
// 1. The game's own total isn't clamped and ends at 12.
TEST_F(HouseRobberySteal, TheBarStartsAtASliverAndStepsToTheClampedWeight) {
    Start({{100, 4}, {100, 4}, {100, 4}}, 10.0f);
    EXPECT_FLOAT_EQ(Bar(), 0.1f) << "one tenth of the limit, not empty";
    CameraIn();
    const float expected[] = {0.4f, 0.8f, 1.0f};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Tap(Valuable(i));
        // Long enough for the bar's 0.1 s step to end before the fill is read.
        H->Seconds(0.15);
        EXPECT_NEAR(Bar(), expected[i], 1e-5f);
        // The bar's CurrentWeight is a share of the limit, while the game's CurrentWeight is the
        // plain sum of weights.
        EXPECT_NEAR(Game()->_weightBar->CurrentWeight(), expected[i], 1e-5f);
    }
    EXPECT_EQ(Game()->CurrentWeight(), 12);
}

// The second tap comes one frame into the first step, when the fill is still short of 0.4. The bar
// takes 0.4 as reached and steps from there to 0.8, so no weight is lost to the interruption.
TEST_F(HouseRobberySteal, ATapDuringTheBarsStepStartsFromThatStepsEnd) {
    Start({{100, 4}, {100, 4}, {100, 4}}, 10.0f);
    CameraIn();
    Tap(Valuable(0));
    H->Frame(); // the 0.1 s step to 0.4 is under way
    Tap(Valuable(1));
    EXPECT_NEAR(Game()->_weightBar->CurrentWeight(), 0.4f, 1e-5f);
    H->Seconds(0.15);
    EXPECT_NEAR(Bar(), 0.8f, 1e-5f);
}

// A new tap restarts the wait for the burst. The burst is still absent 0.2 s after the second tap
// and present at 0.35 s; had the first tap's burst been kept, it would have shown by 0.4 s.
TEST_F(HouseRobberySteal, TwoQuickTapsGiveOneBurstAfterTheSecond) {
    Start({{100, 4}, {100, 4}, {100, 4}});
    CameraIn();
    Tap(Valuable(0));
    H->Seconds(0.2);
    Tap(Valuable(1));
    H->Seconds(0.2); // 0.4 s after the first tap: its burst was dropped
    EXPECT_EQ(Particles(), 0);
    H->Seconds(0.15);
    EXPECT_EQ(Particles(), HR::HouseRobberyMinigameManager::ParticleCount);
    // Particles live 5 s, so a second burst in this time would raise the count above one burst's
    // worth.
    H->Seconds(1.0);
    EXPECT_EQ(Particles(), HR::HouseRobberyMinigameManager::ParticleCount) << "one burst only";
    EXPECT_EQ(Game()->CurrentWeight(), 8);
}

// Three thefts weigh 12 against a limit of 10. Filling the bag isn't enough by itself: the score
// waits for a theft clip to end, and the finish comes a second after the score.
TEST_F(HouseRobberySteal, TheGameFinishesWhenAFullBagsTheftClipEndsAndOneSecondLater) {
    Start({{250, 4}, {900, 4}, {75, 4}, {10, 4}}, 10.0f);
    CameraIn();
    for (size_t i = 0; i < 3; ++i)
        Tap(Valuable(i));
    H->Seconds(0.5);
    EXPECT_TRUE(Scores.empty()) << "not at the tap";
    // This valuable brought the bag to just 4 when tapped. Its clip still finishes the game,
    // because the total is judged when the clip ends.
    StoleEnds(Valuable(0)); // ended with the bag already full
    EXPECT_EQ(Scores, std::vector<int>{HR::HouseRobberyMinigameManager::WinScore})
        << "120 whatever the labels";
    EXPECT_TRUE(Game()->IsGameFinished());
    // The reward adds up the labels of the three stolen valuables, 1225, and is separate from the
    // score. The untouched 10 isn't in it.
    EXPECT_EQ(Game()->CurrentReward(), 250 + 900 + 75);
    H->Seconds(0.9);
    EXPECT_FALSE(Finished.has_value());
    // This makes 1.05 s since the score, just past the one-second wait.
    H->Seconds(0.15);
    EXPECT_EQ(Finished, std::optional<bool>(true));
    StoleEnds(Valuable(1));
    StoleEnds(Valuable(2));
    EXPECT_EQ(Scores.size(), 1u) << "later clip ends add nothing";
}

// Two thefts make 8, under the limit of 10, so their clip ends pass without effect. The third
// makes 12 and its clip end scores at once.
TEST_F(HouseRobberySteal, TheClipOfATheftBeforeTheLimitFinishesNothing) {
    Start({{100, 4}, {100, 4}, {100, 4}}, 10.0f);
    CameraIn();
    Tap(Valuable(0));
    StoleEnds(Valuable(0));
    Tap(Valuable(1));
    StoleEnds(Valuable(1));
    // Longer than the one-second wait, so a finish started by mistake would have shown by now.
    H->Seconds(1.5);
    EXPECT_TRUE(Scores.empty());
    Tap(Valuable(2));
    StoleEnds(Valuable(2));
    EXPECT_EQ(Scores.size(), 1u);
}

// 5 + 5 meets the limit of 10 exactly, and that already counts as full.
TEST_F(HouseRobberySteal, AFinishedGameIgnoresTheRemainingValuables) {
    Start({{100, 5}, {100, 5}, {100, 5}}, 10.0f);
    CameraIn();
    Tap(Valuable(0));
    Tap(Valuable(1));
    StoleEnds(Valuable(1));
    ASSERT_TRUE(Game()->IsGameFinished());
    EXPECT_TRUE(Valuable(2)->IsFinished());
    Tap(Valuable(2));
    EXPECT_FALSE(Valuable(2)->IsCollected());
    EXPECT_EQ(Game()->CurrentWeight(), 10);
    // Covers both the burst's delay and the second before the finish is reported.
    H->Seconds(1.2);
    EXPECT_EQ(Particles(), 0) << "the burst still waiting was dropped by the finish";
    EXPECT_EQ(Finished, std::optional<bool>(true));
}

// Everything is stolen and both clips have ended, but 3 + 3 = 6 stays under 10. An emptied room
// isn't an end condition.
TEST_F(HouseRobberySteal, ARoomLighterThanTheBagNeverFinishes) {
    Start({{100, 3}, {100, 3}}, 10.0f);
    CameraIn();
    for (size_t i = 0; i < 2; ++i) {
        Tap(Valuable(i));
        StoleEnds(Valuable(i));
    }
    H->Seconds(2.0);
    EXPECT_TRUE(Scores.empty());
    EXPECT_FALSE(Finished.has_value());
}

// The second tap lands before any frame has passed, so the valuable must count as collected from
// the first tap itself. A repeat would give a weight of 8 and two impacts.
TEST_F(HouseRobberySteal, ATappedValuableCountsOnce) {
    Start({{100, 4}, {100, 4}, {100, 4}});
    CameraIn();
    Tap(Valuable(0));
    Tap(Valuable(0));
    H->Frame();
    EXPECT_EQ(Game()->CurrentWeight(), 4);
    EXPECT_EQ(Haptics(), 1);
}

// The camera is pitched and turned, so a label left at its default rotation would fail. The label
// text is the plain number, with no thousands separator.
TEST_F(HouseRobberySteal, TheMoneyLabelReadsItsRewardAndFacesTheCamera) {
    Start({RigRoom("Room", {{250, 4}, {1200, 7}})}, 10.0f, 0, engine::Vector3(20, -35, 0));
    CameraIn();
    EXPECT_EQ(HR::HouseRobberyCollectible::LabelFor(250), "+250 $");
    EXPECT_EQ(Valuable(0)->_moneyText->Text, "+250 $");
    EXPECT_EQ(Valuable(1)->_moneyText->Text, "+1200 $");
    engine::Transform* camera = Game()->_camera->GetTransform();
    for (size_t i = 0; i < 2; ++i) {
        engine::Transform* label = Valuable(i)->_moneyIndicator->GetTransform();
        // Matching forward alone would still allow the label to be rolled about the view axis, so
        // up is checked as well.
        EXPECT_NEAR(engine::Vector3::Dot(label->Forward(), camera->Forward()), 1.0f, 1e-4f);
        EXPECT_NEAR(engine::Vector3::Dot(label->Up(), camera->Up()), 1.0f, 1e-4f);
    }
}

} // namespace
} // namespace heist::testing
