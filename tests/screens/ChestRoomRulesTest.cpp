// The chest room's rules on a hand-built room, without the authored scene:
// keys spent in order, the buttons, the guard that ends a room with no
// closed chest left, another room's chests and the close that leaves the
// key slots to the configuration.
#include "engine/core/GameObject.h"
#include "engine/input/PointerEventData.h"
#include "engine/time/Time.h"
#include "game/Config/GameConfig.h"
#include "screens/MetaMiniGames/ChestOpening/ChestBehaviour.h"
#include "screens/MetaMiniGames/ChestOpening/ChestOpeningMetaMiniGameManager.h"
#include "screens/MetaMiniGames/ChestOpening/KeyBehaviour.h"
#include "screens/MetaMiniGames/ChestOpening/RewardedChestBehaviour.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

namespace heist::testing {
namespace {

using engine::GameObject;
namespace co = GameMechBehaviours::MetaMiniGames::ChestOpening;

// Builds the room by hand and counts how often it reports its end. Tests call MakeRoom first, then
// drive the room through Open, taps and Close.
class ChestRoomRulesTest : public ::testing::Test {
protected:
    // A room of `normal` chests, one golden chest, three keys and the two buttons.
    co::ChestOpeningMetaMiniGameManager* MakeRoom(int normal) {
        GameObject* go = GameObject::Create("Room");
        // Switched off before any component is added, so the room is fully wired before a test
        // opens it.
        go->SetActive(false);
        auto* room = go->AddComponent<co::ChestOpeningMetaMiniGameManager>();
        // One stand more than the normal chests, for the golden one: MakeRoom(6) has seven of
        // each.
        for (int i = 0; i < normal + 1; ++i) {
            GameObject* stand = GameObject::Create("Stand" + std::to_string(i), go);
            room->_chestParents.push_back(stand->GetTransform());
        }
        for (int i = 0; i < normal; ++i) {
            auto* chest =
                GameObject::Create("Chest" + std::to_string(i), go)->AddComponent<co::ChestBehaviour>();
            room->_chests.push_back(engine::Ref<co::BaseChestBehaviour>(chest));
        }
        // Added last, so indices 0 to normal - 1 are the plain chests that Chest() casts to.
        room->_chests.push_back(engine::Ref<co::BaseChestBehaviour>(
            GameObject::Create("Golden", go)->AddComponent<co::RewardedChestBehaviour>()));
        for (int i = 0; i < 3; ++i)
            room->_keyBehaviours.push_back(
                GameObject::Create("Key" + std::to_string(i), go)->AddComponent<co::KeyBehaviour>());
        room->_watchRewardedButton = GameObject::Create("Watch", go)->AddComponent<engine::ui::Button>();
        room->_noThanksButton = GameObject::Create("NoThanks", go)->AddComponent<engine::ui::Button>();
        // The callback holds this fixture, which is why TearDown detaches it while the room is
        // still there.
        _finished = room->ChestGameFinished.Attach([this] { ++Finished; });
        _room = room;
        return room;
    }
    void TearDown() override {
        if (auto* room = _room.Get()) room->ChestGameFinished.Detach(_finished);
        // Time scale and configuration are shared by the whole process; a test that left time at 0
        // would stop the next one.
        engine::Time::SetTimeScale(1);
        GameConfig::ResetToDefaults();
    }
    static co::ChestBehaviour* Chest(co::ChestOpeningMetaMiniGameManager* room, int i) {
        return dynamic_cast<co::ChestBehaviour*>(room->_chests[size_t(i)].Get());
    }
    static void Tap(co::BaseChestBehaviour* chest) { chest->OnPointerClick(engine::PointerEventData()); }
    static bool Shown(const engine::Ref<engine::ui::Button>& b) { return b->GetGameObject()->ActiveSelf(); }

    // Declared first, so it is destroyed last, after the room reference and the subscription.
    EngineHarness H;
    int Finished = 0;

private:
    engine::Ref<co::ChestOpeningMetaMiniGameManager> _room;
    engine::Subscription _finished;
};

TEST_F(ChestRoomRulesTest, KeysGoInOrderOneAChestAndTheLastOneShowsTheButtons) {
    auto* room = MakeRoom(6);
    engine::Time::SetTimeScale(0);
    room->Open();
    EXPECT_FALSE(Shown(room->_watchRewardedButton));
    for (int i = 0; i < 3; ++i) {
        // Also catches a wasted key from the round before: had the second tap on chest 0 spent
        // one, key 2 would be next here instead of key 1.
        EXPECT_EQ(room->GetUsableKey(), room->_keyBehaviours[size_t(i)].Get());
        Tap(Chest(room, i));
        EXPECT_TRUE(Chest(room, i)->IsOpened());
        EXPECT_GE(Chest(room, i)->ContainingMoney(), GameConfig::NormalChestMinScore());
        EXPECT_LE(Chest(room, i)->ContainingMoney(), GameConfig::NormalChestMaxScore());
        // An opened chest takes no second key.
        Tap(Chest(room, i));
    }
    EXPECT_EQ(room->GetUsableKey(), nullptr);
    EXPECT_TRUE(Shown(room->_watchRewardedButton));
    EXPECT_TRUE(Shown(room->_noThanksButton));
    Tap(Chest(room, 3));
    EXPECT_FALSE(Chest(room, 3)->IsOpened()) << "no key left";
    // Closed chests remain, so the room must wait for the player however long that takes. The next
    // test covers the room that ends by itself.
    H.Seconds(2);
    EXPECT_EQ(Finished, 0);
    room->OnNoThanksClicked();
    EXPECT_EQ(Finished, 1);
}

TEST_F(ChestRoomRulesTest, WithNoClosedChestLeftTheRoomEndsByItselfASecondLaterOnUnscaledTime) {
    // Four chests: the extra keys can open only one more.
    auto* room = MakeRoom(4);
    // With game time stopped, only a wait on unscaled time can end the room.
    engine::Time::SetTimeScale(0);
    room->Open();
    for (int i = 0; i < 3; ++i)
        Tap(Chest(room, i));
    ASSERT_TRUE(Shown(room->_noThanksButton));
    // As a rewarded "3MoreKeys" would leave it.
    for (auto& k : room->_keyBehaviours)
        k->ResetKey();
    room->_noThanksButton->GetGameObject()->SetActive(false);
    // Opens the fourth and last normal chest. The golden one is still unopened, yet it does not
    // keep the room going.
    Tap(Chest(room, 3));
    ASSERT_NE(room->GetUsableKey(), nullptr) << "keys left over";
    // 0.9 and then 1.1 seconds bracket the one-second delay.
    H.Seconds(0.9);
    EXPECT_EQ(Finished, 0);
    H.Seconds(0.2);
    EXPECT_EQ(Finished, 1) << "it must not hold the game's time at 0 for ever";
    // The end must be reported once, not again on later frames.
    H.Seconds(2);
    EXPECT_EQ(Finished, 1);
}

TEST_F(ChestRoomRulesTest, AChestOfAnotherRoomOrOfAClosedRoomIsIgnored) {
    auto* room = MakeRoom(6);
    room->Open();
    // Has no parent and is not in the room's chest list, so its tap must spend no key.
    auto* stranger = GameObject::Create("Stranger")->AddComponent<co::ChestBehaviour>();
    Tap(stranger);
    EXPECT_EQ(room->GetUsableKey(), room->_keyBehaviours[0].Get());
    room->Close();
    Tap(Chest(room, 0));
    EXPECT_FALSE(Chest(room, 0)->IsOpened());
}

// The second Open must close the chest opened on the first visit and give back its key.
TEST_F(ChestRoomRulesTest, OpeningDealsEveryStandOneChestAndResetsTheVisit) {
    auto* room = MakeRoom(6);
    room->Open();
    Tap(Chest(room, 0));
    room->Close();
    room->Open();
    EXPECT_FALSE(Chest(room, 0)->IsOpened());
    EXPECT_EQ(room->GetUsableKey(), room->_keyBehaviours[0].Get());
    // After two deals each of the seven stands still holds one chest, so nothing piles up from the
    // first.
    for (auto& stand : room->_chestParents)
        EXPECT_EQ(stand->ChildCount(), 1);
}

} // namespace
} // namespace heist::testing
