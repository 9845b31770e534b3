// Trigger callbacks beyond the pair table both worlds share
// (tests/engine/physics): body objects, callback order, time scale, changes
// made inside a callback.
#include "tests/engine/physics3d/Physics3DFixture.h"

using namespace engine;
using heist::testing::ContactRecorder;

namespace {
class TriggerLifecycle3D : public heist::testing::Physics3DTest {};
} // namespace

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
