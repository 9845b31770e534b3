/*
 * Keeps the player's progress in three records and gives the rest of the game static functions to
 * read and change it; without a live instance the reads return defaults and the writes do nothing.
 * Initialize loads the records, then attaches handlers to level, key, chest, bubble and shop
 * events. Money scored inside a level waits in two session counters until the level completes,
 * while other gains and purchases go through AddScore or AddSecondaryScore, which store the new
 * total and then tell listeners the change.
 */
#include "game/Managers/GameDataManager.h"

#include "game/Managers/LevelManager.h"
#include "game/Managers/RewardedKeysManager.h"
#include "game/Utilities/SaturatingMath.h"
#include "screens/MetaMiniGames/ChestOpening/BaseChestBehaviour.h"
#include "screens/Overlays/Floating3DItemOverlayUIElements/Floating3DRewardedMoneyBubbleUIElement.h"
#include "screens/Panels/GamePanelUI.h"
#include "screens/shop/ShopMetaMinigame.h"

namespace Managers {

using Utilities::SaturatingAdd;

namespace {
// Null before Initialize and after the current instance is destroyed, so callers test it before
// use.
GameDataManager* I() {
    return GameDataManager::Instance();
}
} // namespace

int GameDataManager::CurrentLevel() {
    return I() ? I()->_gameData.CurrentLevel() : 0;
}
int GameDataManager::Score() {
    return I() ? I()->_gameData.Score() : 0;
}
int GameDataManager::SecondaryScore() {
    return I() ? I()->_gameData.SecondaryScore() : 0;
}
int GameDataManager::KeyCount() {
    return I() ? I()->_gameData.CurrentKeyCount() : 0;
}
int GameDataManager::RewardedSpinCount() {
    return I() ? I()->_gameData.RewardedSpinCount() : 0;
}
void GameDataManager::SetRewardedSpinCount(int count) {
    if (I()) I()->_gameData.SetRewardedSpinCount(count);
}
float GameDataManager::RewardFillPercentage() {
    return I() ? I()->_characterData.GainedPercentage() : 0.0f;
}
int GameDataManager::RewardLevel() {
    return I() ? I()->_characterData.RewardLevelIndex() : 0;
}
bool GameDataManager::IsVibrateEnabled() {
    return I() ? I()->_gameData.Vibration() : true;
}
std::vector<ShopMeta::UICardState> GameDataManager::HeavenUICardStates() {
    return I() ? I()->_shopItemData.HeavenUICardStates() : std::vector<ShopMeta::UICardState>{};
}
std::vector<ShopMeta::UICardState> GameDataManager::HellUICardStates() {
    return I() ? I()->_shopItemData.HellUICardStates() : std::vector<ShopMeta::UICardState>{};
}
bool GameDataManager::HeavenShopOpenedBefore() {
    return I() && I()->_shopItemData.HeavenOpenedBefore();
}
bool GameDataManager::HellShopOpenedBefore() {
    return I() && I()->_shopItemData.HellOpenedBefore();
}

void GameDataManager::SaveSkippedLevel(int levelIndex) {
    if (I()) I()->_gameData.SetCurrentLevel(SaturatingAdd(levelIndex, 1));
}

void GameDataManager::OnBonusGameScored(int gainedScore) {
    // Goes to the stored total at once, not to the session counter, so a level restart does not
    // take it back.
    if (I()) I()->AddScore(gainedScore, true, FeedbackType::SmallFeedback);
}

void GameDataManager::OnBoughtItem(int price) {
    // A purchase is a negative gain: a price of 50 announces a change of -50, with no text change
    // or feedback.
    if (I()) I()->AddScore(-price, false, FeedbackType::None);
}

void GameDataManager::UpdateUICards(bool heaven, const std::vector<ShopMeta::UICardState>& states) {
    if (!I()) return;
    if (heaven)
        I()->_shopItemData.SetHeavenUICardStates(states);
    else
        I()->_shopItemData.SetHellUICardStates(states);
}

void GameDataManager::HeavenShopOpened() {
    if (I()) I()->_shopItemData.SetHeavenOpenedBefore(true);
}
void GameDataManager::HellShopOpened() {
    if (I()) I()->_shopItemData.SetHellOpenedBefore(true);
}

void GameDataManager::Initialize() {
    // A second call would reload the records and attach the handlers again.
    if (_initialized) return;
    _initialized = true;
    _instance = this;
    // Loaded before the handlers are attached, so that the first event adds to the stored totals.
    // LevelManager::Initialize reads CurrentLevel for its first load and gets 0 if this has not
    // run by then.
    _gameData.LoadFromStorage();
    _shopItemData.LoadFromStorage();
    _characterData.LoadFromStorage();

    LevelManager::LevelSessionCompleted.Attach(this, &GameDataManager::OnLevelSessionCompleted);
    LevelManager::LevelRestarted.Attach(this, &GameDataManager::OnLevelRestarted);
    LevelManager::Scored.Attach(this, &GameDataManager::OnLevelSessionScored);
    LevelManager::SecondaryScored.Attach(this, &GameDataManager::OnLevelSessionSecondaryScored);
    RewardedKeysManager::BubblePopped.Attach(this, &GameDataManager::OnRewardedKeyBubblePopped);
    RewardedKeysManager::RewardedGameOpening.Attach(this, &GameDataManager::OnRewardedGameOpening);
    GameMechBehaviours::MetaMiniGames::ChestOpening::BaseChestBehaviour::ChestOpened.Attach(
        this, &GameDataManager::OnChestOpened);
    ShopMeta::ShopMetaRewardedChestBehaviour::ChestOpened.Attach(this, &GameDataManager::OnChestOpened);
    UI::Panels::GamePanelUI::VibrationButtonClicked.Attach(this, &GameDataManager::OnVibrationButtonClicked);
    UI::Overlays::Floating3DItemOverlayUIElements::Floating3DRewardedMoneyBubbleUIElement::RewardedWatched
        .Attach(this, &GameDataManager::OnMoneyBubbleRewardedWatched);
    ShopMeta::ShopMetaMinigame::ShopBoughtItem.Attach(this, &GameDataManager::OnBoughtShopItem);
}

void GameDataManager::RewardedWheelSpinned() {
    _gameData.SetRewardedSpinCount(_gameData.RewardedSpinCount() + 1);
}

void GameDataManager::OnRewardFillPercentageChanged(float newPercentage) {
    _characterData.SetGainedPercentage(newPercentage);
}

// Pays out the session: with 100 stored and 30 earned, 130 is stored. RealScoreUpdated is not
// raised, because LevelManager added the 30 to its own session score when it was earned and would
// add it again.
void GameDataManager::OnLevelSessionCompleted(LevelCompletionParameters) {
    _gameData.SetScore(SaturatingAdd(_gameData.Score(), _currentSessionScore));
    _gameData.SetSecondaryScore(SaturatingAdd(_gameData.SecondaryScore(), _currentSessionSecondaryScore));
    // Cleared so that the next completion does not pay the same money twice.
    _currentSessionScore = 0;
    _currentSessionSecondaryScore = 0;
    // The index is the unwrapped one, so the stored level keeps growing past the end of the level
    // list. Without a session it stays as it is.
    if (auto* session = LevelManager::Session())
        _gameData.SetCurrentLevel(SaturatingAdd(session->CurrentLevelIndex(), 1));
}

// What was earned since the last payout is dropped; it never reached the stored totals.
void GameDataManager::OnLevelRestarted() {
    _currentSessionScore = 0;
    _currentSessionSecondaryScore = 0;
}

void GameDataManager::OnLevelSessionScored(int score, FeedbackType) {
    _currentSessionScore = SaturatingAdd(_currentSessionScore, score);
}

void GameDataManager::OnLevelSessionSecondaryScored(int score, FeedbackType) {
    _currentSessionSecondaryScore = SaturatingAdd(_currentSessionSecondaryScore, score);
}

void GameDataManager::OnRewardedKeyBubblePopped() {
    _gameData.SetCurrentKeyCount(_gameData.CurrentKeyCount() + 1);
    if (KeyCountUpdated.HasSubscribers()) KeyCountUpdated.Raise();
}

void GameDataManager::OnRewardedGameOpening() {
    _gameData.SetCurrentKeyCount(0);
    if (KeyCountUpdated.HasSubscribers()) KeyCountUpdated.Raise();
}

// Serves both chest events; whether the chest was a rewarded one makes no difference to the
// payout.
void GameDataManager::OnChestOpened(int gainedMoneyAmount, bool, bool gainedPrimaryScore) {
    if (gainedPrimaryScore)
        AddScore(gainedMoneyAmount, true, FeedbackType::SmallFeedback);
    else
        AddSecondaryScore(gainedMoneyAmount, true, FeedbackType::SmallFeedback);
}

void GameDataManager::OnVibrationButtonClicked() {
    _gameData.SetVibration(!_gameData.Vibration());
}

void GameDataManager::OnMoneyBubbleRewardedWatched(int gainedMoneyAmount, bool gainedSecondaryScore,
                                                   FeedbackType feedbackList) {
    // True means secondary money here, the opposite sense of the flag in OnChestOpened.
    if (gainedSecondaryScore)
        AddSecondaryScore(gainedMoneyAmount, true, feedbackList);
    else
        AddScore(gainedMoneyAmount, true, feedbackList);
}

void GameDataManager::OnBoughtShopItem(bool primary, int price) {
    if (primary)
        AddScore(-price, false, FeedbackType::None);
    else
        AddSecondaryScore(-price, false, FeedbackType::None);
}

// Listeners get the change, not the total: 100 stored and an amount of -30 give 70 stored and -30
// raised. LevelManager adds the same change to its running session score, so a purchase stored
// without this event would leave the two apart.
void GameDataManager::AddScore(int amount, bool showTextChange, FeedbackType feedback) {
    _gameData.SetScore(SaturatingAdd(_gameData.Score(), amount));
    if (RealScoreUpdated.HasSubscribers()) RealScoreUpdated.Raise(amount, showTextChange, feedback);
}

void GameDataManager::AddSecondaryScore(int amount, bool showTextChange, FeedbackType feedback) {
    _gameData.SetSecondaryScore(SaturatingAdd(_gameData.SecondaryScore(), amount));
    if (RealSecondaryScoreUpdated.HasSubscribers())
        RealSecondaryScoreUpdated.Raise(amount, showTextChange, feedback);
}

void GameDataManager::OnDestroy() {
    // A newer instance may have taken the slot; only the current holder clears it.
    if (_instance.Get() == this) _instance.Reset();
}

} // namespace Managers
