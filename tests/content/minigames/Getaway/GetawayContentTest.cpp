// What the roads and the minigame template hold: what would soft-lock or
// break a chase is caught here, before anyone plays it.
#include "tests/content/minigames/Getaway/GetawayFixture.h"

#include "content/minigames/Getaway/GetawayLevelData.h"
#include "engine/log/Log.h"
#include "game/Managers/RewardedObjectManager.h"
#include "minigames/Getaway/ObstacleDispose.h"
#include "minigames/Getaway/PlayerTriggerEventActivator.h"
#include "minigames/Getaway/TrafficCar.h"
#include "minigames/Getaway/TriggerMarkers.h"

#include <cmath>
#include <set>

namespace heist::testing {
namespace {

using GWC::LaneChange;

// Lists the listeners' method names in binding order, so one comparison covers names, number and
// order. Targets are not part of it and are checked separately.
std::vector<std::string> Methods(const engine::BoundEvent& e) {
    std::vector<std::string> out;
    for (auto& l : e.Listeners)
        out.push_back(l.Method);
    return out;
}

TEST(GetawayRoads, EveryRoadFileLoadsWithAWinningAndALosingScript) {
    ASSERT_EQ(GWC::Roads().size(), GWC::RoadFiles().size()) << "a road file failed to load";
    // Other tests start road 1 by its index, so one road would not be enough.
    ASSERT_GE(GWC::Roads().size(), 2u);
    for (auto& road : GWC::Roads()) {
        SCOPED_TRACE(road.Name);
        EXPECT_GE(road.Traffic.size(), 8u);
        EXPECT_FALSE(road.Turns.empty()) << "each road teaches the turning traffic";
        EXPECT_FALSE(road.Solution.empty());
        // The losing script holds one lane with at least three cars in it.
        ASSERT_EQ(road.Losing.size(), 1u);
        // Each comparison adds 0 or 1, giving the number of cars in the lane the losing script
        // holds. The size check above makes index 0 valid. Three is the crash count at which the
        // chase is lost, so fewer cars could leave the losing script unable to lose.
        int inLane = 0;
        for (auto& t : road.Traffic)
            inLane += t.Lane == road.Losing[0].Lane;
        EXPECT_GE(inLane, 3);
    }
}

TEST(GetawayRoads, ABadRoadFileNamesTheFileThePathAndTheReason) {
    // Each row pairs a broken road with a fragment its error must contain. Apart from the first,
    // which does not parse at all, a row has one defect: in the last but one, for example, cars at
    // z 40 and 42 share lane 1, only 2 apart, and the message must name the earlier one by its
    // zero-based index.
    struct Case {
        const char* Name;
        const char* Json;
        const char* Error;
    } cases[] = {
        {"not JSON", "{", "bad.json"},
        {"no traffic",
         R"({"name":"A","finish":200,"traffic":[],"solution":[{"at":0,"lane":1}],"losing":[{"at":0,"lane":1}]})",
         "traffic"},
        {"a lane off the road",
         R"({"name":"A","finish":200,"traffic":[{"lane":3,"z":40,"speed":4}],"solution":[{"at":0,"lane":1}],"losing":[{"at":0,"lane":1}]})",
         "lane"},
        {"a car on the start line",
         R"({"name":"A","finish":200,"traffic":[{"lane":1,"z":2,"speed":4}],"solution":[{"at":0,"lane":1}],"losing":[{"at":0,"lane":1}]})",
         "z"},
        {"a speed as text",
         R"({"name":"A","finish":200,"traffic":[{"lane":1,"z":40,"speed":"fast"}],"solution":[{"at":0,"lane":1}],"losing":[{"at":0,"lane":1}]})",
         "speed"},
        {"lane changes out of order",
         R"({"name":"A","finish":200,"traffic":[{"lane":1,"z":40,"speed":4}],"solution":[{"at":50,"lane":1},{"at":10,"lane":0}],"losing":[{"at":0,"lane":1}]})",
         "in the order they are driven"},
        {"two cars on one spot",
         R"({"name":"A","finish":200,"traffic":[{"lane":1,"z":40,"speed":4},{"lane":1,"z":42,"speed":4}],"solution":[{"at":0,"lane":1}],"losing":[{"at":0,"lane":1}]})",
         "stands on traffic car 0"},
        {"no losing script",
         R"({"name":"A","finish":200,"traffic":[{"lane":1,"z":40,"speed":4}],"solution":[{"at":0,"lane":1}]})",
         "losing"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.Name);
        engine::LogCapture quiet;
        auto parsed = GWC::ParseRoad(c.Json, "bad.json");
        EXPECT_FALSE(parsed.Ok());
        // Fatal because front() is read below, and an empty list has no front.
        ASSERT_FALSE(parsed.Errors.empty());
        bool named = false;
        // Both fragments must stand in the same message. A file name in one error and the reason
        // in another would not tell an author where to look. The other errors in the list may say
        // anything.
        for (auto& e : parsed.Errors)
            named |= e.find("bad.json") != std::string::npos && e.find(c.Error) != std::string::npos;
        EXPECT_TRUE(named) << parsed.Errors.front();
    }
}

class GetawayTemplate : public GetawayFixture {};

// Checks the shared parts once on road 0, then walks every road and compares the built level with
// the data it came from. Bindings are compared by method name and by target, since a call bound to
// the wrong object would still have the right name.
TEST_F(GetawayTemplate, HoldsTheBindingsAndCarsAChaseNeeds) {
    Start(0);
    ASSERT_NE(Chase(), nullptr);
    EXPECT_TRUE(Game()->_hasFailScreen);
    EXPECT_EQ(Game()->GameType(), Managers::MiniGameTypes::Getaway);
    // A manager of the test's own, used just to read the item count for Getaway. A new item there
    // without a matching car in the template fails this comparison.
    Managers::RewardedObjectManager items;
    EXPECT_EQ(Chase()->_playerControllers.size(),
              size_t(items._rewardedLevelTypesItemCount.at(Managers::MiniGameTypes::Getaway)))
        << "a car for every Getaway item";
    for (auto& car : Chase()->_playerControllers) {
        // Fatal, since the lines below dereference the car.
        ASSERT_TRUE(car.Get());
        EXPECT_TRUE(car->CameraParent() && car->CameraStartPos() && car->AnimationParent());
        EXPECT_TRUE(car->_moneyParticle.Get() && car->_failPolices.Get() && car->_skidmarkTrail.Get());
        EXPECT_TRUE(car->_sideMovementTransform->GetGameObject()->GetComponent<GW::PlayerTrigger>());
    }
    EXPECT_EQ(Chase()->Police()->positions.size(), 3u);

    for (int road = 0; road < int(GWC::Roads().size()); ++road) {
        SCOPED_TRACE(road);
        // Road 0 is already running. Every later road needs a fresh engine and scene, so the
        // fixture is torn down and set up by hand before Start.
        if (road > 0) {
            TearDown();
            SetUp();
            Start(road);
        }
        auto* level = Chase()->CurrentLevel();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->_trafficCars.size(), GWC::Roads()[size_t(road)].Traffic.size());
        for (auto& car : level->_trafficCars) {
            auto* relay = car->GetComponent<GW::PlayerTriggerEventActivator>();
            ASSERT_NE(relay, nullptr);
            // The whole list is compared, so an extra listener fails as surely as a missing one.
            EXPECT_EQ(Methods(relay->EventToActivate), std::vector<std::string>{"OnCrash"});
            // Met by the convoy: stopped, and cleared from its way.
            EXPECT_EQ(Methods(relay->EventToActivate2),
                      (std::vector<std::string>{"OnPoliceCrash", "Dispose"}));
            auto* dispose = car->GetComponent<GW::ObstacleDispose>();
            ASSERT_NE(dispose, nullptr);
            // The convoy must clear the car it met, so the second listener has to point at this
            // car's own component and not at one on another car.
            EXPECT_EQ(relay->EventToActivate2.Listeners[1].Target.Get(), dispose);
            // The model to dispose of is a direct child of the car, not the car object itself.
            EXPECT_EQ(dispose->_disposeModel->GetTransform()->Parent(), car->GetTransform());
            EXPECT_EQ(Methods(relay->EventToActivate3), std::vector<std::string>{"Turn"});
            EXPECT_EQ(relay->EventToActivate.Listeners[0].Target.Get(), car.Get());
            EXPECT_TRUE(relay->BindingsResolve());
            EXPECT_FALSE(relay->_selfTrigger);
        }
        auto* finish = level->GetGameObject()->Find("FinishLine");
        // Fatal: without a finish line there is nothing to look for the relay on.
        ASSERT_NE(finish, nullptr);
        auto* relay = finish->GetComponent<GW::PlayerTriggerEventActivator>();
        ASSERT_NE(relay, nullptr);
        // One crossing must finish the chase once, even if the trigger is touched again.
        EXPECT_TRUE(relay->ActivateJustOnce);
        EXPECT_EQ(Methods(relay->EventToActivate), std::vector<std::string>{"FinishMiniGame"});
        EXPECT_EQ(relay->EventToActivate.Listeners[0].Target.Get(), Chase());
        EXPECT_TRUE(relay->BindingsResolve());
        // Turn triggers are counted across everything under the level, so one left out or built
        // twice shows up against the road's data.
        EXPECT_EQ(level->GetGameObject()->GetComponentsInChildren<GW::CarTurnTrigger>().size(),
                  GWC::Roads()[size_t(road)].Turns.size());
    }
}

// Plays the winning script on every road, with a new engine for each one after the first. The wait
// is for the Finished event, and the result is read afterwards, so a lost chase ends the wait too
// and fails on the result instead of on the time limit.
TEST_F(GetawayTemplate, EachRoadIsWonByItsScriptWithoutACrash) {
    for (int road = 0; road < int(GWC::Roads().size()); ++road) {
        SCOPED_TRACE(GWC::Roads()[size_t(road)].Name);
        if (road > 0) {
            TearDown();
            SetUp();
        }
        Start(road);
        ASSERT_TRUE(PlayScript(
            true, [&] { return FinishedWith().has_value(); }, 60));
        EXPECT_EQ(FinishedWith(), true);
        // The chase goes on after a first or second crash, so a win alone would not prove that the
        // script dodges every car.
        EXPECT_EQ(Chase()->CurrentCrash(), 0);
        EXPECT_EQ(Chase()->DecidedOutcome(), GW::GetawayController::Outcome::Finished);
    }
}

TEST_F(GetawayTemplate, HoldingALaneOfThreeCarsLosesTheChase) {
    Start(0);
    ASSERT_TRUE(PlayScript(
        false, [&] { return FinishedWith().has_value(); }, 60));
    EXPECT_EQ(FinishedWith(), false) << "alone, a lost chase ends the play as lost";
    // The count stops at exactly three: the third crash decides the chase.
    EXPECT_EQ(Chase()->CurrentCrash(), 3);
    EXPECT_TRUE(Chase()->Player()->_failPolices->ActiveSelf());
}

TEST_F(GetawayTemplate, LaneChangesLeaveSkidMarksOnTheRoad) {
    Start(0);
    bool skid = false;
    ASSERT_TRUE(PlayScript(true, [&] {
        // The flag keeps its value once set, because the trail can report no mark again on a later
        // frame.
        skid |= Chase()->Player()->_skidmarkTrail->HasSkidmark();
        return skid;
    }));
    EXPECT_TRUE(skid);
}

TEST_F(GetawayTemplate, TheSteeringHintLeavesAtTheFirstSwipe) {
    Start(0);
    engine::GameObject* band = Game()->GetGameObject()->Find("Canvas/HintBand");
    ASSERT_NE(band, nullptr);
    // Time passes with no scripted player, so nothing has steered yet when the hint is checked.
    Seconds(1.0);
    EXPECT_TRUE(band->ActiveSelf()) << "up while the car gets going";
    // Steering to either side counts, hence the absolute value; the wait ends on the first frame
    // that shows any sideways movement.
    ASSERT_TRUE(PlayScript(true, [&] { return std::fabs(Chase()->Player()->LastTranslation()) > 0.0f; }));
    // One more frame lets the hint respond to the swipe, whichever of the two updates first.
    Frame();
    EXPECT_FALSE(band->ActiveSelf());
}

} // namespace
} // namespace heist::testing
