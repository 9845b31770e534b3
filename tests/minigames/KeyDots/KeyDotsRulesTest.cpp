// KeyDots' pin rules: the link maths, the 0.75 hysteresis, the 0.001 move
// threshold, pins starting in place, and the completion.
#include "tests/minigames/KeyDots/KeyDotsFixture.h"

namespace heist::testing {
namespace {

class KeyDotsRules : public KeyDotsFixture {};

// The driver's move is taken as a share of its own track and applied to the driven pin's track.
// From 0 to 1 on a track of 4 is a quarter: a driven track of 2 moves by 0.5 and one of 8 by 2.
// Opposite turns the sign.
TEST_F(KeyDotsRules, ADrivenPinFollowsByTheShareOfItsOwnTrack) {
    struct Case {
        const char* name;
        EffectType effect;
        float drivenBottom, drivenTop;
        float dragTo; // the driver's track is [0, 4], starting at 0
        float expectedTarget;
    };
    // Driven pins start halfway, at 2, 1 or 4, the first term in each sum. Dragging to 10 is cut
    // to the driver's top of 4, a full share. On a track of 2 that asks for 1 + 2 = 3 or 1 - 2 =
    // -1, which the driven pin's own ends cut to 2 and 0.
    const Case cases[] = {
        {"Right, same length", EffectType::Right, 0, 4, 1.0f, 2.0f + 1.0f},
        {"Opposite, same length", EffectType::Opposite, 0, 4, 1.0f, 2.0f - 1.0f},
        {"Right, half length", EffectType::Right, 0, 2, 1.0f, 1.0f + 0.5f},
        {"Opposite, double length", EffectType::Opposite, 0, 8, 1.0f, 4.0f - 2.0f},
        {"driver clamped at its top, driven at its own", EffectType::Right, 0, 2, 10.0f, 2.0f},
        {"Opposite clamped at the bottom", EffectType::Opposite, 0, 2, 10.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case loads its own scene, so the previous one's engine state is cleared first.
        ResetEngine();
        Start({{0, 4, 0, 1}, {c.drivenBottom, c.drivenTop, 0.5f, 0.0f, {{0, c.effect}}}});
        Pin(0)->DragToHeight(c.dragTo);
        // Targets are set by the drag itself; no frame has run yet.
        EXPECT_TRUE(Pin(1)->IsMoving());
        EXPECT_FLOAT_EQ(Pin(1)->TargetHeight(), c.expectedTarget);
        EXPECT_LE(Pin(0)->TargetHeight(), 4.0f);
    }
}

// The driven pin stops where it is instead of carrying on to its target. Its height is taken right
// after the stop and must be the same half a second later.
TEST_F(KeyDotsRules, ReleasingTheDriverStopsTheDrivenPin) {
    Start({{0, 4, 0, 1}, {0, 4, 0.5f, 0.0f, {{0, EffectType::Right}}}});
    Pin(0)->DragToHeight(3.0f);
    Frame();
    ASSERT_TRUE(Pin(1)->IsMoving());
    Pin(0)->Stop(true);
    EXPECT_FALSE(Pin(0)->IsMoving());
    EXPECT_FALSE(Pin(1)->IsMoving());
    float h = Pin(1)->Height();
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Pin(1)->Height(), h);
}

// The pin stands at 0.5 of 4, which is 2. A drag to 2.0005 is under the threshold and leaves both
// pins at rest, while one to 2.01 moves both.
TEST_F(KeyDotsRules, AMoveOfAThousandthOrLessDrivesNothing) {
    Start({{0, 4, 0.5f, 0}, {0, 4, 0.5f, 0.0f, {{0, EffectType::Right}}}});
    Pin(0)->DragToHeight(2.0f + 0.0005f);
    EXPECT_FALSE(Pin(0)->IsMoving());
    EXPECT_FALSE(Pin(1)->IsMoving());
    EXPECT_FLOAT_EQ(Pin(1)->TargetHeight(), 2.0f);
    Pin(0)->DragToHeight(2.01f);
    EXPECT_TRUE(Pin(0)->IsMoving());
    EXPECT_TRUE(Pin(1)->IsMoving());
}

// The shares 0.25, 0.75 and 1 are exact in binary, so the first two pins really are 0.75 away, not
// just close to it. At that distance a pin keeps the state it had, and these two began outside.
TEST_F(KeyDotsRules, ExactlyThreeQuartersFromTheGhostChangesNothing) {
    // Ghost at 0.75 and 3.0; pins at 0 and 2.25: exactly 0.75 away.
    Start({{0, 3, 0, 0.25f}, {0, 3, 0.75f, 1.0f}, {0, 3, 0, 0.2f}});
    EXPECT_FALSE(Pin(0)->IsInside());
    EXPECT_FALSE(Pin(1)->IsInside());
    EXPECT_TRUE(Pin(2)->IsInside()) << "0.6 from the ghost is in place";
    EXPECT_EQ(Level()->CurrentScore(), 1);
}

// The first pin starts at 2 with its ghost at 2.2, near enough to count before any drag. The
// second is 4 away from its ghost, so the score is 1.
TEST_F(KeyDotsRules, APinStartingInPlaceIsGreenWithItsGhostHidden) {
    Start({{0, 4, 0.5f, 0.55f}, {0, 4, 0, 1}});
    KeyDots_Dots* pin = Pin(0);
    EXPECT_TRUE(pin->IsInside());
    EXPECT_EQ(pin->GetComponent<engine::MeshRenderer>()->SharedMaterial(), pin->_greenMat);
    EXPECT_FALSE(pin->_ghost->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Level()->CurrentScore(), 1);
}

// Pin 0 goes to its ghost at 3, three quarters of its track. Pin 1 is asked to go from 2 to -1,
// stops at 0 and ends 2 away from its ghost. One pin gained and one lost leave the score at 1.
TEST_F(KeyDotsRules, MovingAPinInPlacePushesItsLinkedPinOut) {
    // Pin 1 starts in place; pin 0's move into place drives it out (Opposite).
    Start({{0, 4, 0, 0.75f}, {0, 4, 0.5f, 0.5f, {{0, EffectType::Opposite}}}});
    ASSERT_EQ(Level()->CurrentScore(), 1);
    Pin(0)->DragToHeight(3.0f);
    Seconds(1.0);
    Pin(0)->Stop(true);
    EXPECT_TRUE(Pin(0)->IsInside());
    EXPECT_FALSE(Pin(1)->IsInside());
    EXPECT_EQ(Level()->CurrentScore(), 1);
    EXPECT_FALSE(Level()->Completed());
    EXPECT_TRUE(Pin(1)->_ghost->GetGameObject()->ActiveSelf());
}

TEST_F(KeyDotsRules, AllPinsInPlaceCompleteTheKeyScoreThirtyAndWinLater) {
    Start({{0, 4, 0, 0.5f}, {0, 4, 0.5f, 0.5f}, {0, 4, 0.5f, 0.5f}});
    Pin(0)->DragToHeight(2.0f);
    // Steps until the level completes, for at most 200 frames or about 3 s. Stopping on that very
    // frame lets the waits below count from the completion.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 200 && !Level()->Completed(); ++i)
            Frame();
        return Level()->Completed();
    }());
    EXPECT_EQ(Score, 30);
    EXPECT_FALSE(Level()->_myKey->ActiveSelf());
    KeyDots_CompleteKey* key = Gameplay()->completedKey.Get();
    ASSERT_EQ(key, Gameplay()->_keyTypes[0].Get());
    EXPECT_TRUE(key->completeMesh->ActiveSelf());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Pin(i)->levelEnd);
        EXPECT_TRUE(key->_dots[size_t(i)]->GetGameObject()->ActiveSelf());
        // The finished key's dots are placed where the pins stand, so the key shows the solved
        // pattern.
        EXPECT_EQ(key->_dots[size_t(i)]->Position(), Pin(i)->GetTransform()->Position());
    }
    // Frozen: a drag no longer moves the pin.
    float h = Pin(0)->Height();
    Pin(0)->DragToHeight(0.0f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Pin(0)->Height(), h);
    EXPECT_FALSE(_finished.has_value());
    // The win is absent 0.5 s after completion and has arrived by 1.3 s.
    Seconds(0.8);
    EXPECT_EQ(_finished, std::optional<bool>(true));
    // Still 30, so the win itself adds no second score.
    EXPECT_EQ(Score, 30);
}

// Every pin starts exactly on its ghost, so the level is complete without a drag by the time Start
// returns.
TEST_F(KeyDotsRules, ALevelSolvedAtStartCompletesWithItsFinishedKeyChosen) {
    Start({{0, 4, 0.5f, 0.5f}, {0, 4, 0.2f, 0.2f}, {0, 4, 0.9f, 0.9f}, {0, 4, 0.1f, 0.1f}});
    EXPECT_TRUE(Level()->Completed());
    ASSERT_EQ(Gameplay()->completedKey.Get(), Gameplay()->_keyTypes[1].Get())
        << "four pins use the key of four";
    EXPECT_TRUE(Gameplay()->completedKey->completeMesh->ActiveSelf());
    // It scored during activation, before this test could listen; the win still follows.
    Seconds(1.3);
    // The win comes late enough for the handler attached in Start to catch it.
    EXPECT_EQ(_finished, std::optional<bool>(true));
}

// The single pin is far from its ghost, so the environment is shown from the start and not as a
// result of completion.
TEST_F(KeyDotsRules, TheLevelEnvironmentIsShown) {
    Start({{0, 4, 0, 1}});
    EXPECT_TRUE(Gameplay()->_environments[0]->ActiveSelf());
    EXPECT_FALSE(Gameplay()->_environments[1]->ActiveSelf());
}

} // namespace
} // namespace heist::testing
