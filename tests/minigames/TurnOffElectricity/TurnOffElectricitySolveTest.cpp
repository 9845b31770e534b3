// A solved equation as it plays out from the solving tap: the tick, the
// camera's swing, the cut, the money, the next equation and, after the third,
// the outro; and the guard that keeps one equation from being solved twice.
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "tests/minigames/TurnOffElectricity/TurnOffElectricityFixture.h"

#include <map>

namespace heist::testing {
namespace {

using engine::Vector3;

bool NearVector(const Vector3& a, const Vector3& b, float eps = 0.01f) {
    return Vector3::Distance(a, b) < eps;
}

// Seconds from the solving tap's frame at which each thing was first seen.
struct Timeline {
    std::map<std::string, double> First;
    void See(const std::string& what, bool seen, double t) {
        if (seen && !First.count(what)) First[what] = t;
    }
};

class TurnOffElectricitySolve : public TurnOffElectricityFixture {
public:
    // Steps `seconds` after the tap that solved equation `solved`, noting what happens when.
    Timeline Watch(int solved, double seconds) {
        Timeline line;
        int scoreAtTap = Score;
        auto* game = Game();
        auto* sparks = game->_electricity[size_t(solved)].Get();
        Vector3 tabletView = game->_tabletViewPosition;
        double tap = engine::Time::ScaledTimeAsDouble();
        bool leftTablet = false;
        for (int i = 0; i < int(seconds / Dt); ++i) {
            Frame();
            double t = engine::Time::ScaledTimeAsDouble() - tap;
            Vector3 at = CameraTransform()->LocalPosition();
            leftTablet |= !NearVector(at, tabletView);
            line.See("cut starts", leftTablet, t);
            line.See("at the cables", NearVector(at, game->_cableViewPosition), t);
            line.See("scored 70", Score == scoreAtTap + 70, t);
            line.See("sparks on", sparks->Emission.RateOverTime == 20.0f, t);
            line.See("sparks off", line.First.count("sparks on") && sparks->Emission.RateOverTime == 0.0f, t);
            line.See("back at the tablet", leftTablet && NearVector(at, tabletView), t);
            line.See("next equation", Volts()->Answer != Volts()->Equations()[size_t(solved)].Answer, t);
            line.See("tiles take taps", !Tile(0)->TapsLocked(), t);
            bool anyCounted = false;
            for (auto& tile : Volts()->VoltNumbers)
                anyCounted |= tile->WasOnSlot();
            line.See("flags cleared", !anyCounted, t);
            line.See("tablet hidden", !game->_tablet->ActiveSelf(), t);
        }
        return line;
    }
    void ExpectAt(const Timeline& line, const std::string& what, double seconds) {
        auto it = line.First.find(what);
        ASSERT_NE(it, line.First.end()) << what << " never happened";
        // One frame either way: a delay made in a frame runs that frame's whole delta.
        EXPECT_NEAR(it->second, seconds, Dt * 1.01) << what;
    }
    void ExpectNever(const Timeline& line, const std::string& what) {
        EXPECT_EQ(line.First.count(what), 0u) << what << " at " << line.First.at(what);
    }
};

TEST_F(TurnOffElectricitySolve, EachSolvedEquationPlaysOutOnItsTimeline) {
    Start();
    struct Pair {
        int A, B;
    } pairs[] = {{1, 2}, {5, 8}, {7, 9}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("equation " + std::to_string(i));
        TapValue(pairs[i].A);
        TapValue(pairs[i].B);
        EXPECT_EQ(Volts()->Index, i + 1);
        EXPECT_TRUE(Tile(0)->TapsLocked()) << "locked from the solving report";
        auto* tick = Volts()->CorrectSigns[size_t(i)].Get();
        EXPECT_EQ(tick->Color, TOE::VoltNumberManager::TickColor);
        Timeline line = Watch(i, 3.0);
        ExpectAt(line, "cut starts", 0.25);
        ExpectAt(line, "at the cables", 1.0);
        ExpectAt(line, "scored 70", 1.25);
        ExpectAt(line, "sparks on", 1.25);
        ExpectAt(line, "sparks off", 1.75);
        ExpectAt(line, "back at the tablet", 2.25);
        if (i < 2) {
            ExpectAt(line, "next equation", 0.75);
            ExpectAt(line, "tiles take taps", 0.75);
            ExpectAt(line, "flags cleared", 0.75);
            ExpectNever(line, "tablet hidden");
        } else {
            // The last one: tiles stay as they are, locked, until their flags clear at 1 s.
            ExpectNever(line, "next equation");
            ExpectNever(line, "tiles take taps");
            ExpectAt(line, "flags cleared", 1.0);
            ExpectAt(line, "tablet hidden", 2.25);
        }
        EXPECT_TRUE(NearVector(tick->GetTransform()->LocalScale(), Vector3::One() * 0.04f))
            << "the tick popped and came back";
    }
    EXPECT_EQ(Score, 210);
    EXPECT_FALSE(_finished.has_value()) << "the win waits for the outro's last event";
    Game()->FinishGame();
    Frames(2);
    EXPECT_EQ(_finished, true);
}

TEST_F(TurnOffElectricitySolve, TheCameraTurnsTheShortWayToTheCables) {
    Start();
    TapValue(1);
    TapValue(2);
    float turned = 0;
    Vector3 last = CameraTransform()->LocalEulerAngles();
    for (int i = 0; i < int(1.2 / Dt); ++i) {
        Frame();
        Vector3 now = CameraTransform()->LocalEulerAngles();
        turned += std::abs(engine::Mathf::DeltaAngle(last.y, now.y));
        last = now;
    }
    EXPECT_NEAR(turned, 13.979f, 0.5f) << "from -37.979 to -24 degrees of yaw, not most of a turn";
}

TEST_F(TurnOffElectricitySolve, ATakeBackAndReplaceInsideTheWindowChangesNothing) {
    Start();
    TapValue(1);
    auto* two = TileShowing(2);
    Tap(two);
    ASSERT_EQ(Volts()->Index, 1);
    // Inside the 0.75 s before the next equation: take 2 back and put it in again.
    Tap(two);
    Tap(two);
    EXPECT_TRUE(two->GetReservedVolt()) << "the tap was ignored";
    EXPECT_EQ(Volts()->Index, 1);
    EXPECT_EQ(Slots()->Index(), 2);
    Seconds(3.0);
    EXPECT_EQ(Volts()->Index, 1);
    EXPECT_EQ(Score, 70) << "one cable cut, once";
    EXPECT_EQ(Volts()->Answer, 13);
    EXPECT_TRUE(Game()->_tablet->ActiveSelf());
}

TEST_F(TurnOffElectricitySolve, AfterTheThirdEquationTheTilesTakeNoMoreTaps) {
    Start();
    // Each time once the camera is back at the tablet.
    for (int v : {1, 2})
        TapValue(v);
    Seconds(2.5);
    for (int v : {5, 8})
        TapValue(v);
    Seconds(2.5);
    for (int v : {7, 9})
        TapValue(v);
    ASSERT_EQ(Volts()->Index, 3);
    auto* seven = TileShowing(7);
    Seconds(1.0);
    Tap(seven);
    Tap(seven);
    EXPECT_TRUE(seven->GetReservedVolt());
    EXPECT_EQ(Volts()->Index, 3);
    Seconds(3.0);
    EXPECT_EQ(Score, 210);
}

} // namespace
} // namespace heist::testing
