// Drawing: the drawer's contact rules in their order, what a release does,
// how the finger moves the line and how a second finger is treated.
#include "tests/content/minigames/DrawEscape/DrawEscapeFixture.h"

namespace heist::testing {
namespace {

// Tests the drawer on two routes: contacts handed straight to its trigger handler, and injected
// touches that go through whole frames. The contact tables set the drawing state by hand and read
// the path, the walk and the collectable flag right after; the other tests step on until the thief
// has arrived or come back. Drawer and thief are checked together, because the end of a drawing
// starts a walk and that walk decides when drawing is allowed again.
class DrawEscapeDrawer : public DrawEscapeFixture {
public:
    // Level 2 ("In disguise"): a key and an idle police in its first room.
    void SetUp() override {
        DrawEscapeFixture::SetUp();
        Start(1);
    }
    engine::Collider* DoorCollider(int stage) const { return Door(stage)->GetComponent<engine::Collider>(); }
    engine::Collider* KeyCollider() const { return StageAt(0).Key->GetComponent<engine::Collider>(); }
    engine::Collider* RadarCollider() const { return Police(0)->GetComponent<engine::Collider>(); }
    // Calls the handler without physics, so the order of contacts is exactly the order of the
    // calls.
    void Touch(engine::Collider* c) { Drawer()->OnTriggerEnter(c); }
};

TEST_F(DrawEscapeDrawer, ContactsFollowTheirRulesInOrder) {
    struct Case {
        const char* Name;
        std::function<void(DrawEscapeDrawer&)> Act;
        // Nodes left on the path right after Act, less the one a started walk has already taken.
        size_t PathSize;
        bool Walking;
        // Also expected to be true for the door and for a radar, not just for a key.
        bool ContainsCollectable;
    };
    const Case cases[] = {
        {"a node while drawing is appended",
         [](DrawEscapeDrawer& t) {
             // Set directly instead of pressing, so no finger position can add contacts of its
             // own.
             t.Drawer()->_isDrawing = true;
             t.Touch(t.NodeNear(0, 0.5f, -3));
         },
         1, false, false},
        {"a node while not drawing is ignored", [](DrawEscapeDrawer& t) { t.Touch(t.NodeNear(0, 0.5f, -3)); },
         0, false, false},
        {"the path's first node never comes back, any other node does",
         [](DrawEscapeDrawer& t) {
             t.Drawer()->_isDrawing = true;
             // Traced: -3 and -2 go in, the second -3 is refused as the path's first node, then
             // -2, -1 and -2 go in. That leaves -3, -2, -2, -1, -2, which is 5 nodes; repeats of
             // the other nodes are kept.
             for (float z : {-3.0f, -2.0f, -3.0f, -2.0f, -1.0f, -2.0f})
                 t.Touch(t.NodeNear(0, 0.5f, z));
         },
         5, false, false},
        {"a key lets the drawing go on",
         [](DrawEscapeDrawer& t) {
             t.Drawer()->_isDrawing = true;
             t.Touch(t.NodeNear(0, 0.5f, -3));
             // The key sets the flag but is no node, so the path stays at 1.
             t.Touch(t.KeyCollider());
         },
         1, false, true},
        {"the door with an empty path lets the drawing go on",
         [](DrawEscapeDrawer& t) {
             t.Drawer()->_isDrawing = true;
             t.Touch(t.DoorCollider(0));
         },
         0, false, true},
        {"the door ends the drawing: the walk goes there",
         [](DrawEscapeDrawer& t) {
             t.Drawer()->_isDrawing = true;
             t.Touch(t.NodeNear(0, 0.5f, -3));
             t.Touch(t.NodeNear(0, 0.5f, -2));
             // Two nodes went in and the starting walk takes one off, leaving 1; the door itself
             // is not counted in the path.
             t.Touch(t.DoorCollider(0));
         },
         1, true, true},
        {"a radar sends the thief in at once",
         [](DrawEscapeDrawer& t) {
             t.Drawer()->_isDrawing = true;
             engine::Time::SetTimeScale(0.2f);
             t.Touch(t.NodeNear(0, 0.5f, -3));
             t.Touch(t.NodeNear(0, 0.5f, -2));
             t.Touch(t.RadarCollider());
         },
         1, true, true},
        {"nothing counts while drawing is off",
         [](DrawEscapeDrawer& t) {
             t.Drawer()->_isDrawing = true;
             t.Drawer()->_enable = false;
             t.Touch(t.NodeNear(0, 0.5f, -3));
             t.Touch(t.DoorCollider(0));
         },
         0, false, false},
        {"nothing counts while the thief walks",
         [](DrawEscapeDrawer& t) {
             t.Drawer()->_isDrawing = true;
             // Set by hand, which is why this case expects walking to be true although no contact
             // started a walk.
             t.Thief()->Traversing = true;
             t.Touch(t.NodeNear(0, 0.5f, -3));
             t.Touch(t.KeyCollider());
         },
         0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TearDown();
        // Runs this class's own SetUp, so each case begins on level 2 with an empty path and an
        // untouched key and door.
        SetUp();
        c.Act(*this);
        // A walk takes the first node off the path at once.
        EXPECT_EQ(Drawer()->Path->size(), c.PathSize);
        EXPECT_EQ(Thief()->Traversing, c.Walking);
        EXPECT_EQ(Drawer()->_pathContainsCollectable, c.ContainsCollectable);
    }
}

TEST_F(DrawEscapeDrawer, TheDoorAsAGoalIsMarkedTakenAndReachedAtTheWalksEnd) {
    // From a node by the door: the last leg does not cross the police's radar.
    Thief()->GetTransform()->SetPosition(World(0, 0.5f, 4));
    Drawer()->_isDrawing = true;
    Touch(NodeNear(0, 1.5f, 4));
    Touch(DoorCollider(0));
    EXPECT_TRUE(Door(0)->IsCollected);
    EXPECT_FALSE(Drawer()->_enable);
    // A drawing that ends at a goal is not undone: he stays where it led him instead of being sent
    // back.
    EXPECT_FALSE(Thief()->WillRespawn);
    // No key: he gets there, shakes his head, and may draw again.
    ASSERT_TRUE(StepUntil([&] { return Drawer()->_enable; }, 10));
    engine::Vector3 door = Door(0)->GetTransform()->Position();
    // Only the floor axes are compared, so a difference in height between the thief and the door
    // does not matter.
    EXPECT_NEAR(ThiefAt().x, door.x, 0.05f);
    EXPECT_NEAR(ThiefAt().z, door.z, 0.05f);
    EXPECT_FALSE(Thief()->HasKey);
    EXPECT_FALSE(Thief()->IsCaught);
}

TEST_F(DrawEscapeDrawer, AnObstacleTouchedWhileDrawingSendsTheThiefBack) {
    TearDown();
    // The base class's SetUp is named on purpose: this class's own would start level 2, which is
    // the wrong room for this test.
    DrawEscapeFixture::SetUp();
    Start(0); // Level 1 has a crate in the middle of the room
    engine::Collider* crate = Room(0)->Find("Crate0")->GetComponent<engine::Collider>();
    engine::Vector3 start = ThiefAt();
    Drawer()->_isDrawing = true;
    Touch(NodeNear(0, -1.5f, -4));
    Touch(NodeNear(0, -0.5f, -3));
    Touch(crate);
    // The obstacle does not move him back on the spot: he walks what was drawn first, and the flag
    // has him return afterwards.
    EXPECT_TRUE(Thief()->WillRespawn);
    EXPECT_TRUE(Thief()->Traversing);
    bool respawned = false;
    // Attaching after the touch is early enough, since the walk needs frames and none have run
    // yet.
    Thief()->OnRespawn.Attach([&] { respawned = true; });
    ASSERT_TRUE(StepUntil([&] { return respawned; }, 10));
    EXPECT_NEAR(Vector3Distance(ThiefAt(), start), 0.0f, 0.01f);
}

TEST_F(DrawEscapeDrawer, ReleaseOutcomes) {
    struct Case {
        const char* Name;
        std::function<void(DrawEscapeDrawer&)> Draw;
        bool Walks;
        bool ReturnsToStart;
        // Read only when the case walks, so its value has no effect for the empty path.
        bool DrawerEnabledDuringWalk;
    };
    const Case cases[] = {
        {"an empty path throws the drawing away", [](DrawEscapeDrawer&) {}, false, false, true},
        {"a path through a collectable is walked and he stays at its end",
         [](DrawEscapeDrawer& t) {
             t.Touch(t.NodeNear(0, -0.5f, -4));
             t.Touch(t.NodeNear(0, -1.5f, -4));
             t.Touch(t.KeyCollider());
         },
         true, false, true},
        {"a plain path is walked and he comes back",
         [](DrawEscapeDrawer& t) {
             t.Touch(t.NodeNear(0, -0.5f, -4));
             t.Touch(t.NodeNear(0, -1.5f, -4));
         },
         true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TearDown();
        SetUp();
        int resets = 0;
        Drawer()->OnResetDrawings.Attach([&] { ++resets; });
        engine::Vector3 start = ThiefAt();
        Press();
        // Without a drawing under way the contacts in Draw would be ignored and the case would
        // test nothing.
        ASSERT_TRUE(Drawer()->_isDrawing);
        c.Draw(*this);
        Lift();
        EXPECT_FALSE(Drawer()->_isDrawing);
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        EXPECT_EQ(Thief()->Traversing, c.Walks);
        if (c.Walks) {
            EXPECT_EQ(Drawer()->_enable, c.DrawerEnabledDuringWalk);
        }
        // The three conditions belong together: the end of the walk alone could be seen while a
        // return to the start is still pending.
        ASSERT_TRUE(StepUntil(
            [&] { return !Thief()->Traversing && Drawer()->_enable && !Thief()->WillRespawn; }, 10));
        Seconds(0.5); // the vanish and reappear of a respawn
        float moved = Vector3Distance(ThiefAt(), start);
        if (c.Walks && !c.ReturnsToStart) {
            // The last node, at x -1.5, lies 2 units from where he starts; the key touched after
            // it adds no distance.
            EXPECT_NEAR(moved, 2.0f, 0.05f);
        } else {
            EXPECT_LT(moved, 0.01f);
        }
        // A walk he stays at the end of gives 0 resets; the empty path and the plain path that
        // brings him back give 1 each.
        EXPECT_EQ(resets, c.Walks && !c.ReturnsToStart ? 0 : 1) << "a thrown-away drawing is reset once";
        EXPECT_TRUE(Drawer()->Path->empty());
    }
}

TEST_F(DrawEscapeDrawer, AFingerDrawsInSlowTimeAndTheLineFollowsIt) {
    Press();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "a press alone does not slow the game";
    EXPECT_TRUE(Drawer()->PainterObj->ActiveSelf());
    DragTo(0, -2.5f, -4);
    // Time slows with the movement of the finger, not with the press, and the lift below brings it
    // back to 1.
    EXPECT_EQ(engine::Time::TimeScale(), DE::DrawEscapePathDrawer::DrawingTimeScale);
    EXPECT_NEAR(Drawer()->GetTransform()->Position().x, World(0, -2.5f, -4).x, 0.15f);
    // The floor under the line is painted.
    EXPECT_GT(StageAt(0).DrawableArea->ChangeVersion(), 0u);
    // The drawer stays inside its room whatever the finger does.
    DragTo(0, -9.0f, -4, 1.0);
    // The limit is in the room's own coordinates, hence the local position; the small margin
    // allows for float rounding.
    EXPECT_GE(Drawer()->GetTransform()->LocalPosition().x, Drawer()->MinX - 1e-4f);
    Lift();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Drawer()->PainterObj->ActiveSelf());
}

TEST_F(DrawEscapeDrawer, ASecondFingerNeitherDrawsNorReleasesAndTakesOverWhenTheFirstLifts) {
    Press();
    DragTo(0, -0.5f, -4);
    // The line's position before the second finger arrives, used first to show that it holds still
    // and later that it moved.
    engine::Vector3 at = Drawer()->GetTransform()->Position();
    // A second finger goes down and moves: the line stays.
    engine::Vector2 second(100, 300);
    engine::Input::InjectTouch(1, engine::TouchPhase::Began, second);
    Frame();
    for (int i = 0; i < 10; ++i) {
        // Ten steps of 15 take the finger from x 100 to 250, far enough that a line following it
        // would be seen to move.
        second.x += 15;
        engine::Input::InjectTouch(1, engine::TouchPhase::Moved, second);
        Frame();
    }
    EXPECT_LT(Vector3Distance(Drawer()->GetTransform()->Position(), at), 1e-4f);
    EXPECT_TRUE(Drawer()->_isDrawing);
    // The drawing finger lifts: no release, the second finger draws on.
    Lift();
    EXPECT_TRUE(Drawer()->_isDrawing);
    EXPECT_FALSE(Thief()->Traversing);
    for (int i = 0; i < 10; ++i) {
        // The same ten steps back to x 100; this time the line has to follow.
        second.x -= 15;
        engine::Input::InjectTouch(1, engine::TouchPhase::Moved, second);
        Frame();
    }
    EXPECT_GT(Vector3Distance(Drawer()->GetTransform()->Position(), at), 0.5f);
    // Its lift is the release.
    engine::Input::InjectTouch(1, engine::TouchPhase::Ended, second);
    Frame();
    EXPECT_FALSE(Drawer()->_isDrawing);
    // The path survived the change of fingers, so the last lift starts the walk as a normal
    // release would.
    EXPECT_TRUE(Thief()->Traversing);
}

} // namespace
} // namespace heist::testing
