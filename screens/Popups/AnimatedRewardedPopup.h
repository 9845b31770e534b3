#pragma once
#include "engine/anim/Animator.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "screens/Popups/RewardedPopupBase.h"

namespace UI::Popups {

// What the two variants share: the "Start", "Open" and "Close" animations,
// hidden when the animation says "Finish", and the two checks.
class AnimatedRewardedPopup : public RewardedPopupBase {
public:
    static constexpr std::string_view StartTrigger = "Start";
    static constexpr std::string_view OpenTrigger = "Open";
    static constexpr std::string_view CloseTrigger = "Close";
    static constexpr std::string_view FinishEvent = "Finish";

    bool CheckFrontMicroGameCanBeOpened(Managers::MiniGameTypes type) override;
    bool CheckEndMicroGameCanBeOpened(Managers::MiniGameTypes) override { return false; }
    void OnAnimEventOccured(const std::string& name);

    // ---- Scene data ----
    engine::Ref<engine::Animator> _animator;
    engine::Ref<Utilities::AnimEventTriggerDetector> _animEventTrigger;

protected:
    void HandleOpenPopup() override;
    void HandleClosePopup(bool rewardedWatched) override;
    void OnDestroy() override;
};

} // namespace UI::Popups
