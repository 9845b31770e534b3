/*
 * Lets the remote configuration service change game settings while it knows only the
 * GameSettingsSeam interface. The class holds no data of its own, so every instance acts on the
 * same GameConfig state and replacing one loses nothing.
 */
#pragma once
// Remote configuration's writes into GameConfig.
#include "services/remote_config/GameSettingsSeam.h"

namespace heist::game {

class RemoteGameSettings final : public ABTRConfig::GameSettingsSeam {
public:
    bool HasMiniGame(std::string_view typeName) const override;
    // Returns nothing, so a caller cannot tell from this call whether the type name was known.
    void SetMiniGameConfig(std::string_view typeName, const std::string& key,
                           const std::string& value) override;
    void ApplyLevelOrder(std::string_view levelOrder) override;

    // Each call takes a list of minigame names for one feature.
    void SetPrimaryMoneyBubbleGames(const Names& games) override;
    void SetSecondaryMoneyBubbleGames(const Names& games) override;
    void SetKeyUsingGames(const Names& games) override;
    void SetTutorialHandGames(const Names& games) override;
    void SetToolsetUsingGames(const Names& games) override;

    // Switches that can be read back as well as written.
    bool CanShowKeySlotsOverlay() const override;
    void SetCanShowKeySlotsOverlay(bool canShow) override;
    bool IsDescriptionsActive() const override;
    void SetDescriptionStatus(bool active) override;
    bool CanShowSagaMap() const override;
    void SetCanShowSagaMap(bool canShow) override;
    bool UseSkipFailScreen() const override;
    void SetUseSkipFailScreen(bool use) override;
    bool UseDelayForFail() const override;
    void SetUseDelayForFail(bool use) override;

    // Numeric settings that can be written but not read back through this interface.
    void SetRateUsShowInEachXCall(int calls) override;
    void SetShowRateUsAfterLevel(int level) override;
    void SetFirstRequiredLevelCompleteAmountForReward(int amount) override;
    void SetRequiredLCompleteAmountGrowthRateForReward(float rate) override;
    void SetShowHeavenShopMetaAfterLevel(int level) override;
    void SetShowHellShopMetaAfterLevel(int level) override;
};

} // namespace heist::game
