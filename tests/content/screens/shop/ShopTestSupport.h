#pragma once
// The main scene with a shop side over its placeholder level, and what a
// shop test looks at: the sides, their cards, the saved digits and the buy
// events.
#include "content/screens/shop/ShopContent.h"
#include "engine/core/SceneManager.h"
#include "engine/store/Store.h"
#include "game/Data/ShopItemsData.h"
#include "game/Managers/MiniGameSystemManager.h"
#include "screens/shop/ShopMetaManager.h"
#include "tests/support/GameHarness.h"
#include "tests/support/PlaceholderRoad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace heist::testing {

inline ShopMeta::ShopMetaManager* Shop() {
    return engine::Scene::FindObjectOfType<ShopMeta::ShopMetaManager>();
}

inline ShopMeta::ShopMetaMinigame* SideOf(bool heaven) {
    auto* shop = Shop();
    if (!shop) return nullptr;
    return heaven ? shop->_heavenShopMetaMiniGameManager.Get() : shop->_hellShopMetaMiniGameManager.Get();
}

inline std::string SavedDigits(bool heaven) {
    return engine::Store::GetString(
        heaven ? ShopItemsData::HEAVENUICARDSTATESKEY : ShopItemsData::HELLUICARDSTATESKEY, "1");
}

inline std::string Digits(const std::vector<ShopMeta::UICardState>& states) {
    std::string digits;
    for (auto s : states)
        digits += std::to_string(int(s));
    return digits;
}

// Boots the placeholder road and opens a side; the level (index) and the
// money are saved first when given.
class ShopFixture : public ::testing::Test {
protected:
    GameHarness H;

    void BootAndOpen(bool heaven, int money = 0, const std::string& savedDigits = "") {
        if (money > 0) engine::Store::SetInt(heaven ? "__SCORESAVEKEY__" : "__SECONDARYSCOREKEY__", money);
        if (!savedDigits.empty())
            engine::Store::SetString(heaven ? ShopItemsData::HEAVENUICARDSTATESKEY
                                            : ShopItemsData::HELLUICARDSTATESKEY,
                                     savedDigits);
        if (!_levelOrderSet) UsePlaceholderRoad();
        H.Boot();
        ASSERT_NE(Managers::MiniGameSystemManager::CurrentMiniGameManager(), nullptr);
        ASSERT_NE(Shop(), nullptr);
        Shop()->Initialize();
        Shop()->OpenShopMeta(heaven);
        H.Seconds(0.6);
        ASSERT_EQ(Shop()->CurrentPhase(), ShopMeta::ShopMetaManager::Phase::Open);
        Side = SideOf(heaven);
    }
    // The road is this one level, played as index `levelIndex`.
    void PlayLevelAs(const std::string& token, int levelIndex) {
        ASSERT_TRUE(GameConfig::LevelOrderParser("\"" + token + "\""));
        engine::Store::SetInt("__FISHLEVELSAVEKEY__", levelIndex);
        _levelOrderSet = true;
    }
    ShopMeta::ShopMetaUICardBehaviour* Card(int number) const {
        return Side->_cards[size_t(number - 1)].Get();
    }
    // Taps the card's buy button (the money one, or the video one on a bought card).
    void TapBuy(int number) {
        auto* card = Card(number);
        auto* button = card->UICardState == ShopMeta::UICardState::Rewarded ? card->_rwButton.Get()
                                                                            : card->_moneyButton.Get();
        ASSERT_NE(button, nullptr);
        button->Press();
    }
    // Names of the analytics events from index `from` on.
    static std::vector<std::string> EventNamesFrom(size_t from) {
        std::vector<std::string> names;
        auto events = GameHarness::AnalyticsEvents();
        for (size_t i = from; i < events.size(); ++i)
            names.push_back(events[i].Name);
        return names;
    }
    static std::string Field(const sdks::EventLogEntry& e, const std::string& key) {
        for (auto& [k, v] : GameHarness::Fields(e))
            if (k == key) return v;
        return "<missing>";
    }

    ShopMeta::ShopMetaMinigame* Side = nullptr;

private:
    bool _levelOrderSet = false;
};

} // namespace heist::testing
