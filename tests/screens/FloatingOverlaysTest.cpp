// The floating bubbles and the key slots on hand-built objects, without the
// authored scene: the edge and inside target generators, the timing of a
// leg on unscaled time, the refresh rule, the key bubble's pops and its
// reset, the slot layout, the key flights and the overlay's rectangle.
#include "engine/core/GameObject.h"
#include "engine/input/PointerEventData.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "screens/Overlays/Floating3DItemOverlayUI.h"
#include "screens/Overlays/Floating3DItemOverlayUIElements/Floating3DRewardedKeyBubbleUIElement.h"
#include "screens/Overlays/Floating3DItemOverlayUIsHandler.h"
#include "screens/Overlays/Floating3DRewardedKeyBubbleOverlayUI.h"
#include "screens/Overlays/KeySlotsRect3DOverlayUI.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace heist::testing {
namespace {

using engine::GameObject;
using engine::Vector3;
using Handler = UI::Overlays::Floating3DItemOverlayUIsHandler;
namespace el = UI::Overlays::Floating3DItemOverlayUIElements;
using Edges = el::Floating3DItemOverlayUIElement::Edges;

// Left -3, right 3, top 5, bottom -5, at z 10.
const Vector3 TopLeft(-3, 5, 10);
const Vector3 BottomRight(3, -5, 10);

// A wandering element that counts what reaches it.
class ProbeItem : public el::Floating3DItemOverlayUIElement {
public:
    int Taps = 0;
    int Hits = 0;

protected:
    // Neither override calls the base, so a probe only counts taps and border hits.
    void OnTappedOnTheItem() override { ++Taps; }
    void OnHitToBorder() override { ++Hits; }
};

// The floating rectangle is static state in the handler, so each test starts by setting its
// corners and ends by clearing them. Tests that need a real camera build one with MakeRig, which
// replaces these corners with measured ones.
class FloatingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first; after the setters it could wipe the corners again.
        Handler::ResetStaticState();
        Handler::SetViewportTopLeft(TopLeft);
        Handler::SetViewportBottomRight(BottomRight);
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        Handler::ResetStaticState();
    }

    // An element on a sphere collider of that radius (world width 2 x radius).
    template <class Item> Item* Make(float radius = 0.5f, GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create("Item", parent);
        auto* collider = go->AddComponent<engine::SphereCollider>();
        collider->SetRadius(radius);
        auto* item = go->AddComponent<Item>();
        // Wired by hand, because the edge targets take their margin from this collider's width.
        item->_collider = collider;
        // The leg timings below count on this speed: 4 units take 2 seconds.
        item->_speed = 2.0f;
        return item;
    }

    // A handler over a default camera at `at` with the overlays 10 units in
    // front; initialised. Returns the overlays parent.
    static GameObject* MakeRig(const Vector3& at) {
        GameObject* rig = GameObject::Create("Rig");
        rig->GetTransform()->SetPosition(at);
        auto* handler = rig->AddComponent<Handler>();
        auto* camera = GameObject::Create("Camera", rig)->AddComponent<engine::Camera>();
        GameObject* parent = GameObject::Create("Parent", rig);
        parent->GetTransform()->SetLocalPosition(Vector3(0, 0, 10));
        // Camera and parent must be set before Initialize, which measures the rectangle through
        // them.
        handler->_camera = camera;
        handler->_overlaysParent = parent->GetTransform();
        handler->Initialize();
        return parent;
    }

    EngineHarness H;
};

// ---- Targets ----

struct EdgeCase {
    const char* Name;
    // Passed in place of a random draw. The case names work with a = V x 100 and b = V x 1000 cut
    // to whole numbers, so 0.0255 gives a = 2 and b = 25, and their parities choose the edge.
    float V;
    Edges Before; // the edge of the previous target
    Edges Expected;
};

TEST_F(FloatingTest, EdgeTargetsFollowTheInjectedValueAndNeverRepeatAnEdge) {
    const EdgeCase cases[] = {
        {"one gives Bottom (a 100 and b 1000 even)", 1.0f, Edges::None, Edges::Bottom},
        {"0.0255 gives Top (a 2 even, b 25 odd)", 0.0255f, Edges::None, Edges::Top},
        {"0.0115 gives Left (a 1 odd, b 11 odd)", 0.0115f, Edges::None, Edges::Left},
        {"0.0115 after Left goes to the top edge", 0.0115f, Edges::Left, Edges::Top},
        {"0.05 gives Right (a 5 odd, b 50 even)", 0.05f, Edges::None, Edges::Right},
        {"Right after Right goes to the bottom", 0.05f, Edges::Right, Edges::Bottom},
        {"Top after Top goes to the left", 0.0255f, Edges::Top, Edges::Left},
        {"Bottom after Bottom goes to the right", 1.0f, Edges::Bottom, Edges::Right},
    };
    // A value that lands on each edge from none, to set up the previous edge.
    auto valueFor = [](Edges e) {
        // Only the edges used as a previous target are asked for; Bottom falls to the default.
        switch (e) {
        case Edges::Left:
            return 0.0115f;
        case Edges::Right:
            return 0.05f;
        case Edges::Top:
            return 0.0255f;
        default:
            return 1.0f;
        }
    };
    // Radius 0.4: half the collider's width is a 0.4 margin.
    const float m = 0.4f;
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* item = Make<ProbeItem>(0.4f);
        // A new item has no previous edge, so a first call puts it on one. With the same value
        // again, Left would repeat, and the second call must give Top instead.
        if (c.Before != Edges::None) {
            item->GetRandomPointOnEdgesOfRectangle(valueFor(c.Before));
            // Stops the case if the set-up missed its edge, since the repeat rule would then go
            // untested.
            ASSERT_EQ(item->LastContactEdge(), c.Before);
        }
        Vector3 p = item->GetRandomPointOnEdgesOfRectangle(c.V);
        EXPECT_EQ(item->LastContactEdge(), c.Expected);
        EXPECT_FLOAT_EQ(p.z, BottomRight.z);
        switch (c.Expected) {
        case Edges::Left:
            // The centre stays one margin inside the border: x is -2.6 or 2.6 on the sides, y is
            // 4.6 or -4.6 at the top and bottom.
            EXPECT_NEAR(p.x, -3 + m, 1e-5);
            break;
        case Edges::Right:
            EXPECT_NEAR(p.x, 3 - m, 1e-5);
            break;
        case Edges::Top:
            EXPECT_NEAR(p.y, 5 - m, 1e-5);
            break;
        case Edges::Bottom:
            EXPECT_NEAR(p.y, -5 + m, 1e-5);
            break;
        default:
            break;
        }
        // The free coordinate stays inside the margins; the y range is drawn top to bottom.
        if (c.Expected == Edges::Left || c.Expected == Edges::Right) {
            // The 1e-5 slack covers float rounding at the ends of the range.
            EXPECT_GE(p.y, -5 + m - 1e-5);
            EXPECT_LE(p.y, 5 - m + 1e-5);
        } else {
            EXPECT_GE(p.x, -3 + m - 1e-5);
            EXPECT_LE(p.x, 3 - m + 1e-5);
        }
        GameObject::Destroy(item->GetGameObject());
    }
}

TEST_F(FloatingTest, EdgeTargetsSpreadOverTheWholeEdgeInsideTheMargin) {
    auto* item = Make<ProbeItem>(0.5f);
    // Both start outside the rectangle on the wrong side, so the first sample replaces them.
    float lowest = 10, highest = -10;
    for (int i = 0; i < 400; ++i) {
        Vector3 p = item->GetRandomPointOnEdgesOfRectangle(0.0115f); // Left, or Top after Left
        // The same value gives Left and Top in turn, so half of the 400 calls, 200, are samples of
        // the left edge.
        if (item->LastContactEdge() != Edges::Left) continue;
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
    }
    EXPECT_GE(lowest, -4.5f);
    EXPECT_LE(highest, 4.5f);
    // The margin of 0.5 limits y to -4.5 and 4.5. Coming within a unit of both ends shows that the
    // draw uses the whole edge and not just its middle.
    EXPECT_LT(lowest, -3.5f);
    EXPECT_GT(highest, 3.5f);
}

TEST_F(FloatingTest, InsideTargetsKeepNoMargin) {
    auto* item = Make<ProbeItem>(1.0f);
    float left = 10, right = -10, bottom = 10, top = -10;
    for (int i = 0; i < 2000; ++i) {
        Vector3 p = item->GetRandomPointInRectangle();
        // Unlike the edge targets, these may put the centre right on the border, where half of the
        // item hangs outside.
        ASSERT_GE(p.x, -3.0f);
        ASSERT_LE(p.x, 3.0f);
        ASSERT_GE(p.y, -5.0f);
        ASSERT_LE(p.y, 5.0f);
        ASSERT_FLOAT_EQ(p.z, TopLeft.z);
        left = std::min(left, p.x), right = std::max(right, p.x);
        bottom = std::min(bottom, p.y), top = std::max(top, p.y);
    }
    // Closer to the sides than the collider's 1-unit margin would allow.
    EXPECT_LT(left, -2.5f);
    // A margin of 1 would hold x within 2 and y within 4, so values past 2.5 and 4.5 can only come
    // from a draw without one.
    EXPECT_GT(right, 2.5f);
    EXPECT_LT(bottom, -4.5f);
    EXPECT_GT(top, 4.5f);
}

// ---- Legs ----

TEST_F(FloatingTest, ALegTakesDistanceOverSpeedOnUnscaledTimeWhileTheGameIsStopped) {
    struct Case {
        const char* Name;
        std::optional<float> CustomSpeed;
        double Seconds; // 4 units at speed 2, or at the custom speed
    };
    const Case cases[] = {{"the element's speed", std::nullopt, 2.0}, {"a custom speed", 8.0f, 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* item = Make<ProbeItem>();
        item->GetTransform()->SetPosition(Vector3(0, 0, 10));
        // With game time at 0, a leg on scaled time would never move.
        engine::Time::SetTimeScale(0);
        int done = 0;
        item->FloatToPosition(Vector3(4, 0, 10), engine::Ease::Linear, c.CustomSpeed, [&] { ++done; });
        H.Seconds(c.Seconds / 2);
        // A linear leg from 0 to 4 is at 2 after half its time; the tolerance allows for whole
        // frames.
        EXPECT_NEAR(item->GetTransform()->Position().x, 2.0f, 0.15f);
        EXPECT_EQ(done, 0);
        // One frame extra, so rounding to whole frames cannot leave the leg a step short of its
        // end.
        H.Seconds(c.Seconds / 2 + EngineHarness::Dt);
        EXPECT_EQ(done, 1);
        EXPECT_FLOAT_EQ(item->GetTransform()->Position().x, 4.0f);
        GameObject::Destroy(item->GetGameObject());
        H.Frame();
    }
}

TEST_F(FloatingTest, WanderingGoesFromEdgeToEdgeAndHitsEachBorder) {
    auto* item = Make<ProbeItem>();
    item->_onlyBounceFromEdges = true;
    // Two edge targets are at most about 10.3 units apart (5 across, 9 up), so a leg takes roughly
    // half a second and three hits fit easily into 3 seconds.
    item->_speed = 20.0f;
    engine::Time::SetTimeScale(0);
    item->StartFloating();
    EXPECT_TRUE(item->GetGameObject()->ActiveSelf());
    H.Seconds(3);
    EXPECT_GE(item->Hits, 3);
    Vector3 p = item->GetTransform()->Position();
    EXPECT_LE(std::fabs(p.x), 3.0f);
    EXPECT_LE(std::fabs(p.y), 5.0f);
}

TEST_F(FloatingTest, UpdateFloatingRestartsOnlyWhileAHandleHoldsATween) {
    auto* item = Make<ProbeItem>();
    item->GetGameObject()->SetActive(false);
    // Never started: nothing happens, the object stays hidden.
    item->UpdateFloating();
    EXPECT_FALSE(item->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(item->CurrentLeg().HasActiveTween());

    item->StartFloating();
    // The handle's id tells one leg from the next: a changed id means the leg was restarted.
    uint64_t first = item->CurrentLeg().Handle().Id();
    item->UpdateFloating();
    EXPECT_TRUE(item->CurrentLeg().HasActiveTween());
    EXPECT_NE(item->CurrentLeg().Handle().Id(), first);

    // A leg that ended by itself still holds its handle.
    item->StopFloating();
    item->GetTransform()->SetPosition(Vector3(0, 0, 10));
    item->FloatToPosition(Vector3(0.5f, 0, 10), engine::Ease::Linear);
    // Half a unit at speed 2 takes 0.25 seconds, so the leg is over well before this wait is.
    H.Seconds(0.5);
    uint64_t finished = item->CurrentLeg().Handle().Id();
    item->UpdateFloating();
    // The refresh asks whether a handle is held, not whether the item is moving, so a finished leg
    // is started anew.
    EXPECT_NE(item->CurrentLeg().Handle().Id(), finished);

    // A cancelled one does not.
    item->StopFloating();
    Vector3 stopped = item->GetTransform()->Position();
    item->UpdateFloating();
    // StopFloating lets go of the handle, and that keeps a refresh from setting a stopped item
    // moving again.
    EXPECT_FALSE(item->CurrentLeg().HasActiveTween());
    H.Seconds(0.5);
    EXPECT_EQ(item->GetTransform()->Position(), stopped);
}

TEST_F(FloatingTest, AnOverlayCentresItsElementAndARefreshDoesNotRetargetIt) {
    GameObject* go = GameObject::Create("Overlay");
    go->GetTransform()->SetPosition(Vector3(0.5f, -1, 10));
    // Kept inactive until the element is wired in and Initialize has run.
    go->SetActive(false);
    auto* overlay = go->AddComponent<UI::Overlays::Floating3DItemOverlayUI>();
    auto* item = Make<ProbeItem>(0.5f, go);
    item->GetTransform()->SetLocalPosition(Vector3(2, 2, 0));
    overlay->Floating3DItemOverlayUiElement = item;
    overlay->Initialize();

    overlay->Open();
    // Open drops the element's own offset of (2, 2), so it starts at the overlay's position.
    EXPECT_EQ(item->GetTransform()->LocalPosition(), Vector3::Zero());
    EXPECT_TRUE(item->GetGameObject()->ActiveInHierarchy());
    ASSERT_TRUE(item->CurrentLeg().HasActiveTween());
    uint64_t leg = item->CurrentLeg().Handle().Id();
    H.Seconds(0.2);
    // The refresh of all overlays must leave a running leg alone, whereas a direct UpdateFloating
    // call would start a new one and change the id.
    UI::Overlays::OverlayUI::UpdateOverlays();
    EXPECT_EQ(item->CurrentLeg().Handle().Id(), leg);

    overlay->Close();
    // Close hides the element itself and also cancels its leg, so nothing keeps moving out of
    // sight.
    EXPECT_FALSE(item->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(item->CurrentLeg().HasActiveTween());
}

// ---- The key bubble ----

class KeyBubbleTest : public FloatingTest {
protected:
    void SetUp() override {
        // The base sets the rectangle first, because Open at the end starts a leg that needs a
        // target in it.
        FloatingTest::SetUp();
        GameObject* go = GameObject::Create("KeyBubbleOverlay");
        go->SetActive(false);
        Overlay = go->AddComponent<UI::Overlays::Floating3DRewardedKeyBubbleOverlayUI>();
        Bubble = Make<el::Floating3DRewardedKeyBubbleUIElement>(0.5f, go);
        // The list holds the same sphere as _collider, so CollidersOn can read the result of a pop
        // from that one collider.
        Bubble->_colliders = {engine::Ref<engine::Collider>(Bubble->_collider.Get())};
        Bubble->_keyObject = GameObject::Create("Key", Bubble->GetGameObject());
        Bubble->GetGameObject()->SetActive(false);
        Overlay->Floating3DItemOverlayUiElement = Bubble;
        Overlay->Initialize();
        // The event is static and outlives the fixture, so TearDown must detach this callback
        // before the fixture goes away.
        _popped = el::Floating3DRewardedKeyBubbleUIElement::Popped.Attach(
            [this](el::Floating3DItemOverlayUIElement* e) { Popped.push_back(e); });
        Overlay->Open();
    }
    void TearDown() override {
        el::Floating3DRewardedKeyBubbleUIElement::Popped.Detach(_popped);
        FloatingTest::TearDown();
    }
    // The bubble answers to the press itself, not to a full click.
    void Tap() { Bubble->OnPointerDown(engine::PointerEventData()); }
    bool CollidersOn() const { return Bubble->_collider->Enabled(); }

    UI::Overlays::Floating3DRewardedKeyBubbleOverlayUI* Overlay = nullptr;
    el::Floating3DRewardedKeyBubbleUIElement* Bubble = nullptr;
    std::vector<el::Floating3DItemOverlayUIElement*> Popped;

private:
    engine::Subscription _popped;
};

TEST_F(KeyBubbleTest, ATapPopsItOnceAndTheLevelEndThenLeavesItAlone) {
    ASSERT_TRUE(Bubble->CurrentLeg().HasActiveTween());
    Tap();
    ASSERT_EQ(Popped.size(), 1u);
    EXPECT_EQ(Popped[0], Bubble);
    EXPECT_TRUE(Bubble->IsInGamePopped());
    EXPECT_FALSE(CollidersOn());
    EXPECT_FALSE(Bubble->CurrentLeg().HasActiveTween());
    Vector3 where = Bubble->GetTransform()->Position();
    // A leg still running would carry the bubble up to a unit in this time at speed 2.
    H.Seconds(0.5);
    EXPECT_EQ(Bubble->GetTransform()->Position(), where);

    Tap();
    // False says there was nothing left to pop. Neither this call nor the second tap may raise the
    // event again.
    EXPECT_FALSE(Overlay->PopIfNotPopped());
    EXPECT_EQ(Popped.size(), 1u);
}

TEST_F(KeyBubbleTest, TheLevelEndPopsABubbleThePlayerLeftAlone) {
    EXPECT_TRUE(Overlay->PopIfNotPopped());
    ASSERT_EQ(Popped.size(), 1u);
    // This flag tells a player's tap from a pop at the level's end; the event, the colliders and
    // the leg behave the same in both.
    EXPECT_FALSE(Bubble->IsInGamePopped());
    EXPECT_FALSE(CollidersOn());
    EXPECT_FALSE(Bubble->CurrentLeg().HasActiveTween());
}

TEST_F(KeyBubbleTest, MadeActiveAgainItShowsItsKeyIsTappableAndWandersFromWhereItStands) {
    Tap();
    Bubble->_keyObject->SetActive(false); // the key flew off
    Bubble->GetGameObject()->SetActive(false);
    // A known spot away from the overlay's centre, so a bubble that jumped back to the centre
    // would be noticed.
    Bubble->GetTransform()->SetPosition(Vector3(1, 2, 10));

    // Becoming active is what resets the bubble; no other call is made between here and the
    // checks.
    Bubble->GetGameObject()->SetActive(true);
    EXPECT_TRUE(Bubble->_keyObject->ActiveSelf());
    EXPECT_FALSE(Bubble->IsInGamePopped());
    EXPECT_FALSE(Bubble->IsBlocked());
    EXPECT_TRUE(CollidersOn());
    EXPECT_TRUE(Bubble->CurrentLeg().HasActiveTween());
    H.Frame();
    // After one frame it may have moved a little, but must still be close to where it was put.
    EXPECT_LT(Vector3::Distance(Bubble->GetTransform()->Position(), Vector3(1, 2, 10)), 0.1f);
    H.Seconds(0.5);
    EXPECT_GT(Vector3::Distance(Bubble->GetTransform()->Position(), Vector3(1, 2, 10)), 0.2f);

    Tap();
    // The second pop is counted, so the reset cleared the popped state along with the looks.
    EXPECT_EQ(Popped.size(), 2u);
}

// ---- The handler ----

TEST_F(FloatingTest, TheHandlerMeasuresTheCameraRectangleAtTheOverlayDepth) {
    engine::Screen::SetResolution(400, 800, false);
    // Raised to y 100 so that a result that ignored the camera's position would be far off.
    GameObject* parent = MakeRig(Vector3(0, 100, 0));

    // 60 degrees high at 10 units: 2 x 10 x tan 30 tall, half as wide.
    float halfHeight = 10.0f * std::tan(30.0f * 3.14159265f / 180.0f);
    // The half height is about 5.77 and the 400 x 800 screen is half as wide as it is high, so x
    // runs to about 2.89 on each side and y from 94.23 to 105.77.
    EXPECT_NEAR(Handler::ViewportTopLeft().x, -halfHeight * 0.5f, 1e-3);
    EXPECT_NEAR(Handler::ViewportTopLeft().y, 100 + halfHeight, 1e-3);
    EXPECT_NEAR(Handler::ViewportBottomRight().x, halfHeight * 0.5f, 1e-3);
    EXPECT_NEAR(Handler::ViewportBottomRight().y, 100 - halfHeight, 1e-3);
    EXPECT_NEAR(Handler::ViewportHalfBottomRight().y, 100, 1e-3);
    EXPECT_NEAR(Handler::ViewportTopLeft().z, 10, 1e-3);
    // The ratio is measured against the size at initialisation, so it starts at 1 and halves when
    // 400 x 800 becomes 200 x 400.
    EXPECT_FLOAT_EQ(Handler::CurrentResolutionRatio(), 1.0f);

    engine::Screen::SetResolution(200, 400, false);
    Handler::UpdateBorders();
    EXPECT_FLOAT_EQ(Handler::CurrentResolutionRatio(), 0.5f);
    // The middle pixel of the 200 x 400 screen must land on the camera's axis, 10 units out.
    Vector3 p = Handler::ScreenPointToOverlayUIPoint(Vector3(100, 200, 10));
    EXPECT_NEAR(p.x, 0, 1e-3);
    EXPECT_NEAR(p.y, 100, 1e-3);
    EXPECT_NEAR(p.z, 10, 1e-3);

    Handler::SetActiveCurrentFloatingObject(false);
    EXPECT_FALSE(parent->ActiveSelf());
    Handler::SetActiveCurrentFloatingObject(true);
    EXPECT_TRUE(parent->ActiveSelf());
    // The screen size outlasts the test, so it is put back for the ones that follow.
    engine::Screen::SetResolution(720, 1280, false);
}

// ---- The key slots ----

TEST_F(FloatingTest, ARectElementHangsOnItsAnchorByItsPivot) {
    struct Case {
        const char* Name;
        engine::Vector2 Anchor, Pivot;
        engine::Rect Rect;
        float X, Y;
    };
    // The expected centre is the anchor's point, plus the offset, plus (0.5 - pivot) times the
    // size. For the key slots' row, x is 3 - 0.28 - 0.39 = 2.33 and y is 5 - 1.2 - 0.39 = 3.41.
    const Case cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0, 1, 1}, 0, 0},
        {"top-right corner on the top-right corner", {1, 1}, {1, 1}, {0, 0, 1, 1}, 2.5f, 4.5f},
        {"bottom-left with an offset", {0, 0}, {0, 0}, {0.2f, 0.3f, 2, 1}, -1.8f, -4.2f},
        {"anchors beyond the rectangle are clamped", {1.5f, -0.5f}, {0.5f, 0.5f}, {0, 0, 1, 1}, 3, -5},
        {"the key slots' row, top right", {1, 1}, {1, 1}, {-0.28f, -1.2f, 0.78f, 0.78f}, 2.33f, 3.41f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* e = GameObject::Create("Rect")
                      ->AddComponent<UI::Overlays::Rect3DOverlayUIElements::Rect3DOverlayUIElement>();
        // x and y must be overwritten, while z has to stay 7 although both corners lie at z 10.
        e->GetTransform()->SetPosition(Vector3(9, 9, 7));
        e->Anchor = c.Anchor;
        e->Pivot = c.Pivot;
        e->RectTransform = c.Rect;
        e->UpdatePositionInWorldRect(TopLeft, BottomRight);
        Vector3 p = e->GetTransform()->Position();
        EXPECT_NEAR(p.x, c.X, 1e-5);
        EXPECT_NEAR(p.y, c.Y, 1e-5);
        EXPECT_FLOAT_EQ(p.z, 7); // its own z
    }
}

class KeySlotsTest : public FloatingTest {
protected:
    void SetUp() override {
        FloatingTest::SetUp();
        GameObject* go = GameObject::Create("KeySlots");
        // Never opened by these tests: flights and landings have to work on a closed overlay.
        go->SetActive(false);
        Slots = go->AddComponent<UI::Overlays::KeySlotsRect3DOverlayUI>();
        for (int i = 0; i < 3; ++i) {
            GameObject* s = GameObject::Create("Slot" + std::to_string(i), go);
            auto* slot =
                s->AddComponent<UI::Overlays::Rect3DOverlayUIElements::KeySlotRect3DOverlayUIElement>();
            slot->_activeKey = GameObject::Create("Lit", s);
            slot->_activeKey->SetActive(false);
            // Slots stand one unit apart at x 0, 1 and 2, which makes the flight distances easy to
            // work out.
            s->GetTransform()->SetPosition(Vector3(float(i), 0, 10));
            Slots->_keySlots[size_t(i)] = slot;
        }
        // One moving key serves all three slots, so flights share it.
        GameObject* moving = GameObject::Create("MovingKey", go);
        moving->SetActive(false);
        Slots->_movingKey = moving->GetTransform();
        Key = GameObject::Create("KeyInTheBubble");
    }
    bool Lit(int i) const { return Slots->Slot(i)->IsLit(); }

    UI::Overlays::KeySlotsRect3DOverlayUI* Slots = nullptr;
    GameObject* Key = nullptr;
};

TEST_F(KeySlotsTest, AFlightTakesTheSquareRootOfItsDistanceInSecondsWhileTheGameIsStopped) {
    struct Case {
        float Distance;
        double Seconds;
    };
    engine::Time::SetTimeScale(0);
    int slot = 0;
    // The root of 4 is 2 seconds and of 0.25 half a second, so a short flight is slower for its
    // length than a long one.
    for (Case c : {Case{4, 2.0}, Case{0.25f, 0.5}}) {
        SCOPED_TRACE(c.Distance);
        // Straight above the slot, so the distance is exactly the y value.
        Key->GetTransform()->SetPosition(Vector3(float(slot), c.Distance, 10));
        int landed = 0;
        // The overlay stays closed: keys fly all the same.
        Slots->PlaceKey(slot, Key, [&] { ++landed; });
        GameObject* moving = Slots->_movingKey->GetGameObject();
        EXPECT_TRUE(moving->ActiveSelf());
        // Stops two frames before the landing; the three frames after it then pass the end by one.
        H.Seconds(c.Seconds - 2 * EngineHarness::Dt);
        EXPECT_EQ(landed, 0);
        EXPECT_FALSE(Lit(slot));
        H.Seconds(3 * EngineHarness::Dt);
        EXPECT_EQ(landed, 1);
        EXPECT_TRUE(Lit(slot));
        EXPECT_FALSE(moving->ActiveSelf());
        EXPECT_LT(Vector3::Distance(Slots->_movingKey->Position(), Vector3(float(slot), 0, 10)), 1e-4f);
        // The next case takes a fresh slot, as this one is already lit and would fail the check
        // for being dark in flight.
        ++slot;
    }
}

TEST_F(KeySlotsTest, ASecondKeyIntoOneSlotLandsTheFirstAtOnce) {
    auto* slot = Slots->Slot(1);
    GameObject* first = GameObject::Create("First");
    first->GetTransform()->SetPosition(Vector3(1, 4, 10));
    int firstLanded = 0, secondLanded = 0;
    slot->PlaceKey(first, [&] { ++firstLanded; });
    // The first flight covers 4 units and lasts 2 seconds, so the second key arrives while it is
    // still in the air.
    H.Seconds(0.5);
    GameObject* second = GameObject::Create("Second");
    second->GetTransform()->SetPosition(Vector3(1, 1, 10));
    slot->PlaceKey(second, [&] { ++secondLanded; });
    // Its completion ran: the slot is lit (the moving key it flew is hidden there).
    EXPECT_EQ(firstLanded, 1);
    EXPECT_TRUE(slot->IsLit());
    // The second flight covers 1 unit in 1 second, plus a little slack.
    H.Seconds(1.1);
    EXPECT_EQ(secondLanded, 1);
    // The first landing was brought forward, and must not be reported again at its old time.
    EXPECT_EQ(firstLanded, 1);
}

TEST_F(KeySlotsTest, ASlotIndexOutsideTheThreeIsClampedNeverOutOfRange) {
    struct Case {
        int Index, Slot;
    };
    for (Case c : {Case{3, 2}, Case{7, 2}, Case{-1, 0}}) {
        SCOPED_TRACE(c.Index);
        EXPECT_EQ(UI::Overlays::KeySlotsRect3DOverlayUI::ValidSlotIndex(c.Index), c.Slot);
        // Two cases end in slot 2, so it is put out first; otherwise the key from the earlier case
        // would pass the later one.
        Slots->Slot(c.Slot)->DeActivateKey();
        Key->GetTransform()->SetPosition(Vector3(0, 1, 10));
        Slots->PlaceKey(c.Index, Key);
        // Long enough for either slot: from (0, 1) it is 1 unit to slot 0, and about 2.24 to slot
        // 2, which takes about 1.5 seconds.
        H.Seconds(2.0);
        EXPECT_TRUE(Lit(c.Slot));
    }
}

TEST_F(KeySlotsTest, AKeyFromAScreenPointStartsOnTheOverlayPlane) {
    engine::Screen::SetResolution(400, 800, false);
    // The screen point is converted through the handler's static camera, so a rig has to exist
    // before the key is placed.
    MakeRig(Vector3::Zero());
    Slots->GetTransform()->SetPosition(Vector3(0, 0, 10));
    Slots->_movingKey->SetRotation(engine::Quaternion::Euler(Vector3(0, 0, 30)));
    engine::Quaternion before = Slots->_movingKey->Rotation();

    Slots->PlaceKey(0, engine::Vector2(200, 400), engine::Quaternion::Euler(Vector3(0, 90, 0)));
    // Read before any frame runs, so this is the flight's starting point: the middle of the 400 x
    // 800 screen on the plane at z 10.
    Vector3 start = Slots->_movingKey->Position();
    EXPECT_NEAR(start.x, 0, 1e-3);
    EXPECT_NEAR(start.y, 0, 1e-3);
    EXPECT_NEAR(start.z, 10, 1e-3);
    // The rotation passed in is not applied at the start: the moving key still has its own
    // 30-degree turn.
    EXPECT_NEAR(engine::Quaternion::Angle(Slots->_movingKey->Rotation(), before), 0, 1e-3);
    engine::Screen::SetResolution(720, 1280, false);
}

} // namespace
} // namespace heist::testing
