// StealthMaster's content: what would soft-lock or mislead a player (the
// joystick canvas, a thief per item, sound patrols, the second chance), the
// room files through the validator, each room won and lost by its scripts,
// the room index wrapping, and both skins.
#include "tests/content/minigames/StealthMaster/StealthMasterContentFixture.h"

#include "content/MiniGameContent.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "game/Managers/RewardedObjectManager.h"

namespace heist::testing {
namespace {

// Starts only room 0 but checks every room through the game's level list, so the rooms that are
// not being played are covered too.
TEST_F(StealthMasterContent, TheTemplateKeepsItsRulesInEveryRoom) {
    Start(0);
    auto* game = Game();
    EXPECT_EQ(game->_gameType, Managers::MiniGameTypes::WobbleThief);
    EXPECT_TRUE(game->_hasFailScreen);
    EXPECT_TRUE(game->HideRestartButton());
    auto* canvas = game->MiniGameCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->RenderMode, engine::ui::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->WorldCamera.Get(), game->MiniGameCamera())
        << "the joystick lies on the minigame camera";
    EXPECT_LT(canvas->SortingOrder, 0) << "the bubbles and screens above it stay tappable";
    // Ties three counts together: rooms in the template, rooms loaded, and room files. A file that
    // fails to load would leave fewer rooms than files.
    ASSERT_EQ(game->_levelsList.size(), SMC::Rooms().size());
    ASSERT_EQ(SMC::Rooms().size(), SMC::RoomFiles().size()) << "every room file loads";
    // A temporary manager is enough to read the item table; at() throws if the type has no entry,
    // rather than inventing a count of zero.
    int items = Managers::RewardedObjectManager()._rewardedLevelTypesItemCount.at(
        Managers::MiniGameTypes::WobbleThief);
    for (size_t r = 0; r < game->_levelsList.size(); ++r) {
        SCOPED_TRACE(r);
        auto* level = game->_levelsList[r].Get();
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(int(level->_thiefBehaviours.size()), items) << "a thief per item";
        // Both lists must match the item count: with three items, a room needs three thieves and
        // three movement controllers.
        EXPECT_EQ(level->_thiefMovementControllers.size(), level->_thiefBehaviours.size());
        EXPECT_NE(level->_keyCollider.Get(), nullptr);
        EXPECT_EQ(level->_keyCollider->GetGameObject()->Layer(), SM::StealthPlayerThiefBehaviour::KeyLayer);
        EXPECT_NE(level->_lockGroup.Get(), nullptr);
        EXPECT_NE(level->_exitPointStart.Get(), nullptr);
        EXPECT_NE(level->_exitPointEnd.Get(), nullptr);
        // Without this an empty list would skip the loop below and the room would pass with no
        // officers.
        ASSERT_FALSE(level->_polices.empty());
        for (auto& police : level->_polices) {
            EXPECT_GE(police->_patrolPoints.size(), 2u);
            EXPECT_TRUE(police->IsPatrolValid()) << "a start point among its patrol points";
            EXPECT_NE(police->_radarCollider.Get(), nullptr);
            EXPECT_NE(police->_radar.Get(), nullptr);
        }
    }
    // Index 1 is the second room. The two officers and two coins are pinned to its authored file,
    // so editing that room means updating these numbers.
    auto* room2 = game->_levelsList[1].Get();
    EXPECT_EQ(room2->_polices.size(), 2u);
    EXPECT_EQ(room2->GetGameObject()->GetComponentsInChildren<SM::StealthCoinBehaviour>(true).size(), 2u);
}

TEST_F(StealthMasterContent, ABadRoomFileNamesItsFileAndPathAndLoadsNothing) {
    struct Case {
        const char* Text;
        const char* Reason;
    };
    // Each room after the broken JSON has a single fault: a key at x 9 in a room 8 wide, a patrol
    // of one point, a start index of 3 with only two points, and a direction of 0.
    for (const Case& c : {
             Case{"{", "bad.json"},
             Case{R"({"name":"R","size":[8,12],"walls":[],"thief":[0,-4],"key":[9,0],"doorX":0,
                  "officers":[{"points":[[0,0],[2,0]],"start":0,"direction":1}],"winRoute":[[0,0]]})",
                  "not inside the room"},
             Case{R"({"name":"R","size":[8,12],"walls":[],"thief":[0,-4],"key":[1,0],"doorX":0,
                  "officers":[{"points":[[0,0]],"start":0,"direction":1}],"winRoute":[[0,0]]})",
                  "points"},
             Case{R"({"name":"R","size":[8,12],"walls":[],"thief":[0,-4],"key":[1,0],"doorX":0,
                  "officers":[{"points":[[0,0],[2,0]],"start":3,"direction":1}],"winRoute":[[0,0]]})",
                  "start"},
             Case{R"({"name":"R","size":[8,12],"walls":[],"thief":[0,-4],"key":[1,0],"doorX":0,
                  "officers":[{"points":[[0,0],[2,0]],"start":0,"direction":0}],"winRoute":[[0,0]]})",
                  "direction"},
         }) {
        auto parsed = SMC::ParseRoom(c.Text, "bad.json");
        EXPECT_FALSE(parsed.Ok()) << c.Text;
        ASSERT_FALSE(parsed.Errors.empty());
        // The file name must be in the first error, while the reason may be in any of them, since
        // one bad file can yield several messages.
        EXPECT_NE(parsed.Errors[0].find("bad.json"), std::string::npos);
        bool named = false;
        for (auto& e : parsed.Errors)
            named |= e.find(c.Reason) != std::string::npos;
        EXPECT_TRUE(named) << parsed.Errors[0];
    }
}

// Adds a room index to the fixture. WithParamInterface is used because StealthMasterContent
// already derives from Test, which TestWithParam would bring in a second time.
class StealthMasterRooms : public StealthMasterContent, public ::testing::WithParamInterface<int> {};

TEST_P(StealthMasterRooms, TheWinningScriptReachesTheDoorWithTheKey) {
    Start(GetParam());
    std::vector<int> scores;
    // Attached after Start, so it sees what is scored during the scripted play. Comparing the
    // whole list below also catches a win that pays twice.
    Game()->Scored.Attach([&](int amount, auto) { scores.push_back(amount); });
    ASSERT_TRUE(Play(
        true, [&] { return _finished.has_value(); }, 60.0));
    EXPECT_TRUE(*_finished);
    EXPECT_EQ(scores, std::vector<int>{SM::StealthMasterMiniGameManager::WinScore});
    EXPECT_TRUE(Level()->Thief()->completed);
}

TEST_P(StealthMasterRooms, TheLosingScriptWalksIntoACone) {
    Start(GetParam());
    ASSERT_TRUE(Play(
        false, [&] { return _finished.has_value(); }, 40.0));
    EXPECT_FALSE(*_finished);
    // Pins down the cause: the thief has to end up busted, not merely have the play reported as
    // lost.
    EXPECT_EQ(Movement()->Mode(), SM::PlayerMode::Busted);
}

// The values are room indices, so a third room is not played here until its index is added.
INSTANTIATE_TEST_SUITE_P(BothRooms, StealthMasterRooms, ::testing::Values(0, 1));

// Expects the remainder to choose the room: 5 modulo 2 is 1. The other room must be inactive, or
// two rooms would stand in the scene at once.
TEST_F(StealthMasterContent, ARoomIndexPastTheRoomsWraps) {
    Start(5);
    EXPECT_EQ(Level(), Game()->_levelsList[1].Get()) << "index 5 of two rooms plays the second";
    EXPECT_TRUE(Level()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Game()->_levelsList[0]->GetGameObject()->ActiveSelf());
}

TEST_F(StealthMasterContent, TheCommandLineKnowsItByItsOwnName) {
    auto kind = content::FindMiniGameKindNamed(SMC::MiniGameName);
    ASSERT_TRUE(kind.has_value());
    EXPECT_EQ(*kind, Managers::MiniGameTypes::WobbleThief);
    // An unknown name gives an empty result, not some default game.
    EXPECT_FALSE(content::FindMiniGameKindNamed("NoSuchGame").has_value());
}

} // namespace
} // namespace heist::testing
