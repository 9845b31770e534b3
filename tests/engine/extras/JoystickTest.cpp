// The joystick's axes from pointer positions in canvas units, and the
// joystick as a UI component under injected touches.
#include "engine/extras/Joystick.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class JoystickTest : public heist::testing::EngineTest {
protected:
    // Needs no canvas: SetArea gives the stick its rectangle directly. The default area is
    // 400x400, so its centre is (200, 200), and a radius of 100 makes an axis equal to the
    // distance in units divided by 100.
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
    // Expect is (Move - centre) / Radius, shortened to length 1 when it is longer.
    struct Case {
        const char* Name;
        JoystickMode Mode;
        Vector2 Down, Move;
        Vector2 Expect;
    };
    // In the first row (250, 170) is (50, -30) from the centre, which gives (0.5, -0.3). In the
    // second (500, 600) is (300, 400) away, a length of 500, so the direction (0.6, 0.8) remains.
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
        // The handle must stay within the radius too, with a little room for rounding.
        EXPECT_LE(j->HandleOffset().Magnitude(), j->Radius + 1e-3f);
        // Release: back to zero and recentred.
        j->PointerUp(0, c.Move);
        EXPECT_EQ(j->Direction(), Vector2::Zero());
        // This matters most for the floating row, whose centre was the press at (30, 40) and must
        // return to the middle of the area.
        EXPECT_EQ(j->Center(), Vector2(200, 200));
        EXPECT_FALSE(j->IsPressed());
    }
}

TEST_F(JoystickTest, CapturesItsPointerAndSticksWorkIndependently) {
    // The areas do not overlap: x runs over 0..200 for the left stick and 600..800 for the right,
    // so a press can belong to one stick at most.
    Joystick* left = Make(JoystickMode::Fixed, Rect(0, 0, 200, 200));
    Joystick* right = Make(JoystickMode::Floating, Rect(600, 0, 200, 200));
    EXPECT_FALSE(left->PointerDown(2, {700, 100})); // outside its area
    ASSERT_TRUE(left->PointerDown(1, {100, 100}));
    ASSERT_TRUE(right->PointerDown(2, {700, 100}));
    EXPECT_FALSE(left->PointerDown(3, {120, 120})); // already holding a pointer
    left->PointerMove(1, {150, 100});
    // The right stick took its centre from the press at (700, 100), so this point is 100 units
    // below it and gives -1.
    right->PointerMove(2, {700, 0});
    left->PointerMove(3, {0, 0}); // not its pointer
    EXPECT_NEAR(left->Horizontal(), 0.5f, 1e-5f);
    EXPECT_NEAR(right->Vertical(), -1, 1e-5f);
    // Dragged far outside the area it still tracks until release.
    left->PointerMove(1, {100, 900});
    EXPECT_NEAR(left->Vertical(), 1, 1e-5f);
    // Releasing one stick must leave the other's captured pointer and axes alone.
    right->PointerUp(2, {700, 0});
    EXPECT_EQ(right->Direction(), Vector2::Zero());
    EXPECT_NEAR(left->Vertical(), 1, 1e-5f);
}

TEST_F(JoystickTest, HandleSeamAndDisableRelease) {
    Joystick* j = Make(JoystickMode::Fixed);
    std::vector<Vector2> offsets;
    // The second argument is the handle's offset from the centre, and it is the one kept here.
    j->HandleMoved.Attach([&](Vector2, Vector2 offset) { offsets.push_back(offset); });
    j->PointerDown(0, {200, 200});
    j->PointerMove(0, {260, 200});
    // Disabling the stick counts as a release: it lets go of the pointer, zeroes the axes and
    // reports the handle once more.
    j->SetEnabled(false);
    EXPECT_FALSE(j->IsPressed());
    EXPECT_EQ(j->Direction(), Vector2::Zero());
    // One report each for the press, the move and the disabling. The move gives (260 - 200, 0) =
    // (60, 0).
    ASSERT_EQ(offsets.size(), 3u);
    EXPECT_EQ(offsets[1], Vector2(60, 0));
    EXPECT_EQ(offsets[2], Vector2::Zero());
    EXPECT_FALSE(j->PointerDown(0, {200, 200})); // disabled
}

// The joystick as a UI component, driven by injected touches on an overlay
// canvas at 720x1280 (canvas units are pixels).
namespace {

class JoystickUi : public heist::testing::UITest {
protected:
    struct Stick {
        Joystick* Joy;
        RectTransform* Handle;
    };
    // A 300x300 area with its lower-left corner at `corner`, and an 80x80 handle at its centre.
    Stick MakeStick(const char* name, Vector2 corner, JoystickMode mode) {
        // Made on first use, so that two sticks in one test share a canvas.
        if (!_canvas) _canvas = MakeCanvas("Hud");
        auto* area = MakeImage(name, Go(_canvas), Rect(corner.x, corner.y, 300, 300));
        auto* handle = MakeImage("Handle", Go(area), Rect(0, 0, 80, 80))->GetRectTransform();
        // Anchors and pivot at one half with no offset hold the handle on the middle of its area,
        // which is the place it must return to on release.
        handle->SetAnchorMin({0.5f, 0.5f});
        handle->SetAnchorMax({0.5f, 0.5f});
        handle->SetPivot({0.5f, 0.5f});
        handle->SetAnchoredPosition({0, 0});
        auto* j = Go(area)->AddComponent<Joystick>();
        j->Radius = 100;
        j->Mode = mode;
        j->Handle = handle;
        return {j, handle};
    }
    // Runs a frame after the injection, so the touch has been handled when this returns. Tests
    // that need two fingers in the same frame call InjectTouch themselves.
    static void Touch(int id, TouchPhase phase, float x, float y) {
        Input::InjectTouch(id, phase, {x, y});
        Frame();
    }
    static Vector2 At(RectTransform* rt) { return {rt->Position().x, rt->Position().y}; }
    ui::Canvas* _canvas = nullptr;
};

} // namespace

TEST_F(JoystickUi, TheHandleFollowsTheFingerInsideTheRadiusAndTheAxesFollowIt) {
    Stick s = MakeStick("Stick", {60, 60}, JoystickMode::Fixed); // centre (210, 210)
    EXPECT_EQ(At(s.Handle), Vector2(210, 210));
    Touch(0, TouchPhase::Began, 230, 210);
    EXPECT_TRUE(s.Joy->IsPressed());
    // The press is 20 units right of the centre at 210, and 20 / 100 is 0.2: a fixed stick
    // deflects on the press itself.
    EXPECT_NEAR(s.Joy->Horizontal(), 0.2f, 1e-4f);
    EXPECT_EQ(At(s.Handle), Vector2(230, 210));
    Touch(0, TouchPhase::Moved, 260, 170);
    // (260, 170) is (50, -40) from the centre, within the radius, so the handle sits exactly under
    // the finger.
    EXPECT_NEAR(s.Joy->Horizontal(), 0.5f, 1e-4f);
    EXPECT_NEAR(s.Joy->Vertical(), -0.4f, 1e-4f);
    EXPECT_EQ(At(s.Handle), Vector2(260, 170));
    // Off the area and past the radius: still captured, the handle stays on the rim.
    Touch(0, TouchPhase::Moved, 210, 900);
    EXPECT_NEAR(s.Joy->Vertical(), 1.0f, 1e-4f);
    // The pull of (0, 690) is shortened to (0, 100), which puts the handle at 210 + 100 = 310.
    EXPECT_EQ(At(s.Handle), Vector2(210, 310));
    Touch(0, TouchPhase::Ended, 210, 900);
    EXPECT_FALSE(s.Joy->IsPressed());
    EXPECT_EQ(s.Joy->Direction(), Vector2::Zero());
    EXPECT_EQ(At(s.Handle), Vector2(210, 210)) << "recentred";
}

TEST_F(JoystickUi, AFloatingStickCentresOnThePressAndTwoSticksTakeTwoFingers) {
    Stick left = MakeStick("Left", {0, 0}, JoystickMode::Fixed);        // centre (150, 150)
    Stick right = MakeStick("Right", {400, 0}, JoystickMode::Floating); // area x 400..700
    Touch(3, TouchPhase::Began, 600, 800);                              // on neither area
    // Both presses go in before a single Frame, so each stick must pick out its own finger from
    // the same batch while finger 3 is still down elsewhere.
    Input::InjectTouch(0, TouchPhase::Began, {150, 150});
    Input::InjectTouch(1, TouchPhase::Began, {500, 100});
    Frame();
    EXPECT_EQ(left.Joy->PointerId(), 0);
    EXPECT_EQ(right.Joy->PointerId(), 1);
    // The press at x = 500 is 100 units into an area that starts at 400. Center is measured from
    // the area's corner, while the handle's position below is measured on the canvas.
    EXPECT_EQ(right.Joy->Center(), Vector2(100, 100)) << "in the area's own units";
    EXPECT_EQ(At(right.Handle), Vector2(500, 100)) << "a floating stick starts centred under the finger";
    Input::InjectTouch(0, TouchPhase::Moved, {100, 150});
    Input::InjectTouch(1, TouchPhase::Moved, {500, 150});
    Frame();
    EXPECT_NEAR(left.Joy->Horizontal(), -0.5f, 1e-4f);
    EXPECT_NEAR(left.Joy->Vertical(), 0.0f, 1e-4f);
    EXPECT_NEAR(right.Joy->Horizontal(), 0.0f, 1e-4f);
    EXPECT_NEAR(right.Joy->Vertical(), 0.5f, 1e-4f);
    EXPECT_EQ(At(right.Handle), Vector2(500, 150));
    Touch(1, TouchPhase::Ended, 500, 150);
    EXPECT_FALSE(right.Joy->IsPressed());
    EXPECT_NEAR(left.Joy->Horizontal(), -0.5f, 1e-4f) << "the other stick keeps its finger";
    // The area runs over x 400..700 and y 0..300, so its middle is (550, 150) and not the place of
    // the press.
    EXPECT_EQ(At(right.Handle), Vector2(550, 150)) << "back to the area's centre";
    // A stick switched off mid-drag lets go and hears no more of that finger.
    left.Joy->GetGameObject()->SetActive(false);
    EXPECT_FALSE(left.Joy->IsPressed());
    // Finger 0 was never lifted, so this move is one the stick would have followed had it kept the
    // capture.
    Touch(0, TouchPhase::Moved, 200, 150);
    EXPECT_EQ(left.Joy->Direction(), Vector2::Zero());
}
