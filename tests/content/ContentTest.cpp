// The authored content: every placeholder template and level record, and
// the main scene's wiring.
#include "content/LevelRecords.h"
#include "content/MainScene.h"
#include "content/placeholder/PlaceholderTemplates.h"
#include "engine/render/Camera.h"
#include "game/Managers/AssetsManager.h"
#include "game/Managers/GameDataManager.h"
#include "game/Managers/MicroGameSystemManager.h"
#include "game/Managers/RateUsManager.h"
#include "game/Managers/RewardedKeysManager.h"
#include "game/Managers/RewardedObjectManager.h"
#include "screens/Tutorial/TutorialManager.h"
#include "tests/support/GameHarness.h"
#include "tests/support/PlaceholderRoad.h"

#include <gtest/gtest.h>

#include <set>

using heist::testing::GameHarness;
namespace Enums = GameMechBehaviours::Level::Enums;

namespace {

// Kinds are walked by number from 0 to the count, so a newly added kind fails here until it has a
// template. Each root is built detached and inactive, and the test destroys it itself.
TEST(Content, EveryKindHasAPlaceholderThatBuildsInactiveWithItsCamera) {
    GameHarness h;
    for (int i = 0; i < Managers::MiniGameTypeCount; ++i) {
        auto kind = Managers::MiniGameTypes(i);
        SCOPED_TRACE(std::string(Managers::NameOf(kind)));
        engine::Template t = engine::Template::Find(heist::content::PlaceholderTemplateName(kind));
        ASSERT_TRUE(t.IsValid());
        engine::GameObject* root = t.BuildDetached();
        ASSERT_NE(root, nullptr);
        EXPECT_FALSE(root->ActiveSelf());
        auto* game = root->GetComponent<GameMechBehaviours::MiniGames::MiniGameManager>();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->GameType(), kind);
        EXPECT_NE(game->MiniGameCamera(), nullptr);
        EXPECT_TRUE(game->_hasFailScreen);
        engine::Object::Destroy(root);
    }
}

// A level id carries its kind and number: an id of 305 gives kind 305 / 100 - 1 = 2 and level 305
// % 100 = 5. Renumbering ids without keeping this scheme breaks the binding. The set catches
// duplicates and later serves to look up the built-in order.
TEST(Content, EveryLevelOfTheBuiltInOrderHasOneRecordBoundToItsKind) {
    auto records = heist::content::BuiltInLevelRecords();
    std::set<int> ids;
    for (auto& r : records) {
        SCOPED_TRACE(std::string(Enums::NameOf(r.LevelID())));
        EXPECT_TRUE(ids.insert(int(r.LevelID())).second) << "duplicate record";
        EXPECT_EQ(int(r.MiniGameType()), int(r.LevelID()) / 100 - 1);
        EXPECT_EQ(r.MiniGameLevel(), int(r.LevelID()) % 100);
        EXPECT_EQ(r._levelName, Enums::NameOf(r.LevelID()));
    }
    // The parser takes text, so the local tokens are quoted and joined with commas first: tokens a
    // and b become "a","b". Each level that comes out must have a record, or the order would name
    // a level with no content.
    auto parsed = GameConfig::ParseLevelOrderText([] {
        std::string text;
        for (auto& t : GameConfig::LocalLevelOrderArray())
            text += (text.empty() ? "\"" : ",\"") + t + "\"";
        return text;
    }());
    ASSERT_TRUE(parsed.has_value());
    for (auto id : parsed->Levels)
        EXPECT_TRUE(ids.count(int(id))) << Enums::NameOf(id);
    // A level id may have no kind, in which case the lookup returns an empty optional.
    EXPECT_FALSE(heist::content::KindOfLevel(Enums::LevelIDs::AHa).has_value());
    EXPECT_EQ(heist::content::KindOfLevel(Enums::LevelIDs::Xa), Managers::MiniGameTypes::DrawEscape);
}

// The wiring is checked reference by reference, so a failure names the manager that is absent. The
// prefab list must have as many entries as there are kinds.
TEST(Content, TheMainSceneWiresAllTenManagers) {
    GameHarness h;
    h.Boot();
    auto* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_TRUE(gm->_assetsManager.IsAlive());
    EXPECT_TRUE(gm->_gameDataManager.IsAlive());
    EXPECT_TRUE(gm->_levelManager.IsAlive());
    EXPECT_TRUE(gm->_uIManager.IsAlive());
    EXPECT_TRUE(gm->_miniGameSystemManager.IsAlive());
    EXPECT_TRUE(gm->_microGameSystemManager.IsAlive());
    EXPECT_TRUE(gm->_rewardedKeysManager.IsAlive());
    EXPECT_TRUE(gm->_rateUsManager.IsAlive());
    EXPECT_TRUE(gm->_tutorialManager.IsAlive());
    EXPECT_TRUE(gm->_rewardedObjectManager.IsAlive());
    EXPECT_EQ(GameManager::MiniGameSystemManager()->_miniGamePrefabs.size(),
              size_t(Managers::MiniGameTypeCount));
}

TEST(Content, AMissingManagerIsLoggedAndTheRestStillRuns) {
    GameHarness h;
    heist::testing::UsePlaceholderRoad();
    // The two references are cleared inside the scene builder, so they are already gone when the
    // managers are initialised. The log capture starts before the load because the errors are
    // raised during it. Winning a level and reaching the next shows that the loss of both stays
    // contained.
    engine::SceneManager::RegisterScene("MainWithoutRateUs", [] {
        GameManager* gm = heist::content::BuildMainScene();
        gm->_rateUsManager.Reset();
        gm->_tutorialManager.Reset();
    });
    engine::LogCapture log;
    engine::SceneManager::LoadSceneNow("MainWithoutRateUs");
    EXPECT_TRUE(log.Contains("GameManager: the RateUsManager reference is missing; it is not initialised",
                             engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("GameManager: the TutorialManager reference is missing; it is not initialised",
                             engine::LogLevel::Error));
    ASSERT_NE(h.Current(), nullptr);
    EXPECT_TRUE(h.WinCurrentLevel()); // hiding the hand finds no tutorial manager, and goes on
    EXPECT_TRUE(h.WaitForNextLevel());
}

} // namespace
