// The trigger relay: which of its three events what touched it raises, the
// self trigger that turn points leave alone, the once-only finish line, and
// bindings that name a method the type registry cannot find.
#include "tests/minigames/Getaway/GetawayRig.h"

#include "engine/log/Log.h"
#include "engine/physics3d/BoxCollider.h"
#include "minigames/Getaway/PlayerTriggerEventActivator.h"
#include "minigames/Getaway/TriggerMarkers.h"

namespace heist::testing {
namespace {

// Which marker component the touching object carries; Nothing stands for an object with none.
enum class Toucher { Player, Police, TurnPoint, Nothing };

// Makes a new object with at most one marker and returns its trigger collider, the same kind of
// argument the relay receives from physics.
engine::Collider* MakeToucher(Toucher kind) {
    engine::GameObject* go = engine::GameObject::Create("Toucher");
    switch (kind) {
    case Toucher::Player:
        go->AddComponent<GW::PlayerTrigger>();
        break;
    case Toucher::Police:
        go->AddComponent<GW::PoliceTrigger>();
        break;
    case Toucher::TurnPoint:
        go->AddComponent<GW::CarTurnTrigger>();
        break;
    case Toucher::Nothing:
        break;
    }
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    return box;
}

// How often each of the relay's events was raised, in the order player, police, turn point. The
// defaulted comparison lets a row be checked in one expectation.
struct Counts {
    int First = 0, Second = 0, Third = 0;
    bool operator==(const Counts&) const = default;
};

// The relay is tested without a chase here, so no row calls Build. The touches of a row go to one
// relay in order, which matters for the once-only rows: whichever of player or police comes first
// uses the relay up, while a turn point does not.
TEST_F(GetawayRig, TheRelayRaisesTheEventOfWhatTouchedIt) {
    struct Case {
        const char* Name;
        std::vector<Toucher> Touches;
        bool SelfTrigger;
        bool JustOnce;
        Counts Expected;
    } cases[] = {
        {"the player's car", {Toucher::Player}, false, false, {1, 0, 0}},
        {"a police car", {Toucher::Police}, false, false, {0, 1, 0}},
        {"a turn point", {Toucher::TurnPoint}, false, false, {0, 0, 1}},
        {"a turn point at a self trigger", {Toucher::TurnPoint}, true, false, {0, 0, 0}},
        {"something untagged", {Toucher::Nothing}, false, false, {0, 0, 0}},
        {"the player twice", {Toucher::Player, Toucher::Player}, false, false, {2, 0, 0}},
        {"the player twice, once only", {Toucher::Player, Toucher::Player}, true, true, {1, 0, 0}},
        {"the police first, once only", {Toucher::Police, Toucher::Player}, true, true, {0, 1, 0}},
        {"a turn point does not use up once only",
         {Toucher::TurnPoint, Toucher::Player},
         false,
         true,
         {1, 0, 1}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new relay for each row, so a spent once-only relay does not affect the next.
        engine::GameObject* go = engine::GameObject::Create("Relay");
        auto* relay = go->AddComponent<GW::PlayerTriggerEventActivator>();
        relay->_selfTrigger = c.SelfTrigger;
        relay->ActivateJustOnce = c.JustOnce;
        Counts got;
        // The listeners hold the local counter by reference, so a relay must not be touched after
        // its own row has ended.
        relay->EventToActivate.AddListener([&] { ++got.First; });
        relay->EventToActivate2.AddListener([&] { ++got.Second; });
        relay->EventToActivate3.AddListener([&] { ++got.Third; });
        for (Toucher t : c.Touches)
            relay->OnTriggerEnter(MakeToucher(t));
        EXPECT_EQ(got, c.Expected);
    }
}

TEST_F(GetawayRig, TheRelayCallsItsBoundMethodsByName) {
    Build(1, 1);
    StartChase();
    GW::TrafficCar* car = Traffic(0);
    auto* relay = car->GetGameObject()->AddComponent<GW::PlayerTriggerEventActivator>();
    // Names the method as text instead of passing a lambda. The lookup depends on the type
    // registration done in the rig's SetUp.
    relay->EventToActivate.AddListener({engine::Ref<engine::Object>(car), "OnCrash", {}});
    EXPECT_TRUE(relay->BindingsResolve());
    relay->OnTriggerEnter(MakeToucher(Toucher::Player));
    EXPECT_TRUE(car->Crashed());
    // The count rises only if the named call reached this car and the car passed the hit on to the
    // running chase.
    EXPECT_EQ(C()->CurrentCrash(), 1);
}

TEST_F(GetawayRig, ABindingToAnUnknownMethodIsReportedWhenTheRelayWakes) {
    Build(1, 1);
    // Init is enough here: the road must exist for Traffic(0) to return a car, but nothing has to
    // drive.
    C()->Init(0);
    engine::GameObject* go = engine::GameObject::Create("Relay");
    // Keeps the relay asleep while the binding is added, so its check on waking sees the binding.
    go->SetActive(false);
    auto* relay = go->AddComponent<GW::PlayerTriggerEventActivator>();
    // Misspelt on purpose. The question can be asked while the relay still sleeps, but the report
    // belongs to waking.
    relay->EventToActivate.AddListener({engine::Ref<engine::Object>(Traffic(0)), "OnCrsh", {}});
    EXPECT_FALSE(relay->BindingsResolve());
    // Opened just before the relay wakes, so the message is tied to that moment.
    engine::LogCapture log;
    go->SetActive(true);
    EXPECT_TRUE(log.Contains("the binding to OnCrsh finds no such method"));
}

} // namespace
} // namespace heist::testing
