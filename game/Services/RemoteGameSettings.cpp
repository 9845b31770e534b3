/*
 * Forwards remote configuration's calls to GameConfig's static functions. Most calls pass straight
 * through; the minigame calls first turn a type name into the game's enum. Nothing is cached here,
 * so a getter returns what GameConfig holds at that moment, including changes made elsewhere.
 */
#include "game/Services/RemoteGameSettings.h"

#include "game/Config/GameConfig.h"
#include "game/Managers/MiniGameTypes.h"

namespace heist::game {

// Uses the same parser as SetMiniGameConfig, so a name accepted here is one that call will act on.
bool RemoteGameSettings::HasMiniGame(std::string_view typeName) const {
    return Managers::ParseMiniGameType(typeName).has_value();
}
void RemoteGameSettings::SetMiniGameConfig(std::string_view typeName, const std::string& key,
                                           const std::string& value) {
    // A name that does not parse is dropped without a log or an error; a caller that needs to know
    // asks HasMiniGame first. Key and value go on as plain text.
    if (auto type = Managers::ParseMiniGameType(typeName)) GameConfig::SetMiniGameConfig(*type, key, value);
}
// The order is handed over as raw text, and splitting and checking it is left to GameConfig's
// parser.
void RemoteGameSettings::ApplyLevelOrder(std::string_view levelOrder) {
    GameConfig::LevelOrderParser(levelOrder);
}

// The game lists go on as the names they came in as. Unlike SetMiniGameConfig, nothing here parses
// them or drops unknown ones.
void RemoteGameSettings::SetPrimaryMoneyBubbleGames(const Names& games) {
    GameConfig::SetPrimaryMoneyBubbleGames(games);
}
void RemoteGameSettings::SetSecondaryMoneyBubbleGames(const Names& games) {
    GameConfig::SetSecondaryMoneyBubbleGames(games);
}
void RemoteGameSettings::SetKeyUsingGames(const Names& games) {
    GameConfig::SetKeyUsingGames(games);
}
void RemoteGameSettings::SetTutorialHandGames(const Names& games) {
    GameConfig::SetTutorialHandGames(games);
}
void RemoteGameSettings::SetToolsetUsingGames(const Names& games) {
    GameConfig::SetToolsetUsingGames(games);
}

// The switches come in pairs of getter and setter on the same GameConfig value, so a caller can
// read the present state before overriding it.
bool RemoteGameSettings::CanShowKeySlotsOverlay() const {
    return GameConfig::CanShowKeySlotsOverlay();
}
void RemoteGameSettings::SetCanShowKeySlotsOverlay(bool canShow) {
    GameConfig::SetCanShowKeySlotsOverlay(canShow);
}
bool RemoteGameSettings::IsDescriptionsActive() const {
    return GameConfig::IsDescriptionsActive();
}
void RemoteGameSettings::SetDescriptionStatus(bool active) {
    GameConfig::SetDescriptionStatus(active);
}
bool RemoteGameSettings::CanShowSagaMap() const {
    return GameConfig::CanShowSagaMap();
}
void RemoteGameSettings::SetCanShowSagaMap(bool canShow) {
    GameConfig::SetCanShowSagaMap(canShow);
}
bool RemoteGameSettings::UseSkipFailScreen() const {
    return GameConfig::UseSkipFailScreen();
}
void RemoteGameSettings::SetUseSkipFailScreen(bool use) {
    GameConfig::SetUseSkipFailScreen(use);
}
bool RemoteGameSettings::UseDelayForFail() const {
    return GameConfig::UseDelayForFail();
}
void RemoteGameSettings::SetUseDelayForFail(bool use) {
    GameConfig::SetUseDelayForFail(use);
}

// These numbers are written without a range check at this level, so zero or a negative value
// reaches GameConfig as it is.
void RemoteGameSettings::SetRateUsShowInEachXCall(int calls) {
    GameConfig::SetRateUsShowInEachXCall(calls);
}
void RemoteGameSettings::SetShowRateUsAfterLevel(int level) {
    GameConfig::SetShowRateUsAfterLevel(level);
}
void RemoteGameSettings::SetFirstRequiredLevelCompleteAmountForReward(int amount) {
    GameConfig::SetFirstRequiredLevelCompleteAmountForReward(amount);
}
void RemoteGameSettings::SetRequiredLCompleteAmountGrowthRateForReward(float rate) {
    GameConfig::SetRequiredLCompleteAmountGrowthRateForReward(rate);
}
void RemoteGameSettings::SetShowHeavenShopMetaAfterLevel(int level) {
    GameConfig::SetShowHeavenShopMetaAfterLevel(level);
}
void RemoteGameSettings::SetShowHellShopMetaAfterLevel(int level) {
    GameConfig::SetShowHellShopMetaAfterLevel(level);
}

} // namespace heist::game
