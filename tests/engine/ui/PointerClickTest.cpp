// What a held press delivers at its release when the scene changed under the
// finger: the release raycasts again and only live, active targets hear it.
#include "tests/engine/ui/UITestSupport.h"

#include "engine/extras/PhysicsQueries.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Physics.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PhysicsRaycaster.h"

#include <functional>

using namespace engine;
using namespace engine::ui;
using heist::testing::UITest;

namespace {

// Points at the running fixture's Log and is null outside a test, so handlers need no link to the
// fixture.
std::vector<std::string>* g_log = nullptr;

// Writes down the pointer callbacks it receives as "Name.What". The log keeps the order of
// delivery, and the object's name tells which of several targets was called.
class Held : public Component,
             public IPointerDown,
             public IPointerUp,
             public IPointerClick,
             public IDrag,
             public IEndDrag,
             public IPointerExit {
public:
    void Note(const char* what) {
        if (g_log) g_log->push_back(GetGameObject()->Name + "." + what);
    }
    void OnPointerDown(const PointerEventData&) override { Note("Down"); }
    void OnPointerUp(const PointerEventData&) override { Note("Up"); }
    void OnPointerClick(const PointerEventData&) override { Note("Click"); }
    void OnDrag(const PointerEventData&) override { Note("Drag"); }
    void OnEndDrag(const PointerEventData&) override { Note("EndDrag"); }
    void OnPointerExit(const PointerEventData&) override { Note("Exit"); }
};

class PointerClick : public UITest {
protected:
    // The base SetUp comes first because it brings up the engine, renderer and UI that the tween
    // and physics modules join.
    void SetUp() override {
        UITest::SetUp();
        g_log = &Log;
        Tween::Install();
        Physics2D::Install();
        Physics2D::ResetSettings();
        Physics::Install();
        Physics::ResetSettings();
        PhysicsQueries::Install();
    }
    // The log pointer is cleared before the base teardown, so a callback fired while the engine
    // goes down finds null and Note writes nothing. The physics settings are reset last, so
    // changed values do not reach the next test.
    void TearDown() override {
        PhysicsQueries::Uninstall();
        Tween::Reset();
        g_log = nullptr;
        UITest::TearDown();
        Physics2D::ResetSettings();
        Physics::ResetSettings();
    }

public:
    // A 200x200 button at the centre of an overlay canvas.
    GameObject* MakeButton() {
        auto* c = MakeCanvas("Hud");
        // Covers x 260 to 460 and y 540 to 740, so the touch at (360, 640) lands in its middle.
        auto* img = MakeImage("Button", Go(c), Rect(260, 540, 200, 200));
        img->GetGameObject()->AddComponent<Held>();
        return Go(img);
    }
    // Stands at z -10 on the axis through the boxes, so a touch at the screen centre meets them.
    // It carries both raycasters, so 2D and 3D hits compete for the same touch.
    Camera* MakeCamera() {
        auto* go = GameObject::Create("Cam");
        go->GetTransform()->SetPosition({0, 0, -10});
        auto* cam = go->AddComponent<Camera>();
        go->AddComponent<PhysicsRaycaster>();
        go->AddComponent<Physics2DRaycaster>();
        return cam;
    }
    // Only z differs between boxes, so it alone decides which is in front: a box at 0 is nearer to
    // the camera at -10 than one at 5.
    GameObject* MakeBox3D(const std::string& name, float z) {
        auto* go = GameObject::Create(name);
        go->GetTransform()->SetPosition({0, 0, z});
        go->AddComponent<BoxCollider>();
        go->AddComponent<Held>();
        return go;
    }
    GameObject* MakeBox2D(const std::string& name, float z) {
        auto* go = GameObject::Create(name);
        go->GetTransform()->SetPosition({0, 0, z});
        go->AddComponent<BoxCollider2D>();
        go->AddComponent<Held>();
        return go;
    }
    std::vector<std::string> Log;
};

} // namespace

TEST_F(PointerClick, TheReleaseDeliversOnlyToWhatIsStillUnderTheFinger) {
    // Build runs before the press, and the function it returns runs between press and release.
    // Expected is the whole log in order, so an extra callback fails a case just as a missing one
    // does.
    struct Case {
        const char* Name;
        // Builds the scene; returns what to do while the finger is held.
        std::function<std::function<void()>(PointerClick&)> Build;
        std::vector<std::string> Expected;
    };
    std::vector<Case> cases = {
        {"a plain tap clicks",
         [](PointerClick& t) {
             t.MakeButton();
             return [] {};
         },
         {"Button.Down", "Button.Up", "Button.Click", "Button.Exit"}},
        {"a blocker that opens over the held button takes the click away",
         [](PointerClick& t) {
             t.MakeButton();
             return [] {
                 // Sorting order 5 puts the popup above the button's canvas at 0. Its image is
                 // fully transparent yet still takes the raycast, so the release no longer finds
                 // the button. The button gets its Up as the pressed object, but no Click.
                 auto* popup = MakeCanvas("Popup", 5);
                 MakeImage("Blocker", Go(popup), Rect(0, 0, 720, 1280))->Color = Color::Clear();
             };
         },
         {"Button.Down", "Button.Up", "Button.Exit"}},
        {"a button switched off while held hears nothing more",
         [](PointerClick& t) {
             GameObject* b = t.MakeButton();
             // The returned function runs after this builder has ended, so the Ref is captured by
             // value.
             Ref<GameObject> ref(b);
             return [ref] { ref->SetActive(false); };
         },
         {"Button.Down"}},
        {"a button whose parent is switched off while held hears nothing more",
         [](PointerClick& t) {
             GameObject* b = t.MakeButton();
             // The parent is the "Hud" canvas object, so the button itself stays switched on and
             // is inactive only through its ancestor.
             Ref<GameObject> parent(b->Parent());
             return [parent] { parent->SetActive(false); };
         },
         {"Button.Down"}},
        {"a button tweened away from under the finger gets its up but no click",
         [](PointerClick& t) {
             GameObject* b = t.MakeButton();
             Ref<RectTransform> rt(static_cast<RectTransform*>(b->GetTransform()));
             return [rt] {
                 // The move takes the 200 wide button to x -400 to -200, outside the screen. The
                 // half second that follows outlasts the quarter second tween, so the button is at
                 // rest before the release.
                 Tween::MoveAnchored(rt, {-400, 0}, 0.25f);
                 Seconds(0.5);
             };
         },
         {"Button.Down", "Button.Up", "Button.Exit"}},
        {"a 2D collider in front of a 3D one takes the tap",
         [](PointerClick& t) {
             t.MakeCamera();
             t.MakeBox3D("Cube", 5);
             t.MakeBox2D("Tile", 0);
             return [] {};
         },
         {"Tile.Down", "Tile.Up", "Tile.Click", "Tile.Exit"}},
        {"a 2D collider behind a 3D one is covered by it",
         [](PointerClick& t) {
             t.MakeCamera();
             t.MakeBox3D("Cube", 0);
             t.MakeBox2D("Tile", 5);
             return [] {};
         },
         {"Cube.Down", "Cube.Up", "Cube.Click", "Cube.Exit"}},
        {"a 3D collider switched off while held leaves the 2D one below without a click",
         [](PointerClick& t) {
             t.MakeCamera();
             // The cube takes the press while the tile lies behind it. At the release the tile is
             // the one under the finger, but it was never pressed, so it hears neither Up nor
             // Click.
             Ref<GameObject> cube(t.MakeBox3D("Cube", 0));
             t.MakeBox2D("Tile", 5);
             return [cube] { cube->SetActive(false); };
         },
         {"Cube.Down"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases share one fixture, so the scene, input and event state are reset by hand. The
        // log is cleared after that, which drops anything noted while the previous scene was taken
        // down.
        Engine::Reset();
        Input::Reset();
        EventSystem::Reset();
        Physics2D::ResetSettings();
        Physics::ResetSettings();
        Log.clear();
        auto whileHeld = c.Build(*this);
        Input::InjectTouch(0, TouchPhase::Began, {360, 640});
        Frame();
        whileHeld();
        // Lets the change made under the finger take effect in a frame of its own before the
        // release is injected.
        Frame();
        Input::InjectTouch(0, TouchPhase::Ended, {360, 640});
        Frame();
        EXPECT_EQ(Log, c.Expected);
    }
}

TEST_F(PointerClick, ADragTargetSwitchedOffMidDragGetsNoDragNoEndDragNoExit) {
    GameObject* b = MakeButton();
    Input::InjectTouch(0, TouchPhase::Began, {360, 640});
    Frame();
    Input::InjectTouch(0, TouchPhase::Moved, {370, 640});
    Frame();
    // The first move has already delivered a Drag, so the target is in mid drag here. The later
    // move and the release must add nothing to the log.
    b->SetActive(false);
    Input::InjectTouch(0, TouchPhase::Moved, {380, 640});
    Frame();
    Input::InjectTouch(0, TouchPhase::Ended, {380, 640});
    Frame();
    EXPECT_EQ(Log, (std::vector<std::string>{"Button.Down", "Button.Drag"}));
}
