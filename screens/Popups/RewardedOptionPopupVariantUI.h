#pragma once
// The content of a fail popup, instantiated fresh for every showing: the
// rewarded button, the other button, the opening animation (with or without
// a delay, as configured) and the analytics of the second-chance mode.
//
// Both buttons are off until the opening animation says "OnEnableFinished".
// The rewarded button goes through only when a rewarded video is ready;
// otherwise it shows "No video available!" and the popup stays, both buttons
// usable. "CountdownEnded" counts as the other button. The rewarded button's
// analytics event is sent once per showing, however often it is pressed.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/Relays/AnimEventTriggerDetector.h"

#include <string>
#include <string_view>

namespace UI::Popups {

class RewardedOptionPopupVariantUI : public engine::Component {
public:
    static constexpr std::string_view NoVideoText = "No video available!";
    static constexpr std::string_view WithDelayTrigger = "WithDelay";
    static constexpr std::string_view WithoutDelayTrigger = "WithoutDelay";
    static constexpr std::string_view CloseTrigger = "Close";
    static constexpr std::string_view OnEnableFinishedEvent = "OnEnableFinished";
    static constexpr std::string_view CountdownEndedEvent = "CountdownEnded";
    static constexpr std::string_view RewardedButtonEvent = "UI_Button_SecondChance";
    static constexpr std::string_view NoThanksButtonEvent = "UI_Button_SecondC_NoThanks";

    engine::Event<> RetryButtonClicked;
    engine::Event<> NoThanksButtonClicked;

    // The analytics of each button.
    virtual void SendRewButtonEvent();
    virtual void SendNoThanksButtonEvent();

    // What the two buttons do (their clicks call these).
    void OnRetryButtonClicked();
    void OnNoThanksClicked();
    void OnAnimEventOccured(std::string tag);

    bool ButtonsEnabled() const;

    // ---- Scene data ----
    // On the template's root, added before this component so it runs when
    // this one's creation fires the opening trigger.
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::ui::Button> _retryButton;
    engine::Ref<engine::ui::Button> _noThanksButton;
    engine::Ref<Utilities::AnimEventTriggerDetector> _animEventTriggerDetector;

protected:
    void Awake() override;
    void OnEnable() override { _retryButtonClicked = false; }

    // ("LevelIndex" = level number, "LevelTag" = the level id's name), traced, as a funnel event.
    static void SendButtonEvent(std::string_view eventName);

private:
    void SetButtonsEnabled(bool enabled);

    bool _retryButtonClicked = false;
    engine::Subscription _retryClick;
    engine::Subscription _noThanksClick;
};

} // namespace UI::Popups
