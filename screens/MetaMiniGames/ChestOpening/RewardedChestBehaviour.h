#pragma once
// The golden chest: no key opens it, a rewarded video does, for a larger
// amount. It takes one tap at a time until the video's outcome is known.
#include "ads/QG_AdUtility.h"
#include "screens/MetaMiniGames/ChestOpening/BaseChestBehaviour.h"

#include <string>

namespace GameMechBehaviours::MetaMiniGames::ChestOpening {

class RewardedChestBehaviour : public BaseChestBehaviour {
public:
    static constexpr std::string_view Placement = "RewardedChest";
    static constexpr std::string_view ClickEvent = "UI_Button_Rewarded_Chest";

    bool IsRewarded() const override { return true; }
    bool IsPrimaryScore() const override { return _isPrimaryScore; }
    void OnClicked() override;
    void ResetChest() override { _clickBlock = false; }

    bool IsClickBlocked() const { return _clickBlock; }
    bool IsWaitingForVideo() const { return _waiting.IsValid(); }

    void OnDestroy() override;

    // Scene data.
    bool _isPrimaryScore = true;

private:
    void OnRewardedAdWatched(std::string adUnit, std::string from, Tesselark::Quillgate::AdResult result);
    void StopWaiting();

    bool _clickBlock = false;
    engine::Subscription _waiting;
};

} // namespace GameMechBehaviours::MetaMiniGames::ChestOpening
