// Which trigger callbacks each step brings, for the ways a pair can begin
// and end, in both worlds: the pair book is one, so the rules are one. One
// frame is one fixed step; each row runs its action before the frame and
// lists what that frame's callbacks were. Sensors pair with every kind of
// collider, static and transform-moved ones included.
#include "tests/engine/physics2d/Physics2DFixture.h"
#include "tests/engine/physics3d/Physics3DFixture.h"

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

using namespace engine;

namespace {

// The pointers do not own their objects. Once a row destroys M, later rows must leave it alone,
// which is why those cases finish with Nothing.
struct PairScene {
    GameObject* T = nullptr; // the trigger (created first, so its side hears first)
    GameObject* M = nullptr; // the other collider
};

// Expect is compared as a whole list, so a missing, extra or reordered callback fails the row.
struct Row {
    std::function<void(PairScene&)> Action;
    std::vector<std::string> Expect;
};

// Setup is a function so that the objects are made after the runner has reset the engine, not
// while the table is being built.
struct LifecycleCase {
    const char* Name;
    std::function<PairScene()> Setup;
    std::vector<Row> Rows;
};

using CallbackLog = std::vector<std::string>;
// An entry reads as receiver, callback, other object. Both sides must hear each event, T before M.
const CallbackLog Enter{"T:TriggerEnter M", "M:TriggerEnter T"};
const CallbackLog Stay{"T:TriggerStay M", "M:TriggerStay T"};
const CallbackLog Exit{"T:TriggerExit M", "M:TriggerExit T"};
const CallbackLog None{};
void Nothing(PairScene&) {}

// What the table needs of a world, in its own types.
struct World2DSide {
    using Box = BoxCollider2D;
    using Recorder = heist::testing::ContactRecorder2D;
    using Fixture = heist::testing::Physics2DTest;
    static void ResetSettings() { Physics2D::ResetSettings(); }
    static void IgnoreLayerCollision(int a, int b) { Physics2D::IgnoreLayerCollision(a, b); }
    static void MakeKinematic(GameObject* go) {
        go->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    }
    static void MakeWeightless(GameObject* go) { go->AddComponent<Rigidbody2D>()->SetGravityScale(0); }
    // Needs a Rigidbody2D already on the object, so MakeWeightless has to run first; the z part of
    // the velocity is dropped.
    static void Launch(GameObject* go, Vector3 v) {
        go->GetComponent<Rigidbody2D>()->SetVelocity({v.x, v.y});
    }
    // Our sensor pass runs after the step: a body flown in enters in the step that moved it.
    static std::vector<Row> FlownInRows(Row launch) {
        // The launch row arrives expecting None, and here that is replaced because the enter falls
        // in the launch step itself. The 3D version keeps None and adds a row.
        launch.Expect = Enter;
        return {{Nothing, None}, launch, {Nothing, Stay}};
    }
};

struct World3DSide {
    using Box = BoxCollider;
    using Recorder = heist::testing::ContactRecorder;
    using Fixture = heist::testing::Physics3DTest;
    static void ResetSettings() { Physics::ResetSettings(); }
    static void IgnoreLayerCollision(int a, int b) { Physics::IgnoreLayerCollision(a, b); }
    static void MakeKinematic(GameObject* go) { go->AddComponent<Rigidbody>()->SetIsKinematic(true); }
    static void MakeWeightless(GameObject* go) { go->AddComponent<Rigidbody>()->SetUseGravity(false); }
    static void Launch(GameObject* go, Vector3 v) { go->GetComponent<Rigidbody>()->SetVelocity(v); }
    // Bullet finds its manifolds before it moves the bodies: a body flown in enters one step later.
    static std::vector<Row> FlownInRows(Row launch) {
        // Counted from 0: step 1 launches silently, step 2 enters and step 3 stays. In 2D the same
        // flight enters at step 1 and stays at step 2.
        return {{Nothing, None}, launch, {Nothing, Enter}, {Nothing, Stay}};
    }
};

// The name matters, since the expected log lines contain it. No rigidbody is added; a case that
// needs one adds it in its Setup.
template <class W> GameObject* MakeBox(const char* name, Vector3 pos, bool trigger) {
    auto* go = GameObject::Create(name);
    go->GetTransform()->SetPosition(pos);
    go->AddComponent<typename W::Box>()->SetIsTrigger(trigger);
    go->AddComponent<typename W::Recorder>();
    return go;
}
template <class W> typename W::Box* BoxOf(GameObject* go) {
    return go->GetComponent<typename W::Box>();
}

// A static trigger at the origin and a body-less collider far away.
template <class W> PairScene Apart() {
    // Braced initialisers are evaluated left to right, so T is sure to be created before M. Plain
    // function arguments would not promise that order, and the expected log depends on it.
    return {MakeBox<W>("T", {0, 0, 0}, true), MakeBox<W>("M", {-5, 0, 0}, false)};
}
template <class W> PairScene Overlapping() {
    return {MakeBox<W>("T", {0, 0, 0}, true), MakeBox<W>("M", {0.3f, 0, 0}, false)};
}
// Sets the position outright, so M jumps from -5 to 0.3 between two steps without a velocity.
// MoveOut then puts it at 5, on the far side.
void MoveIn(PairScene& s) {
    s.M->GetTransform()->SetPosition({0.3f, 0, 0});
}
void MoveOut(PairScene& s) {
    s.M->GetTransform()->SetPosition({5, 0, 0});
}

// Each case is a name, a setup and one row per frame. A leading Nothing row shows what the setup
// alone brings, before any change is made.
template <class W> std::vector<LifecycleCase> Cases() {
    return {
        {"moving in and out: enter, stay from the next step, exit",
         Apart<W>,
         {{Nothing, None},
          {MoveIn, Enter},
          {Nothing, Stay},
          {Nothing, Stay},
          {MoveOut, Exit},
          {Nothing, None}}},
        {"a static pair created overlapping enters at the first step",
         Overlapping<W>,
         {{Nothing, Enter}, {Nothing, Stay}}},
        {"a collider enabled while overlapping enters",
         [] {
             // Disabled before the first step, so no pair has begun when the row enables it; the
             // overlap must then be reported as an Enter.
             auto s = Overlapping<W>();
             BoxOf<W>(s.M)->SetEnabled(false);
             return s;
         },
         {{Nothing, None}, {[](PairScene& s) { BoxOf<W>(s.M)->SetEnabled(true); }, Enter}, {Nothing, Stay}}},
        {"an object activated while overlapping enters",
         [] {
             auto s = Overlapping<W>();
             s.M->SetActive(false);
             return s;
         },
         {{Nothing, None}, {[](PairScene& s) { s.M->SetActive(true); }, Enter}, {Nothing, Stay}}},
        {"disabling while overlapping ends silently; re-enabling enters again",
         Overlapping<W>,
         {{Nothing, Enter},
          {[](PairScene& s) { BoxOf<W>(s.M)->SetEnabled(false); }, None},
          {Nothing, None},
          {[](PairScene& s) { BoxOf<W>(s.M)->SetEnabled(true); }, Enter},
          {Nothing, Stay}}},
        {"deactivating while overlapping ends silently; reactivating enters again",
         Overlapping<W>,
         {{Nothing, Enter},
          {[](PairScene& s) { s.M->SetActive(false); }, None},
          {[](PairScene& s) { s.M->SetActive(true); }, Enter}}},
        {"destroying while overlapping ends silently",
         Overlapping<W>,
         {{Nothing, Enter}, {[](PairScene& s) { Object::Destroy(s.M); }, None}, {Nothing, None}}},
        {"destroying the collider alone ends silently",
         Overlapping<W>,
         {{Nothing, Enter}, {[](PairScene& s) { Object::Destroy(BoxOf<W>(s.M)); }, None}, {Nothing, None}}},
        {"trigger against trigger, both moved by transform",
         [] {
             // The two start 3 apart on x. The first move puts them at 1 and 1.5, the second
             // brings T to 1.2 and keeps the overlap, and the last takes M to 9. Both objects move
             // in one action, so only their final places count.
             return PairScene{MakeBox<W>("T", {0, 5, 0}, true), MakeBox<W>("M", {3, 5, 0}, true)};
         },
         {{Nothing, None},
          {[](PairScene& s) {
               s.T->GetTransform()->SetPosition({1, 0, 0});
               s.M->GetTransform()->SetPosition({1.5f, 0, 0});
           },
           Enter},
          {[](PairScene& s) {
               s.T->GetTransform()->SetPosition({1.2f, 0, 0});
           },
           Stay},
          {[](PairScene& s) {
               s.M->GetTransform()->SetPosition({9, 0, 0});
           },
           Exit}}},
        {"a kinematic body's collider against a trigger",
         [] {
             // The rows equal those of the body-less collider in the first case, less one Stay and
             // the closing None: a kinematic body changes nothing in the callbacks.
             auto s = Apart<W>();
             W::MakeKinematic(s.M);
             return s;
         },
         {{Nothing, None}, {MoveIn, Enter}, {Nothing, Stay}, {MoveOut, Exit}}},
        {"a dynamic body flies into a trigger",
         [] {
             // M starts clear of the trigger, as the first None row requires. With gravity off,
             // the launch velocity alone brings it in.
             auto s = PairScene{MakeBox<W>("T", {0, 0, 0}, true), MakeBox<W>("M", {0, 1.2f, 0}, false)};
             W::MakeWeightless(s.M);
             return s;
         },
         W::FlownInRows({[](PairScene& s) {
                             // The speed has to carry M into the trigger within one step yet leave
                             // it overlapping through the last row, which in 3D is two steps after
                             // the launch.
                             W::Launch(s.M, {0, -20, 0});
                         },
                         None})},
        {"a matrix exclusion gives nothing",
         [] {
             // The exclusion would carry over to later cases, so the runner calls ResetSettings
             // before each Setup.
             W::IgnoreLayerCollision(8, 9);
             auto s = Overlapping<W>();
             s.T->SetLayer(8);
             s.M->SetLayer(9);
             return s;
         },
         {{Nothing, None}, {Nothing, None}}},
        {"a run-time layer change ends the pair silently and applies at the next step",
         [] {
             // Only T is put on an excluded layer here, so the pair can begin. Moving M to 9 ends
             // it without an Exit, and moving M back to 0 gives an Enter, not a Stay, because that
             // is a new pair.
             W::IgnoreLayerCollision(8, 9);
             auto s = Overlapping<W>();
             s.T->SetLayer(8);
             return s;
         },
         {{Nothing, Enter},
          {[](PairScene& s) { s.M->SetLayer(9); }, None},
          {Nothing, None},
          {[](PairScene& s) { s.M->SetLayer(0); }, Enter}}},
        {"an IsTrigger switch ends the pair silently",
         Overlapping<W>,
         {{Nothing, Enter},
          {[](PairScene& s) { BoxOf<W>(s.T)->SetIsTrigger(false); }, None},
          {Nothing, None},
          {[](PairScene& s) { BoxOf<W>(s.T)->SetIsTrigger(true); }, Enter}}},
    };
}

// Inherits the world's own fixture, which supplies FixedFrame and TakeLog. The base depends on W,
// so the test body reaches them through this->.
template <class W> class TriggerLifecycle : public W::Fixture {};

using Worlds = ::testing::Types<World2DSide, World3DSide>;

// Anything that is not World2DSide is labelled World3D, so a third world would need its own branch
// here.
struct WorldName {
    template <class W> static std::string GetName(int) {
        return std::is_same_v<W, World2DSide> ? "World2D" : "World3D";
    }
};

} // namespace

TYPED_TEST_SUITE(TriggerLifecycle, Worlds, WorldName);

TYPED_TEST(TriggerLifecycle, CallbacksPerStepFollowThePairRules) {
    for (const LifecycleCase& c : Cases<TypeParam>()) {
        SCOPED_TRACE(c.Name);
        // The order matters: the engine and settings are reset and old log entries thrown away
        // before Setup creates objects and changes the layer matrix. Otherwise one case could leak
        // into the next.
        Engine::Reset();
        TypeParam::ResetSettings();
        this->TakeLog();
        PairScene s = c.Setup();
        for (size_t i = 0; i < c.Rows.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            c.Rows[i].Action(s);
            this->FixedFrame();
            // The log is not taken between the action and the frame, so a callback sent during the
            // action itself counts too: an Exit fired straight from Destroy would fail a None row.
            // A mismatch does not stop the case, and later steps still run.
            EXPECT_EQ(this->TakeLog(), c.Rows[i].Expect);
        }
    }
}
