#pragma once
// The level-complete popup's bar: the fill in per cent, the x2 button (one
// more step for a rewarded video) and no thanks. It fills on game time; the
// text never reads more than 100%. Its closing animation says
// "ClosingFinished", upon which the host closes the popup.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "game/Utilities/TweenWrapper.h"

#include <functional>
#include <string>
#include <string_view>

namespace UI::Popups {

class LevelCompletePopupVariantUI : public engine::Component {
public:
    static constexpr std::string_view CloseTrigger = "Close";
    static constexpr std::string_view SpeedParameter = "Speed";
    static constexpr std::string_view ReadyToCloseParameter = "ReadyToClose";
    static constexpr std::string_view OnEnableFinishedEvent = "OnEnableFinished";
    static constexpr std::string_view ClosingFinishedEvent = "ClosingFinished";
    static constexpr std::string_view NoThanksButtonEvent = "UI_Button_x2_NoThanks";

    engine::Event<> DoubleButtonClicked;
    engine::Event<> NoThanksButtonClicked;
    engine::Event<> OnDisableFinish;

    void Initialize();
    // Fills from `from` to `to` steps of `requiredAmount` over `time` seconds
    // of game time. A fill under way ends first, its completion run.
    void StartFillingProcess(float from, float to, int requiredAmount, std::function<void()> onFinish = {},
                             bool closeAfterwards = false, std::function<void(float)> onUpdate = {},
                             float time = 1.0f);
    void ClosePopup();
    void SetSpeed(float speed);
    void SetButtonsEnabled(bool doubleButton, bool noThanksButton);

    // What the buttons do (their clicks call these).
    void OnDoubleButtonClicked();
    void OnNoThanksClicked();
    void OnAnimEventOccured(const std::string& tag);

    bool ReadyToClose() const { return _readyToCloseValue; }
    bool IsFilling() const;
    // The percentage the text shows for this fill.
    static int PercentageOf(float value, int requiredAmount);

    // ---- Scene data ----
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::ui::Button> _doubleRewardButton;
    engine::Ref<engine::ui::Button> _noThanksButton;
    engine::Ref<engine::ui::Text> _percentageText;
    // The bar's filled image, when it has one: follows the text.
    engine::Ref<engine::ui::Image> _fillImage;
    engine::Ref<Utilities::AnimEventTriggerDetector> _animEventTriggerDetector;

protected:
    void OnDestroy() override;

private:
    void _readyToClose(bool value);
    void FireClose();

    bool _initialized = false;
    bool _readyToCloseValue = false;
    Utilities::TweenWrapper _fillTween;
    engine::Subscription _doubleClick;
    engine::Subscription _noThanksClick;
};

} // namespace UI::Popups
