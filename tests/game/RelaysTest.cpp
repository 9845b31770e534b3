// The animation-event relay heard through a real animator, and the finish
// checker's strict comparison, single firing and stop rules.
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/FrameworkTypes.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "game/Relays/FinishPositionChecker.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using GameMechBehaviours::GameItems::FinishPositionChecker;
using heist::testing::EngineHarness;
using Utilities::AnimEventTriggerDetector;

namespace {

// The function names must match methods of the detector on the animated object. The events sit at
// different times of a one-second clip that does not loop, one for each kind of argument: string,
// float and none.
const char* LidController = R"({
  "parameters": [],
  "clips": {"Open": {"name": "Open", "length": 1.0, "loop": false, "curves": [],
    "events": [{"time": 0.25, "function": "OnAnimEvent", "string": "Open"},
               {"time": 0.5, "function": "OnAnimEventWithFloat", "float": 0.75},
               {"time": 0.75, "function": "OnAnimEventNonParam"}]}},
  "layers": [{"name": "Base", "defaultState": "Open", "states": [{"name": "Open", "clip": "Open"}]}]
})";

TEST(AnimEventTriggerDetectorTest, AnimationEventsReachEverySubscriberOnceByName) {
    EngineHarness h;
    // Makes the detector's methods known by name, which is how the clip's events refer to them.
    heist::game::RegisterFrameworkTypes();
    auto* lid = engine::GameObject::Create("Lid");
    // The object stays inactive until the controller is set and the subscribers are attached.
    // Otherwise the default state could start playing before anyone listens.
    lid->SetActive(false);
    auto controller = engine::AnimatorController::FromJsonText(LidController, "lid.json");
    ASSERT_TRUE(controller.Ok()) << controller.Error;
    auto* animator = lid->AddComponent<engine::Animator>();
    animator->SetController(controller.Controller);
    auto* detector = lid->AddComponent<AnimEventTriggerDetector>();

    std::vector<std::string> first, second;
    std::vector<float> values;
    int bare = 0;
    detector->AnimEventOccured.Attach([&](const std::string& key) { first.push_back(key); });
    detector->AnimEventOccured.Attach([&](const std::string& key) { second.push_back(key); });
    detector->AnimEventOccuredWithFloat.Attach([&](float v) { values.push_back(v); });
    detector->AnimEventOccuredNonParam.Attach([&] { ++bare; });
    lid->SetActive(true);
    // Two seconds is twice the clip's length, so an event that fired again after the end would
    // show up as a second entry.
    h.Seconds(2.0);

    EXPECT_EQ(first, std::vector<std::string>{"Open"});
    EXPECT_EQ(second, std::vector<std::string>{"Open"});
    // Exact comparison works because 0.75 has an exact float representation.
    EXPECT_EQ(values, std::vector<float>{0.75f});
    EXPECT_EQ(bare, 1);
}

TEST(AnimEventTriggerDetectorTest, DataBoundCallsFindTheMethodsByName) {
    EngineHarness h;
    heist::game::RegisterFrameworkTypes();
    auto* detector = engine::GameObject::Create("Hand")->AddComponent<AnimEventTriggerDetector>();
    std::string key;
    detector->AnimEventOccured.Attach([&](const std::string& k) { key = k; });
    EXPECT_TRUE(engine::TypeRegistry::Invoke(*detector, "OnAnimEvent", std::string("Close")));
    EXPECT_EQ(key, "Close");
    // No subscriber: raised nowhere, and nothing breaks.
    EXPECT_TRUE(engine::TypeRegistry::Invoke(*detector, "OnAnimEventNonParam"));
}

class FinishPositionCheckerTest : public ::testing::Test {
protected:
    EngineHarness H;
    // Members are initialised in the order they are declared, so the harness H has to stay above
    // the two objects that need a running engine.
    engine::GameObject* Runner = engine::GameObject::Create("Runner");
    FinishPositionChecker* Checker =
        engine::GameObject::Create("Finish")->AddComponent<FinishPositionChecker>();
    int Fired = 0;

    void SetUp() override {
        Checker->FollowTranform = Runner->GetTransform();
        // With these values the checks fall at 0.5 s after Init and every 0.25 s from then on. The
        // waits in the tests below are chosen around those times.
        Checker->FinishValue = 10.0f;
        Checker->CheckPeriod = 0.25f;
        Checker->CheckStartTime = 0.5f;
        Checker->FinishEvent.AddListener([this] { ++Fired; });
    }
    void PlaceAt(float z) { Runner->GetTransform()->SetPosition(engine::Vector3(0, 0, z)); }
};

TEST_F(FinishPositionCheckerTest, ExactlyOnTheLineDoesNotFinishAndTheNextCheckBeyondFiresOnce) {
    // At exactly 10.0 the checks up to 2.0 s must all say no, because the comparison is strict.
    PlaceAt(10.0f);
    Checker->Init();
    H.Seconds(2.0);
    EXPECT_EQ(Fired, 0);
    PlaceAt(10.001f);
    // This wait ends at 2.2 s, before the check due at 2.25 s, so passing the line is not noticed
    // yet. The next 0.1 s takes in that check.
    H.Seconds(0.2);
    EXPECT_EQ(Fired, 0); // between two checks
    H.Seconds(0.1);
    EXPECT_EQ(Fired, 1);
    EXPECT_TRUE(Checker->AlreadyFinished());
    PlaceAt(30.0f);
    H.Seconds(2.0);
    EXPECT_EQ(Fired, 1);
    // Firing also ends the repeating check, so moving further beyond the line cannot raise the
    // event again.
    EXPECT_FALSE(Checker->IsInvoking());
}

TEST_F(FinishPositionCheckerTest, TheFirstCheckWaitsForTheStartTime) {
    PlaceAt(50.0f);
    Checker->Init();
    // The runner is beyond the line from the beginning, yet nothing may fire at 0.4 s. The check
    // at 0.5 s, inside the next wait, raises the event.
    H.Seconds(0.4);
    EXPECT_EQ(Fired, 0);
    H.Seconds(0.2);
    EXPECT_EQ(Fired, 1);
}

TEST_F(FinishPositionCheckerTest, FinishCheckBeforeTheLinePreventsTheEvent) {
    PlaceAt(0.0f);
    Checker->Init();
    H.Seconds(1.0);
    // By now checks have run and found the runner short of the line. This call ends them, so
    // passing the line afterwards goes unseen.
    Checker->FinishCheck();
    PlaceAt(20.0f);
    H.Seconds(2.0);
    EXPECT_EQ(Fired, 0);
}

TEST_F(FinishPositionCheckerTest, WithoutAnObjectToWatchItNeverFires) {
    Checker->FollowTranform = nullptr;
    PlaceAt(20.0f);
    Checker->Init();
    H.Seconds(2.0);
    EXPECT_EQ(Fired, 0);
    // A missing object makes a check do nothing but does not end the checking, unlike a finish or
    // a disabled component.
    EXPECT_TRUE(Checker->IsInvoking());
}

TEST_F(FinishPositionCheckerTest, DisablingStopsTheChecks) {
    PlaceAt(0.0f);
    Checker->Init();
    H.Seconds(1.0);
    // Disabling cancels the repeating check itself and does not merely mute the event, as
    // IsInvoking shows at the end.
    Checker->SetEnabled(false);
    PlaceAt(20.0f);
    H.Seconds(2.0);
    EXPECT_EQ(Fired, 0);
    EXPECT_FALSE(Checker->IsInvoking());
}

TEST_F(FinishPositionCheckerTest, InitIsBoundByName) {
    heist::game::RegisterFrameworkTypes();
    PlaceAt(11.0f);
    // Calls Init through the registry, the way data that stores a method name would. One second
    // then covers the first check at 0.5 s, with the runner at 11 beyond 10.
    EXPECT_TRUE(engine::TypeRegistry::Invoke(*Checker, "Init"));
    H.Seconds(1.0);
    EXPECT_EQ(Fired, 1);
}

} // namespace
