// The room as authored: what would cheat, overpay or soft-lock a player,
// and the scripted player flying the whole robbery with the stick.
#include "tests/content/minigames/DroneRobbery/DroneRobberyContentFixture.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Scene.h"
#include "game/Managers/RewardedObjectManager.h"
#include "minigames/DroneRobbery/DroneController.h"

#include <cmath>
#include <set>

namespace heist::testing {
namespace {

using DroneRobberyContent = DroneRobberyContentFixture;

TEST_F(DroneRobberyContent, EveryRewardedItemHasADroneAtYawZeroAndEveryLootObjectIsListed) {
    Start();
    auto* game = Game();
    EXPECT_EQ(game->GameType(), Managers::MiniGameTypes::DroneRobbery);
    Managers::RewardedObjectManager items;
    // A rewarded item without a drone, or a drone without an item, makes the two counts differ.
    ASSERT_EQ(int(game->_drones.size()), items.GetItemCount(Managers::MiniGameTypes::DroneRobbery));
    for (auto& drone : game->_drones) {
        SCOPED_TRACE(drone->Name);
        auto* behaviour = drone->GetComponent<DRC::DR::DroneBehaviour>();
        ASSERT_NE(behaviour, nullptr);
        EXPECT_EQ(behaviour->_scenario.Get(), Scenario());
        EXPECT_EQ(behaviour->_cameraFollower.Get(), game->_cameraFollower.Get());
        // After the turn the flight step negates the yaw: only 0 and 180 hold.
        EXPECT_NEAR(drone->GetTransform()->EulerAngles().y, 0.0f, 1e-3f);
        EXPECT_NE(drone->GetComponent<DRC::DR::DroneController>()->_joystick.Get(), nullptr);
    }
    // Everything the magnet can catch counts, or the robbery could never end.
    std::set<DRC::DR::AttractableObject*> listed;
    // The set drops duplicates, so an object listed twice cannot hide a missing one: four entries
    // with one repeated give a size of three.
    for (auto& loot : Scenario()->_attractableObjects)
        listed.insert(loot.Get());
    // The argument true takes in inactive objects as well, so loot that starts hidden has to be
    // listed too.
    auto all = game->GetGameObject()->GetComponentsInChildren<DRC::DR::AttractableObject>(true);
    EXPECT_EQ(listed.size(), all.size());
    for (auto* loot : all)
        EXPECT_TRUE(listed.count(loot)) << loot->GetGameObject()->Name << " is not listed";
    EXPECT_EQ(all.size(), DRC::LootItems().size());
    EXPECT_FALSE(Scenario()->_exitWindowCollider->Enabled()) << "the window is closed until the robbery ends";
}

TEST_F(DroneRobberyContent, NoClipPaysTwiceAndTheRestartFlagsAreOff) {
    Start();
    auto* game = Game();
    EXPECT_FALSE(game->HideRestartButton());
    EXPECT_FALSE(game->HasOwnKeyCollectionImplementation());
    EXPECT_FALSE(game->HasOwnRestartSystem());
    // FinishGame pays 300 already: a clip that also calls Score would pay it twice.
    for (auto* animator : game->GetGameObject()->GetComponentsInChildren<engine::Animator>(true)) {
        ASSERT_NE(animator->Controller(), nullptr)
            << animator->GetGameObject()->Name << " has its controller";
        // Looks at the events of each state in each layer. A state without a clip yields an empty
        // list, so it is passed over without dereferencing null.
        for (auto& layer : animator->Controller()->Layers)
            for (auto& state : layer.States)
                for (auto& e : state.Clip ? state.Clip->Events : std::vector<engine::AnimationEvent>{})
                    EXPECT_NE(e.FunctionName, "Score")
                        << "state " << state.Name << " binds the manager's Score";
    }
}

TEST_F(DroneRobberyContent, TheScriptedPlayerTakesEveryObjectAndFliesOutOfTheWindow) {
    Start();
    // Holds the caught count each time it changes. The exact list 0 to 4 below therefore proves
    // that the objects came one at a time and none was lost again; two caught between checks would
    // leave a gap.
    std::vector<int> caught;
    bool turned = false;
    ASSERT_TRUE(PlayUntil(
        [&] {
            if (caught.empty() || caught.back() != Caught()) caught.push_back(Caught());
            // Turning lasts for part of the flight, so it is latched here; asking once after the
            // finish could miss it.
            turned = turned || Game()->Drone()->IsTurning();
            return FinishedWith.has_value();
        },
        60.0));
    // Compares with a filled optional, so a robbery that ended in a loss fails here as well.
    EXPECT_EQ(FinishedWith, std::optional<bool>(true));
    EXPECT_EQ(caught, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(turned);
    EXPECT_EQ(Game()->Drone()->Controller()->DirectionVector, -1.0f);
    // One entry in the list means the win was paid a single time, whatever the clips did along the
    // way.
    EXPECT_EQ(Scores, std::vector<int>{DRC::DR::DroneRobberyMinigameManager::WinScore});
}

} // namespace
} // namespace heist::testing
