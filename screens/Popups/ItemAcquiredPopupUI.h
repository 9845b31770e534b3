#pragma once
// The item offer inside the level-complete popup, shown once the bar is
// full: the item for a rewarded video ("GetRewardedItem"), or no thanks.
// Initialize attaches its buttons, its animation relay and the rewarded
// outcome; Dispose detaches all of them.
#include "ads/QG_AdUtility.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/Relays/AnimEventTriggerDetector.h"

#include <string>
#include <string_view>

class ItemAcquiredPopupUI : public engine::Component {
public:
    static constexpr std::string_view Placement = "GetRewardedItem";
    static constexpr std::string_view CloseTrigger = "Close";
    static constexpr std::string_view GetButtonEvent = "UI_Button_Rewarded_Get";
    static constexpr std::string_view NoThanksButtonEvent = "UI_Button_Get_NoThanks";

    engine::Event<> GetRewardButtonClicked;
    engine::Event<> NoThanksButtonClicked;
    engine::Event<> PopupClosed;

    void Initialize(int rewardLevel);
    void Dispose();

    // What the buttons do (their clicks call these).
    void OnGetRewardButtonClicked();
    void OnNoThanksClicked();
    void OnAnimEventOccured(const std::string& tag);
    void OnRewardedAdWatched(std::string adUnit, std::string placement, QG_AdUtility::AdResult result);

    bool IsInitialized() const { return _initialized; }

    // ---- Scene data ----
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::ui::Button> _getRewardButton;
    engine::Ref<engine::ui::Button> _noThanksButton;
    engine::Ref<Utilities::AnimEventTriggerDetector> _animEventTriggerDetector;

protected:
    void OnDestroy() override { Dispose(); }

private:
    void SetButtonsEnabled(bool get, bool noThanks);

    bool _initialized = false;
    int _rewardLevel = 0;
    engine::Subscription _getClick;
    engine::Subscription _noThanksClick;
};
