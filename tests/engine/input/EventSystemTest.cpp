// The pointer event system against a raycaster of plain screen rectangles.
#include "tests/engine/input/InputTestSupport.h"

#include "engine/math/Rect.h"

#include <map>

using namespace engine;
using heist::testing::InputTest;

namespace {

struct EventLog {
    std::vector<std::string> Lines;
    void Add(const std::string& s) { Lines.push_back(s); }
};

// The probes write through this pointer, so they need no link to the fixture. It is null outside a
// test, and handlers then log nothing.
EventLog* g_log = nullptr;

// Logs every kind it hears as "<object>.<Kind>(<pointer>)".
class Probe : public Component,
              public IPointerDown,
              public IPointerUp,
              public IPointerClick,
              public IBeginDrag,
              public IDrag,
              public IEndDrag,
              public IPointerEnter,
              public IPointerExit {
public:
    std::vector<Vector2> DragDeltas;
    void Note(const char* kind, const PointerEventData& d) {
        if (g_log) g_log->Add(GetGameObject()->Name + "." + kind + "(" + std::to_string(d.PointerId) + ")");
    }
    void OnPointerDown(const PointerEventData& d) override { Note("Down", d); }
    void OnPointerUp(const PointerEventData& d) override { Note("Up", d); }
    void OnPointerClick(const PointerEventData& d) override { Note("Click", d); }
    void OnBeginDrag(const PointerEventData& d) override { Note("BeginDrag", d); }
    void OnDrag(const PointerEventData& d) override {
        // The log holds only the kind and the pointer, so the movement is kept separately for
        // tests that check distances.
        DragDeltas.push_back(d.Delta);
        Note("Drag", d);
    }
    void OnEndDrag(const PointerEventData& d) override { Note("EndDrag", d); }
    void OnPointerEnter(const PointerEventData& d) override { Note("Enter", d); }
    void OnPointerExit(const PointerEventData& d) override { Note("Exit", d); }
};

// Handles clicks but not presses, so it shows which object counts as pressed when no down handler
// exists.
class ClickOnly : public Component, public IPointerClick {
public:
    void OnPointerClick(const PointerEventData&) override {
        if (g_log) g_log->Add(GetGameObject()->Name + ".Click");
    }
};

class RectRaycaster : public PointerRaycaster {
public:
    struct Area {
        Rect R;
        // A plain pointer that Raycast dereferences, so the entry has to go before the object is
        // freed.
        GameObject* Object;
    };
    std::vector<Area> Areas; // later entries are on top
    // Reports every area under the point instead of choosing one. The index serves as the draw
    // order, from which the event system picks the topmost.
    void Raycast(const Vector2& p, std::vector<RaycastResult>& out) override {
        for (size_t i = 0; i < Areas.size(); ++i) {
            if (!Areas[i].R.Contains(p) || !Areas[i].Object->ActiveInHierarchy()) continue;
            RaycastResult r;
            r.Target = Areas[i].Object;
            r.DrawOrder = int64_t(i);
            out.push_back(r);
        }
    }
};

class Pointers : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        g_log = &_log;
        // The event system is given the address of a fixture member, so TearDown must remove it
        // before the fixture is destroyed.
        EventSystem::AddRaycaster(&Caster);
    }
    void TearDown() override {
        EventSystem::RemoveRaycaster(&Caster);
        // Cleared before the base teardown, so handlers that run while objects go away write
        // nothing.
        g_log = nullptr;
        InputTest::TearDown();
    }
    // Creates an object with a screen rectangle but no handlers; the test adds those. An area made
    // later lies on top of earlier ones, whatever their parents.
    GameObject* Area(const std::string& name, Rect r, GameObject* parent = nullptr) {
        auto* go = GameObject::Create(name, parent);
        Caster.Areas.push_back({r, go});
        return go;
    }
    // Returns the lines since the last call and empties the log, so each check covers only the
    // newest events.
    std::vector<std::string> Take() {
        auto l = _log.Lines;
        _log.Lines.clear();
        return l;
    }
    RectRaycaster Caster;
    EventLog _log;
};

using Lines = std::vector<std::string>;

TEST_F(Pointers, ATapDeliversEnterDownUpClickExitToTheHit) {
    Area("A", Rect(0, 0, 100, 100))->AddComponent<Probe>();
    Touch(0, TouchPhase::Began, 50, 50);
    Frame();
    EXPECT_EQ(Take(), (Lines{"A.Enter(0)", "A.Down(0)"}));
    Touch(0, TouchPhase::Ended, 50, 50);
    Frame();
    // A touch pointer has no hovering position once it is lifted, so the release also brings an
    // exit, after the up and the click.
    EXPECT_EQ(Take(), (Lines{"A.Up(0)", "A.Click(0)", "A.Exit(0)"}));
    auto* d = EventSystem::GetPointerData(0);
    ASSERT_NE(d, nullptr);
    // The current press is already cleared on release; only LastPress still names the object.
    EXPECT_EQ(d->PointerPress.Get(), nullptr);
    EXPECT_EQ(d->LastPress.Get()->Name, "A") << "the release frame still knows what was pressed";
}

TEST_F(Pointers, EventsGoToTheNearestAncestorWithAnEnabledHandlerAndToAllItsHandlers) {
    auto* parent = Area("P", Rect(0, 0, 10, 10));
    parent->AddComponent<Probe>();
    parent->AddComponent<Probe>();
    // The child lies on top and takes the hit, but its only handler is disabled, so the search
    // moves on to the parent.
    auto* child = Area("C", Rect(0, 0, 10, 10), parent);
    auto* disabled = child->AddComponent<Probe>();
    disabled->SetEnabled(false);
    Touch(0, TouchPhase::Began, 5, 5);
    Frame();
    Lines l = Take();
    // Enter goes to each object of the hovered chain that has handlers: here only P (twice).
    EXPECT_EQ(l, (Lines{"P.Enter(0)", "P.Enter(0)", "P.Down(0)", "P.Down(0)"}));
}

TEST_F(Pointers, DragGoesToTheDragTargetWhereverThePointerIsAndUpToThePressTarget) {
    Area("A", Rect(0, 0, 100, 100))->AddComponent<Probe>();
    auto* b = Area("B", Rect(200, 0, 100, 100))->AddComponent<Probe>();
    (void)b;
    Touch(0, TouchPhase::Began, 50, 50);
    Frame();
    Take();
    Touch(0, TouchPhase::Moved, 60, 50);
    Frame();
    // The first move sends both the begin and a drag in the same frame.
    EXPECT_EQ(Take(), (Lines{"A.BeginDrag(0)", "A.Drag(0)"}));
    Touch(0, TouchPhase::Moved, 250, 50);
    Frame();
    // Hovering follows the pointer to B, while the drag stays with A, where the press began.
    EXPECT_EQ(Take(), (Lines{"A.Exit(0)", "B.Enter(0)", "A.Drag(0)"})) << "enter and exit while pressed";
    Frame(); // stationary: no drag
    EXPECT_TRUE(Take().empty());
    Touch(0, TouchPhase::Ended, 250, 50);
    Frame();
    EXPECT_EQ(Take(), (Lines{"A.Up(0)", "A.EndDrag(0)", "B.Exit(0)"}))
        << "no click: released over another target";
    // Areas[0] is A, the first area added. Its deltas are 60 - 50 = 10 and 250 - 60 = 190, with
    // nothing for the stationary frame.
    auto* probe = Caster.Areas[0].Object->GetComponent<Probe>();
    EXPECT_EQ(probe->DragDeltas, (std::vector<Vector2>{{10, 0}, {190, 0}}));
}

TEST_F(Pointers, ReleaseBackOverThePressTargetClicks) {
    // With no drag, enter or exit handlers on A, the trip to B and back logs nothing, and the
    // click is the only line.
    Area("A", Rect(0, 0, 100, 100))->AddComponent<ClickOnly>();
    Area("B", Rect(200, 0, 100, 100));
    Touch(0, TouchPhase::Began, 50, 50);
    Frame();
    Touch(0, TouchPhase::Moved, 250, 50);
    Frame();
    Touch(0, TouchPhase::Moved, 40, 40);
    Frame();
    Touch(0, TouchPhase::Ended, 40, 40);
    Frame();
    EXPECT_EQ(Take(), (Lines{"A.Click"}));
    EXPECT_EQ(EventSystem::GetPointerData(0)->LastPress.Get()->Name, "A")
        << "a click handler is the press target";
}

TEST_F(Pointers, ACanceledTouchReleasesWithoutAClick) {
    Area("A", Rect(0, 0, 100, 100))->AddComponent<Probe>();
    Touch(0, TouchPhase::Began, 50, 50);
    Frame();
    Take();
    Input::CancelAllTouches();
    Frame();
    // The touch was still over A, so a normal release would have clicked; cancelling sends only
    // the up and the exit.
    EXPECT_EQ(Take(), (Lines{"A.Up(0)", "A.Exit(0)"}));
}

TEST_F(Pointers, DragStartsOnlyOnceTheMovementExceedsTheThreshold) {
    EventSystem::DragThreshold = 10;
    auto* probe = Area("A", Rect(0, 0, 100, 100))->AddComponent<Probe>();
    Touch(0, TouchPhase::Began, 50, 50);
    Frame();
    Take();
    // 56 - 50 = 6 stays within the threshold of 10, while 62 - 50 = 12 exceeds it.
    Touch(0, TouchPhase::Moved, 56, 50);
    Frame();
    EXPECT_TRUE(Take().empty());
    Touch(0, TouchPhase::Moved, 62, 50);
    Frame();
    EXPECT_EQ(Take(), (Lines{"A.BeginDrag(0)", "A.Drag(0)"}));
    EXPECT_EQ(probe->DragDeltas, (std::vector<Vector2>{{12, 0}}))
        << "the delta covers the movement since the press";
}

TEST_F(Pointers, TwoFingersDragTwoObjectsAtOnce) {
    auto* a = Area("A", Rect(0, 0, 100, 100))->AddComponent<Probe>();
    auto* b = Area("B", Rect(200, 0, 100, 100))->AddComponent<Probe>();
    Touch(0, TouchPhase::Began, 50, 50);
    Touch(1, TouchPhase::Began, 250, 50);
    Frame();
    // Both fingers move in the same frame, so each pointer needs its own press, drag target and
    // delta.
    Touch(0, TouchPhase::Moved, 55, 50);
    Touch(1, TouchPhase::Moved, 250, 58);
    Frame();
    EXPECT_EQ(a->DragDeltas, (std::vector<Vector2>{{5, 0}}));
    EXPECT_EQ(b->DragDeltas, (std::vector<Vector2>{{0, 8}}));
}

TEST_F(Pointers, MultiTouchOffIgnoresTheSecondFinger) {
    Input::MultiTouchEnabled = false;
    Area("A", Rect(0, 0, 100, 100))->AddComponent<Probe>();
    Area("B", Rect(200, 0, 100, 100))->AddComponent<Probe>();
    Touch(0, TouchPhase::Began, 50, 50);
    Frame();
    Touch(1, TouchPhase::Began, 250, 50);
    Frame();
    // B never hears of the second finger, not even an enter, and the first finger is not
    // disturbed.
    EXPECT_EQ(Take(), (Lines{"A.Enter(0)", "A.Down(0)"}));
}

TEST_F(Pointers, ATopHitWithoutHandlersBlocksWhatIsBelow) {
    Area("Below", Rect(0, 0, 100, 100))->AddComponent<Probe>();
    // Added last, so it is on top. The search for a handler climbs from the hit to its ancestors,
    // and "Below" is not one of them.
    Area("Blocker", Rect(0, 0, 100, 100));
    Touch(0, TouchPhase::Began, 50, 50);
    Touch(0, TouchPhase::Ended, 50, 50);
    Frames(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Pointers, AnObjectDestroyedByItsDownHandlerGetsNothingMore) {
    // Static because a member function of a local class cannot use the test's automatic variables.
    static int ups = 0;
    struct Destroyer : Component, IPointerDown, IPointerUp {
        void OnPointerDown(const PointerEventData&) override { Object::Destroy(GetGameObject()); }
        void OnPointerUp(const PointerEventData&) override { ++ups; }
    };
    auto* go = Area("A", Rect(0, 0, 100, 100));
    go->AddComponent<Destroyer>();
    Ref<GameObject> ref(go);
    Touch(0, TouchPhase::Began, 50, 50);
    // The up is delivered in the frame of the destroy call, before the destroy phase frees it.
    Touch(0, TouchPhase::Ended, 50, 50);
    Frame();
    EXPECT_EQ(ups, 0);
    // The raycaster still points to the object, and casting after it has been freed would read
    // dead memory.
    Caster.Areas.clear();
    Frame();
    Frame();
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_EQ(ups, 0);
}

TEST_F(Pointers, SendDeliversStraightToTheTargetOnly) {
    auto* parent = Area("P", Rect(0, 0, 1, 1));
    parent->AddComponent<Probe>();
    auto* child = GameObject::Create("C", parent);
    PointerEventData data;
    data.PointerId = 7;
    // Send does not climb to the parent: the child has no handler of its own, so nothing is
    // delivered and the result is false.
    EXPECT_FALSE(EventSystem::Send(PointerEventKind::Click, child, data));
    EXPECT_TRUE(EventSystem::Send(PointerEventKind::Click, parent, data));
    EXPECT_EQ(Take(), (Lines{"P.Click(7)"}));
    // FindHandler does climb, starting from the given object, and gives null when there is no
    // object to start from.
    EXPECT_EQ(EventSystem::FindHandler(PointerEventKind::Drag, child), parent);
    EXPECT_EQ(EventSystem::FindHandler(PointerEventKind::Drag, nullptr), nullptr);
}

} // namespace
