// DroneRobbery on the level road of the main scene, headless: the room
// robbed twice, one level after the other, its pay banked once a level.
#include "content/minigames/DroneRobbery/DroneRobberyScriptedPlayer.h"
#include "game/Managers/GameDataManager.h"
#include "minigames/DroneRobbery/DroneRobberyMinigameManager.h"
#include "tests/content/minigames/MiniGameRoadFixture.h"

namespace heist::testing {
namespace {

namespace DR = MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts;
namespace DRC = heist::content::dronerobbery;

class DroneRobberyRoad
    : public MiniGameRoadFixture<DR::DroneRobberyMinigameManager, DRC::DroneRobberyScriptedPlayer> {
public:
    void SetUp() override { BootOn("\"Ya\",\"Ya\""); }
};

TEST_F(DroneRobberyRoad, TheRoomIsRobbedOnBothLevels) {
    ASSERT_NE(Game(), nullptr) << "the level order's first level plays the room's own template";
    ASSERT_TRUE(PlayUntil([&] { return Completions.size() == 2; }, 120));
    EXPECT_EQ(Completions, (std::vector<bool>{true, true}));
    EXPECT_EQ(Managers::GameDataManager::Score(), 2 * DR::DroneRobberyMinigameManager::WinScore);
}

} // namespace
} // namespace heist::testing
