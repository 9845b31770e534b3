// The shop room's camera without content: panning and pinching from the
// touches' positions and deltas, the bounds, and the flights to an item.
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "screens/shop/ShopMetaCamera.h"
#include "screens/shop/ShopMetaMinigame.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace heist::testing {
namespace {

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;
using ShopMeta::ShopMetaCamera;

// A room camera looking down the room's z, started by the room.
struct Room {
    EngineHarness H;
    ShopMetaCamera* camera = nullptr;
    engine::Camera* lens = nullptr;

    // The defaults are also what the reopening test expects the camera to return to, so change
    // them together.
    explicit Room(Vector3 start = Vector3(-50, 388, -300), float fov = 55.0f) {
        engine::GameObject* go = engine::GameObject::Create("RoomCamera");
        go->GetTransform()->SetPosition(start);
        go->GetTransform()->SetEulerAngles(Vector3(52, 0, 0));
        lens = go->AddComponent<engine::Camera>();
        lens->FieldOfView = fov;
        camera = go->AddComponent<ShopMetaCamera>();
        camera->_movementDepth = 1.4f;
        camera->Initialize();
        H.Frame(); // the first frame measures the pan scale
    }
    // Input is static, so a finger left down would still be there in the next test.
    ~Room() { Input::Reset(); }

    // Touch 0 goes down at `from` and moves by `delta` in the next frame.
    void Drag(Vector2 from, Vector2 delta) {
        // Each injected touch gets a frame before its pointer event, so the camera finds the new
        // position and delta when the event is handled. The finger stays down afterwards; Lift
        // ends it.
        Input::InjectTouch(0, TouchPhase::Began, from);
        H.Frame();
        camera->OnObjectSelected({});
        Input::InjectTouch(0, TouchPhase::Moved, from + delta);
        H.Frame();
        camera->OnObjectDragged({});
    }
    void Lift() {
        // Ends the touch where it already is, so that lifting adds no movement. Touch 0 must be
        // down.
        Input::InjectTouch(0, TouchPhase::Ended, Input::GetTouch(0).Position);
        H.Frame();
        camera->OnObjectReleased({});
    }
};

struct PanCase {
    const char* Name;
    Vector3 Start;
    Vector2 Delta;
    // Where the camera ends; NAN: start - half the delta in world units.
    float X, Z;
};

// GoogleTest finds this by the type's namespace and prints the case's name in place of its raw
// bytes.
void PrintTo(const PanCase& c, std::ostream* os) {
    *os << c.Name;
}

class ShopCameraPan : public ::testing::TestWithParam<PanCase> {};

TEST_P(ShopCameraPan, FollowsTheFingerWithinItsBoundsAtItsHeight) {
    const PanCase& c = GetParam();
    Room room(c.Start);
    float f = room.camera->DpiFactor();
    // With a factor of 0 the expected position would equal the start, and the small drag would
    // pass without any panning.
    ASSERT_GT(f, 0.0f);
    room.Drag(Vector2(360, 700), c.Delta);
    room.H.Frame();
    Vector3 at = room.camera->GetTransform()->Position();
    // For the small drag (-30, 12) from x -50 and z -100 this gives x = -50 + 15f and z = -100 -
    // 6f: a finger going left moves the camera right.
    float x = std::isnan(c.X) ? c.Start.x - 0.5f * f * c.Delta.x : c.X;
    float z = std::isnan(c.Z) ? c.Start.z - 0.5f * f * c.Delta.y : c.Z;
    EXPECT_NEAR(at.x, x, 1e-3f);
    EXPECT_NEAR(at.z, z, 1e-3f);
    EXPECT_FLOAT_EQ(at.y, 388.0f);
    // Lifting the finger must leave the camera where the drag put it.
    room.Lift();
    room.H.Frame();
    EXPECT_NEAR(room.camera->GetTransform()->Position().x, x, 1e-3f);
}

// The huge deltas are there to overshoot. From x = 150 the edge at 200 is 50 units away, and half
// of 100000 pixels covers that with any factor above 0.001. The last case drags by nothing from
// height 300, so only the height may change.
INSTANTIATE_TEST_SUITE_P(
    Shop, ShopCameraPan,
    ::testing::Values(PanCase{"SmallDragMovesAgainstTheFinger", {-50, 388, -100}, {-30, 12}, NAN, NAN},
                      PanCase{"RightEdgeStopsAt200", {150, 388, 0}, {-100000, 0}, 200, 0},
                      PanCase{"LeftEdgeStopsAtMinus300", {-250, 388, 0}, {100000, 0}, -300, 0},
                      PanCase{"FarEdgeStopsAt150", {0, 388, 100}, {0, -100000}, 0, 150},
                      PanCase{"NearEdgeStopsAtMinus300", {0, 388, -250}, {0, 100000}, 0, -300},
                      PanCase{"ACornerStopsOnBothAxes", {190, 388, 140}, {-100000, -100000}, 200, 150},
                      PanCase{"AFlightHeightComesBackTo388", {0, 300, 0}, {0, 0}, 0, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

// The expected view is the starting one minus a tenth of the growth in finger distance, kept
// within 25 to 60 degrees.
struct PinchCase {
    const char* Name;
    float Fov;
    // Both fingers' positions before and after one frame.
    Vector2 From0, From1, To0, To1;
    float Expected;
};

void PrintTo(const PinchCase& c, std::ostream* os) {
    *os << c.Name;
}

class ShopCameraPinch : public ::testing::TestWithParam<PinchCase> {};

TEST_P(ShopCameraPinch, ZoomsByTheChangeInSpreadWithin25And60) {
    const PinchCase& c = GetParam();
    Room room(Vector3(-50, 388, -300), c.Fov);
    Input::InjectTouch(0, TouchPhase::Began, c.From0);
    Input::InjectTouch(1, TouchPhase::Began, c.From1);
    room.H.Frame();
    // One pointer event is enough to start a pinch when both fingers are already down in that
    // frame.
    room.camera->OnObjectSelected({});
    EXPECT_TRUE(room.camera->IsPinching());
    Input::InjectTouch(0, TouchPhase::Moved, c.To0);
    Input::InjectTouch(1, TouchPhase::Moved, c.To1);
    room.H.Frame();
    // Taken before the drag event, the only step that could pan, so that the final comparison
    // catches any movement it causes.
    Vector3 before = room.camera->GetTransform()->Position();
    room.camera->OnObjectDragged({});
    room.H.Seconds(0.2);
    EXPECT_NEAR(room.lens->FieldOfView, c.Expected, 1e-3f);
    // A pinch never pans.
    EXPECT_EQ(room.camera->GetTransform()->Position(), before);
}

// In StopsAt25 the spread grows from 100 to 500, and 30 - 40 = -10 is held at 25. In StopsAt60 it
// shrinks from 500 to 100, and 55 + 40 = 95 is held at 60. The last case spreads vertically from
// 200 to 300, for 55 - 10 = 45.
INSTANTIATE_TEST_SUITE_P(
    Shop, ShopCameraPinch,
    ::testing::Values(
        // Spread from 200 to 300 pixels: 100 / -10 degrees.
        PinchCase{"SpreadingZoomsIn", 55, {260, 600}, {460, 600}, {210, 600}, {510, 600}, 45},
        PinchCase{"ClosingZoomsOut", 40, {210, 600}, {510, 600}, {260, 600}, {460, 600}, 50},
        PinchCase{"StopsAt25", 30, {300, 600}, {400, 600}, {100, 600}, {600, 600}, 25},
        PinchCase{"StopsAt60", 55, {100, 600}, {600, 600}, {300, 600}, {400, 600}, 60},
        // Both fingers slide the same way: the spread stays.
        PinchCase{"ASlideWithoutSpreadKeepsTheView", 50, {200, 600}, {400, 600}, {250, 650}, {450, 650}, 50},
        PinchCase{"OnlyTheDistanceCounts", 55, {300, 300}, {300, 500}, {300, 250}, {300, 550}, 45}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ShopCamera, LiftingOneOfTwoFingersEndsThePinchAndTheNextDragPans) {
    Room room;
    Input::InjectTouch(0, TouchPhase::Began, {300, 600});
    Input::InjectTouch(1, TouchPhase::Began, {400, 600});
    room.H.Frame();
    room.camera->OnObjectSelected({});
    ASSERT_TRUE(room.camera->IsPinching());
    Input::InjectTouch(1, TouchPhase::Ended, {400, 600});
    room.H.Frame();
    room.camera->OnObjectReleased({});
    EXPECT_FALSE(room.camera->IsPinching());
    float x = room.camera->GetTransform()->Position().x;
    // The remaining finger goes 20 pixels left, so the camera must move right. The room starts at
    // x = -50, far enough from the edge at 200 for the move to show.
    Input::InjectTouch(0, TouchPhase::Moved, {280, 600});
    room.H.Frame();
    room.camera->OnObjectDragged({});
    room.H.Frame();
    EXPECT_GT(room.camera->GetTransform()->Position().x, x);
}

TEST(ShopCamera, AScreenWithoutWidthGivesNoPanInsteadOfADivisionByZero) {
    Room room;
    EXPECT_EQ(ShopMetaCamera::PanFactor(*room.lens, 1.4f, 0, 780), 0.0f);
    // The same call with a real width gives a positive factor, so the 0 above is due to the width
    // alone.
    EXPECT_GT(ShopMetaCamera::PanFactor(*room.lens, 1.4f, 360, 780), 0.0f);
}

// ---- Flights ----

ShopMeta::AnimationSequence To(float x, float z, float fov) {
    // The height is left at 0 because the flights end at y = 300 whatever the item; only x, z and
    // the view are taken from here.
    return ShopMeta::AnimationSequence{Vector3(x, 0, z), fov};
}

TEST(ShopCamera, AFlightEndsAboveTheItemAndSaysSo) {
    Room room;
    int completed = 0;
    room.camera->SequenceCompleted.Attach([&] { ++completed; });
    // Raised on a static event, with no call on the camera itself: the camera must have been
    // listening since Room initialised it.
    ShopMeta::ShopMetaMinigame::NewSequenceReceived.Raise(To(15, -384, 40));
    EXPECT_TRUE(room.camera->IsMovingBySequence());
    room.H.Seconds(0.25);
    EXPECT_EQ(completed, 0);
    // Drags and releases during the flight are not the player's to make.
    Input::InjectTouch(0, TouchPhase::Began, {360, 700});
    room.H.Frame();
    Input::InjectTouch(0, TouchPhase::Moved, {160, 700});
    room.H.Frame();
    // OnObjectSelected is left out on purpose, since a pointer down would land the flight at once.
    // If this 200 pixel drag were obeyed, the exact end position below would be missed.
    room.camera->OnObjectDragged({});
    room.camera->OnObjectReleased({});
    room.H.Seconds(0.4);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(room.camera->GetTransform()->Position(), Vector3(15, 300, -384));
    EXPECT_FLOAT_EQ(room.lens->FieldOfView, 40.0f);
    EXPECT_FALSE(room.camera->IsMovingBySequence());
}

TEST(ShopCamera, APointerDownDuringAFlightLandsItAtOnce) {
    Room room;
    int completed = 0;
    room.camera->SequenceCompleted.Attach([&] { ++completed; });
    ShopMeta::ShopMetaMinigame::NewSequenceReceived.Raise(To(-115, -100, 35));
    room.H.Frames(3);
    // No frame is stepped between this call and the checks, so the landing and its event have to
    // happen inside the call.
    room.camera->OnObjectSelected({});
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(room.camera->GetTransform()->Position(), Vector3(-115, 300, -100));
    EXPECT_FLOAT_EQ(room.lens->FieldOfView, 35.0f);
    // Well past the flight's normal end: nothing of it may still run, raise the event a second
    // time or move the camera.
    room.H.Seconds(1.0);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(room.camera->GetTransform()->Position(), Vector3(-115, 300, -100));
}

TEST(ShopCamera, ASecondSequenceDuringAFlightIsIgnored) {
    Room room;
    int completed = 0;
    room.camera->SequenceCompleted.Attach([&] { ++completed; });
    ShopMeta::ShopMetaMinigame::NewSequenceReceived.Raise(To(15, -100, 40));
    room.H.Frames(2);
    // Dropped, not queued. A queued flight would have ended at (-115, 300, 100) within the
    // following second, with a second completion.
    ShopMeta::ShopMetaMinigame::NewSequenceReceived.Raise(To(-115, 100, 30));
    room.H.Seconds(1.0);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(room.camera->GetTransform()->Position(), Vector3(15, 300, -100));
    EXPECT_FLOAT_EQ(room.lens->FieldOfView, 40.0f);
}

TEST(ShopCamera, AClosedCameraFliesNoMore) {
    Room room;
    // After closing, the camera must no longer react to the static event, even though its object
    // still exists.
    room.camera->Close();
    ShopMeta::ShopMetaMinigame::NewSequenceReceived.Raise(To(15, -100, 40));
    EXPECT_FALSE(room.camera->IsMovingBySequence());
    // Opening again puts it back where the room starts it.
    room.camera->GetTransform()->SetPosition(Vector3(100, 388, 100));
    // The camera was moved away just before, so finding it at the start position shows that
    // Initialize restores it and does not merely leave it alone.
    room.camera->Initialize();
    room.H.Frame();
    EXPECT_EQ(room.camera->GetTransform()->Position(), Vector3(-50, 388, -300));
    EXPECT_FLOAT_EQ(room.lens->FieldOfView, 55.0f);
}

} // namespace
} // namespace heist::testing
