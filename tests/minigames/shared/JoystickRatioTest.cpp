// The two ratio joysticks fed touch sequences as the relay delivers them:
// presses, drags and releases with their pixel positions, on a 1080 px
// wide screen (radius 216).
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/render/detail/ScreenAccess.h"
#include "minigames/shared/JoystickRatioMemoryless_InputManager.h"
#include "minigames/shared/JoystickRatio_InputManager.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace heist::testing {
namespace {

using engine::Vector2;

struct Touch {
    char Kind; // 'd' down, 'm' move, 'u' up
    int Id;
    Vector2 At;
};

// What one joystick has raised, in order for the drags and as totals for presses and releases.
struct Heard {
    std::vector<Vector2> Drags;
    int Presses = 0;
    int Releases = 0;
};

class JoystickRatio : public ::testing::Test {
public:
    // Set before a joystick is made, because its radius is taken from the width when it starts:
    // 1080 / 5 = 216. TearDown puts 720 by 1280 back for tests that follow.
    void SetUp() override { engine::ScreenAccess::SetRenderSize(1080, 1920); }
    void TearDown() override {
        engine::ScreenAccess::SetRenderSize(720, 1280);
        for (auto& w : _watch)
            w.reset();
    }

    template <class Input> Input* Make() {
        auto* input = engine::GameObject::Create("Joystick")->AddComponent<Input>();
        // This frame has to come before Deliver, which needs the relay to be hooked up.
        H.Frame(); // Start: hooks the relay and activates
        // Each handler holds its own share of the record, so it stays valid when a later Make
        // points _heard at a new one.
        auto heard = std::make_shared<Heard>();
        input->OnDragging.Attach([heard](engine::Vector3 r) { heard->Drags.emplace_back(r.x, r.y); });
        input->OnSelected.Attach([heard](engine::Vector3) { ++heard->Presses; });
        input->OnRelease.Attach([heard] { ++heard->Releases; });
        _heard = heard;
        _watch.push_back(heard);
        return input;
    }

    // Calls the relay directly, with no frame between touches, so a sequence depends on the order
    // of its events and not on time.
    static void Deliver(JoystickRatio_InputBase& input, const std::vector<Touch>& touches) {
        for (const Touch& t : touches) {
            engine::PointerEventData d;
            d.PointerId = t.Id;
            d.Position = t.At;
            if (t.Kind == 'd') input.Relay()->OnPointerDown(d);
            if (t.Kind == 'm') input.Relay()->OnDrag(d);
            if (t.Kind == 'u') input.Relay()->OnPointerUp(d);
        }
    }

    EngineHarness H;
    std::shared_ptr<Heard> _heard;
    std::vector<std::shared_ptr<Heard>> _watch;
};

struct Case {
    const char* Name;
    bool Memoryless;
    std::vector<Touch> Touches;
    Vector2 LastDrag;
    int Presses, Releases;
    Vector2 Ratio; // currentDeltaRatio at the end
};

TEST_F(JoystickRatio, TouchSequencesGiveTheRatioOfTheFingerInTheCircle) {
    // The offsets in the table are written in radii, so 0.5f * r from the centre should read as a
    // ratio of 0.5.
    const float r = 216.0f;
    // Each component of a unit vector at 45 degrees. The new finger in the hand-over is (400, 400)
    // from the old centre, about 566 px and past the circle, so its ratio is cut to length 1:
    // (0.707, 0.707).
    const float diag = std::sqrt(0.5f);
    // Some rows worked out: a move of 54 px gives 54 / 216 = 0.25. Held over a release, (0.5,
    // -0.2) plus a new 0.1 gives (0.6, -0.2). With the finger at 932 the centre is dragged from
    // 500 to 716, so coming back to 824 reads 108 / 216 = 0.5 and not 1.5. At exactly one radius
    // the centre has not moved, so returning to 500 gives 0.
    const Case cases[] = {
        {"first press: the centre is the press point",
         false,
         {{'d', 0, {500, 500}}, {'m', 0, {554, 500}}},
         {0.25f, 0},
         1,
         0,
         {0.25f, 0}},
        {"a release keeps the ratio and a press elsewhere goes on from it",
         false,
         {{'d', 0, {500, 500}},
          {'m', 0, {500 + 0.5f * r, 500 - 0.2f * r}},
          {'u', 0, {500 + 0.5f * r, 500 - 0.2f * r}},
          {'d', 0, {100, 900}},
          {'m', 0, {100 + 0.1f * r, 900}}},
         {0.6f, -0.2f},
         2,
         1,
         {0.6f, -0.2f}},
        {"past the circle the centre follows at one radius",
         false,
         {{'d', 0, {500, 500}}, {'m', 0, {500 + 2 * r, 500}}},
         {1, 0},
         1,
         0,
         {1, 0}},
        {"back from past the circle the ratio drops at once",
         false,
         {{'d', 0, {500, 500}}, {'m', 0, {500 + 2 * r, 500}}, {'m', 0, {500 + 1.5f * r, 500}}},
         {0.5f, 0},
         1,
         0,
         {0.5f, 0}},
        {"exactly one radius away the centre stays",
         false,
         {{'d', 0, {500, 500}}, {'m', 0, {500, 500 + r}}, {'m', 0, {500, 500}}},
         {0, 0},
         1,
         0,
         {0, 0}},
        {"a hand-over measures the new finger against the old circle",
         false,
         {{'d', 0, {500, 500}},
          {'m', 0, {554, 500}},
          {'d', 1, {900, 900}},
          {'u', 0, {554, 500}},
          {'m', 1, {900, 900}}},
         {diag, diag},
         1,
         0,
         {diag, diag}},
        {"memoryless: every press starts from zero",
         true,
         {{'d', 0, {500, 500}},
          {'m', 0, {500 + 0.5f * r, 500}},
          {'u', 0, {500 + 0.5f * r, 500}},
          {'d', 0, {100, 100}},
          {'m', 0, {100 + 0.1f * r, 100}}},
         {0.1f, 0},
         2,
         1,
         {0.1f, 0}},
        {"memoryless: a release sets the ratio to zero",
         true,
         {{'d', 0, {500, 500}}, {'m', 0, {500 + 0.5f * r, 500 + 0.5f * r}}, {'u', 0, {608, 608}}},
         {0.5f, 0.5f},
         1,
         1,
         {0, 0}},
        {"a second finger never presses",
         true,
         {{'d', 0, {500, 500}}, {'d', 1, {100, 100}}, {'m', 1, {300, 300}}, {'u', 1, {300, 300}}},
         {0, 0},
         1,
         0,
         {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        JoystickRatio_InputBase* input = nullptr;
        if (c.Memoryless)
            input = Make<JoystickRatioMemoryless_InputManager>();
        else
            input = Make<JoystickRatio_InputManager>();
        // The table's numbers hold for this radius alone, so the case stops here if it differs.
        ASSERT_FLOAT_EQ(input->DpadRadius(), r);
        Deliver(*input, c.Touches);
        // An expected drag of zero accepts two outcomes: no drag reported at all, or a last one of
        // zero. Any other expectation requires at least one drag.
        if (c.LastDrag.x != 0 || c.LastDrag.y != 0 || !_heard->Drags.empty()) {
            ASSERT_FALSE(_heard->Drags.empty());
            EXPECT_NEAR(_heard->Drags.back().x, c.LastDrag.x, 1e-4f);
            EXPECT_NEAR(_heard->Drags.back().y, c.LastDrag.y, 1e-4f);
        }
        // Not just the last: no drag on the way may leave the unit circle either.
        for (const Vector2& d : _heard->Drags)
            EXPECT_LE(d.Magnitude(), 1.0f + 1e-5f);
        EXPECT_EQ(_heard->Presses, c.Presses);
        EXPECT_EQ(_heard->Releases, c.Releases);
        // Checked apart from the last drag because the two can differ: a memoryless release zeroes
        // the ratio while the last drag heard remains (0.5, 0.5).
        EXPECT_NEAR(input->currentDeltaRatio.x, c.Ratio.x, 1e-4f);
        EXPECT_NEAR(input->currentDeltaRatio.y, c.Ratio.y, 1e-4f);
        // Removed, and a frame run, before the next case makes its own joystick.
        engine::Object::Destroy(input->GetGameObject());
        H.Frame();
    }
}

TEST_F(JoystickRatio, TheRadiusIsAFifthOfTheScreenWidthAndAtLeastOnePixel) {
    // The fifth is rounded down to whole pixels: 1083 / 5 = 216.6 gives 216. Widths 4 and 0 would
    // come to 0 and are raised to 1, so the ratio never divides by zero.
    const struct {
        int Width;
        float Radius;
    } cases[] = {{1080, 216}, {720, 144}, {1083, 216}, {4, 1}, {0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Width);
        EXPECT_FLOAT_EQ(JoystickRatio_InputBase::RadiusForScreenWidth(c.Width), c.Radius);
    }
}

TEST_F(JoystickRatio, AHeadlessZeroWidthScreenGivesFiniteRatios) {
    // Must come before Make, which fixes the radius. With a radius of 1 px, a move of 0.5 px is a
    // ratio of 0.5.
    engine::ScreenAccess::SetRenderSize(0, 0);
    auto* input = Make<JoystickRatio_InputManager>();
    EXPECT_FLOAT_EQ(input->DpadRadius(), 1.0f);
    Deliver(*input,
            {{'d', 0, {0, 0}}, {'m', 0, {0.5f, 0}}, {'u', 0, {0.5f, 0}}, {'d', 0, {3, 3}}, {'m', 0, {3, 3}}});
    // One drag for each of the two moves; the second press and move share a point, so that drag
    // adds no distance.
    ASSERT_EQ(_heard->Drags.size(), 2u);
    for (const Vector2& d : _heard->Drags) {
        EXPECT_TRUE(std::isfinite(d.x) && std::isfinite(d.y));
        EXPECT_LE(d.Magnitude(), 1.0f + 1e-5f);
    }
    EXPECT_NEAR(_heard->Drags[0].x, 0.5f, 1e-5f);
}

TEST_F(JoystickRatio, TheRadiusIsTakenOnceAndKeptOverAResize) {
    auto* input = Make<JoystickRatio_InputManager>();
    // Half the width would mean a radius of 108 if it were read again; the joystick must keep the
    // 216 it started with.
    engine::ScreenAccess::SetRenderSize(540, 960);
    H.Frame();
    EXPECT_FLOAT_EQ(input->DpadRadius(), 216.0f);
}

} // namespace
} // namespace heist::testing
