// The shop's rules on a shop built in code: the owner's looks, an arrest
// under his eyes, the grace countdown with one and two items on their way,
// a second press on a flying item, the flight to the bag, the outcome.
#include "tests/minigames/CollectUnnoticed/CollectUnnoticedFixture.h"

#include <cmath>
#include <set>

namespace heist::testing {
namespace {

using CollectUnnoticedOwner = CollectUnnoticedFixture;
using CollectUnnoticedItems = CollectUnnoticedFixture;
using CollectUnnoticedOutcome = CollectUnnoticedFixture;

TEST_F(CollectUnnoticedOwner, LooksHalfASecondInWithOneOfHisTwoClipsAndAgainAfterEachTurnBack) {
    Start();
    EXPECT_TRUE(Level()->IsOwnerLooking()) << "he starts out watching";
    EXPECT_FLOAT_EQ(Owner()->LastDelay(), 0.5f);
    // Start has already stepped one frame, so this makes 30 frames, or 0.469 s, just short of the
    // look. The next 0.1 s adds six more and reaches 0.5625 s, past the half second.
    Seconds(0.45);
    EXPECT_EQ(Owner()->LastLook(), "");
    Seconds(0.1);
    std::set<std::string> used{Owner()->LastLook()};
    // Thirty more looks give both clips ample chance to be drawn, and the fixed seed makes the
    // result the same on each run. The set keeps each name once, so the last check fails on a
    // missing clip and on an unexpected one.
    for (int look = 0; look < 30; ++look) {
        OwnerTurnedBack();
        float delay = Owner()->LastDelay();
        // The first 1.0 is the spec's StartOverDelay and the second term is the random part,
        // between one and two seconds.
        EXPECT_GE(delay, 1.0f + 1.0f);
        EXPECT_LE(delay, 1.0f + 2.0f);
        // Rounding to whole frames can lose half a frame. The extra 0.05 s is about three frames,
        // enough to get past the look each time.
        Seconds(delay + 0.05);
        used.insert(Owner()->LastLook());
    }
    EXPECT_EQ(used, (std::set<std::string>{"LookBehind1", "LookBehind2"}));
}

TEST_F(CollectUnnoticedOwner, TheSameSeedDrawsTheSameLooks) {
    // Each run loads a new shop with the same seed and collects five delays. No frames pass
    // between the turns, so the list depends on the draws alone and not on the clock.
    auto run = [&] {
        Start({.Seed = 21});
        std::vector<float> delays;
        for (int i = 0; i < 5; ++i) {
            OwnerTurnedBack();
            delays.push_back(Owner()->LastDelay());
        }
        return delays;
    };
    auto first = run();
    // Called by hand to give the second run a fresh engine. The framework's own TearDown still
    // follows at the end of the test.
    TearDown();
    SetUp();
    // The delays are compared exactly, without a tolerance, since equal draws must give equal
    // floats.
    EXPECT_EQ(run(), first);
}

TEST_F(CollectUnnoticedItems, APressBeforeTheOwnerFirstTurnsAwayArrestsAtOnce) {
    Start();
    // There is no turn back before this press, so the owner is still watching. The arrest has to
    // come within the press's single frame, with no grace.
    Press(0);
    EXPECT_TRUE(Level()->IsLevelEnded());
    EXPECT_TRUE(Game()->HasOutcome());
    EXPECT_FALSE(Game()->Won());
    EXPECT_TRUE(Owner()->IsCompleted());
}

// One row of the grace table. Name becomes part of the test's name, so it must be unique and hold
// only letters, digits or underscores. Items must not exceed the three the default shop holds.
struct GraceCase {
    const char* Name;
    int Items;           // picked and released before the look
    bool LookAwayInTime; // the owner turns back within the grace
    bool HoldOne;        // one item stays in the hand through the look
    bool Arrested;
};

class CollectUnnoticedGrace : public CollectUnnoticedFixture,
                              public ::testing::WithParamInterface<GraceCase> {};

// Picks items up while the owner looks away, makes him look, then lets some or all of them go.
// Whether anything is still held when the grace of half a second runs out decides the arrest,
// unless he turns back first.
TEST_P(CollectUnnoticedGrace, ALookWhileItemsAreUnderWayShowsTheSignAndArrestsOnlyAfterTheGrace) {
    const GraceCase& c = GetParam();
    StartSafe({.LookingDuration = 0.5f});
    int finger = 0;
    for (int i = 0; i < c.Items; ++i, ++finger)
        Press(i, finger);
    // Finger i holds item i, so the count equals the number of presses. The release loop below
    // relies on the same pairing.
    EXPECT_EQ(Level()->CurrentItemHold(), c.Items);
    OwnerFaces();
    Frame();
    EXPECT_TRUE(Level()->IsCountingDown());
    EXPECT_TRUE(SignUp());
    // Everything but the held one goes: it flies to the bag and lands well within the grace.
    for (int f = c.HoldOne ? 1 : 0; f < c.Items; ++f)
        engine::Input::InjectTouch(f, engine::TouchPhase::Ended,
                                   ScreenOf(Item(f)->GetTransform()->Position()));
    // He turns back about 0.2 s into a grace of 0.5 s, while the item is still in the hand.
    if (c.LookAwayInTime) {
        Seconds(0.2);
        OwnerTurnedBack();
    }
    // Longer than the whole grace by itself, so an arrest that is due has happened by now and one
    // that was called off would have shown.
    Seconds(0.8);
    EXPECT_EQ(Level()->IsLevelEnded(), c.Arrested);
    // An outcome that is not a win is a loss. Checking Won alone would not do, because it is also
    // false while the game is still open.
    EXPECT_EQ(Game()->HasOutcome() && !Game()->Won(), c.Arrested);
    if (!c.Arrested) {
        EXPECT_FALSE(SignUp());
        EXPECT_FALSE(Level()->IsCountingDown());
        // A called-off countdown restarts with StartOverDelay alone, exactly 1.0, without the
        // random second or two that follow an ordinary turn back.
        EXPECT_FLOAT_EQ(Owner()->LastDelay(), 1.0f) << "the owner's cycle starts over";
    }
}

// With HoldOne the release loop starts at finger 1. Two items then release only the second, and a
// single item releases nothing, so it is held through the look.
INSTANTIATE_TEST_SUITE_P(Cases, CollectUnnoticedGrace,
                         ::testing::Values(GraceCase{"OneLandsInTime", 1, false, false, false},
                                           GraceCase{"TwoLandInTime", 2, false, false, false},
                                           GraceCase{"OneOfTwoStaysHeld", 2, false, true, true},
                                           GraceCase{"HeldButHeTurnsBack", 1, true, true, false},
                                           GraceCase{"OneHeldThroughTheLook", 1, false, true, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CollectUnnoticedItems, APressOnAnItemFlyingToTheBagIsIgnoredAndTheHoldCountComesBackToZero) {
    StartSafe();
    Press(0);
    Lift();
    ASSERT_TRUE(Item(0)->IsFlyingToBag());
    // Caught in flight by a second finger.
    engine::Input::InjectTouch(1, engine::TouchPhase::Began, ScreenOf(Item(0)->GetTransform()->Position()));
    Frame();
    // The second finger is lifted again before the item lands, so neither its press nor its
    // release may change the count or divert the flight.
    engine::Input::InjectTouch(1, engine::TouchPhase::Ended, ScreenOf(Item(0)->GetTransform()->Position()));
    ASSERT_TRUE(StepUntil([&] { return Item(0)->IsCollected(); }));
    // One press and one landing must cancel out. A second press that counted would leave 1 here,
    // and the look below would then start a countdown.
    EXPECT_EQ(Level()->CurrentItemHold(), 0);
    EXPECT_EQ(Level()->Score(), 1);
    OwnerFaces();
    // Twice the default grace of half a second, so a countdown started by mistake would also have
    // ended in an arrest.
    Seconds(1.0);
    EXPECT_FALSE(Level()->IsCountingDown()) << "nothing held, nothing to suspect";
    EXPECT_FALSE(Game()->HasOutcome());
}

TEST_F(CollectUnnoticedItems, ACarriedItemStaysOnTheClampBoxAtTheRaiseHeight) {
    StartSafe();
    Press(1);
    // Far outside the box on both axes: x = -20 must come back as -3 and z = 20 as 2. The target
    // is checked, not the item's position, because only one frame has passed.
    DragTo({-20.0f, 0, 20.0f});
    auto target = Item(1)->Target();
    EXPECT_FLOAT_EQ(target.x, Level()->LeftClamp);
    EXPECT_FLOAT_EQ(target.z, Level()->ForwardClamp);
    EXPECT_FLOAT_EQ(target.y, ShopItemY + CollectUnnoticed_Item::RaiseHeight);
}

TEST_F(CollectUnnoticedItems, AReleaseAnywhereFliesToTheBagAndCountsOnlyWithinATenthOfIt) {
    StartSafe();
    Press(0);
    DragTo({-2.5f, 0, -1.5f});
    Seconds(0.3);
    Lift();
    EXPECT_EQ(Item(0)->Target(), ShopDropPoint);
    float lastAway = 0;
    // The condition also records. It runs once before each frame and stores the distance while the
    // item is uncollected, so lastAway ends as the last distance seen before the item counted.
    ASSERT_TRUE(StepUntil([&] {
        if (!Item(0)->IsCollected())
            lastAway = engine::Vector3::Distance(Item(0)->GetTransform()->Position(), ShopDropPoint);
        return Item(0)->IsCollected();
    }));
    EXPECT_GE(lastAway, CollectUnnoticed_Item::ArriveDistance) << "not counted while still further than 0.1";
    EXPECT_EQ(Level()->Score(), 1);
    EXPECT_EQ(Item(0)->GetGameObject()->Layer(), CollectUnnoticed_Item::BaggedLayer);
    // A trigger would not be stopped by the bag's floor, so a bagged item must have a solid
    // collider again.
    EXPECT_FALSE(Item(0)->_collider->IsTrigger());
}

TEST_F(CollectUnnoticedOutcome, BaggingEveryItemPays120AndFinishesOneAndAHalfSecondsLater) {
    StartSafe({.Items = 2});
    for (int i = 0; i < 2; ++i) {
        Press(i);
        Lift();
        ASSERT_TRUE(StepUntil([&] { return Item(i)->IsCollected(); }));
    }
    // The win is paid as soon as the last item lands, and only once; a second payment would make
    // the list longer.
    EXPECT_EQ(Scores, std::vector<int>{CollectUnnoticed_Minigame::WinScore});
    EXPECT_TRUE(Game()->Won());
    EXPECT_TRUE(Owner()->IsCompleted());
    // The two waits bracket the delay of one and a half seconds: about 1.41 s without a finish,
    // then about 1.61 s with one.
    Seconds(1.4);
    EXPECT_FALSE(FinishedWith().has_value());
    Seconds(0.2);
    EXPECT_EQ(FinishedWith(), std::optional<bool>(true));
}

TEST_F(CollectUnnoticedOutcome, AfterAnArrestBaggingTheRestWinsNothing) {
    StartSafe({.Items = 2});
    Press(0);
    OwnerFaces();
    // Item 0 stays in the hand for twice the grace, so the arrest has happened before it is let
    // go.
    Seconds(1.0);
    ASSERT_TRUE(Level()->IsLevelEnded());
    Lift();
    engine::Input::InjectTouch(1, engine::TouchPhase::Began, ScreenOf(Item(1)->GetTransform()->Position()));
    Frame();
    engine::Input::InjectTouch(1, engine::TouchPhase::Ended, ScreenOf(Item(1)->GetTransform()->Position()));
    // Long enough for both items to reach the bag and for a win's finish to follow, had one been
    // due. After the loss nothing is paid and Finished is not raised.
    Seconds(3.0);
    EXPECT_TRUE(Scores.empty());
    EXPECT_FALSE(Game()->Won());
    EXPECT_FALSE(FinishedWith().has_value());
}

} // namespace
} // namespace heist::testing
