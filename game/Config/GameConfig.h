#pragma once
// The game's tunables, static for the whole process. Built-in defaults are
// set at static initialisation; remote configuration overwrites them through
// the setters before the main scene starts (and again when a fetch lands);
// the game reads them through the getters. List getters return copies.
//
// The level order, the front and the end micro-game orders are built token by
// token from one level-order text, so entry i of each belongs to token i.
#include "engine/core/Event.h"
#include "game/Data/CharacterSlots.h"
#include "game/Level/LevelIDs.h"
#include "game/Managers/MiniGameTypes.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GameConfig {
public:
    using LevelIDs = GameMechBehaviours::Level::Enums::LevelIDs;
    using MiniGameTypes = Managers::MiniGameTypes;
    using CompanionTypes = Managers::Data::CompanionTypes;
    using RewardedItem = Managers::Data::CharacterEnumValue;

    // The one error line of a level-order text that cannot be used.
    static constexpr std::string_view LevelOrderMismatchError =
        "Remote LevelIDs are mismatched! Please Try Updating The Application";
    // The separator between quoted tokens: double quote, comma, double quote.
    static constexpr std::string_view STRINGSEPERATOR = "\",\"";
    // Outside input is bounded: a longer text, or a digit run longer than this,
    // fails the whole parse.
    static constexpr size_t MaxLevelOrderTextLength = 1 << 20;
    static constexpr size_t MaxMicroGameNumberDigits = 9;

    // ---- Level order ----
    static std::vector<LevelIDs> LevelOrder();
    static std::vector<int> FrontMicroGameOrder();
    static std::vector<int> EndMicroGameOrder();
    // Entry of an order at a level-order token position; -1 (no micro game)
    // when the position is outside the order.
    static int FrontMicroGameAt(int tokenIndex);
    static int EndMicroGameAt(int tokenIndex);

    // Parses the built-in order unless a level order is already set.
    static void LevelOrderParse();
    // Parses a level-order text; on success replaces the three orders and
    // returns true. An empty text changes nothing and logs nothing; any bad
    // token logs LevelOrderMismatchError and changes nothing.
    static bool LevelOrderParser(std::string_view levelOrderCSV);

    struct ParsedLevelOrder {
        std::vector<LevelIDs> Levels;
        std::vector<int> Front;
        std::vector<int> End;
    };
    // The grammar alone: the three orders, or nothing when the text is empty
    // or any token is bad. Logs nothing and changes nothing.
    static std::optional<ParsedLevelOrder> ParseLevelOrderText(std::string_view text);

    // Drops every leading and trailing double quote, then splits at each
    // STRINGSEPERATOR (empty pieces kept).
    static std::vector<std::string> CSVToStringArray(std::string_view text);
    // The built-in tokens, in order.
    static const std::vector<std::string>& LocalLevelOrderArray();

    // ---- Per-game lists (game letter codes) ----
    static std::vector<std::string> GamesHavingPrimaryMoneyBubble();
    static std::vector<std::string> GamesHavingSecondaryMoneyBubble();
    static std::vector<std::string> GamesHavingKeyBubble();
    static std::vector<std::string> GamesHavingToolset();
    static std::vector<std::string> GamesHavingTutorialHand();
    static bool CanGameShowPrimaryMoneyBubble(std::string_view gameType);
    static bool CanGameShowSecondaryMoneyBubble(std::string_view gameType);
    static bool CanGameShowCollectableKeys(std::string_view gameType);
    static bool CanGameShowToolset(std::string_view gameType);
    static bool CanGameTutorialHand(std::string_view gameType);
    // Empty for a code without a text (AH and anything outside the table).
    static std::string GetMiniGameDescription(std::string_view miniGameLabel);

    // ---- Values ----
    static bool CanShowKeySlotsOverlay() { return _canShowKeySlotsOverlay; }
    static bool CanShowSagaMap() { return _canShowSagaMap; }
    static int ShowHeavenShopMetaAfterLevel() { return _showHeavenShopMetaAfterLevel; }
    static int ShowHellShopMetaAfterLevel() { return _showHellShopMetaAfterLevel; }
    // The shop sides are never offered, whatever is stored.
    static bool CanShowHeavenShopMeta() { return false; }
    static bool CanShowHellShopMeta() { return false; }
    static int MoneyScore() { return _moneyScore; }
    static int NormalChestMinScore() { return _normalChestMinScore; }
    static int NormalChestMaxScore() { return _normalChestMaxScore; }
    static int MegaChestMinScore() { return _megaChestMinScore; }
    static int MegaChestMaxScore() { return _megaChestMaxScore; }
    static float Sensitivity() { return _sensitivity; }
    static float AdShowWithADelayAmount() { return _adShowWithADelayAmount; }
    static int WheelTurnChance() { return _wheelTurnChance; }
    static bool IsDescriptionsActive() { return _isDescriptionsActive; }
    static int RateUsShowInEachXCall() { return _rateUsShowInEachXCall; }
    static int ShowRateUsAfterLevel() { return _showRateUsAfterLevel; }
    static int FirstRequiredLevelCompleteAmountToGetReward() {
        return _firstRequiredLevelCompleteAmountToGetReward;
    }
    static float RequiredAmountGrowthRate() { return _requiredAmountGrowthRate; }
    static bool UseSkipFailScreen() { return _useSkipFailScreen; }
    static bool UseDelayForFail() { return _useDelayForFail; }

    // ---- Queries ----
    // The stored map itself, or null when none was set.
    static std::map<std::string, std::string>* GetMiniGameConfig(MiniGameTypes type);
    static int GetCurrentRequiredLevelCompleteAmountForReward(int currentRewardLevel);
    static std::optional<RewardedItem> GetRewardedItemAtLevel(int index);
    static std::optional<CompanionTypes> GetCompanionAtIndex(int index);
    static int GetCompanionCostAtIndex(int index);

    // ---- Setters (remote configuration) ----
    static void SetLevelOrder(const std::vector<LevelIDs>& levelOrder);
    static void SetFrontMicroGameOrder(const std::vector<int>& order);
    static void SetEndMicroGameOrder(const std::vector<int>& order);
    static void SetPrimaryMoneyBubbleGames(const std::vector<std::string>& items);
    static void SetSecondaryMoneyBubbleGames(const std::vector<std::string>& items);
    static void SetKeyUsingGames(const std::vector<std::string>& items);
    static void SetToolsetUsingGames(const std::vector<std::string>& items);
    static void SetTutorialHandGames(const std::vector<std::string>& items);
    static void SetCanShowKeySlotsOverlay(bool canShow) { _canShowKeySlotsOverlay = canShow; }
    static void SetCanShowSagaMap(bool canShow) { _canShowSagaMap = canShow; }
    // Stored as the given level minus one.
    static void SetShowHeavenShopMetaAfterLevel(int canShow) { _showHeavenShopMetaAfterLevel = canShow - 1; }
    static void SetShowHellShopMetaAfterLevel(int canShow) { _showHellShopMetaAfterLevel = canShow - 1; }
    static void SetMiniGameConfig(MiniGameTypes type, const std::string& key, const std::string& value);
    // Raises SensitivityChanged only when the value changes.
    static void SetSensitivity(float sensitivity);
    static void SetAdShowDelay(float delay) { _adShowWithADelayAmount = delay; }
    static void SetWheelTurnCount(int count) { _wheelTurnChance = count; }
    static void SetDescriptionStatus(bool state) { _isDescriptionsActive = state; }
    static void SetRateUsShowInEachXCall(int x) { _rateUsShowInEachXCall = x; }
    static void SetShowRateUsAfterLevel(int x) { _showRateUsAfterLevel = x; }
    static void SetFirstRequiredLevelCompleteAmountForReward(int x) {
        _firstRequiredLevelCompleteAmountToGetReward = x;
    }
    static void SetRequiredLCompleteAmountGrowthRateForReward(float x) { _requiredAmountGrowthRate = x; }
    static void SetCompanionUnlockOrder(const std::vector<RewardedItem>& order) {
        _rewardedItemUnlockOrder = order;
    }
    static void SetCompanionUnlockOrder(const std::vector<CompanionTypes>& order) {
        _companionUnlockOrder = order;
    }
    static void SetCompanionCosts(const std::vector<int>& costs) { _companionUnlockCost = costs; }
    static void SetUseSkipFailScreen(bool state) { _useSkipFailScreen = state; }
    static void SetUseDelayForFail(bool state) { _useDelayForFail = state; }

    static inline engine::Event<> SensitivityChanged;

    // Every value back to its built-in default, as a fresh process has it.
    static void ResetToDefaults();

private:
    // Defined in the .cpp, where the defaults are spelled out.
    static std::vector<LevelIDs> _levelOrder;
    static std::vector<int> _frontMicroGameOrder;
    static std::vector<int> _endMicroGameOrder;
    static std::vector<std::string> _gamesHavingPrimaryMoneyBubble;
    static std::vector<std::string> _gamesHavingSecondaryMoneyBubble;
    static std::vector<std::string> _gamesHavingKeyBubble;
    static std::vector<std::string> _gamesHavingToolset;
    static std::vector<std::string> _gamesHavingTutorialHand;
    static bool _canShowKeySlotsOverlay;
    static bool _canShowSagaMap;
    static int _showHeavenShopMetaAfterLevel;
    static int _showHellShopMetaAfterLevel;
    static int _moneyScore;
    static int _normalChestMinScore;
    static int _normalChestMaxScore;
    static int _megaChestMinScore;
    static int _megaChestMaxScore;
    static float _sensitivity;
    static float _adShowWithADelayAmount;
    static int _wheelTurnChance;
    static bool _isDescriptionsActive;
    static int _rateUsShowInEachXCall;
    static int _showRateUsAfterLevel;
    static int _firstRequiredLevelCompleteAmountToGetReward;
    static float _requiredAmountGrowthRate;
    static bool _useSkipFailScreen;
    static bool _useDelayForFail;
    static std::vector<RewardedItem> _rewardedItemUnlockOrder;
    static std::vector<CompanionTypes> _companionUnlockOrder;
    static std::vector<int> _companionUnlockCost;
    static std::map<MiniGameTypes, std::map<std::string, std::string>> _miniGameConfigs;
};
