#pragma once
// Where remote configuration meets the game's settings: RCClientSetup reads
// the game-configuration keys and writes them through here. The game installs
// its own implementation with Set (it is wiring, not state: ResetStaticState
// of the services keeps it); until it does, this one holds nothing and
// changes nothing, so a services-only process applies its ad keys alone.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ABTRConfig {

class GameSettingsSeam {
public:
    using Names = std::vector<std::string>;

    virtual ~GameSettingsSeam() = default;

    static GameSettingsSeam& Current();
    // Null goes back to the default.
    static void Set(std::shared_ptr<GameSettingsSeam> settings);

    // "MGConfigs": false when the game has no minigame of that name.
    virtual bool HasMiniGame(std::string_view /*typeName*/) const { return false; }
    virtual void SetMiniGameConfig(std::string_view /*typeName*/, const std::string& /*key*/,
                                   const std::string& /*value*/) {}
    // The level-order text; the game validates it and logs a mismatch.
    virtual void ApplyLevelOrder(std::string_view /*levelOrder*/) {}

    virtual void SetPrimaryMoneyBubbleGames(const Names& /*games*/) {}
    virtual void SetSecondaryMoneyBubbleGames(const Names& /*games*/) {}
    virtual void SetKeyUsingGames(const Names& /*games*/) {}
    virtual void SetTutorialHandGames(const Names& /*games*/) {}
    virtual void SetToolsetUsingGames(const Names& /*games*/) {}

    // The flags are read first: an absent or bad remote value keeps the current one.
    virtual bool CanShowKeySlotsOverlay() const { return false; }
    virtual void SetCanShowKeySlotsOverlay(bool /*canShow*/) {}
    virtual bool IsDescriptionsActive() const { return false; }
    virtual void SetDescriptionStatus(bool /*active*/) {}
    virtual bool CanShowSagaMap() const { return false; }
    virtual void SetCanShowSagaMap(bool /*canShow*/) {}
    virtual bool UseSkipFailScreen() const { return false; }
    virtual void SetUseSkipFailScreen(bool /*use*/) {}
    virtual bool UseDelayForFail() const { return false; }
    virtual void SetUseDelayForFail(bool /*use*/) {}

    virtual void SetRateUsShowInEachXCall(int /*calls*/) {}
    virtual void SetShowRateUsAfterLevel(int /*level*/) {}
    virtual void SetFirstRequiredLevelCompleteAmountForReward(int /*amount*/) {}
    virtual void SetRequiredLCompleteAmountGrowthRateForReward(float /*rate*/) {}
    virtual void SetShowHeavenShopMetaAfterLevel(int /*level*/) {}
    virtual void SetShowHellShopMetaAfterLevel(int /*level*/) {}
};

} // namespace ABTRConfig
