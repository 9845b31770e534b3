// What escapes game code, and bad clock settings: the frame goes on.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/sync/MainThreadQueue.h"
#include "tests/support/EngineTest.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Throws a plain int, which a catch of std::exception would miss. The bound-listener case reaches
// Boom by its registered name.
struct Thrower : Component {
    void Boom() { throw 42; }
};

struct NotAnException {};

class FrameFault : public heist::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        TypeRegistry::Register<Thrower>("Tests.FrameFault.Thrower").Method("Boom", &Thrower::Boom);
    }
    // A case that throws early never reaches its own RemoveHook calls, so they are repeated here.
    // The "fault.after" hook holds a reference to a local of the case and must not outlive it.
    void TearDown() override {
        Engine::RemoveHook(FramePhase::Update, "fault.throws");
        Engine::RemoveHook(FramePhase::Update, "fault.after");
        EngineTest::TearDown();
    }
};

} // namespace

TEST_F(FrameFault, ExceptionsOfAnyTypeAreCaughtWhereTheFrameCatches) {
    struct Case {
        const char* Name;
        // Sets the fault up and runs it; returns whether what comes after it still ran.
        std::function<bool()> Run;
    };
    const std::vector<Case> cases = {
        {"frame hook",
         [] {
             bool after = false;
             Engine::AddHook(FramePhase::Update, "fault.throws", [] { throw NotAnException{}; });
             Engine::AddHook(FramePhase::Update, "fault.after", [&] { after = true; });
             Engine::Step(1.0 / 64);
             Engine::RemoveHook(FramePhase::Update, "fault.throws");
             Engine::RemoveHook(FramePhase::Update, "fault.after");
             return after;
         }},
        {"main-thread task",
         [] {
             bool after = false;
             MainThreadQueue::Post([] { throw 7; });
             MainThreadQueue::Post([&] { after = true; });
             Engine::Step(1.0 / 64);
             return after;
         }},
        {"bound listener",
         [] {
             auto* t = GameObject::Create("Thrower")->AddComponent<Thrower>();
             BoundEvent clicked;
             bool after = false;
             // The listener names its method as text, so it depends on the Register call in SetUp.
             // Invoke runs outside a frame, so the int has to be caught inside Invoke itself.
             clicked.AddListener(BoundListener{Ref<Object>(t), "Boom", {}});
             clicked.AddListener([&] { after = true; });
             clicked.Invoke();
             return after;
         }},
        {"sticky event's late handler",
         [] {
             StickyEvent<int> ready;
             // Raising before attaching makes each Attach call its handler at once with the stored
             // 1. The throw therefore happens inside Attach, with no frame around it.
             ready.Raise(1);
             ready.Attach([](int) { throw std::string("late"); });
             bool after = false;
             ready.Attach([&](int) { after = true; });
             return after;
         }},
        {"scene builder",
         [] {
             SceneManager::RegisterScene("FrameFault.Throws", [] { throw 3.5; });
             // The load is expected to report true even though the builder threw.
             return SceneManager::LoadSceneNow("FrameFault.Throws");
         }},
        {"template builder",
         [] {
             // The return type is spelled out because a lambda that just throws would deduce void.
             Template t("FrameFault.Throws", []() -> GameObject* { throw 'x'; });
             return !Instantiate(t).IsAlive();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Engine::Reset();
        // Starts false, so a Run that lets something escape fails both checks: the assignment
        // never happens.
        bool after = false;
        EXPECT_NO_THROW(after = c.Run());
        EXPECT_TRUE(after);
    }
}

TEST_F(FrameFault, FixedDeltaTimeBelowAMillisecondIsRaisedToIt) {
    struct Case {
        float Asked;
        float Expected;
    };
    // Positive values below 0.001 rise to 0.001 and 0.005 passes unchanged, while zero and
    // negative values end at 0.02, not at the floor.
    for (const Case& c : {Case{0.0001f, 0.001f}, Case{1e-30f, 0.001f}, Case{0.001f, 0.001f},
                          Case{0.005f, 0.005f}, Case{0.0f, 0.02f}, Case{-1.0f, 0.02f}}) {
        SCOPED_TRACE(c.Asked);
        Engine::Reset();
        Time::SetFixedDeltaTime(c.Asked);
        EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), c.Expected);
    }
    // A frame at the floor runs its steps and ends.
    Engine::Reset();
    // Raised to 0.001, a 0.25 s frame takes about 250 steps; at 1e-9 it would need 250 million.
    // The tolerance of 0.002 allows two steps of rounding.
    Time::SetFixedDeltaTime(1e-9f);
    Frame(0.25);
    EXPECT_NEAR(Time::FixedTime(), 0.25f, 0.002f);
}
