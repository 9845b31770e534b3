/*
 * Checks how anchors, pivot, size delta and anchored position become a rect and world corners, and
 * how a change to a parent, canvas or screen reaches the children. The plain layout tests build a
 * parent of known size without a canvas, set values on a child and read the result straight back.
 * The canvas tests start from the 720x1280 screen that UITest sets up. After a change of
 * resolution they run a layout pass, through UpdateRootLayout or a Frame, before they read
 * corners.
 */
#include "tests/engine/ui/UITestSupport.h"

#include "engine/math/Mathf.h"

using namespace engine;
using namespace engine::ui;
using heist::testing::UITest;

namespace {

// Compares field by field, so a failure names the coordinate that is off. The tolerance absorbs
// float rounding from the anchor arithmetic.
void ExpectRect(const Rect& a, const Rect& b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.width, b.width, 1e-3f);
    EXPECT_NEAR(a.height, b.height, 1e-3f);
}

class Layout : public UITest {};

// A parent of 400x200 with its pivot at the centre: its rect runs (-200,-100)-(200,100).
TEST_F(Layout, AnchorsPivotAndSizeDeltaGiveTheRect) {
    // The size is the anchor span plus SizeDelta, and the pivot sits at its own fraction of that
    // span plus Anchored. For "stretched with pivot" the anchors span x -100 to 100 and y -100 to
    // 100, so the size is 200+0 by 200-20. The pivot (0,1) lands at (-100+10, 100+0), which puts
    // the lower-left corner at (-90, 100-180) = (-90, -80).
    struct Case {
        const char* Name;
        Vector2 AnchorMin, AnchorMax, Pivot, Anchored, SizeDelta;
        Rect InParent;
    } cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}},
        {"corner pivot", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {-190, -80, 30, 40}},
        {"top-right pivot", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}, {145, 45, 50, 50}},
        {"stretched x", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 10}, {-20, 30}, {-190, -5, 380, 30}},
        {"fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-200, -100, 400, 200}},
        {"stretched with pivot", {0.25f, 0}, {0.75f, 1}, {0, 1}, {10, 0}, {0, -20}, {-90, -80, 200, 180}},
    };
    auto* parentGo = GameObject::Create("Parent");
    auto* parent = parentGo->AddComponent<RectTransform>();
    parent->SetSizeDelta({400, 200});
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* rt = GameObject::Create(c.Name, parentGo)->AddComponent<RectTransform>();
        rt->SetAnchorMin(c.AnchorMin);
        rt->SetAnchorMax(c.AnchorMax);
        rt->SetPivot(c.Pivot);
        rt->SetSizeDelta(c.SizeDelta);
        rt->SetAnchoredPosition(c.Anchored);
        ExpectRect(rt->RectInParent(), c.InParent);
        auto corners = rt->GetWorldCorners();
        // Corner 0 is the lower-left and corner 2 the upper-right. The parent stands unscaled at
        // the origin, so its local space equals world space and the same numbers serve for both
        // checks.
        EXPECT_EQ(corners[0], Vector3(c.InParent.xMin(), c.InParent.yMin(), 0));
        EXPECT_EQ(corners[2], Vector3(c.InParent.xMax(), c.InParent.yMax(), 0));
    }
}

TEST_F(Layout, OffsetsAndFillAgreeWithTheAnchors) {
    auto* parentGo = GameObject::Create("Parent");
    parentGo->AddComponent<RectTransform>()->SetSizeDelta({400, 200});
    auto* rt = GameObject::Create("R", parentGo)->AddComponent<RectTransform>();
    rt->SetFill();
    EXPECT_EQ(rt->OffsetMin(), Vector2(0, 0));
    EXPECT_EQ(rt->OffsetMax(), Vector2(0, 0));
    // Offsets are distances from the anchored corners. The lower-left becomes (-200+10, -100+20) =
    // (-190, -80) and the upper-right (200-30, 100-40) = (170, 60), which leaves a size of
    // 360x140.
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    ExpectRect(rt->RectInParent(), Rect(-190, -80, 360, 140));
    EXPECT_EQ(rt->OffsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt->OffsetMax(), Vector2(-30, -40));
}

TEST_F(Layout, AParentResizeMovesAndResizesItsChildren) {
    auto* parentGo = GameObject::Create("Parent");
    auto* parent = parentGo->AddComponent<RectTransform>();
    parent->SetSizeDelta({400, 200});
    auto* stretch = GameObject::Create("S", parentGo)->AddComponent<RectTransform>();
    stretch->SetFill();
    // A grandchild, so the resize has to pass through the stretched rect to reach it.
    auto* corner = GameObject::Create("C", stretch->GetGameObject())->AddComponent<RectTransform>();
    corner->SetAnchorMin({1, 1});
    corner->SetAnchorMax({1, 1});
    corner->SetSizeDelta({10, 10});
    parent->SetSizeDelta({600, 300});
    ExpectRect(stretch->RectInParent(), Rect(-300, -150, 600, 300));
    // The corner rect is centred on the new upper-right corner (300, 150), and half its size of 10
    // reaches 5 further on both axes. No frame runs between the resize and this read.
    EXPECT_EQ(corner->GetWorldCorners()[2], Vector3(305, 155, 0));
}

TEST_F(Layout, MovingTheLocalPositionMovesTheAnchoredPosition) {
    auto* parentGo = GameObject::Create("Parent");
    parentGo->AddComponent<RectTransform>()->SetSizeDelta({400, 200});
    auto* rt = GameObject::Create("R", parentGo)->AddComponent<RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    // The local position counts from the parent's pivot, the anchored position from the anchor at
    // (-200, -100). So -150+200 gives 50 and -50+100 gives 50, while z passes through unchanged.
    rt->GetTransform()->SetLocalPosition({-150, -50, 3});
    EXPECT_EQ(rt->AnchoredPosition(), Vector2(50, 50));
    EXPECT_EQ(rt->AnchoredPosition3D(), Vector3(50, 50, 3));
}

TEST_F(Layout, AddingARectTransformKeepsThePose) {
    auto* go = GameObject::Create("G");
    go->GetTransform()->SetLocalPosition({1, 2, 3});
    go->GetTransform()->SetLocalScale({2, 2, 2});
    auto* rt = go->AddComponent<RectTransform>();
    // The RectTransform takes over as the object's transform, so fetch the transform again after
    // adding one instead of keeping the earlier pointer.
    EXPECT_EQ(go->GetTransform(), rt);
    EXPECT_EQ(rt->LocalPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(rt->LocalScale(), Vector3(2, 2, 2));
}

TEST_F(Layout, CanvasScalerScalesWithTheScreen) {
    // Match 0 takes the width ratio, 1080/720 = 1.5, and match 1 the height ratio, 1280/1280 = 1.
    // A match between them blends the ratios as powers: for 1440x1280 at 0.5 they are 2 and 1,
    // giving sqrt(2) and not the average 1.5.
    struct Case {
        int W, H;
        float Match;
        float Scale;
    } cases[] = {
        {720, 1280, 0, 1.0f},
        {1080, 1920, 0, 1.5f},
        {1080, 1280, 1, 1.0f},
        {1440, 1280, 0.5f, std::sqrt(2.0f)},
    };
    auto* canvas = MakeCanvas("Canvas");
    auto* scaler = Go(canvas)->AddComponent<CanvasScaler>();
    scaler->UiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->ReferenceResolution = {720, 1280};
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.W) + "x" + std::to_string(c.H));
        ASSERT_TRUE(Screen::SetResolution(c.W, c.H, false));
        scaler->MatchWidthOrHeight = c.Match;
        // Must follow both the new resolution and the new match value, since the scale is worked
        // out here.
        canvas->UpdateRootLayout();
        EXPECT_NEAR(canvas->ScaleFactor(), c.Scale, 1e-4f);
        Rect r = canvas->GetRectTransform()->Rect();
        // The canvas rect is in canvas units, so 1080 pixels at scale 1.5 are 720 units wide. The
        // world corners below multiply the scale back in.
        EXPECT_NEAR(r.width, c.W / c.Scale, 1e-2f);
        EXPECT_NEAR(r.height, c.H / c.Scale, 1e-2f);
        // A full-screen child covers the screen in pixels.
        auto corners = canvas->GetRectTransform()->GetWorldCorners();
        EXPECT_NEAR(corners[2].x, float(c.W), 1e-2f);
        EXPECT_NEAR(corners[2].y, float(c.H), 1e-2f);
    }
}

TEST_F(Layout, AFillChildFollowsTheScreenAfterAResizeAtTheNextFrame) {
    auto* canvas = MakeCanvas("Canvas");
    auto* panel = GameObject::Create("Panel", Go(canvas))->AddComponent<RectTransform>();
    panel->SetFill();
    ASSERT_TRUE(Screen::SetResolution(400, 800, false));
    // The resize alone is not enough for this test to read corners; the frame carries the new
    // screen size down to the panel.
    Frame();
    auto corners = panel->GetWorldCorners();
    EXPECT_EQ(corners[0], Vector3(0, 0, 0));
    EXPECT_EQ(corners[2], Vector3(400, 800, 0));
}

} // namespace

namespace {

TEST_F(Layout, AReparentKeepingThePoseKeepsTheWorldRectAndOneWithoutFollowsTheNewParent) {
    auto* canvas = MakeCanvas("Canvas");
    auto* small = MakeRect("Small", Go(canvas), Rect(0, 0, 100, 100));
    auto* big = MakeRect("Big", Go(canvas), Rect(200, 200, 400, 200));
    auto* panel = GameObject::Create("Panel", small->GetGameObject())->AddComponent<RectTransform>();
    panel->SetFill();
    auto* leaf = GameObject::Create("Leaf", panel->GetGameObject())->AddComponent<RectTransform>();
    leaf->SetFill();
    auto before = leaf->GetWorldCorners();
    // With true the world corners stay put and the layout values change to suit. The leaf is
    // checked instead of the panel, so the pose must also hold one level further down.
    panel->SetParent(big, true);
    auto after = leaf->GetWorldCorners();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(after[size_t(i)], before[size_t(i)]) << "corner " << i;
    // The panel keeps its fill anchors, so its size delta is its own size minus the new parent's:
    // 100-400 = -300 and 100-200 = -100.
    EXPECT_EQ(panel->SizeDelta(), Vector2(-300, -100));

    auto* other = GameObject::Create("Other", Go(canvas))->AddComponent<RectTransform>();
    other->SetSizeDelta({50, 50});
    // With false the layout values are kept, so the leaf still fills its parent and shrinks to the
    // 50x50 of its new one.
    leaf->SetParent(other, false);
    DrawList list;
    UISystem::BuildOverlay(list); // a UI pass lays out what moved
    EXPECT_EQ(leaf->Rect().width, 50.0f);
    EXPECT_EQ(leaf->GetWorldCorners()[0], other->GetWorldCorners()[0]);
}

} // namespace
