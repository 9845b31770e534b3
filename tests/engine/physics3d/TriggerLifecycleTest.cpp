// Which trigger callbacks each step brings, for the ways a pair can begin
// and end. One frame is one fixed step; each row runs its action before the
// frame and lists what that frame's callbacks were.
#include "tests/engine/physics3d/Physics3DFixture.h"

#include <functional>

using namespace engine;
using heist::testing::ContactRecorder;

namespace {

struct Scene3 {
    GameObject* T = nullptr; // the trigger (created first, so its side hears first)
    GameObject* M = nullptr; // the other collider
};

struct Row {
    std::function<void(Scene3&)> Action;
    std::vector<std::string> Expect;
};

struct LifecycleCase {
    const char* Name;
    std::function<Scene3()> Setup;
    std::vector<Row> Rows;
};

using Log = std::vector<std::string>;
const Log Enter{"T:TriggerEnter M", "M:TriggerEnter T"};
const Log Stay{"T:TriggerStay M", "M:TriggerStay T"};
const Log Exit{"T:TriggerExit M", "M:TriggerExit T"};
const Log None{};
void Nothing(Scene3&) {}

GameObject* MakeBox(const char* name, Vector3 pos, bool trigger) {
    auto* go = GameObject::Create(name);
    go->GetTransform()->SetPosition(pos);
    go->AddComponent<BoxCollider>()->SetIsTrigger(trigger);
    go->AddComponent<ContactRecorder>();
    return go;
}

// A static trigger at the origin and a body-less collider far away.
Scene3 Apart() {
    return {MakeBox("T", {0, 0, 0}, true), MakeBox("M", {-5, 0, 0}, false)};
}
Scene3 Overlapping() {
    return {MakeBox("T", {0, 0, 0}, true), MakeBox("M", {0.3f, 0, 0}, false)};
}
void MoveIn(Scene3& s) {
    s.M->GetTransform()->SetPosition({0.3f, 0, 0});
}
void MoveOut(Scene3& s) {
    s.M->GetTransform()->SetPosition({5, 0, 0});
}

const std::vector<LifecycleCase> Cases = {
    {"moving in and out: enter, stay from the next step, exit",
     Apart,
     {{Nothing, None}, {MoveIn, Enter}, {Nothing, Stay}, {Nothing, Stay}, {MoveOut, Exit}, {Nothing, None}}},
    {"a static pair created overlapping enters at the first step",
     Overlapping,
     {{Nothing, Enter}, {Nothing, Stay}}},
    {"a collider enabled while overlapping enters",
     [] {
         auto s = Overlapping();
         s.M->GetComponent<BoxCollider>()->SetEnabled(false);
         return s;
     },
     {{Nothing, None},
      {[](Scene3& s) { s.M->GetComponent<BoxCollider>()->SetEnabled(true); }, Enter},
      {Nothing, Stay}}},
    {"an object activated while overlapping enters",
     [] {
         auto s = Overlapping();
         s.M->SetActive(false);
         return s;
     },
     {{Nothing, None}, {[](Scene3& s) { s.M->SetActive(true); }, Enter}, {Nothing, Stay}}},
    {"disabling while overlapping ends silently; re-enabling enters again",
     Overlapping,
     {{Nothing, Enter},
      {[](Scene3& s) { s.M->GetComponent<BoxCollider>()->SetEnabled(false); }, None},
      {Nothing, None},
      {[](Scene3& s) { s.M->GetComponent<BoxCollider>()->SetEnabled(true); }, Enter},
      {Nothing, Stay}}},
    {"deactivating while overlapping ends silently; reactivating enters again",
     Overlapping,
     {{Nothing, Enter},
      {[](Scene3& s) { s.M->SetActive(false); }, None},
      {[](Scene3& s) { s.M->SetActive(true); }, Enter}}},
    {"destroying while overlapping ends silently",
     Overlapping,
     {{Nothing, Enter}, {[](Scene3& s) { Object::Destroy(s.M); }, None}, {Nothing, None}}},
    {"destroying the collider alone ends silently",
     Overlapping,
     {{Nothing, Enter},
      {[](Scene3& s) { Object::Destroy(s.M->GetComponent<BoxCollider>()); }, None},
      {Nothing, None}}},
    {"trigger against trigger, both moved by transform",
     [] {
         return Scene3{MakeBox("T", {0, 5, 0}, true), MakeBox("M", {3, 5, 0}, true)};
     },
     {{Nothing, None},
      {[](Scene3& s) {
           s.T->GetTransform()->SetPosition({1, 0, 0});
           s.M->GetTransform()->SetPosition({1.5f, 0, 0});
       },
       Enter},
      {[](Scene3& s) {
           s.T->GetTransform()->SetPosition({1.2f, 0, 0});
       },
       Stay},
      {[](Scene3& s) {
           s.M->GetTransform()->SetPosition({9, 0, 0});
       },
       Exit}}},
    {"a kinematic body's collider against a trigger",
     [] {
         auto s = Apart();
         s.M->AddComponent<Rigidbody>()->SetIsKinematic(true);
         return s;
     },
     {{Nothing, None}, {MoveIn, Enter}, {Nothing, Stay}, {MoveOut, Exit}}},
    {"a matrix exclusion gives nothing",
     [] {
         Physics::IgnoreLayerCollision(8, 9);
         auto s = Overlapping();
         s.T->SetLayer(8);
         s.M->SetLayer(9);
         return s;
     },
     {{Nothing, None}, {Nothing, None}}},
    {"a run-time layer change ends the pair silently and applies at the next step",
     [] {
         Physics::IgnoreLayerCollision(8, 9);
         auto s = Overlapping();
         s.T->SetLayer(8);
         return s;
     },
     {{Nothing, Enter},
      {[](Scene3& s) { s.M->SetLayer(9); }, None},
      {Nothing, None},
      {[](Scene3& s) { s.M->SetLayer(0); }, Enter}}},
    {"an IsTrigger switch ends the pair silently",
     Overlapping,
     {{Nothing, Enter},
      {[](Scene3& s) { s.T->GetComponent<BoxCollider>()->SetIsTrigger(false); }, None},
      {Nothing, None},
      {[](Scene3& s) { s.T->GetComponent<BoxCollider>()->SetIsTrigger(true); }, Enter}}},
};

class TriggerLifecycle3D : public heist::testing::Physics3DTest {};

} // namespace

TEST_F(TriggerLifecycle3D, CallbacksPerStepFollowThePairRules) {
    for (const LifecycleCase& c : Cases) {
        SCOPED_TRACE(c.Name);
        Engine::Reset();
        Physics::ResetSettings();
        TakeLog();
        Scene3 s = c.Setup();
        for (size_t i = 0; i < c.Rows.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            c.Rows[i].Action(s);
            FixedFrame();
            EXPECT_EQ(TakeLog(), c.Rows[i].Expect);
        }
    }
}

TEST_F(TriggerLifecycle3D, CallbacksReachTheBodyObjectToo) {
    // A child trigger of a body: the body's object hears it as well, and
    // pairs with the body's own colliders do not exist.
    auto* body = GameObject::Create("Body");
    body->AddComponent<Rigidbody>()->SetIsKinematic(true);
    body->AddComponent<BoxCollider>();
    body->AddComponent<ContactRecorder>();
    auto* child = GameObject::Create("Sensor", body);
    child->AddComponent<SphereCollider>()->SetIsTrigger(true);
    child->AddComponent<ContactRecorder>();
    auto* other = GameObject::Create("Other");
    other->GetTransform()->SetPosition({0.6f, 0, 0});
    other->AddComponent<SphereCollider>()->SetRadius(0.2f);
    FixedFrame();
    auto log = TakeLog();
    // The body's box and the sensor both touch Other: the sensor pair is a
    // trigger; the box pair is nothing (static against kinematic).
    EXPECT_EQ(log, (std::vector<std::string>{"Sensor:TriggerEnter Other", "Body:TriggerEnter Other"}));
}

TEST_F(TriggerLifecycle3D, ExitsComeBeforeEntersBeforeStaysInPairOrder) {
    auto* t = GameObject::Create("T");
    t->AddComponent<BoxCollider>()->SetIsTrigger(true);
    t->AddComponent<BoxCollider>(); // a second collider on the same object does not pair with the first
    t->AddComponent<ContactRecorder>();
    auto* a = Box("A", {0.2f, 0, 0});
    auto* b = Box("B", {5, 0, 0});
    auto* c = Box("C", {-0.2f, 0, 0});
    (void)c;
    FixedFrame();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"T:TriggerEnter A", "T:TriggerEnter C"}));
    a->GetTransform()->SetPosition({9, 0, 0});
    b->GetTransform()->SetPosition({0, 0.3f, 0});
    FixedFrame();
    EXPECT_EQ(TakeLog(),
              (std::vector<std::string>{"T:TriggerExit A", "T:TriggerEnter B", "T:TriggerStay C"}));
    FixedFrame();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"T:TriggerStay C", "T:TriggerStay B"}));
}

TEST_F(TriggerLifecycle3D, NoStepsAtTimeScaleZeroMeansNoCallbacks) {
    auto* t = Box("T", {0, 0, 0}, {1, 1, 1}, true);
    t->AddComponent<ContactRecorder>();
    auto* m = Box("M", {5, 0, 0});
    FixedFrame();
    Time::SetTimeScale(0);
    m->GetTransform()->SetPosition({0, 0, 0});
    for (int i = 0; i < 5; ++i)
        FixedFrame();
    EXPECT_TRUE(TakeLog().empty());
    Time::SetTimeScale(1);
    FixedFrame();
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"T:TriggerEnter M"}));
}

namespace {
// Disables the other collider from inside its enter callback.
struct Disabler : Component, ITriggerHandler {
    void OnTriggerEnter(Collider* other) override {
        other->SetEnabled(false);
        ++Enters;
    }
    void OnTriggerExit(Collider*) override { ++Exits; }
    int Enters = 0, Exits = 0;
};
} // namespace

TEST_F(TriggerLifecycle3D, HandlerChangesApplyAtTheNextStep) {
    auto* t = Box("T", {0, 0, 0}, {1, 1, 1}, true);
    auto* d = t->AddComponent<Disabler>();
    auto* m = Box("M", {0.2f, 0, 0});
    m->AddComponent<ContactRecorder>();
    FixedFrame();
    EXPECT_EQ(d->Enters, 1);
    // The rest of this step's callbacks still went out.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"M:TriggerEnter T"}));
    FixedFrame();
    FixedFrame();
    EXPECT_EQ(d->Exits, 0);
    EXPECT_TRUE(TakeLog().empty());
}
