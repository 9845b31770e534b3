// The 2D twin of the trigger lifecycle table: sensors pair with every kind
// of collider, static and transform-moved ones included.
#include "tests/engine/physics2d/Physics2DFixture.h"

#include <functional>

using namespace engine;
using heist::testing::ContactRecorder2D;

namespace {

// The sensor and its partner. The pointers are not owning: once a row has destroyed M, later rows
// must not touch it.
struct Scene2 {
    GameObject* T = nullptr;
    GameObject* M = nullptr;
};

// One step of a case: the action runs first, then a single fixed step, and Expect is the complete
// log of both.
struct Row {
    std::function<void(Scene2&)> Action;
    std::vector<std::string> Expect;
};

struct LifecycleCase {
    const char* Name;
    // A function, not a ready scene, because the table is built during static initialisation while
    // the objects must be made after the engine reset of each case.
    std::function<Scene2()> Setup;
    std::vector<Row> Rows;
};

using Log = std::vector<std::string>;
// The logs are compared as ordered lists, so T's line has to come before M's. These constants must
// stay above Cases, which copies them while it is being initialised.
const Log Enter{"T:TriggerEnter M", "M:TriggerEnter T"};
const Log Stay{"T:TriggerStay M", "M:TriggerStay T"};
const Log Exit{"T:TriggerExit M", "M:TriggerExit T"};
const Log None{};
void Nothing(Scene2&) {}

GameObject* MakeBox(const char* name, Vector2 pos, bool trigger) {
    auto* go = GameObject::Create(name);
    go->GetTransform()->SetPosition({pos.x, pos.y, 0});
    // No body is added, so these colliders are moved by transform alone. Both boxes get a
    // recorder, which is why one pair event makes two lines.
    go->AddComponent<BoxCollider2D>()->SetIsTrigger(trigger);
    go->AddComponent<ContactRecorder2D>();
    return go;
}

Scene2 Apart() {
    return {MakeBox("T", {0, 0}, true), MakeBox("M", {-5, 0}, false)};
}
Scene2 Overlapping() {
    return {MakeBox("T", {0, 0}, true), MakeBox("M", {0.3f, 0}, false)};
}
void MoveIn(Scene2& s) {
    s.M->GetTransform()->SetPosition({0.3f, 0, 0});
}
void MoveOut(Scene2& s) {
    s.M->GetTransform()->SetPosition({5, 0, 0});
}

// Only a real separation produces an exit. Disabling, deactivating, destroying, changing the layer
// or switching IsTrigger ends the pair without a callback, and restoring the old state gives a
// fresh enter, not a stay.
const std::vector<LifecycleCase> Cases = {
    {"moving in and out",
     Apart,
     {{Nothing, None}, {MoveIn, Enter}, {Nothing, Stay}, {MoveOut, Exit}, {Nothing, None}}},
    {"a static pair created overlapping enters at the first step",
     Overlapping,
     {{Nothing, Enter}, {Nothing, Stay}}},
    {"a collider enabled while overlapping enters",
     [] {
         // Disabled before the first step, so the pair has not been seen yet when the second row
         // enables it.
         auto s = Overlapping();
         s.M->GetComponent<BoxCollider2D>()->SetEnabled(false);
         return s;
     },
     {{Nothing, None}, {[](Scene2& s) { s.M->GetComponent<BoxCollider2D>()->SetEnabled(true); }, Enter}}},
    {"disable, deactivate, destroy while overlapping give nothing",
     Overlapping,
     {{Nothing, Enter},
      {[](Scene2& s) { s.M->GetComponent<BoxCollider2D>()->SetEnabled(false); }, None},
      {[](Scene2& s) { s.M->GetComponent<BoxCollider2D>()->SetEnabled(true); }, Enter},
      {[](Scene2& s) { s.M->SetActive(false); }, None},
      {[](Scene2& s) { s.M->SetActive(true); }, Enter},
      {[](Scene2& s) { Object::Destroy(s.M); }, None},
      {Nothing, None}}},
    {"trigger against trigger, both moved by transform",
     [] {
         return Scene2{MakeBox("T", {0, 5}, true), MakeBox("M", {3, 5}, true)};
     },
     {{Nothing, None},
      {[](Scene2& s) {
           // Both sensors move before the same step and end 0.5 apart, so the pair forms from two
           // transform writes at once.
           s.T->GetTransform()->SetPosition({1, 0, 0});
           s.M->GetTransform()->SetPosition({1.5f, 0, 0});
       },
       Enter},
      {Nothing, Stay},
      {[](Scene2& s) {
           s.M->GetTransform()->SetPosition({9, 0, 0});
       },
       Exit}}},
    {"a dynamic body falls into a sensor",
     [] {
         auto s = Scene2{MakeBox("T", {0, 0}, true), MakeBox("M", {0, 1.2f}, false)};
         // Without gravity M waits at 1.2 during the first row, which expects no callback.
         s.M->AddComponent<Rigidbody2D>()->SetGravityScale(0);
         return s;
     },
     {{Nothing, None},
      {[](Scene2& s) {
           // At -20 a step of 0.02 s covers 0.4, so M goes from 1.2 to 0.8, where it enters, and
           // then to 0.4, where it is still inside.
           s.M->GetComponent<Rigidbody2D>()->SetVelocity({0, -20});
       },
       Enter},
      {Nothing, Stay}}},
    {"a matrix exclusion gives nothing",
     [] {
         Physics2D::IgnoreLayerCollision(8, 9);
         auto s = Overlapping();
         // The layers are assigned after the boxes exist but before the first step, so the
         // excluded pair never begins.
         s.T->SetLayer(8);
         s.M->SetLayer(9);
         return s;
     },
     {{Nothing, None}}},
    {"a run-time layer change ends the pair silently",
     [] {
         Physics2D::IgnoreLayerCollision(8, 9);
         auto s = Overlapping();
         // M stays on layer 0, which may touch layer 8, so the pair starts normally. Only the
         // later move to layer 9 meets the exclusion.
         s.T->SetLayer(8);
         return s;
     },
     {{Nothing, Enter},
      {[](Scene2& s) { s.M->SetLayer(9); }, None},
      {[](Scene2& s) { s.M->SetLayer(0); }, Enter}}},
    {"an IsTrigger switch ends the pair silently",
     Overlapping,
     {{Nothing, Enter},
      {[](Scene2& s) { s.T->GetComponent<BoxCollider2D>()->SetIsTrigger(false); }, None},
      {[](Scene2& s) { s.T->GetComponent<BoxCollider2D>()->SetIsTrigger(true); }, Enter}}},
};

class TriggerLifecycle2D : public heist::testing::Physics2DTest {};

} // namespace

TEST_F(TriggerLifecycle2D, CallbacksPerStepFollowThePairRules) {
    for (const LifecycleCase& c : Cases) {
        SCOPED_TRACE(c.Name);
        Engine::Reset();
        Physics2D::ResetSettings();
        // Drops anything still in the log, so the first row sees only its own callbacks.
        TakeLog();
        Scene2 s = c.Setup();
        for (size_t i = 0; i < c.Rows.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            c.Rows[i].Action(s);
            FixedFrame();
            // Lines noted during the action itself count as well, so a row expecting None also
            // rules out a callback sent straight from the setter.
            EXPECT_EQ(TakeLog(), c.Rows[i].Expect);
        }
    }
}
