// Steering, body roll and skid marks on the hand-built rig: the clamp to
// the road and the step reported to the roll, the roll's dead zone, the skid
// thresholds and pieces, and steering switched off for good.
#include "tests/minigames/Getaway/GetawayRig.h"

#include <cmath>

namespace heist::testing {
namespace {

TEST_F(GetawayRig, SteeringIsClampedToTheRoadAndTheRollHearsOnlyTheStepTaken) {
    struct Case {
        float StartX;
        float DeltaX; // pixels; a frame is 1/64 s and the gain 1
        float EndX;
        float RollDelta;
    } cases[] = {
        {0.0f, 64.0f, 1.0f, 1.0f},     {2.0f, 64.0f, 2.6f, 0.6f}, // past the right limit: the rest only
        {-2.0f, -64.0f, -2.6f, -0.6f}, {2.6f, 32.0f, 2.6f, 0.0f}, // against the limit: nothing taken
        {-2.6f, 256.0f, 1.4f, 1.5f},                              // a long step: the roll takes at most 1.5
    };
    Build();
    StartChase();
    for (auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.StartX << " + " << c.DeltaX << " px");
        auto* side = Car()->_sideMovementTransform.Get();
        side->SetLocalPosition({c.StartX, 0, 0});
        Frame();
        Drag(c.DeltaX);
        EXPECT_NEAR(SideX(), c.EndX, 1e-5f);
        EXPECT_NEAR(Car()->_aero->AeroDelta(), c.RollDelta, 1e-5f);
        EXPECT_NEAR(Car()->LastTranslation(), c.DeltaX / 64.0f, 1e-5f)
            << "the step asked for, before the clamp";
    }
}

TEST_F(GetawayRig, TheRollTiltsTowardTheSideAndRightsItselfInsideTheDeadZone) {
    Build();
    StartChase();
    auto* aero = Car()->_aero.Get();
    auto* body = aero->_rotationParent.Get();
    auto roll = [&] {
        float z = body->LocalEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    };
    // A step to the left tilts toward the left target and decays by the back rate each frame.
    aero->Aero_SetDelta(-0.5f);
    aero->Aero_Update();
    EXPECT_GT(roll(), 0.0f);
    EXPECT_NEAR(aero->AeroDelta(), -0.45f, 1e-5f);
    aero->Aero_SetDelta(0.8f);
    float before = roll();
    aero->Aero_Update();
    EXPECT_LT(roll(), before) << "a step to the right tilts the other way";
    EXPECT_NEAR(aero->AeroDelta(), 0.75f, 1e-5f);

    // -0.2 lies inside the ±0.22 dead zone: back toward upright, the step reset.
    aero->Aero_SetDelta(-0.2f);
    before = std::fabs(roll());
    aero->Aero_Update();
    EXPECT_LT(std::fabs(roll()), before);
    EXPECT_FLOAT_EQ(aero->AeroDelta(), 0.0f);

    // Left to itself the car rights itself within a second or so.
    Seconds(2);
    EXPECT_NEAR(roll(), 0.0f, 0.05f);
}

TEST_F(GetawayRig, ASkidStartsAboveAStepOfThreeTenthsAndIsReleasedAtOrBelowIt) {
    Build();
    StartChase();
    auto* trail = Car()->_skidmarkTrail.Get();
    // A frame is 1/64 s: with this gain a 1 px drag asks for exactly 0.3.
    Car()->_directionSpeed = 0.3f * 64.0f;
    Car()->_sideMovementTransform->SetLocalPosition({-2.0f, 0, 0});
    Frame();
    Drag(1.0f);
    EXPECT_FLOAT_EQ(std::fabs(Car()->LastTranslation()), 0.3f);
    EXPECT_FALSE(trail->HasSkidmark()) << "exactly 0.3 lays nothing";
    Drag(1.01f);
    EXPECT_TRUE(trail->HasSkidmark());
    engine::GameObject* piece = trail->CurrentSkidmark();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->GetTransform()->Parent(), trail->GetTransform())
        << "a piece being laid rides with the car";
    Drag(-1.0f);
    EXPECT_FALSE(trail->HasSkidmark()) << "a step of 0.3 or less releases it";
    EXPECT_EQ(piece->GetTransform()->Parent(), C()->GetTransform()) << "released onto the road";
    engine::Ref<engine::GameObject> released(piece);
    Seconds(0.9);
    EXPECT_TRUE(released.Get());
    Seconds(0.2);
    EXPECT_FALSE(released.Get()) << "destroyed a second after its release";
}

TEST_F(GetawayRig, ALongSkidComesInPiecesOfAtMostASecond) {
    Build();
    StartChase();
    auto* trail = Car()->_skidmarkTrail.Get();
    Car()->_xClampMin = -1000.0f;
    Car()->_xClampMax = 1000.0f;
    // Steering hard every frame: a step of 0.5.
    std::vector<engine::Ref<engine::GameObject>> pieces;
    for (int frame = 0; frame < 64 * 2 + 8; ++frame) {
        Drag(32.0f);
        if (auto* p = trail->CurrentSkidmark(); p && (pieces.empty() || pieces.back().Get() != p))
            pieces.emplace_back(p);
        Frame();
    }
    ASSERT_GE(pieces.size(), 3u) << "cut at 1 s and 2 s, each followed by a new piece";
    EXPECT_FALSE(pieces[0].Get()) << "the first, released at 1 s, is gone 1 s later";
    EXPECT_TRUE(pieces[1].Get());
    EXPECT_TRUE(trail->HasSkidmark());
}

TEST_F(GetawayRig, AfterControlStopDragsNeitherSteerNorLaySkidMarks) {
    Build();
    StartChase();
    Car()->Control_Stop();
    EXPECT_FLOAT_EQ(Car()->_aero->AeroDelta(), 0.0f);
    Drag(64.0f);
    Drag(200.0f);
    EXPECT_FLOAT_EQ(SideX(), 0.0f);
    EXPECT_FALSE(Car()->_skidmarkTrail->HasSkidmark());
    EXPECT_FALSE(Car()->_aero->IsRolling());
}

} // namespace
} // namespace heist::testing
