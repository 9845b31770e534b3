// HouseRobbery on the level road of the main scene, headless: both rooms
// come up from the level order and are won by filling the bag (120 a
// level).
#include "game/Managers/GameDataManager.h"
#include "minigames/HouseRobbery/HouseRobberyMinigameManager.h"
#include "tests/content/minigames/ScriptedRoad.h"

#include <gtest/gtest.h>

namespace heist::testing {
namespace {

using HouseRobberyManager = ::HouseRobbery::HouseRobberyMinigameManager;

// Boots the whole game with a two-level order and records the outcome of each finished level
// session in Completions.
class HouseRobberyRoad : public ::testing::Test {
public:
    void SetUp() override {
        _h = std::make_unique<GameHarness>();
        // The order and the subscription are both in place before Boot, so the game starts on
        // these levels and no completion is missed.
        ASSERT_TRUE(GameConfig::LevelOrderParser("\"Ca\",\"Cb\""));
        _completed = Managers::LevelManager::LevelSessionCompleted.Attach(
            [this](Managers::LevelCompletionParameters p) { Completions.push_back(p[0]); });
        _h->Boot();
    }
    void TearDown() override {
        // The callback captures this fixture, so it is detached before the harness and the fixture
        // go away.
        Managers::LevelManager::LevelSessionCompleted.Detach(_completed);
        _h.reset();
    }
    static HouseRobberyManager* Game() {
        // Gives null when the current manager is of another kind or there is none, which the test
        // uses to tell that the right template came up.
        return dynamic_cast<HouseRobberyManager*>(Managers::MiniGameSystemManager::CurrentMiniGameManager());
    }

    std::unique_ptr<GameHarness> _h;
    std::vector<bool> Completions;
    engine::Subscription _completed;
};

TEST_F(HouseRobberyRoad, BothRoomsAreWonByFillingTheBag) {
    ASSERT_NE(Game(), nullptr) << "the level order's level plays HouseRobbery's own template";
    std::vector<std::string> rooms;
    // Runs until two completions have been recorded. The last callback notes the name of the room
    // it finds in play.
    ASSERT_TRUE(PlayScriptedRoad(
        *_h, [&] { return Completions.size() >= 2; }, 90, true,
        [&](auto& g) {
            auto* house = dynamic_cast<HouseRobberyManager*>(&g);
            if (house && house->CurrentLevel()) rooms.push_back(house->CurrentLevel()->GetGameObject()->Name);
        }));
    EXPECT_EQ(Completions, (std::vector<bool>{true, true}));
    // The exact list also shows the order of the rooms and that the callback noted each of them
    // once.
    EXPECT_EQ(rooms, (std::vector<std::string>{"Room0", "Room1"}));
    // The score adds up over the road, so it must hold both wins.
    EXPECT_EQ(Managers::GameDataManager::Score(), 2 * HouseRobberyManager::WinScore);
}

} // namespace
} // namespace heist::testing
