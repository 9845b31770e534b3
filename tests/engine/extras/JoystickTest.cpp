// The joystick's axes from pointer positions in canvas units.
#include "engine/extras/Joystick.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class JoystickTest : public heist::testing::EngineTest {
protected:
    Joystick* Make(JoystickMode mode, Rect area = Rect(0, 0, 400, 400)) {
        auto* j = GameObject::Create("Stick")->AddComponent<Joystick>();
        j->Mode = mode;
        j->Radius = 100;
        j->SetArea(area);
        return j;
    }
};

} // namespace

TEST_F(JoystickTest, AxesFromThePointerTable) {
    struct Case {
        const char* Name;
        JoystickMode Mode;
        Vector2 Down, Move;
        Vector2 Expect;
    };
    const Case cases[] = {
        {"inside the radius", JoystickMode::Fixed, {200, 200}, {250, 170}, {0.5f, -0.3f}},
        {"beyond the radius is clamped to the unit circle",
         JoystickMode::Fixed,
         {200, 200},
         {500, 600},
         {0.6f, 0.8f}},
        {"fixed centre: the press itself already deflects",
         JoystickMode::Fixed,
         {230, 200},
         {230, 200},
         {0.3f, 0}},
        {"floating centre: the press is the centre", JoystickMode::Floating, {30, 40}, {30, 90}, {0, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Joystick* j = Make(c.Mode);
        ASSERT_TRUE(j->PointerDown(0, c.Down));
        j->PointerMove(0, c.Move);
        EXPECT_NEAR(j->Horizontal(), c.Expect.x, 1e-5f);
        EXPECT_NEAR(j->Vertical(), c.Expect.y, 1e-5f);
        EXPECT_LE(j->HandleOffset().Magnitude(), j->Radius + 1e-3f);
        // Release: back to zero and recentred.
        j->PointerUp(0, c.Move);
        EXPECT_EQ(j->Direction(), Vector2::Zero());
        EXPECT_EQ(j->Center(), Vector2(200, 200));
        EXPECT_FALSE(j->IsPressed());
    }
}

TEST_F(JoystickTest, CapturesItsPointerAndSticksWorkIndependently) {
    Joystick* left = Make(JoystickMode::Fixed, Rect(0, 0, 200, 200));
    Joystick* right = Make(JoystickMode::Floating, Rect(600, 0, 200, 200));
    EXPECT_FALSE(left->PointerDown(2, {700, 100})); // outside its area
    ASSERT_TRUE(left->PointerDown(1, {100, 100}));
    ASSERT_TRUE(right->PointerDown(2, {700, 100}));
    EXPECT_FALSE(left->PointerDown(3, {120, 120})); // already holding a pointer
    left->PointerMove(1, {150, 100});
    right->PointerMove(2, {700, 0});
    left->PointerMove(3, {0, 0}); // not its pointer
    EXPECT_NEAR(left->Horizontal(), 0.5f, 1e-5f);
    EXPECT_NEAR(right->Vertical(), -1, 1e-5f);
    // Dragged far outside the area it still tracks until release.
    left->PointerMove(1, {100, 900});
    EXPECT_NEAR(left->Vertical(), 1, 1e-5f);
    right->PointerUp(2, {700, 0});
    EXPECT_EQ(right->Direction(), Vector2::Zero());
    EXPECT_NEAR(left->Vertical(), 1, 1e-5f);
}

TEST_F(JoystickTest, HandleSeamAndDisableRelease) {
    Joystick* j = Make(JoystickMode::Fixed);
    std::vector<Vector2> offsets;
    j->HandleMoved.Attach([&](Vector2, Vector2 offset) { offsets.push_back(offset); });
    j->PointerDown(0, {200, 200});
    j->PointerMove(0, {260, 200});
    j->SetEnabled(false);
    EXPECT_FALSE(j->IsPressed());
    EXPECT_EQ(j->Direction(), Vector2::Zero());
    ASSERT_EQ(offsets.size(), 3u);
    EXPECT_EQ(offsets[1], Vector2(60, 0));
    EXPECT_EQ(offsets[2], Vector2::Zero());
    EXPECT_FALSE(j->PointerDown(0, {200, 200})); // disabled
}
