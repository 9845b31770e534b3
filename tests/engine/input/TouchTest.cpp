/*
 * Checks the touch list that Input offers to the game each frame: phases, positions, order and
 * which events are refused. Touches injects touches directly, while WindowTouches sends SDL mouse
 * and finger events that end up in the same list. Events only wait when they are sent; Frame
 * applies them, so each test sends, runs a frame and then reads.
 */
#include "tests/engine/input/InputTestSupport.h"

#include "engine/log/Log.h"

using namespace engine;
using heist::testing::InputTest;

namespace {

class Touches : public InputTest {};

TEST_F(Touches, PhasesRunBeganStationaryMovedEndedAndTheEndedTouchGoesNextFrame) {
    Touch(0, TouchPhase::Began, 10, 20);
    EXPECT_EQ(Input::TouchCount(), 0) << "injection waits for the next platform phase";
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).Position, Vector2(10, 20));

    Frame();
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).DeltaPosition, Vector2(0, 0));

    // From (10, 20) the two moves add (3, 4) and (2, 6), which gives the single delta (5, 10)
    // checked below.
    Touch(0, TouchPhase::Moved, 13, 24);
    Touch(0, TouchPhase::Moved, 15, 30);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).DeltaPosition, Vector2(5, 10)) << "deltas of one frame add up";

    Touch(0, TouchPhase::Moved, 15, 30);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Stationary) << "a move to the same point is no move";

    // The end carries a position of its own, which the touch takes over without a separate move.
    Touch(0, TouchPhase::Ended, 16, 30);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).Position, Vector2(16, 30));
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).FingerId, -1) << "out of range reads as no touch";
}

// The first frame shows Began, but already at the latest position (2, 2), and the end is held back
// to the next frame. Code that waits for Began therefore does not miss a quick tap.
TEST_F(Touches, ATouchThatBeginsAndEndsInOneFrameStillShowsItsBeganFrame) {
    Touch(3, TouchPhase::Began, 1, 1);
    Touch(3, TouchPhase::Moved, 2, 2);
    Touch(3, TouchPhase::Ended, 2, 2);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).Position, Vector2(2, 2));
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

// Order follows the moment of the press, not the id: 2 came a frame earlier, and 0 and 1 keep the
// order in which they were injected.
TEST_F(Touches, TouchesAreListedOldestFirst) {
    Touch(2, TouchPhase::Began, 0, 0);
    Frame();
    Touch(0, TouchPhase::Began, 0, 0);
    Touch(1, TouchPhase::Began, 0, 0);
    Frame();
    EXPECT_EQ(Ids(), (std::vector<int>{2, 0, 1}));
}

TEST_F(Touches, CanceledIsListedOnceAndFocusLossCancelsEveryTouch) {
    Touch(0, TouchPhase::Began, 0, 0);
    Touch(1, TouchPhase::Began, 5, 5);
    Frame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Input::HandleSdlEvent(focus);
    Touch(1, TouchPhase::Moved, 9, 9); // after the cancel: dropped
    Frame();
    // Asserted before the loop, which would pass without checking anything if the list were empty.
    ASSERT_EQ(Input::TouchCount(), 2);
    for (auto& t : Input::Touches())
        EXPECT_EQ(t.Phase, TouchPhase::Canceled);
    // Still where it began: the move to (9, 9) came after the cancel and left no trace.
    EXPECT_EQ(Input::GetTouch(1).Position, Vector2(5, 5));
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(Touches, BadInjectionsAreRefusedAndChangeNothing) {
    LogCapture log;
    Touch(-1, TouchPhase::Began, 0, 0);
    Touch(0, TouchPhase::Began, std::nanf(""), 0);
    // A move alone does not create a touch; the id must have begun first.
    Touch(4, TouchPhase::Moved, 1, 1); // never began
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_TRUE(log.Contains("below 0"));

    Touch(0, TouchPhase::Began, 0, 0);
    Frame();
    // The id is still down, so this press is refused whole: the touch stays at (0, 0) and does not
    // jump to (50, 50).
    Touch(0, TouchPhase::Began, 50, 50);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Position, Vector2(0, 0));
    EXPECT_TRUE(log.Contains("began while it was down"));
}

TEST_F(Touches, AReusedIdBeginsTheFrameAfterItsEnd) {
    Touch(0, TouchPhase::Began, 0, 0);
    Frame();
    Touch(0, TouchPhase::Ended, 0, 0);
    // The new press waits for a frame, because id 0 is still listed as ended in this one. Its
    // position (7, 7) is kept until then.
    Touch(0, TouchPhase::Began, 7, 7);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).Position, Vector2(7, 7));
}

TEST_F(Touches, MultiTouchOffKeepsOnlyTheFirstFingerForItsWholeLife) {
    Input::MultiTouchEnabled = false;
    Touch(0, TouchPhase::Began, 0, 0);
    Frame();
    Touch(1, TouchPhase::Began, 5, 5);
    Frame();
    EXPECT_EQ(Ids(), (std::vector<int>{0}));
    Touch(0, TouchPhase::Ended, 0, 0);
    // The first frame lists finger 0 as ended and the second removes it. Finger 1 would show up
    // here if its press had merely been postponed.
    Frame();
    Frame();
    EXPECT_TRUE(Ids().empty()) << "the second finger went down while the first was down: it never exists";
    // Ending a finger that was never accepted has no effect, and it does not get in the way of
    // finger 2, which begins in the same frame.
    Touch(1, TouchPhase::Ended, 5, 5);
    Touch(2, TouchPhase::Began, 1, 1);
    Frame();
    EXPECT_EQ(Ids(), (std::vector<int>{2})) << "a finger that goes down alone is the first finger";
}

// The window: mouse as touch 0, fingers take the lowest free id.
class WindowTouches : public InputTest {};

TEST_F(WindowTouches, TheMouseIsTouchZeroAndFingersTakeTheLowestFreeId) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 280); // window y down: screen y = 1280 - 280
    // 77 is SDL's own finger id and does not reach the game; the mouse holds 0, so the finger is
    // listed as 1. Half of 720x1280 is (360, 640), the same point with y up or down.
    Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
    Frame();
    EXPECT_EQ(Ids(), (std::vector<int>{0, 1}));
    EXPECT_EQ(Input::GetTouch(0).Position, Vector2(100, 1000));
    EXPECT_EQ(Input::GetTouch(1).Position, Vector2(360, 640));

    Mouse(SDL_MOUSEMOTION, 110, 280);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).DeltaPosition, Vector2(10, 0));

    Mouse(SDL_MOUSEBUTTONUP, 110, 280);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    // Id 0 is listed as ended this frame and free from the next, when this finger begins.
    Finger(SDL_FINGERDOWN, 78, 0.25f, 0.25f);
    Frame();
    EXPECT_EQ(Ids(), (std::vector<int>{1, 0}));
    // Ids 0 and 1 are both taken by now, so this finger becomes 2.
    Finger(SDL_FINGERDOWN, 79, 0.25f, 0.25f);
    Frame();
    EXPECT_EQ(Ids(), (std::vector<int>{1, 0, 2}));
}

// SDL can also report a finger as a mouse, marked with this id. Taking both would turn one finger
// into two touches.
TEST_F(WindowTouches, MouseEventsSynthesisedFromTouchesAreDropped) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(WindowTouches, CtrlAddsASecondFingerMirroredAboutThePressPoint) {
    SDL_SetModState(KMOD_LCTRL);
    Mouse(SDL_MOUSEBUTTONDOWN, 300, 640);
    // Cleared before the frame runs, which shows that Ctrl is read when the press is handled. The
    // second finger stays through the drag and, with Ctrl up, lifts together with the mouse.
    SDL_SetModState(KMOD_NONE);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    // In screen points the press is (300, 640) and the mouse goes to (340, 680). The mirrored
    // finger is twice the press point minus the mouse: 600 - 340 = 260 and 1280 - 680 = 600.
    Mouse(SDL_MOUSEMOTION, 340, 600);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).Position, Vector2(340, 680));
    EXPECT_EQ(Input::GetTouch(1).Position, Vector2(260, 600));
    Mouse(SDL_MOUSEBUTTONUP, 340, 600);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).Phase, TouchPhase::Ended);
}

TEST_F(WindowTouches, ReplayingDropsWindowInput) {
    // The switch stops window events only. Both presses would be touch 0, so the position tells
    // which one got through: the mouse would give (10, 1270).
    Input::PlatformInputEnabled = false;
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    Touch(0, TouchPhase::Began, 5, 5);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).Position, Vector2(5, 5));
}

} // namespace
