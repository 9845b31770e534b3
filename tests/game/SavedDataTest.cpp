// Saved data: every key with its default, each surviving a restart of the
// process on the same store, and the damaged saves that must not stop the
// game. A "restart" reopens the committed in-memory store in a fresh engine.
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/store/Store.h"
#include "game/Data/CharacterData.h"
#include "game/Data/ShopItemsData.h"
#include "game/GameManager.h"
#include "game/Managers/GameDataManager.h"
#include "game/Managers/RewardedObjectManager.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>

using engine::Store;
using heist::testing::EngineHarness;
using Managers::GameDataManager;
using Managers::Data::CompanionTypes;
using ShopMeta::UICardState;

namespace {

// One process on a store: a GameDataManager loaded from it.
struct Process {
    // The static state is reset before the manager is created, because statics outlive a Process
    // inside one test binary. Without that, a second Process could pass on values left in memory
    // instead of values read from the store. Passing no disk gives a first start, on which the
    // keys tested below are absent.
    explicit Process(std::shared_ptr<engine::MemoryStore> disk = nullptr) : Engine(std::move(disk)) {
        GameManager::ResetStaticState();
        Manager = engine::GameObject::Create("GameData")->AddComponent<GameDataManager>();
        Manager->Initialize();
    }
    // Declared first so that the engine exists before the constructor body creates an object in
    // it. Manager is a plain pointer that Process neither owns nor deletes.
    EngineHarness Engine;
    GameDataManager* Manager = nullptr;
};

// One row of the table below. The three functions receive the manager as an argument instead of
// capturing it, so the same row can question the first process and then the restarted one.
struct SavedValue {
    const char* Key;
    std::function<bool(GameDataManager&)> IsDefault;
    std::function<void(GameDataManager&)> Change;
    std::function<bool(GameDataManager&)> IsChanged;
};

// Each row gets its own pair of processes, so a change made for one key cannot hide a missing save
// of another.
TEST(SavedData, EveryKeyStartsAtItsDefaultAndSurvivesARestart) {
    const SavedValue values[] = {
        {"__FISHLEVELSAVEKEY__", [](auto& m) { return m.GameDataRecord().CurrentLevel() == 0; },
         [](auto& m) { m.GameDataRecord().SetCurrentLevel(21); },
         [](auto&) { return GameDataManager::CurrentLevel() == 21; }},
        {"__SCORESAVEKEY__", [](auto&) { return GameDataManager::Score() == 0; },
         [](auto&) { GameDataManager::OnBonusGameScored(40); },
         [](auto&) { return GameDataManager::Score() == 40; }},
        {"__SECONDARYSCOREKEY__", [](auto&) { return GameDataManager::SecondaryScore() == 0; },
         [](auto& m) { m.OnChestOpened(7, false, false); },
         [](auto&) { return GameDataManager::SecondaryScore() == 7; }},
        {"__REWARDEDKEYKEY__", [](auto&) { return GameDataManager::KeyCount() == 0; },
         [](auto& m) {
             // Popping twice tells adding from overwriting: a count that was merely set to one
             // would come back as 1, not 2.
             m.OnRewardedKeyBubblePopped();
             m.OnRewardedKeyBubblePopped();
         },
         [](auto&) { return GameDataManager::KeyCount() == 2; }},
        {"__VIBRATIONKEY__", [](auto&) { return GameDataManager::IsVibrateEnabled(); },
         [](auto& m) { m.OnVibrationButtonClicked(); },
         [](auto&) { return !GameDataManager::IsVibrateEnabled(); }},
        {"__REWARDEDSPINKEY", [](auto&) { return GameDataManager::RewardedSpinCount() == 0; },
         [](auto& m) { m.RewardedWheelSpinned(); },
         [](auto&) { return GameDataManager::RewardedSpinCount() == 1; }},
        {"__HANDSLOTTYPEKEY__",
         [](auto& m) {
             return m.CharacterDataRecord().HandSlotType() == Managers::Data::HandSlotTypes::None;
         },
         [](auto& m) { m.CharacterDataRecord().SetSlot(Managers::Data::HandSlotTypes::Boxing); },
         [](auto& m) {
             return m.CharacterDataRecord().HandSlotType() == Managers::Data::HandSlotTypes::Boxing;
         }},
        {"__NECKSLOTTYPEKEY__",
         [](auto& m) {
             return m.CharacterDataRecord().NeckSlotType() == Managers::Data::NeckSlotTypes::None;
         },
         [](auto& m) { m.CharacterDataRecord().SetSlot(Managers::Data::NeckSlotTypes::PearlNecklace); },
         [](auto& m) {
             return m.CharacterDataRecord().NeckSlotType() == Managers::Data::NeckSlotTypes::PearlNecklace;
         }},
        {"__COMPANIONTYPEKEY__", [](auto& m) { return m.CharacterDataRecord().Companions().empty(); },
         [](auto& m) {
             // Two companions are needed to show that the saved list keeps more than one entry and
             // brings them back in the order they were added.
             m.CharacterDataRecord().AddCompanion(CompanionTypes::Akita);
             m.CharacterDataRecord().AddCompanion(CompanionTypes::Corgi);
         },
         [](auto& m) {
             return m.CharacterDataRecord().Companions() ==
                    std::vector<CompanionTypes>{CompanionTypes::Akita, CompanionTypes::Corgi};
         }},
        {"__GAINEDPERCENTAGEKEY__", [](auto&) { return GameDataManager::RewardFillPercentage() == 0.0f; },
         [](auto& m) { m.OnRewardFillPercentageChanged(0.75f); },
         [](auto&) { return GameDataManager::RewardFillPercentage() == 0.75f; }},
        {"__REWARDLEVELINDEXKEY__", [](auto&) { return GameDataManager::RewardLevel() == 0; },
         [](auto& m) { m.CharacterDataRecord().SetRewardLevelIndex(3); },
         [](auto&) { return GameDataManager::RewardLevel() == 3; }},
        {"__COMPANIONLEVELINDEXKEY__",
         [](auto& m) { return m.CharacterDataRecord().CompanionLevelIndex() == 0; },
         [](auto& m) { m.CharacterDataRecord().SetCompanionLevelIndex(2); },
         [](auto& m) { return m.CharacterDataRecord().CompanionLevelIndex() == 2; }},
        {"__HEAVENUICARDSTATESKEY__",
         [](auto&) {
             // The default here is a list with one unlocked card, not an empty list.
             return GameDataManager::HeavenUICardStates() == std::vector<UICardState>{UICardState::Unlocked};
         },
         [](auto&) {
             // The first argument picks the shop: true writes the heaven cards, false, as in the
             // next row, the hell cards. Two cards replace the single default one, so the length
             // of the list is checked as well as its states.
             GameDataManager::UpdateUICards(true, {UICardState::Complete, UICardState::Rewarded});
         },
         [](auto&) {
             return GameDataManager::HeavenUICardStates() ==
                    std::vector<UICardState>{UICardState::Complete, UICardState::Rewarded};
         }},
        {"__HELLUICARDSTATESKEY__",
         [](auto&) {
             return GameDataManager::HellUICardStates() == std::vector<UICardState>{UICardState::Unlocked};
         },
         [](auto&) { GameDataManager::UpdateUICards(false, {UICardState::Locked}); },
         [](auto&) {
             return GameDataManager::HellUICardStates() == std::vector<UICardState>{UICardState::Locked};
         }},
        {"__HEAVENOPENEDBEFOREKEY__", [](auto&) { return !GameDataManager::HeavenShopOpenedBefore(); },
         [](auto&) { GameDataManager::HeavenShopOpened(); },
         [](auto&) { return GameDataManager::HeavenShopOpenedBefore(); }},
        {"__HELLOPENEDBEFOREKEY__", [](auto&) { return !GameDataManager::HellShopOpenedBefore(); },
         [](auto&) { GameDataManager::HellShopOpened(); },
         [](auto&) { return GameDataManager::HellShopOpenedBefore(); }},
    };
    for (const auto& v : values) {
        SCOPED_TRACE(v.Key);
        // Kept outside the inner block so that the store outlives the first process, which is gone
        // before the second one starts.
        std::shared_ptr<engine::MemoryStore> disk;
        {
            Process first;
            // Checked after Initialize, so loading must not write the defaults back. A key appears
            // only once its value has been changed.
            EXPECT_FALSE(Store::HasKey(v.Key));
            EXPECT_TRUE(v.IsDefault(*first.Manager));
            v.Change(*first.Manager);
            // The change itself must write the key. Nothing here asks for a save or shuts the game
            // down in an orderly way.
            EXPECT_TRUE(Store::HasKey(v.Key));
            // The store has to be taken while the first engine is still alive, since the block's
            // end destroys it.
            disk = first.Engine.Disk();
        }
        Process second(disk);
        // Read through a new manager on the old store, so the value can only match if it was
        // written and then parsed back.
        EXPECT_TRUE(v.IsChanged(*second.Manager));
    }
}

// The digits follow the order of the cards: Complete is 3, Rewarded 2, Unlocked 1 and Locked 0, so
// the five cards below give 33210. Existing saves depend on these numbers, so renumbering the
// states would change what an old save means.
TEST(SavedData, ShopCardsAreSavedAsOneDigitPerCard) {
    Process p;
    GameDataManager::UpdateUICards(true, {UICardState::Complete, UICardState::Complete, UICardState::Rewarded,
                                          UICardState::Unlocked, UICardState::Locked});
    EXPECT_EQ(Store::GetString(ShopItemsData::HEAVENUICARDSTATESKEY), "33210");
}

// The store is filled before the manager exists, which is why Process is not used: its constructor
// would initialise at once, on an empty store.
TEST(SavedData, DamagedSavesAreReadAsFarAsTheyMakeSense) {
    EngineHarness engine;
    // Only 1 and 0 survive, read as Akita and Corgi. The letter, the empty entry and the number
    // too large for a 32-bit int are each dropped without ending the list.
    Store::SetString("__COMPANIONTYPEKEY__", "1,x,,0,99999999999");
    // The 3 is read as Complete, while the letter and the 9, which is no card state, add no card.
    Store::SetString("__HEAVENUICARDSTATESKEY__", "3a9");
    // A flag counts as set only for a value that makes sense, so 2 reads as not opened.
    Store::SetInt("__HELLOPENEDBEFOREKEY__", 2);
    Store::SetInt("__FISHLEVELSAVEKEY__", -5);
    // A string under a key that is read as an integer must give the default score, not stop the
    // load.
    Store::SetString("__SCORESAVEKEY__", "not a number");
    // Capturing starts before Initialize because the warnings are written during loading.
    engine::LogCapture log;
    GameManager::ResetStaticState();
    auto* m = engine::GameObject::Create("GameData")->AddComponent<GameDataManager>();
    m->Initialize();
    EXPECT_EQ(m->CharacterDataRecord().Companions(),
              (std::vector<CompanionTypes>{CompanionTypes::Akita, CompanionTypes::Corgi}));
    EXPECT_EQ(GameDataManager::HeavenUICardStates(), std::vector<UICardState>{UICardState::Complete});
    EXPECT_FALSE(GameDataManager::HellShopOpenedBefore());
    EXPECT_EQ(GameDataManager::CurrentLevel(), 0);
    EXPECT_EQ(GameDataManager::Score(), 0);
    EXPECT_GE(log.Count("saved companion \"x\" is not an integer, skipped"), 1);
}

// Here the entries are well-formed integers, but some lie outside the enums. CharacterData is
// loaded directly, without a manager around it.
TEST(SavedData, SlotsAndCompanionsThatNameNoItemReadAsNone) {
    EngineHarness engine;
    // Seven lies above the known hand items and the -1 below lies under the neck items, so both
    // ends of the range check are covered.
    Store::SetInt("__HANDSLOTTYPEKEY__", 7);
    Store::SetInt("__NECKSLOTTYPEKEY__", -1);
    Store::SetInt("__CAPESLOTTYPEKEY__", 1); // not a key of ours: no effect
    Store::SetInt("__BACKSLOTTYPEKEY__", 1);
    // 9 and -4 are skipped, and the valid 0 after them is still read, so one bad entry does not
    // cost the player the later ones.
    Store::SetString("__COMPANIONTYPEKEY__", "1,9,-4,0");
    engine::LogCapture log;
    Managers::Data::CharacterData c;
    c.LoadFromStorage();
    EXPECT_EQ(c.HandSlotType(), Managers::Data::HandSlotTypes::None);
    EXPECT_EQ(c.NeckSlotType(), Managers::Data::NeckSlotTypes::None);
    EXPECT_EQ(c.BackSlotType(), Managers::Data::BackSlotTypes::Cape) << "a member stays";
    EXPECT_EQ(c.Companions(), (std::vector<CompanionTypes>{CompanionTypes::Akita, CompanionTypes::Corgi}));
    EXPECT_GE(log.Count("saved companion 9 names no companion, skipped"), 1);
}

TEST(SavedData, RewardProgressThatIsNotAFiniteNumberStartsEmpty) {
    // NaN needs its own case because each ordered comparison with it is false, so a plain clamp to
    // a range can let it through. Every value gets a fresh engine and store.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        EngineHarness engine;
        Store::SetFloat("__GAINEDPERCENTAGEKEY__", bad);
        Managers::Data::CharacterData c;
        c.LoadFromStorage();
        EXPECT_EQ(c.GainedPercentage(), 0.0f) << bad;
    }
}

// Vibration starts on, so two toggles end where they began. The fallback of -1 proves that the 1
// was really written and is not just the default being reported.
TEST(SavedData, VibrationToggledTwiceIsStoredAsOn) {
    Process p;
    p.Manager->OnVibrationButtonClicked();
    p.Manager->OnVibrationButtonClicked();
    EXPECT_EQ(Store::GetInt("__VIBRATIONKEY__", -1), 1);
}

TEST(SavedData, KeyEventsComeAfterTheSave) {
    Process p;
    std::vector<int> seen;
    // The handler reads the store at the moment of the event. If the event were raised before the
    // save, it would see the count from before the change.
    auto s =
        GameDataManager::KeyCountUpdated.Attach([&] { seen.push_back(Store::GetInt("__REWARDEDKEYKEY__")); });
    p.Manager->OnRewardedKeyBubblePopped();
    p.Manager->OnRewardedKeyBubblePopped();
    // Opening the rewarded game uses up the keys, so the third event finds 0 in the store.
    p.Manager->OnRewardedGameOpening();
    // The event is static while the handler refers to a local vector, so it must be detached
    // before the test returns.
    GameDataManager::KeyCountUpdated.Detach(s);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
}

TEST(SavedData, MoneyChangesOutsideALevelAreSavedAndAnnounced) {
    Process p;
    std::vector<std::string> events;
    // Each entry records the change, not the new total, and adds the stored total so that the
    // order of save and event shows up in the text.
    auto primary =
        GameDataManager::RealScoreUpdated.Attach([&](int amount, bool show, UI::Panels::FeedbackType) {
            events.push_back("primary " + std::to_string(amount) + (show ? " shown" : "") +
                             " saved=" + std::to_string(Store::GetInt("__SCORESAVEKEY__")));
        });
    auto secondary =
        GameDataManager::RealSecondaryScoreUpdated.Attach([&](int amount, bool, UI::Panels::FeedbackType) {
            events.push_back("secondary " + std::to_string(amount));
        });
    GameDataManager::OnBonusGameScored(50);
    // With both flags true the chest pays primary money, and with both false, as in the next call,
    // secondary money.
    p.Manager->OnChestOpened(20, true, true);
    p.Manager->OnChestOpened(5, false, false);
    GameDataManager::OnBoughtItem(30);
    p.Manager->OnBoughtShopItem(false, 2);
    GameDataManager::RealScoreUpdated.Detach(primary);
    GameDataManager::RealSecondaryScoreUpdated.Detach(secondary);
    // Primary money goes 50, then 50 + 20 = 70, then 70 - 30 = 40. Secondary money goes 5, then 5
    // - 2 = 3. Purchases are announced as negative amounts and without the shown flag.
    EXPECT_EQ(events, (std::vector<std::string>{"primary 50 shown saved=50", "primary 20 shown saved=70",
                                                "secondary 5", "primary -30 saved=40", "secondary -2"}));
    // Having exactly the price is enough: 40 passes and 41 fails.
    EXPECT_TRUE(GameDataManager::HavePrimaryMoney(40));
    EXPECT_FALSE(GameDataManager::HavePrimaryMoney(41));
    EXPECT_TRUE(GameDataManager::HaveSecondaryMoney(3));
}

// ---- Rewarded items ----

class RewardedItems : public ::testing::Test {
protected:
    // The engine must stay declared before Items, whose initialiser creates an object in it. Items
    // is left uninitialised so that each test decides when the first start happens.
    EngineHarness Engine;
    Managers::RewardedObjectManager* Items =
        engine::GameObject::Create("Items")->AddComponent<Managers::RewardedObjectManager>();
};

// The fallback of -1 separates a stored 0 from a key that was never written.
TEST_F(RewardedItems, FirstStartWritesTheDefaultsOnce) {
    Items->Initialize();
    EXPECT_EQ(Store::GetInt("StealData_0", -1), 0);
    EXPECT_EQ(Store::GetInt("StealData_1", -1), 2);
    EXPECT_EQ(Store::GetInt("DrawEscape_0", -1), 0);
    EXPECT_FALSE(Store::HasKey("DrawEscape_1"));
    EXPECT_EQ(Store::GetString("__RODI__"), "True");
    EXPECT_FALSE(Store::HasKey("DroneRobbery_0"));

    // Item 1 is moved from its default 2 to 0, so a second Initialize that wrote the defaults
    // again would be noticed.
    Store::SetInt("StealData_1", 0);
    Items->Initialize();
    EXPECT_EQ(Store::GetInt("StealData_1", -1), 0); // a second start writes nothing
}

TEST_F(RewardedItems, ASetNeverWrittenGetsItsDefaultsAtItsFirstRead) {
    Items->Initialize();
    // Asking for item 1 alone fills in the whole set: the key of item 0 exists afterwards too.
    EXPECT_EQ(Items->GetItemData(Managers::MiniGameTypes::DroneRobbery, 1), Managers::ItemStatus::Lock);
    EXPECT_EQ(Store::GetInt("DroneRobbery_1", -1), 2);
    EXPECT_EQ(Store::GetInt("DroneRobbery_0", -1), 0);
}

TEST_F(RewardedItems, SelectedItemIsTheHighestSelectedOne) {
    Items->Initialize();
    using Managers::ItemStatus;
    using Managers::MiniGameTypes;
    Items->SetItemData(MiniGameTypes::SpyDart, 0, ItemStatus::Unlock);
    Items->SetItemData(MiniGameTypes::SpyDart, 1, ItemStatus::Selected);
    EXPECT_EQ(Items->GetSelectedItem(MiniGameTypes::SpyDart), 1);
    EXPECT_EQ(Items->GetItemData(MiniGameTypes::SpyDart, 2), ItemStatus::Selected); // outside the set
    EXPECT_EQ(Store::GetInt("SpyDart_0"), int(ItemStatus::Unlock));
    EXPECT_EQ(Store::GetInt("SpyDart_1"), int(ItemStatus::Selected));
    // With no item selected any more, the answer falls back to index 0, although item 0 is merely
    // unlocked.
    Items->SetItemData(MiniGameTypes::SpyDart, 1, ItemStatus::Unlock);
    EXPECT_EQ(Items->GetSelectedItem(MiniGameTypes::SpyDart), 0);
    EXPECT_EQ(Items->GetSelectedItem(MiniGameTypes::DrawEscape), 0);
    EXPECT_EQ(Items->GetItemCount(MiniGameTypes::DrawEscape), 0);
}

TEST_F(RewardedItems, StatesSurviveARestart) {
    Items->Initialize();
    Items->SetItemData(Managers::MiniGameTypes::Getaway, 1, Managers::ItemStatus::Selected);
    auto disk = Engine.Disk();
    // This harness takes over the same store while the fixture's is still alive. Being a local, it
    // is destroyed first.
    EngineHarness second(disk);
    auto* again = engine::GameObject::Create("Items")->AddComponent<Managers::RewardedObjectManager>();
    again->Initialize();
    EXPECT_EQ(again->GetItemData(Managers::MiniGameTypes::Getaway, 1), Managers::ItemStatus::Selected);
}

} // namespace
