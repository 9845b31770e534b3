#pragma once
// The rate-us prompt, an overlay with a rate button and a no-thanks button.
// After each completed level from the configured level on, the rate-us
// manager calls Enable: the prompt counts the attempt and opens on the first
// attempt and then every X-th one (X from the configuration: 0 opens only
// the very first, -1 every one). It stops for good once the player has
// pressed rate, or once it has been shown _maxShowCount times (that showing
// still happens). Both buttons play the ending animation and then close the
// prompt: when the animation reports its end, or when the ending state's
// length has passed, whichever comes first, so a missing animation event
// cannot leave the prompt on screen.
//
// Saved: "__RATEUSANDROID__" (0 may show, 1 rated, 2 shown enough),
// "__RATEUSANDROIDATTEMPTCOUNT__" and "__RATEUSANDROIDSHOWCOUNT__".
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "screens/Overlays/OverlayUI.h"
#include "screens/RateUs/AndroidRateUsPopUpAnimatorEvents.h"

#include <climits>
#include <functional>
#include <string>
#include <string_view>

class AndroidRateUs : public UI::Overlays::OverlayUI {
public:
    static constexpr std::string_view StateKey = "__RATEUSANDROID__";
    static constexpr std::string_view AttemptCountKey = "__RATEUSANDROIDATTEMPTCOUNT__";
    static constexpr std::string_view ShowCountKey = "__RATEUSANDROIDSHOWCOUNT__";
    static constexpr std::string_view OpeningState = "Rate_Us_Opening";
    static constexpr std::string_view EndingState = "Rate_Us_Ending";
    static constexpr std::string_view DirectionParameter = "Direction";
    static constexpr int MayShow = 0;
    static constexpr int Rated = 1;
    static constexpr int ShownEnough = 2;

    void Enable();
    // Plays the ending and closes the prompt.
    void Disable();
    void OnRateUsClicked();
    void OnNoThanksClicked();

    // Plays the state on layer 0 and runs action when it has finished (at
    // once when there is no such state).
    void PlayAnimationNamed(const std::string& name, engine::Ref<engine::Animator> animator,
                            std::function<void()> action, float speed);
    engine::Routine WaitUntilAnimFinish(std::string name, engine::Ref<engine::Animator> animator,
                                        std::function<void()> action);
    engine::Routine WaitUntilPercentageReached(std::string name, engine::Ref<engine::Animator> animator,
                                               float percentage, std::function<void()> action);

    int _showAttempts() const;
    int _showCount() const;
    int EnableCount() const { return _enableCount; }

    // ---- Scene data ----
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::ui::Button> _noThanksButton;
    engine::Ref<engine::ui::Button> _rateButton;
    engine::Ref<UI::Overlays::AndroidRateUsPopUpAnimatorEvents> _animEvents;
    int _maxShowCount = INT_MAX;

protected:
    void OnBeforeOpen(const std::any&) override;
    void OnAfterOpen(const std::any&) override;
    void OnBeforeClose() override;
    void OnAfterClose() override {}

private:
    void DetachButtons();
    // Seconds the state on layer 0 plays for at the animator's speeds; 0 when unknown.
    static float StateLength(const engine::Animator& animator, std::string_view name);

    engine::Subscription _rateClick;
    engine::Subscription _noThanksClick;
    int _enableCount = 0;
};
