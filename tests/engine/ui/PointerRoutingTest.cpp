// Which object a touch reaches across overlay canvases, cameras, their
// canvases and colliders.
#include "tests/engine/ui/UITestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PhysicsRaycaster.h"

#include <SDL.h>

using namespace engine;
using namespace engine::ui;
using heist::testing::UITest;

namespace {

// Points at the running fixture's Hits, and is null outside PointerRouting tests so that Tappable
// then records nothing.
std::vector<std::string>* g_hits = nullptr;

// Records only Down and Click, the two callbacks that show which object took a tap.
class Tappable : public Component, public IPointerDown, public IPointerClick {
public:
    void OnPointerDown(const PointerEventData&) override {
        if (g_hits) g_hits->push_back(GetGameObject()->Name + ".Down");
    }
    void OnPointerClick(const PointerEventData&) override {
        if (g_hits) g_hits->push_back(GetGameObject()->Name + ".Click");
    }
};

// Colliders as spheres the fake physics query knows.
struct FakeSphere {
    // A Ref, so the query can skip a sphere whose object is gone. Centre is a copy taken at
    // creation: moving the object later does not move its sphere.
    Ref<GameObject> Object;
    Vector3 Centre;
    float Radius;
};

// Puts an exact ray and sphere test in place of the physics query, so the cases check the order of
// targets without a physics module. MakeSphere fills the list that the query reads.
class PointerRouting : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        g_hits = &Hits;
        // The query is shared by all raycasters and captures this fixture, so TearDown has to
        // clear it before the fixture goes away.
        PhysicsRaycaster::Query = [this](const Ray& ray, float maxDistance,
                                         int mask) -> std::optional<ColliderHit> {
            std::optional<ColliderHit> best;
            for (auto& s : Spheres) {
                GameObject* go = s.Object.Get();
                // Skips objects that are gone, inactive or on a layer outside the mask. Layer 9 is
                // tested as bit 1 << 9, which is 512.
                if (!go || !go->ActiveInHierarchy() || !(mask & (1 << go->Layer()))) continue;
                Vector3 oc = ray.origin - s.Centre;
                // Solves t*t + 2*b*t + c = 0 for the distance along the ray, which holds only for
                // a direction of length 1. From z -10 towards a sphere of radius 1 at the origin,
                // b is -10 and c is 100-1 = 99, so disc is 1 and t is 10-1 = 9.
                float b = Vector3::Dot(oc, ray.direction);
                float c = Vector3::Dot(oc, oc) - s.Radius * s.Radius;
                float disc = b * b - c;
                // A negative value means the ray misses the sphere. Zero is a ray that just
                // touches it and still counts as a hit.
                if (disc < 0) continue;
                // The smaller root is the point where the ray enters. From inside a sphere it is
                // negative, so the next line rejects that sphere.
                float t = -b - std::sqrt(disc);
                // The distance test keeps the nearest hit, and at equal distances the sphere added
                // first stays.
                if (t < 0 || t > maxDistance || (best && best->Distance <= t)) continue;
                best = ColliderHit{go, ray.GetPoint(t), (ray.GetPoint(t) - s.Centre).Normalized(), t};
            }
            return best;
        };
    }
    // Clears the query and the log pointer before the engine goes down, so nothing reaches this
    // fixture through them during the base teardown.
    void TearDown() override {
        PhysicsRaycaster::Query = nullptr;
        g_hits = nullptr;
        UITest::TearDown();
    }

public:
    // All cameras share one position and differ only in depth, so a sphere at the centre lies
    // under each of them and depth alone ranks the cameras.
    Camera* MakeCamera(const std::string& name, float depth) {
        auto* go = GameObject::Create(name);
        go->GetTransform()->SetPosition({0, 0, -10});
        auto* cam = go->AddComponent<Camera>();
        cam->Depth = depth;
        go->AddComponent<PhysicsRaycaster>();
        return cam;
    }
    // The radius exists only in the list for the fake query; the object itself gets no collider.
    GameObject* MakeSphere(const std::string& name, Vector3 centre, float radius) {
        auto* go = GameObject::Create(name);
        go->GetTransform()->SetPosition(centre);
        go->AddComponent<Tappable>();
        Spheres.push_back({go, centre, radius});
        return go;
    }
    std::string First() {
        std::vector<RaycastResult> out;
        EventSystem::RaycastAll({360, 640}, out);
        return out.empty() ? "" : out.front().Object()->Name;
    }
    std::vector<std::string> Hits;
    std::vector<FakeSphere> Spheres;
};

TEST_F(PointerRouting, TheRaycastOrderTable) {
    // Each case builds its scene from scratch and taps the screen centre.
    struct Case {
        const char* Name;
        std::function<void(PointerRouting&)> Build;
        std::vector<std::string> Expected;
    };
    std::vector<Case> cases = {
        {"overlay UI over a collider",
         [](PointerRouting& t) {
             t.MakeCamera("Cam", 0);
             t.MakeSphere("Ball", {0, 0, 0}, 1);
             auto* c = MakeCanvas("Hud");
             MakeImage("Button", Go(c), Rect(0, 0, 720, 1280))->GetGameObject()->AddComponent<Tappable>();
         },
         {"Button.Down", "Button.Click"}},
        {"the collider when the overlay graphic is no raycast target",
         [](PointerRouting& t) {
             t.MakeCamera("Cam", 0);
             t.MakeSphere("Ball", {0, 0, 0}, 1);
             auto* c = MakeCanvas("Hud");
             auto* img = MakeImage("Button", Go(c), Rect(0, 0, 720, 1280));
             img->GetGameObject()->AddComponent<Tappable>();
             // The image keeps its Tappable, so the case shows that the graphic decides whether an
             // object can be hit, not the presence of a handler.
             img->RaycastTarget = false;
         },
         {"Ball.Down", "Ball.Click"}},
        {"a higher camera's collider over a lower camera's full-screen panel",
         [](PointerRouting& t) {
             auto* low = t.MakeCamera("Low", 0);
             t.MakeCamera("High", 1);
             t.MakeSphere("Bubble", {0, 0, 0}, 1);
             // The panel belongs to the low camera. Its place before colliders holds only within
             // that camera, so the hit from the camera of depth 1 comes first.
             auto* c = MakeCanvas("Panel", 0, RenderMode::ScreenSpaceCamera, low);
             MakeImage("Input", Go(c), Rect(0, 0, 720, 1280))->GetGameObject()->AddComponent<Tappable>();
         },
         {"Bubble.Down", "Bubble.Click"}},
        {"a camera-space panel over its own camera's colliders",
         [](PointerRouting& t) {
             // The ray enters the ball after 9 units and the panel plane lies at 50, so sorting by
             // distance would give the ball.
             auto* cam = t.MakeCamera("Cam", 0);
             t.MakeSphere("Ball", {0, 0, 0}, 1);
             auto* c = MakeCanvas("Panel", 0, RenderMode::ScreenSpaceCamera, cam);
             c->PlaneDistance = 50; // behind the ball, and still first
             MakeImage("Input", Go(c), Rect(0, 0, 720, 1280))->GetGameObject()->AddComponent<Tappable>();
         },
         {"Input.Down", "Input.Click"}},
        {"a transparent blocker without handlers stops the tap",
         [](PointerRouting& t) {
             t.MakeCamera("Cam", 0);
             t.MakeSphere("Ball", {0, 0, 0}, 1);
             auto* c = MakeCanvas("Popup", 3);
             // No object from the blocker up to its canvas has a handler. The event may climb to
             // parents but does not fall through to the ball behind.
             MakeImage("Blocker", Go(c), Rect(0, 0, 720, 1280))->Color = Color::Clear();
         },
         {}},
        {"a disabled handler passes the event to its parent",
         [](PointerRouting&) {
             auto* c = MakeCanvas("Hud");
             auto* parent = MakeImage("Parent", Go(c), Rect(0, 0, 720, 1280));
             parent->GetGameObject()->AddComponent<Tappable>();
             auto* child = MakeImage("Child", Go(parent), Rect(0, 0, 720, 1280));
             // Only the component is disabled. The child's image still takes the hit, and the
             // search for a handler then climbs to the parent.
             child->GetGameObject()->AddComponent<Tappable>()->SetEnabled(false);
         },
         {"Parent.Down", "Parent.Click"}},
        {"a higher sorting order wins between overlays",
         [](PointerRouting&) {
             // The winner is created first, so an order in which later canvases win would fail
             // this case.
             MakeImage("Top", Go(MakeCanvas("A", 2)), Rect(0, 0, 720, 1280))
                 ->GetGameObject()
                 ->AddComponent<Tappable>();
             MakeImage("Under", Go(MakeCanvas("B", 1)), Rect(0, 0, 720, 1280))
                 ->GetGameObject()
                 ->AddComponent<Tappable>();
         },
         {"Top.Down", "Top.Click"}},
        {"the later sibling wins within a canvas",
         [](PointerRouting&) {
             auto* c = MakeCanvas("Hud");
             MakeImage("First", Go(c), Rect(0, 0, 720, 1280))->GetGameObject()->AddComponent<Tappable>();
             MakeImage("Second", Go(c), Rect(0, 0, 720, 1280))->GetGameObject()->AddComponent<Tappable>();
         },
         {"Second.Down", "Second.Click"}},
        {"a disabled canvas is not hit",
         [](PointerRouting&) {
             auto* c = MakeCanvas("Hud", 5);
             MakeImage("Off", Go(c), Rect(0, 0, 720, 1280))->GetGameObject()->AddComponent<Tappable>();
             // At order 5 this canvas would beat the one at 1, so only its disabled state can send
             // the tap to "On".
             c->SetEnabled(false);
             MakeImage("On", Go(MakeCanvas("Low", 1)), Rect(0, 0, 720, 1280))
                 ->GetGameObject()
                 ->AddComponent<Tappable>();
         },
         {"On.Down", "On.Click"}},
        {"a canvas group that does not block lets the tap through",
         [](PointerRouting&) {
             auto* c = MakeCanvas("Hud", 5);
             MakeImage("Ghost", Go(c), Rect(0, 0, 720, 1280))->GetGameObject()->AddComponent<Tappable>();
             // The group sits on the canvas object and acts on the image below it, which keeps its
             // raycast target setting and its handler.
             Go(c)->AddComponent<CanvasGroup>()->BlocksRaycasts = false;
             MakeImage("Under", Go(MakeCanvas("Low", 1)), Rect(0, 0, 720, 1280))
                 ->GetGameObject()
                 ->AddComponent<Tappable>();
         },
         {"Under.Down", "Under.Click"}},
        {"the nearer of two colliders",
         [](PointerRouting& t) {
             t.MakeCamera("Cam", 0);
             // The far sphere is added first, so taking the first hit would fail. Its entry
             // distance is 14 against 9 for the near one.
             t.MakeSphere("Far", {0, 0, 5}, 1);
             t.MakeSphere("Near", {0, 0, 0}, 1);
         },
         {"Near.Down", "Near.Click"}},
        {"the event mask hides a collider",
         [](PointerRouting& t) {
             auto* cam = t.MakeCamera("Cam", 0);
             // Sets all bits except 9. "Hidden" is the nearer sphere, so the tap reaches "Behind"
             // only if the camera's mask is passed on to the query.
             cam->EventMask = ~(1 << 9);
             t.MakeSphere("Hidden", {0, 0, 0}, 1)->SetLayer(9);
             t.MakeSphere("Behind", {0, 0, 5}, 1);
         },
         {"Behind.Down", "Behind.Click"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases share one fixture and start from an empty scene. The fake query from SetUp
        // must stay in place through these resets, because the loop does not set it again.
        Engine::Reset();
        Input::Reset();
        EventSystem::Reset();
        Spheres.clear();
        Hits.clear();
        c.Build(*this);
        Tap(0, 360, 640);
        EXPECT_EQ(Hits, c.Expected);
    }
}

TEST_F(PointerRouting, TheMouseTapsAsTouchZero) {
    auto* c = MakeCanvas("Hud");
    MakeImage("B", Go(c), Rect(0, 0, 100, 100))->GetGameObject()->AddComponent<Tappable>();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 50;
    // SDL counts y from the top of the window while the UI counts from the bottom. So 1280-50 =
    // 1230 from the top is 50 from the bottom, inside the 100x100 image in the lower-left corner.
    e.button.y = 1280 - 50;
    Input::HandleSdlEvent(e);
    Frame();
    // The same event is sent again with only its type changed, so the release happens at the
    // position of the press.
    e.type = SDL_MOUSEBUTTONUP;
    Input::HandleSdlEvent(e);
    Frame();
    EXPECT_EQ(Hits, (std::vector<std::string>{"B.Down", "B.Click"}));
    // An ASSERT, because the next line reads through the pointer. The mouse appears as pointer 0
    // and its last press can still be read after the release.
    ASSERT_NE(EventSystem::GetPointerData(0), nullptr);
    EXPECT_EQ(EventSystem::GetPointerData(0)->LastPress.Get()->Name, "B");
}

class Buttons : public UITest {
protected:
    // The 200x200 image lies in the screen's lower-left corner, so the taps at (100, 100) hit its
    // middle. The button shares the object with that image, which is what the raycast finds.
    Button* MakeButton(const std::string& name) {
        auto* c = MakeCanvas("Hud");
        auto* img = MakeImage(name, Go(c), Rect(0, 0, 200, 200));
        return img->GetGameObject()->AddComponent<Button>();
    }
};

// A component, so that a data listener can refer to it as an object and call Take by name.
struct Receiver : Component {
    std::vector<int> Got;
    void Take(int v) { Got.push_back(v); }
};

TEST_F(Buttons, AClickRunsDataListenersThenCodeListeners) {
    // The data listener below knows its method only as the text "Take", so the type and method
    // have to be registered before the click.
    TypeRegistry::Register<Receiver>("Tests.Receiver").Method("Take", &Receiver::Take);
    auto* b = MakeButton("Play");
    auto* r = GameObject::Create("R")->AddComponent<Receiver>();
    std::vector<std::string> order;
    // The argument is fixed when the listener is added: the click passes the stored 7 to Take.
    b->OnClick.AddListener(BoundListener{Ref<Object>(r), "Take", MethodArg(7)});
    auto sub = b->OnClick.AddListener([&] { order.push_back("code"); });
    Tap(0, 100, 100);
    EXPECT_EQ(r->Got, std::vector<int>{7});
    EXPECT_EQ(order, std::vector<std::string>{"code"});
    // Removes only the code listener through the handle it was given. The second tap then adds
    // another 7 while order keeps its single entry.
    b->OnClick.RemoveListener(sub);
    Tap(0, 100, 100);
    EXPECT_EQ(r->Got, (std::vector<int>{7, 7}));
    EXPECT_EQ(order.size(), 1u);
}

TEST_F(Buttons, OnlyAnInteractableEnabledButtonClicks) {
    auto* b = MakeButton("Play");
    int clicks = 0;
    b->OnClick.AddListener([&] { ++clicks; });
    // The three blocks are tried one at a time, and the earlier one is lifted before the next is
    // set. Each tap is therefore held back by a single cause.
    b->Interactable = false;
    Tap(0, 100, 100);
    b->Interactable = true;
    b->SetEnabled(false);
    Tap(0, 100, 100);
    b->SetEnabled(true);
    // The parent is the canvas object, so the button is blocked from an ancestor while its own
    // Interactable stays true.
    Go(b)->Parent()->AddComponent<CanvasGroup>()->Interactable = false;
    Tap(0, 100, 100);
    EXPECT_EQ(clicks, 0);
    Go(b)->Parent()->GetComponent<CanvasGroup>()->Interactable = true;
    // Shows that the same tap does click once nothing blocks it, so the zero above does not come
    // from a tap that missed.
    Tap(0, 100, 100);
    EXPECT_EQ(clicks, 1);
    b->OnClick.RemoveAllListeners();
    Tap(0, 100, 100);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, ThePressedTintShowsWhileHeldAndTheDisabledTintWhenNotInteractable) {
    auto* b = MakeButton("Play");
    auto* img = Go(b)->GetComponent<ui::Image>();
    Input::InjectTouch(0, TouchPhase::Began, {100, 100});
    Frame();
    // The tint is kept apart from the image's Color, so the state can change how the button looks
    // while the colour set by the game stays as it was.
    EXPECT_EQ(img->Tint(), b->Colors.PressedColor);
    Input::InjectTouch(0, TouchPhase::Ended, {100, 100});
    Frame();
    EXPECT_EQ(img->Tint(), b->Colors.NormalColor);
    EXPECT_EQ(img->Color, Color::White()) << "the tint never changes the game's colour";
    b->Interactable = false;
    // The tint is checked after a frame, since setting the field is a plain assignment.
    Frame();
    EXPECT_EQ(img->Tint(), b->Colors.DisabledColor);
}

} // namespace
