// The tablet's rules: the equations, the slots, a wrong pair, take-backs and
// the hint, played by taps on the stepped clock.
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "tests/minigames/TurnOffElectricity/TurnOffElectricityFixture.h"

namespace heist::testing {
namespace {

using engine::Color;

// Alpha counts like the other channels, so a tile with the right hue but a changed opacity fails.
// Each difference must be strictly below eps. The default suits colours that have settled; the
// hint test passes 0.1 because it samples a moving fade.
bool Near(const Color& a, const Color& b, float eps = 0.02f) {
    return std::abs(a.r - b.r) < eps && std::abs(a.g - b.g) < eps && std::abs(a.b - b.b) < eps &&
           std::abs(a.a - b.a) < eps;
}
std::string Describe(const Color& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

// The table repeats the production numbers on purpose, so that a changed tile or target fails here
// before it upsets the tests that tap tiles by value.
TEST(TurnOffElectricityEquations, TheThreeEquationsAreTheTableAndEachHasExactlyOnePair) {
    struct Row {
        int Tiles[3];
        int Target;
    } table[] = {{{1, 2, 4}, 3}, {{5, 3, 8}, 13}, {{4, 7, 9}, 16}};
    auto equations = TOE::VoltNumberManager::BuildEquations();
    // An ASSERT, because the loop below indexes three entries whatever the size is.
    ASSERT_EQ(equations.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("equation " + std::to_string(i));
        const auto& e = equations[i];
        EXPECT_EQ(e.Volt_1, table[i].Tiles[0]);
        EXPECT_EQ(e.Volt_2, table[i].Tiles[1]);
        EXPECT_EQ(e.Volt_3, table[i].Tiles[2]);
        EXPECT_EQ(e.Answer, table[i].Target);
        // Counts the unordered pairs that reach the target. For 5, 3, 8 the sums are 8, 13 and 11,
        // so only 5 + 8 makes 13; with a second match a wrong-looking tap could also solve the
        // equation.
        int v[3] = {e.Volt_1, e.Volt_2, e.Volt_3};
        int pairs = 0;
        for (int a = 0; a < 3; ++a)
            for (int b = a + 1; b < 3; ++b)
                pairs += v[a] + v[b] == e.Answer;
        EXPECT_EQ(pairs, 1) << "a player can solve it one way only";
        // The dropped-duplicate rule relies on distinct tiles.
        EXPECT_TRUE(v[0] != v[1] && v[1] != v[2] && v[0] != v[2]);
    }
}

using TurnOffElectricityRules = TurnOffElectricityFixture;

TEST_F(TurnOffElectricityRules, ATapTakesTheFirstFreeSlotAndASecondTapTakesTheTileBack) {
    Start();
    auto* one = TileShowing(1);
    auto* four = TileShowing(4);
    auto* two = TileShowing(2);
    auto slot = [&](int i) { return Slots()->Slots[size_t(i)].Get(); };

    // 4 goes in first so that 4 + 1 = 5 misses the target of 3. The equation stays open with both
    // slots full, which the refused third tap and the take-back below need.
    Tap(four);
    EXPECT_TRUE(four->GetReservedVolt());
    EXPECT_EQ(four->SlotId(), 0);
    EXPECT_EQ(four->GetTransform()->LocalPosition(), slot(0)->SnapPosition());
    EXPECT_TRUE(slot(0)->Reserved);
    EXPECT_EQ(Slots()->Index(), 1);

    Tap(one);
    EXPECT_EQ(one->SlotId(), 1);
    EXPECT_TRUE(slot(1)->Reserved);
    EXPECT_EQ(Slots()->Index(), 2);
    EXPECT_TRUE(Volts()->SlotsFull());

    // Both taken: the third tile stays where it is and keeps its state.
    engine::Vector3 before = two->GetTransform()->LocalPosition();
    Tap(two);
    EXPECT_FALSE(two->GetReservedVolt());
    EXPECT_EQ(two->SlotId(), TOE::DraggableNumber::NoSlot);
    EXPECT_EQ(two->GetTransform()->LocalPosition(), before);
    EXPECT_EQ(Slots()->Index(), 2);

    // Taking 4 back frees the first slot, which the next tap fills.
    Tap(four);
    EXPECT_FALSE(four->GetReservedVolt());
    EXPECT_EQ(four->SlotId(), TOE::DraggableNumber::NoSlot);
    EXPECT_EQ(four->GetTransform()->LocalPosition(), four->InitialPosition());
    EXPECT_FALSE(slot(0)->Reserved);
    // Index() is the number of slots taken, not the place of the next free one: it reads 1 here
    // while the free slot is slot 0. The tap on 2 below therefore has to land in slot 0.
    EXPECT_EQ(Slots()->Index(), 1);
    // The running sum was 4 + 1 = 5 and taking 4 back leaves 1, so the tile still in slot 1 goes
    // on counting.
    EXPECT_EQ(Volts()->CurrentAnswer(), 1);
    EXPECT_EQ(Volts()->Index, 0);

    Tap(two);
    EXPECT_EQ(two->SlotId(), 0);
    EXPECT_EQ(Volts()->Index, 1) << "1 + 2 solves the first equation";
}

TEST_F(TurnOffElectricityRules, AWrongPairFlashesRedUntilOneTileIsTakenBack) {
    Start();
    auto* one = TileShowing(1);
    auto* four = TileShowing(4);
    auto* two = TileShowing(2);
    // The hint fades the same background colour and lasts until 1.5 s. Waiting it out means that a
    // colour change seen later comes from the wrong pair.
    Seconds(2.0); // past the hint
    Tap(one);
    Tap(four);
    EXPECT_EQ(Volts()->Index, 0);
    // At the end of each 0.45 s leg the flashing tiles are red.
    StepUntil([&] { return Near(one->Background()->Color, TOE::VoltNumberManager::WrongColor); }, 1.0);
    EXPECT_TRUE(Near(one->Background()->Color, TOE::VoltNumberManager::WrongColor))
        << Describe(one->Background()->Color);
    // Checked in the same frame as the first tile, so the two must flash in step.
    EXPECT_TRUE(Near(four->Background()->Color, TOE::VoltNumberManager::WrongColor))
        << Describe(four->Background()->Color);
    EXPECT_TRUE(Near(two->Background()->Color, two->InitialColor())) << "the tile left out does not flash";
    Seconds(2.0);
    EXPECT_TRUE(engine::Tween::IsTweening(engine::Ref<engine::Object>(one->GetGameObject())))
        << "the flash runs until a tile is taken back";

    // Only 4 is tapped, yet the flash on 1 must end as well and both tiles must return to their
    // own initial colours.
    Tap(four);
    for (auto* tile : {one, four}) {
        EXPECT_FALSE(engine::Tween::IsTweening(engine::Ref<engine::Object>(tile->GetGameObject())));
        EXPECT_TRUE(Near(tile->Background()->Color, tile->InitialColor()))
            << Describe(tile->Background()->Color);
    }
    Seconds(1.0);
    EXPECT_TRUE(Near(one->Background()->Color, one->InitialColor())) << "both stopped for good";
    EXPECT_EQ(Volts()->CurrentAnswer(), 1);
}

TEST_F(TurnOffElectricityRules, ATileTakenBackBeforeTheSecondIsPlacedIsSubtracted) {
    Start();
    // The sum goes 4, 0, 1, 3. If the take-back were not subtracted, 1 and 2 would bring it to 7
    // and the equation would stay unsolved.
    TapValue(4);
    EXPECT_EQ(Volts()->CurrentAnswer(), 4);
    TapValue(4);
    EXPECT_EQ(Volts()->CurrentAnswer(), 0);
    TapValue(1);
    TapValue(2);
    EXPECT_EQ(Volts()->Index, 1) << "4 placed and removed, then 1 and 2 still make 3";
}

TEST_F(TurnOffElectricityRules, AReportEqualToThePreviousOneIsDropped) {
    Start();
    // Reports are signed: a placed tile adds its number and a removed one subtracts it. The second
    // 1 equals the report before it and is dropped, so the sum is 1 and not 2, while -1 differs
    // and gets through. Placing and removing one tile alternate in sign and the tiles of an
    // equation are distinct, so real moves within an equation do not collide with this rule.
    Volts()->OnCalculation(1);
    Volts()->OnCalculation(1);
    EXPECT_EQ(Volts()->CurrentAnswer(), 1);
    Volts()->OnCalculation(-1);
    EXPECT_EQ(Volts()->CurrentAnswer(), 0);
}

TEST_F(TurnOffElectricityRules, LevelsZeroAndNinePlayTheSameEquations) {
    // Rebuilds the fixture by hand, since one test needs two fresh games. The result is three
    // tiles and their target, then the same four values for the next equation.
    auto play = [&](int level) {
        TearDown();
        SetUp();
        Start(level);
        std::vector<int> seen;
        for (auto& tile : Volts()->VoltNumbers)
            seen.push_back(tile->VoltNumber);
        seen.push_back(Volts()->Answer);
        TapValue(1);
        TapValue(2);
        // The next equation arrives 0.75 s after the solving tap; reading sooner would record the
        // first one twice.
        Seconds(1.0);
        for (auto& tile : Volts()->VoltNumbers)
            seen.push_back(tile->VoltNumber);
        seen.push_back(Volts()->Answer);
        return seen;
    };
    auto zero = play(0);
    EXPECT_EQ(zero, (std::vector<int>{1, 2, 4, 3, 5, 3, 8, 13}));
    EXPECT_EQ(play(9), zero);
}

TEST_F(TurnOffElectricityRules, EachTileHintsTwiceInGreenHalfASecondAfterTheTabletShows) {
    Start(0, true);
    auto* tile = Tile(0);
    Color initial = tile->InitialColor();
    // The tiles start in the frame after the tablet shows; times from that start.
    struct Moment {
        double At;
        Color Expected;
        const char* What;
    } moments[] = {{0.40, initial, "still waiting"}, {0.75, TOE::DraggableNumber::HintColor, "first green"},
                   {1.00, initial, "back"},          {1.25, TOE::DraggableNumber::HintColor, "second green"},
                   {1.50, initial, "done"},          {2.50, initial, "stays done"}};
    // Moves the zero point back by one step, because the frame in which the tiles started already
    // counts towards their wait.
    double start = engine::Time::ScaledTimeAsDouble() - Dt;
    for (auto& m : moments) {
        SCOPED_TRACE(m.What);
        // The 1e-9 absorbs rounding in the summed frame times, which could otherwise cost an extra
        // frame and miss the peak of a fade.
        StepUntil([&] { return engine::Time::ScaledTimeAsDouble() - start >= m.At - 1e-9; }, 5.0);
        EXPECT_TRUE(Near(tile->Background()->Color, m.Expected, 0.1f)) << Describe(tile->Background()->Color);
    }
}

TEST_F(TurnOffElectricityRules, ATapStopsTheHint) {
    Start();
    auto* tile = TileShowing(4);
    // 0.6 s falls inside the first fade, which began at 0.5 s. The colour may be left part of the
    // way to green; the test asks only that it stops moving. A single tile makes no pair, so no
    // red flash starts either.
    Seconds(0.6);
    Tap(tile);
    EXPECT_FALSE(engine::Tween::IsTweening(engine::Ref<engine::Object>(tile->GetGameObject())));
    Color now = tile->Background()->Color;
    Seconds(0.5);
    EXPECT_TRUE(Near(tile->Background()->Color, now));
}

TEST_F(TurnOffElectricityRules, ACutOutsideTheCablesIsLoggedAndChangesNothing) {
    Start();
    engine::LogCapture log;
    engine::Vector3 at = CameraTransform()->LocalPosition();
    // One index below the range, the first one past the three cables (0 to 2), and one far beyond.
    for (int index : {-1, 3, 999}) {
        Game()->CutCable(index);
        Game()->SetParticle(20, index);
    }
    // Longer than the 2.25 s a real cut takes from the solving tap to the camera's return, so a
    // late camera move or a late 70 points would show up below.
    Seconds(3.0);
    EXPECT_EQ(CameraTransform()->LocalPosition(), at);
    EXPECT_EQ(Score, 0);
    EXPECT_EQ(log.Count("TurnOffElectricityMinigameManager: a cut of cable"), 3);
    EXPECT_GE(log.Count("TurnOffElectricityMinigameManager: sparks of cable"), 3);
}

} // namespace
} // namespace heist::testing
