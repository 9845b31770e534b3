// Tweens that reach UI rects, graphics, sprites and materials directly.
#include "tests/engine/tween/TweenFixture.h"

#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using heist::testing::TweenTest;

namespace {
using TweenUiTarget = TweenTest;
} // namespace

TEST_F(TweenUiTarget, MoveAnchoredMovesTheRectInItsParentsLayout) {
    auto* parent = GameObject::Create("Panel");
    auto* prt = parent->AddComponent<RectTransform>();
    prt->SetSizeDelta({400, 400});
    auto* rt = GameObject::Create("Button", parent)->AddComponent<RectTransform>();
    // With both anchors on the same corner the rect hangs from one point, (200, 200) from the
    // panel's centre. The final anchored position (100, -200) therefore means a local position of
    // (200 + 100, 200 - 200) = (300, 0).
    rt->SetAnchorMin({1, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetAnchoredPosition({-100, 0});
    Tween::MoveAnchored(rt, {100, -200}, 1.0f);
    std::vector<Vector2> seen;
    for (int i = 0; i < 4; ++i) {
        Step();
        seen.push_back(rt->AnchoredPosition());
    }
    // The way is (200, -200), so each quarter adds (50, -50) to the start at (-100, 0).
    EXPECT_EQ(seen, (std::vector<Vector2>{{-50, -50}, {0, -100}, {50, -150}, {100, -200}}));
    // Anchored at the parent's top-right corner (200, 200): the local position follows.
    EXPECT_EQ(rt->LocalPosition(), Vector3(300, 0, 0));
}

// Every kind of target runs through the same two tweens, one of the whole colour and one of alpha
// alone, and is read back half way and at the end.
TEST_F(TweenUiTarget, ColourAndAlphaOnEveryKindOfTarget) {
    struct Row {
        const char* Name;
        // Starts the tween to (0, 0.5, 1, 0) (or alpha 0) and returns a reader of the target colour.
        std::function<std::function<Color()>(GameObject*, bool alpha)> Start;
    };
    const Row rows[] = {
        {"a UI graphic",
         [](GameObject* go, bool alpha) -> std::function<Color()> {
             go->AddComponent<RectTransform>();
             auto* img = go->AddComponent<ui::Image>();
             img->Color = {1, 1, 1, 1};
             if (alpha)
                 Tween::Alpha(img, 0.0f, 1.0f);
             else
                 Tween::Color(img, {0, 0.5f, 1, 0}, 1.0f);
             // The reader outlives this lambda, so it captures a Ref to the image and reads the
             // colour anew at each call.
             Ref<ui::Image> ref(img);
             return [ref] { return ref->Color; };
         }},
        {"a sprite renderer",
         [](GameObject* go, bool alpha) -> std::function<Color()> {
             auto* s = go->AddComponent<SpriteRenderer>();
             s->Color = {1, 1, 1, 1};
             if (alpha)
                 Tween::Alpha(s, 0.0f, 1.0f);
             else
                 Tween::Color(s, {0, 0.5f, 1, 0}, 1.0f);
             Ref<SpriteRenderer> ref(s);
             return [ref] { return ref->Color; };
         }},
        {"a material's _Color",
         [](GameObject* go, bool alpha) -> std::function<Color()> {
             // The material is no component of the object, so the object is passed separately as
             // the tween's host. The reader's shared_ptr copy keeps the material alive after Start
             // has returned.
             auto m = std::make_shared<Material>(MaterialKind::Unlit);
             m->SetColor("_Color", {1, 1, 1, 1});
             if (alpha)
                 Tween::Alpha(go, m, 0.0f, 1.0f);
             else
                 Tween::Color(go, m, {0, 0.5f, 1, 0}, 1.0f);
             return [m] { return m->GetColor("_Color"); };
         }},
    };
    for (const Row& row : rows) {
        // Each pass makes a new object, so the colour tween and the alpha tween never write to the
        // same target.
        for (bool alpha : {false, true}) {
            SCOPED_TRACE(std::string(row.Name) + (alpha ? " alpha" : " colour"));
            auto read = row.Start(GameObject::Create("Target"), alpha);
            // Two frames are half of the second: white on its way to (0, 0.5, 1, 0) stands at
            // (0.5, 0.75, 1, 0.5). The alpha tween must leave red, green and blue at 1.
            Step();
            Step();
            if (alpha)
                EXPECT_EQ(read(), (Color{1, 1, 1, 0.5f}));
            else
                EXPECT_EQ(read(), (Color{0.5f, 0.75f, 1, 0.5f}));
            // The other half of the second, after which the exact end value is expected.
            Frames(2, Quarter);
            if (alpha)
                EXPECT_EQ(read(), (Color{1, 1, 1, 0}));
            else
                EXPECT_EQ(read(), (Color{0, 0.5f, 1, 0}));
        }
    }
}

TEST_F(TweenUiTarget, AGraphicTweenDiesWithItsGraphic) {
    auto* go = GameObject::Create("Target");
    go->AddComponent<RectTransform>();
    auto* img = go->AddComponent<ui::Image>();
    auto h = Tween::Color(img, Color::Black(), 1.0f);
    EXPECT_TRUE(Tween::IsTweening(h.Id()));
    // Only the image is destroyed and its game object stays, so the tween has to be tied to the
    // graphic itself. Otherwise it would run on without a target.
    Object::Destroy(img);
    Step();
    EXPECT_FALSE(Tween::IsTweening(h.Id()));
    // An empty Ref starts no tween: the handle comes back with id 0.
    EXPECT_EQ(Tween::MoveAnchored(Ref<RectTransform>(), {1, 1}, 1.0f).Id(), 0u);
}
