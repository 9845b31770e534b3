/*
 * Exercises events whose handlers attach, detach, raise, throw or destroy objects while a raise is
 * running, then looks events and methods up by name through a registry. Most tests have handlers
 * append to a local vector and compare it with the exact expected order. The common rule is that a
 * raise works through the handlers present when it began, and changes to the list count from the
 * next raise. Handlers bound to a destroyed component are the exception, being skipped at once.
 */
#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"
#include "tests/support/EngineTest.h"

#include <string>
#include <vector>

using namespace engine;

namespace {
class Events : public heist::testing::EngineTest {};

// Heard must point to a vector before the first raise, since On doesn't check it. Each entry
// combines listener and value: Id 1 hearing 5 records 105.
struct Listener : Component {
    std::vector<int>* Heard = nullptr;
    int Id = 0;
    void On(int v) { Heard->push_back(Id * 100 + v); }
};
struct Runner : Component {
    // Being static, this event outlives each test, so whatever a test attaches to it must be
    // detached again.
    static inline Event<int> MiniGameStarted;
    int Calls = 0;
    std::string Last;
    void Ping() { ++Calls; }
    void Say(std::string s) { Last = s; }
    int Level() const { return 7; }
};
} // namespace

// In the first raise, "second" still runs although "first" has just detached it, and "late" isn't
// called yet. The second raise finds only "late".
TEST_F(Events, AttachAndDetachDuringARaiseChangeOnlyLaterRaises) {
    Event<int> e;
    std::vector<std::string> heard;
    // Declared ahead of the first handler because that lambda captures it by reference; it gets
    // its value before anything is raised.
    Subscription second;
    Subscription first = e.Attach([&](int v) {
        heard.push_back("first" + std::to_string(v));
        e.Detach(first); // one-shot
        e.Attach([&](int w) { heard.push_back("late" + std::to_string(w)); });
        e.Detach(second);
    });
    second = e.Attach([&](int v) { heard.push_back("second" + std::to_string(v)); });
    e.Raise(1);
    e.Raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"first1", "second1", "late2"}));
}

TEST_F(Events, TwiceAttachedRunsTwiceAndDetachRemovesTheLastMatch) {
    std::vector<int> heard;
    auto* go = GameObject::Create("L");
    auto* a = go->AddComponent<Listener>();
    a->Heard = &heard;
    a->Id = 1;
    Event<int> e;
    e.Attach(a, &Listener::On);
    Subscription other = e.Attach([&](int v) { heard.push_back(v); });
    e.Attach(a, &Listener::On);
    e.Raise(5);
    EXPECT_EQ(heard, (std::vector<int>{105, 5, 105}));
    heard.clear();
    e.Detach(a, &Listener::On);
    e.Raise(6);
    // The order shows which of the two attachments went: removing the earlier one would have left
    // 6 before 106.
    EXPECT_EQ(heard, (std::vector<int>{106, 6}));
    heard.clear();
    e.Detach(Subscription{987654}); // unknown: nothing happens
    e.Detach(other);
    // Detaching the same subscription again has no effect, and the listener that remains is still
    // called.
    e.Detach(other);
    e.Raise(7);
    EXPECT_EQ(heard, (std::vector<int>{107}));
}

TEST_F(Events, ReentrantRaiseFinishesBeforeTheOuterOneGoesOn) {
    Event<int> e;
    std::vector<std::string> order;
    e.Attach([&](int v) {
        order.push_back("a" + std::to_string(v));
        // The condition stops the nested raise from raising again without end. The inner raise
        // reaches both handlers, a2 then b2, before the outer one gets to b1.
        if (v == 1) e.Raise(2);
    });
    e.Attach([&](int v) { order.push_back("b" + std::to_string(v)); });
    e.Raise(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
}

TEST_F(Events, HandlerAttachedByAReloadMissesTheRaiseThatCausedIt) {
    // A handler that tears down and rebuilds its listener must not hear the same outcome twice.
    Event<std::string> outcome;
    int heard = 0;
    // A named std::function lets the handler attach itself again from within its own body.
    std::function<void(std::string)> handler;
    Subscription sub;
    handler = [&](std::string) {
        ++heard;
        // The old subscription has to go before sub is overwritten. Otherwise both handlers would
        // stay attached and the second raise would bring the count to 3.
        outcome.Detach(sub);
        sub = outcome.Attach(handler);
    };
    sub = outcome.Attach(handler);
    outcome.Raise("REWARD");
    EXPECT_EQ(heard, 1);
    outcome.Raise("REWARD");
    EXPECT_EQ(heard, 2);
}

// The exception must not leave Raise, as it would end the test before the second handler's count
// is checked. Its text goes to the log as an error instead.
TEST_F(Events, ThrowingHandlerIsLoggedAndTheRestRun) {
    Event<> e;
    int after = 0;
    e.Attach([] { throw std::runtime_error("bad handler"); });
    e.Attach([&] { ++after; });
    LogCapture capture;
    e.Raise();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(capture.Contains("bad handler", LogLevel::Error));
}

TEST_F(Events, BoundHandlersAreSkippedFromTheDestroyCallButARunningRaiseKeepsItsSnapshot) {
    std::vector<int> heard;
    auto* a = GameObject::Create("A")->AddComponent<Listener>();
    auto* b = GameObject::Create("B")->AddComponent<Listener>();
    a->Heard = b->Heard = &heard;
    a->Id = 1;
    b->Id = 2;
    b->SetEnabled(false); // disabled components still hear events
    Event<int> e;
    Ref<Listener> bRef(b);
    // Attached first, so the object of b is destroyed before the raise reaches either bound
    // handler. The Ref is tested because the same lambda runs again in the second raise.
    e.Attach([bRef](int) {
        if (auto* alive = bRef.Get()) Object::Destroy(alive->GetGameObject());
    });
    e.Attach(a, &Listener::On);
    e.Attach(b, &Listener::On);
    e.Raise(1);
    // Only a is heard: b is skipped in the very raise that destroyed it, before Frame() has run.
    EXPECT_EQ(heard, (std::vector<int>{101}));
    heard.clear();
    Frame();
    e.Raise(2);
    EXPECT_EQ(heard, (std::vector<int>{102}));
}

TEST_F(Events, StickyEventCallsALateAttachAtOnceAndKeepsIt) {
    StickyEvent<bool> fetched;
    std::vector<bool> heard;
    fetched.Raise(true);
    // The value raised before this attach is delivered during the call itself. The handler then
    // stays attached and hears the later false as well.
    fetched.Attach([&](bool v) { heard.push_back(v); });
    EXPECT_EQ(heard, (std::vector<bool>{true}));
    fetched.Raise(false);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(Events, RegistryFindsTypesPropertiesEventsAndMethodsByExactName) {
    // Binds names to members of Runner. Lookup is case-sensitive, as the lower-case query below
    // finds nothing.
    TypeRegistry::Register<Runner>("Managers.MiniGameSystemManager")
        .StaticEvent("MiniGameStarted", Runner::MiniGameStarted)
        .Method("Ping", &Runner::Ping)
        .Method("Say", &Runner::Say)
        .Property("Level", &Runner::Level);
    const TypeInfo* t = TypeRegistry::FindType("Managers.MiniGameSystemManager");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(TypeRegistry::FindType("managers.minigamesystemmanager"), nullptr);
    EXPECT_TRUE(t->HasProperty("Level"));
    EXPECT_FALSE(t->HasProperty("IsMiniGame"));
    ErasedEvent* ev = t->FindStaticEvent("MiniGameStarted");
    ASSERT_NE(ev, nullptr);
    int seen = -1;
    // The erased handler gets its arguments as std::any, and any_cast throws unless the stored
    // type is exactly int.
    auto sub = ev->AttachErased([&](ArgsView args) { seen = std::any_cast<int>(args[0]); });
    Runner::MiniGameStarted.Raise(4);
    EXPECT_EQ(seen, 4);
    // The handler writes to the local variable seen, so it must not stay on the static event after
    // this test.
    ev->Detach(sub);

    auto* r = GameObject::Create("R")->AddComponent<Runner>();
    BoundEvent clicked;
    clicked.AddListener(BoundListener{Ref<Object>(r), "Say", MethodArg(std::string("hi"))});
    clicked.AddListener(BoundListener{Ref<Object>(r), "Ping", {}});
    clicked.AddListener(BoundListener{Ref<Object>(r), "Missing", {}});
    std::vector<std::string> order;
    // Added last, and it reads Last to prove the order: had it run before the "Say" listener, the
    // text would lack "hi".
    clicked.AddListener([&] { order.push_back("code after " + r->Last); });
    LogCapture capture;
    clicked.Invoke();
    // The second call shows that a missing method doesn't stop the other listeners, with Ping
    // reaching 2, and that its message isn't logged again.
    clicked.Invoke();
    EXPECT_EQ(r->Calls, 2);
    EXPECT_EQ(order.front(), "code after hi");
    EXPECT_EQ(capture.Count("no method \"Missing\""), 1) << "logged once per type and name";
}
