#pragma once
// Owns the player's saved progress: next level, both kinds of money, keys,
// haptics, wheel spins, cosmetics and the shop record. Money earned inside a
// level is collected per session and saved when the session completes (the
// next level is saved then too, won or lost); money from chests, bubbles,
// bonus games and the shop is saved at once and announced. Every event is
// raised after the new value is saved.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Data/CharacterData.h"
#include "game/Data/GameData.h"
#include "game/Data/ShopItemsData.h"
#include "game/Managers/LevelCompletionParameters.h"
#include "game/MiniGames/FeedbackType.h"

#include <vector>

namespace Managers {

class GameDataManager : public engine::Component {
public:
    using FeedbackType = UI::Panels::FeedbackType;

    // (change, show the text change, feedback)
    static inline engine::Event<int, bool, FeedbackType> RealScoreUpdated;
    static inline engine::Event<int, bool, FeedbackType> RealSecondaryScoreUpdated;
    static inline engine::Event<> KeyCountUpdated;
    static inline engine::Event<> CharacterSlotsUpdated; // declared; never raised

    static GameDataManager* Instance() { return _instance.Get(); }

    // ---- Static accessors (through the instance; defaults without one) ----
    static int CurrentLevel();
    // A level that could not start is passed over: the next index is saved at
    // once, so neither this run nor the next stops at it.
    static void SaveSkippedLevel(int levelIndex);
    static int Score();
    static int SecondaryScore();
    static int KeyCount();
    static int RewardedSpinCount();
    static void SetRewardedSpinCount(int count);
    static float RewardFillPercentage();
    static int RewardLevel();
    static bool IsVibrateEnabled();
    static std::vector<ShopMeta::UICardState> HeavenUICardStates();
    static std::vector<ShopMeta::UICardState> HellUICardStates();
    static bool HeavenShopOpenedBefore();
    static bool HellShopOpenedBefore();

    static bool HavePrimaryMoney(int x) { return Score() >= x; }
    static bool HaveSecondaryMoney(int x) { return SecondaryScore() >= x; }
    static void OnBonusGameScored(int gainedScore);
    // Spending does not check the balance; callers ask HavePrimaryMoney first.
    static void OnBoughtItem(int price);
    static void UpdateUICards(bool heaven, const std::vector<ShopMeta::UICardState>& states);
    static void HeavenShopOpened();
    static void HellShopOpened();

    // Called once by GameManager: loads the saved data, attaches the handlers.
    void Initialize();
    void RewardedWheelSpinned();
    void OnRewardFillPercentageChanged(float newPercentage);

    // Handlers.
    void OnLevelSessionCompleted(LevelCompletionParameters parameters);
    void OnLevelRestarted();
    void OnLevelSessionScored(int score, FeedbackType feedback);
    void OnLevelSessionSecondaryScored(int score, FeedbackType feedback);
    void OnRewardedKeyBubblePopped();
    void OnRewardedGameOpening();
    void OnChestOpened(int gainedMoneyAmount, bool isRewarded, bool gainedPrimaryScore);
    void OnVibrationButtonClicked();
    void OnMoneyBubbleRewardedWatched(int gainedMoneyAmount, bool gainedSecondaryScore,
                                      FeedbackType feedbackList);
    void OnBoughtShopItem(bool primary, int price);

    Data::GameData& GameDataRecord() { return _gameData; }
    Data::CharacterData& CharacterDataRecord() { return _characterData; }
    ShopItemsData& ShopItemDataRecord() { return _shopItemData; }
    int CurrentSessionScore() const { return _currentSessionScore; }
    int CurrentSessionSecondaryScore() const { return _currentSessionSecondaryScore; }

    void OnDestroy() override;

private:
    void AddScore(int amount, bool showTextChange, FeedbackType feedback);
    void AddSecondaryScore(int amount, bool showTextChange, FeedbackType feedback);

    static inline engine::Ref<GameDataManager> _instance;
    Data::GameData _gameData;
    Data::CharacterData _characterData;
    ShopItemsData _shopItemData;
    int _currentSessionScore = 0;
    int _currentSessionSecondaryScore = 0;
    bool _initialized = false;
};

} // namespace Managers
