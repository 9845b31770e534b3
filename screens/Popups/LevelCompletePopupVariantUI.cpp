/*
 * Animates the reward bar and turns its buttons and animation events into events for the host.
 * Initialize wires the inputs; StartFillingProcess then tweens a step value that drives text and
 * image together, and its completion calls back to the host before any closing trigger. Clicks
 * disable both buttons, and for the x2 button it is the host that enables them again. Closing is
 * reported through OnDisableFinish, once the animation has sent its event.
 */
#include "screens/Popups/LevelCompletePopupVariantUI.h"

#include "engine/tween/Tween.h"
#include "game/Utilities/LTweenExtension.h"
#include "screens/Popups/ButtonAnalytics.h"

#include <algorithm>
#include <cmath>

namespace UI::Popups {

void LevelCompletePopupVariantUI::Initialize() {
    // Listeners are added once per bar, while the button states and the ready flag below are reset
    // on every call.
    if (!_initialized) {
        _initialized = true;
        engine::Ref<LevelCompletePopupVariantUI> self(this);
        if (auto* b = _doubleRewardButton.Get())
            _doubleClick = b->OnClick.AddListener([self] {
                if (auto* v = self.Get()) v->OnDoubleButtonClicked();
            });
        if (auto* b = _noThanksButton.Get())
            _noThanksClick = b->OnClick.AddListener([self] {
                if (auto* v = self.Get()) v->OnNoThanksClicked();
            });
        if (auto* relay = _animEventTriggerDetector.Get())
            relay->AnimEventOccured.Attach(this, &LevelCompletePopupVariantUI::OnAnimEventOccured);
    }
    // No thanks waits for the opening animation's "OnEnableFinished" event.
    SetButtonsEnabled(true, false);
    _readyToClose(true);
}

void LevelCompletePopupVariantUI::OnDestroy() {
    // Drops a running fill without its completion, as the bar is going away.
    _fillTween.Cancel(false);
    if (auto* b = _doubleRewardButton.Get()) b->OnClick.RemoveListener(_doubleClick);
    if (auto* b = _noThanksButton.Get()) b->OnClick.RemoveListener(_noThanksClick);
    if (auto* relay = _animEventTriggerDetector.Get())
        relay->AnimEventOccured.Detach(this, &LevelCompletePopupVariantUI::OnAnimEventOccured);
}

void LevelCompletePopupVariantUI::_readyToClose(bool value) {
    _readyToCloseValue = value;
    if (auto* animator = _animator.Get()) animator->SetBool(ReadyToCloseParameter, value);
}

void LevelCompletePopupVariantUI::SetSpeed(float speed) {
    if (auto* animator = _animator.Get()) animator->SetFloat(SpeedParameter, speed);
}

void LevelCompletePopupVariantUI::FireClose() {
    if (auto* animator = _animator.Get()) animator->SetTrigger(CloseTrigger);
}

void LevelCompletePopupVariantUI::SetButtonsEnabled(bool doubleButton, bool noThanksButton) {
    if (auto* b = _doubleRewardButton.Get()) b->SetEnabled(doubleButton);
    if (auto* b = _noThanksButton.Get()) b->SetEnabled(noThanksButton);
}

int LevelCompletePopupVariantUI::PercentageOf(float value, int requiredAmount) {
    // An unusable requirement or value reads as a full bar, and the division below never sees
    // zero.
    if (requiredAmount <= 0 || !std::isfinite(value)) return 100;
    // Capped above and below, then cut to a whole number: 1 of 3 gives 33, and 4 of 3 gives 100
    // rather than 133.
    float percent = std::min(value * 100.0f / float(requiredAmount), 100.0f);
    return int(std::trunc(std::max(percent, 0.0f)));
}

bool LevelCompletePopupVariantUI::IsFilling() const {
    return _fillTween.HasActiveTween() && _fillTween.Handle().IsTweening();
}

void LevelCompletePopupVariantUI::StartFillingProcess(float from, float to, int requiredAmount,
                                                      std::function<void()> onFinish, bool closeAfterwards,
                                                      std::function<void(float)> onUpdate, float time) {
    _readyToClose(false);
    _fillTween.Cancel(true);
    engine::Ref<LevelCompletePopupVariantUI> self(this);
    auto show = [self, requiredAmount, onUpdate](float value) {
        // The tween may call this after the bar is gone, hence the lookup on each update.
        auto* v = self.Get();
        if (!v) return;
        if (auto* text = v->_percentageText.Get())
            text->SetText(std::to_string(PercentageOf(value, requiredAmount)) + "%");
        // Uses the same whole percentage as the text, so 1 of 3 fills 0.33 and the two always
        // agree.
        if (auto* fill = v->_fillImage.Get())
            fill->SetFillAmount(float(PercentageOf(value, requiredAmount)) / 100.0f);
        if (onUpdate) onUpdate(value);
    };
    // Shows the starting value at once instead of leaving the template's text until the tween's
    // first update.
    show(from);
    engine::TweenHandle tween =
        engine::Tween::Value(engine::Ref<engine::Object>(GetGameObject()), from, to, time, show);
    tween = Utilities::LTweenExtension::AddOnComplete(tween, [self, onFinish, closeAfterwards] {
        auto* v = self.Get();
        // The host's callback runs even if the bar is gone, and ahead of the closing trigger, so
        // the host can test for a full bar first.
        if (onFinish) onFinish();
        if (!v) return;
        if (closeAfterwards) v->FireClose();
        v->_readyToClose(true);
    });
    _fillTween = Utilities::LTweenExtension::GetWrapped(tween, GetGameObject());
}

void LevelCompletePopupVariantUI::ClosePopup() {
    // The host sets the speed to 0 when the bar is full, so it is put back to 1 before the closing
    // trigger.
    SetSpeed(1.0f);
    FireClose();
}

void LevelCompletePopupVariantUI::OnAnimEventOccured(const std::string& tag) {
    if (tag == OnEnableFinishedEvent) {
        if (auto* b = _noThanksButton.Get()) b->SetEnabled(true);
    } else if (tag == ClosingFinishedEvent) {
        OnDisableFinish.Raise();
    }
}

void LevelCompletePopupVariantUI::OnNoThanksClicked() {
    SendLevelButtonEvent(NoThanksButtonEvent);
    SetButtonsEnabled(false, false);
    // Only starts the animation; the host closes the popup later, on OnDisableFinish.
    FireClose();
    NoThanksButtonClicked.Raise();
}

void LevelCompletePopupVariantUI::OnDoubleButtonClicked() {
    // Disabled before the event is raised, because the host may enable them again within that very
    // call when no video is available.
    SetButtonsEnabled(false, false);
    DoubleButtonClicked.Raise();
}

} // namespace UI::Popups
