// The watch of both sets: the owner's seeded cycle, the grace countdown, the
// download and the outcomes. Where the sets differ the cases are a table.
#include "tests/minigames/StealData/StealDataFixture.h"

namespace heist::testing {
namespace {

using Watch = StealDataFixture;

// LastDelay holds the latest draw only, so it is read once after the look begins and again after
// the turn back.
TEST_F(Watch, TheFirstLookComesThreeSecondsInAndTheDelaysStayInRange) {
    Start({.MinSafeDelay = 1.0f, .MinWarningDelay = 2.0f});
    auto* owner = Owner();
    EXPECT_TRUE(owner->HasPendingLook());
    // With the frame that Start steps, this reaches 187 frames or 2.92 s, and the next 0.2 s
    // brings it to 200 frames or 3.125 s, so the two checks bracket the 3 s.
    Seconds(2.9);
    EXPECT_FALSE(owner->HasPendingSafe()) << "no look before 3 s";
    Seconds(0.2);
    ASSERT_TRUE(owner->HasPendingSafe()) << "the look began and his turn back is due";
    EXPECT_GE(owner->LastDelay(), 1.0f);
    EXPECT_LE(owner->LastDelay(), 2.0f);
    // The begun look does not yet count as looking; that takes the event from his clip.
    OwnerFaces();
    EXPECT_TRUE(Level()->IsOwnerLooking());
    OwnerTurnedBack();
    EXPECT_FALSE(Level()->IsOwnerLooking());
    ASSERT_TRUE(owner->HasPendingLook());
    // With a minimum of 2 the wait for the next look falls 1 to 2 s above it, whereas the turn
    // back falls 0 to 1 s above its own.
    EXPECT_GE(owner->LastDelay(), 3.0f);
    EXPECT_LE(owner->LastDelay(), 4.0f);
}

TEST_F(Watch, TheSameSeedGivesTheSameDelays) {
    auto delays = [this] {
        Start({.Seed = 42});
        std::vector<float> out;
        for (int i = 0; i < 4; ++i) {
            // Each turn back draws a new delay. No time is stepped in between, so the draws follow
            // one another without any delay running out.
            OwnerTurnedBack();
            out.push_back(Owner()->LastDelay());
        }
        TearDown();
        SetUp();
        return out;
    };
    EXPECT_EQ(delays(), delays());
}

TEST_F(Watch, PressingWhileTheOwnerLooksIsCaughtOnArrivalWithoutGrace) {
    for (bool diamonds : {false, true}) {
        SCOPED_TRACE(diamonds ? "diamonds" : "data");
        Start({.Diamonds = diamonds});
        OwnerFaces();
        Press();
        // The way down takes 0.5 s. The checks fall at about 0.45 s and 0.55 s, and a grace of 0.4
        // s counted from the arrival would have lasted until 0.9 s.
        Seconds(0.45);
        EXPECT_FALSE(Level()->IsLevelEnded()) << "still on the way down";
        Seconds(0.1);
        EXPECT_TRUE(Level()->IsLevelEnded());
        EXPECT_TRUE(Game()->HasOutcome());
        EXPECT_FALSE(Game()->Won());
        EXPECT_TRUE(Owner()->IsCompleted());
        Lift();
        TearDown();
        SetUp();
    }
}

TEST_F(Watch, LettingGoWithinTheGraceHidesTheSignAndStaysInPlay) {
    Start({.LookingDuration = 0.4f});
    Press();
    // Past the 0.5 s way down, so he is stealing when the owner turns.
    Seconds(0.6);
    ASSERT_TRUE(Level()->IsThiefStealing());
    OwnerFaces();
    Frame();
    EXPECT_TRUE(SignShown());
    EXPECT_TRUE(Owner()->IsSuspecting());
    Seconds(0.2);
    Lift();
    Frames(2);
    EXPECT_FALSE(SignShown());
    EXPECT_FALSE(Owner()->IsSuspecting());
    EXPECT_TRUE(Owner()->HasPendingSafe()) << "he turns back after his safe delay";
    EXPECT_GE(Owner()->LastDelay(), 1.0f);
    EXPECT_LE(Owner()->LastDelay(), 2.0f);
    // The interrupted grace had about 0.2 s left, so a countdown that was not cancelled would bust
    // him within this second.
    Seconds(1.0);
    EXPECT_FALSE(Game()->HasOutcome());
}

TEST_F(Watch, StayingDownPastTheGraceIsABust) {
    Start({.LookingDuration = 0.4f});
    Press();
    Seconds(0.6);
    OwnerFaces();
    // The two checks, at 0.3 s and 0.5 s after the owner faces, lie on either side of the 0.4 s
    // grace.
    Seconds(0.3);
    EXPECT_FALSE(Game()->HasOutcome());
    Seconds(0.2);
    EXPECT_TRUE(Game()->HasOutcome());
    EXPECT_FALSE(Game()->Won());
    EXPECT_TRUE(Thief()->IsGameFinished());
    EXPECT_FALSE(Bar()->IsFilling());
}

TEST_F(Watch, TappingKeepsTheUnitUnderWayInTheDataSetAndLosesItInTheDiamondSet) {
    struct Case {
        bool Diamonds;
        int UnitsAfterTwoShortHolds;
    };
    for (Case c : {Case{false, 1}, Case{true, 0}}) {
        SCOPED_TRACE(c.Diamonds ? "diamonds" : "data");
        Start({.Diamonds = c.Diamonds, .UnitSeconds = 0.5f});
        for (int i = 0; i < 2; ++i) {
            Press();
            // Each hold is 0.5 s of way down and 0.35 s of a 0.5 s unit. The data set adds them up
            // to 0.7 s, one unit and a rest; the diamond set drops each 0.35 s on release and
            // never completes one.
            Seconds(0.5 + 0.35);
            Lift();
            Seconds(0.6);
        }
        EXPECT_EQ(Bar()->CurrentValue(), c.UnitsAfterTwoShortHolds);
        TearDown();
        SetUp();
    }
}

TEST_F(Watch, ProgressPastTheUnitCountIsClampedShowsEveryUnitAndWins) {
    for (bool diamonds : {false, true}) {
        SCOPED_TRACE(diamonds ? "diamonds" : "data");
        Start({.Diamonds = diamonds, .Units = 5});
        Press();
        Seconds(0.6);
        Bar()->SetCurrentValue(8);
        EXPECT_EQ(Bar()->CurrentValue(), 5);
        EXPECT_TRUE(Bar()->IsFinished());
        // One of these two lists is empty in either set, so each loop checks its own set and
        // passes over the other.
        for (auto& unit : Bar()->_fillingBars)
            EXPECT_TRUE(unit->ActiveSelf());
        for (auto& diamond : Bar()->_diamonds)
            EXPECT_TRUE(diamond->IsCollecting());
        // Leaves room for the diamond set, which declares its win up to 0.25 s after the last
        // unit.
        Seconds(0.5);
        EXPECT_TRUE(Game()->Won());
        TearDown();
        SetUp();
    }
}

TEST_F(Watch, AWinPaysAndFinishesLaterAndALookDuringItNeverFails) {
    struct Case {
        bool Diamonds;
        double WinDelay;
    };
    for (Case c : {Case{false, 0.0}, Case{true, 0.25}}) {
        SCOPED_TRACE(c.Diamonds ? "diamonds" : "data");
        Start({.Diamonds = c.Diamonds, .Units = 3, .UnitSeconds = 0.5f, .LookingDuration = 0.4f});
        Press();
        // Three units of 0.5 s after the way down end at 2.0 s, and this stops at 1.8 s. The grace
        // then runs until 2.2 s. In the diamond set that is before the win is checked at 2.3 s, so
        // the last unit itself has to call off the bust.
        Seconds(0.5 + 1.3);
        OwnerFaces(); // 0.2 s before the last unit: inside the grace
        Seconds(0.2 + 0.05);
        Seconds(c.WinDelay);
        ASSERT_EQ(Scores, std::vector<int>{210});
        EXPECT_TRUE(Game()->Won());
        EXPECT_FALSE(SignShown());
        // The finish is due about 1.5 s after the win: the checks fall near 1.45 s and 1.6 s.
        Seconds(1.4);
        EXPECT_FALSE(FinishedWith().has_value());
        Seconds(0.15);
        EXPECT_EQ(FinishedWith(), std::optional<bool>(true));
        Seconds(3);
        EXPECT_TRUE(Game()->Won()) << "the look that was under way never turned into a bust";
        Lift();
        TearDown();
        SetUp();
    }
}

TEST_F(Watch, ReleasingOnTheWayDownNeverStartsTheDownload) {
    Start();
    Press();
    // Half of the way down. The second after the release is more than the other half would need,
    // so an arrival that still started the download would be noticed.
    Seconds(0.25);
    Lift();
    Seconds(1);
    EXPECT_FALSE(Level()->IsThiefStealing());
    EXPECT_FALSE(Bar()->IsFilling());
    EXPECT_FLOAT_EQ(Bar()->Downloaded(), 0.0f);
}

} // namespace
} // namespace heist::testing
