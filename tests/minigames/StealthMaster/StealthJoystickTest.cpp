// The floating joystick on its own, fed the event system's pointer records
// directly: its geometry on a 1080-pixel-wide screen, the second finger and
// the hand-over, and the release when the platform loses a pointer-up.
#include "engine/core/GameObject.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/Screen.h"
#include "minigames/StealthMaster/StealthMasterInputManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace heist::testing {
namespace {

namespace SM = MiniGame::StealthMaster_Minigame::StealthMaster_Scripts;
using engine::Vector2;
using engine::Vector3;

// Feeds one joystick component by hand and records what it raises: the drag ratios in order, and
// how often it selected and released. Tests compare these records with the stick's own state.
class StealthJoystick : public ::testing::Test {
public:
    void SetUp() override {
        _engine = std::make_unique<EngineHarness>();
        // The radius follows the screen width, so the pixel numbers in these tests hold only at
        // 1080 wide. TearDown puts 720 by 1280 back so that the tests after this one don't inherit
        // the wide screen.
        engine::Screen::SetResolution(1080, 1920, false);
        auto* go = engine::GameObject::Create("TouchArea");
        Stick = go->AddComponent<SM::StealthMasterInputManager>();
        Stick->OnDragging.Attach([this](Vector3 r) { Ratios.push_back(r); });
        Stick->OnSelected.Attach([this](Vector3) { ++Selected; });
        Stick->OnRelease.Attach([this] { ++Released; });
    }
    void TearDown() override {
        _engine.reset();
        engine::Screen::SetResolution(720, 1280, false);
    }
    // Only the finger id and the position are filled in; the rest of the record keeps its
    // defaults.
    static engine::PointerEventData At(int id, float x, float y) {
        engine::PointerEventData d;
        d.PointerId = id;
        d.Position = Vector2(x, y);
        return d;
    }
    void Down(int id, float x, float y) { Stick->OnPointerDown(At(id, x, y)); }
    void Drag(int id, float x, float y) { Stick->OnDrag(At(id, x, y)); }
    void Up(int id, float x, float y) { Stick->OnPointerUp(At(id, x, y)); }

    std::unique_ptr<EngineHarness> _engine;
    SM::StealthMasterInputManager* Stick = nullptr;
    std::vector<Vector3> Ratios;
    int Selected = 0;
    int Released = 0;
};

TEST_F(StealthJoystick, ARadiusIsASeventhOfTheScreenAndTheCentreTrailsAFarDrag) {
    EXPECT_NEAR(Stick->Radius(), 154.29f, 0.01f);
    Down(0, 400, 500);
    EXPECT_EQ(Selected, 1);
    // The finger is now 300 px from the press and the radius is 1080 / 7 = 154.29, so the centre
    // follows by 300 - 154.29 = 145.71 to x = 545.71 and the ratio is held at length 1.
    Drag(0, 700, 500);
    EXPECT_NEAR(Stick->Center().x - 400.0f, 145.71f, 0.01f);
    EXPECT_NEAR(Stick->Center().y, 500.0f, 1e-3f);
    ASSERT_EQ(Ratios.size(), 1u);
    EXPECT_NEAR(Ratios[0].x, 1.0f, 1e-5f);
    EXPECT_NEAR(Ratios[0].y, 0.0f, 1e-5f);
    EXPECT_EQ(Ratios[0].z, 0.0f);
    // Back inside the radius the centre stays and the ratio shrinks with the finger.
    Drag(0, 600, 500);
    EXPECT_NEAR(Stick->Center().x - 400.0f, 145.71f, 0.01f);
    // With the centre still at 545.71 this is 54.29 / 154.29, about 0.35.
    EXPECT_NEAR(Ratios.back().x, (600.0f - 545.71f) / 154.29f, 1e-3f);
}

TEST_F(StealthJoystick, ASecondFingerDoesNotSteerAndTakesOverWithoutARelease) {
    // A first full release leaves the ratio the hand-over centres from.
    Down(0, 300, 300);
    Drag(0, 300, 600);
    Up(0, 300, 600);
    ASSERT_EQ(Released, 1);
    // The release keeps the last ratio, here straight up at full length, and the hand-over below
    // depends on it.
    EXPECT_NEAR(Stick->lastDeltaRatio.y, 1.0f, 1e-5f);

    Down(1, 500, 500);
    Down(2, 800, 900);
    EXPECT_EQ(Selected, 2) << "only the first finger down selects";
    EXPECT_EQ(Stick->SteeringPointer(), 1);
    size_t before = Ratios.size();
    Drag(2, 900, 900);
    EXPECT_EQ(Ratios.size(), before) << "the second finger does not steer";
    // This gives finger 1 a sideways ratio of 60 / 154.29, about 0.39. The hand-over does not use
    // it: it centres from the ratio kept at the last full release.
    Drag(1, 560, 500);
    Up(1, 560, 500);
    EXPECT_EQ(Released, 1) << "fingers remain: no release";
    EXPECT_EQ(Stick->SteeringPointer(), 2);
    EXPECT_NEAR(Stick->CurrentPosition().x, 900.0f, 1e-3f);
    EXPECT_NEAR(Stick->Center().x, 900.0f, 1e-3f);
    // The new centre is the finger minus ratio times radius: (900, 900) - (0, 1) * 154.29 = (900,
    // 745.71). Finger 2 therefore steers on at that ratio without having moved.
    EXPECT_NEAR(Stick->Center().y, 900.0f - Stick->Radius(), 1e-2f);
    Drag(2, 900, 900);
    EXPECT_NEAR(Ratios.back().y, 1.0f, 1e-4f);
    Up(2, 900, 900);
    EXPECT_EQ(Released, 2);
    EXPECT_TRUE(Stick->IsReleased());
}

TEST_F(StealthJoystick, ALostPointerUpStillReleasesOnce) {
    Down(0, 300, 300);
    Drag(0, 400, 300);
    // No touch reaches the engine at all: the per-frame check lets go.
    _engine->Frame();
    EXPECT_EQ(Released, 1);
    EXPECT_TRUE(Stick->Touches.empty());
    // 100 / 154.29 is about 0.65: letting go by the per-frame check keeps the last ratio just as a
    // pointer-up does.
    EXPECT_NEAR(Stick->lastDeltaRatio.x, 100.0f / Stick->Radius(), 1e-4f);
    _engine->Frames(3);
    Up(0, 400, 300);
    EXPECT_EQ(Released, 1) << "a late pointer-up of a finger already let go raises nothing";
}

} // namespace
} // namespace heist::testing
