/*
 * Decides when to ask the player for a rating and runs the overlay that asks. Enable counts each
 * request in the store and opens the overlay on every x-th one, until the stored state says to
 * stop. Either button leads to Disable, which plays the ending animation and closes the overlay
 * only when that is over. The routines at the end do the waiting and hold the animator through a
 * Ref, since it may be gone by a later frame.
 */
#include "screens/RateUs/AndroidRateUs.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/store/Store.h"
#include "engine/time/Time.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "screens/Managers/UIManager.h"
#include "services/Quillgate.h"
#include "services/social/IRatingSystem.h"

#include <cmath>
#include <utility>

using Overlay = Managers::UIManager::OverlayTypes;

int AndroidRateUs::_showAttempts() const {
    return engine::Store::GetInt(AttemptCountKey, 0);
}

int AndroidRateUs::_showCount() const {
    return engine::Store::GetInt(ShowCountKey, 0);
}

void AndroidRateUs::Enable() {
    ++_enableCount;
    // Once the state has left MayShow, requests are no longer even counted.
    if (engine::Store::GetInt(StateKey, MayShow) != MayShow) return;
    int attempts = _showAttempts();
    engine::Store::SetInt(AttemptCountKey, attempts + 1);
    int x = GameConfig::RateUsShowInEachXCall();
    // Uses the count from before this request, so the first one opens the overlay. With x = 3 the
    // counts 0, 1, 2, 3 give remainders 0, 1, 2, 0: requests one and four open it. With x = 0 the
    // division is avoided and only a count of 0 passes.
    int remainder = x == 0 ? attempts : attempts % x;
    if (remainder != 0) return;
    if (auto* ui = GameManager::UIManager()) ui->OpenOverlay(Overlay::AndroidRateUsOverlayUI);
    int shown = _showCount() + 1;
    engine::Store::SetInt(ShowCountKey, shown);
    // With a limit of 2, the second showing stores ShownEnough, and later requests stop at the
    // state check above.
    if (shown >= _maxShowCount) engine::Store::SetInt(StateKey, ShownEnough);
}

void AndroidRateUs::OnBeforeOpen(const std::any&) {
    // Drops listeners left from an earlier opening, so that one click never runs its handler
    // twice.
    DetachButtons();
    engine::Ref<AndroidRateUs> self(this);
    if (auto* b = _noThanksButton.Get())
        _noThanksClick = b->OnClick.AddListener([self] {
            if (auto* p = self.Get()) p->OnNoThanksClicked();
        });
    if (auto* b = _rateButton.Get())
        _rateClick = b->OnClick.AddListener([self] {
            if (auto* p = self.Get()) p->OnRateUsClicked();
        });
}

void AndroidRateUs::OnAfterOpen(const std::any&) {
    // Starts at time 0, so a reopened overlay plays its opening from the beginning.
    if (auto* animator = _animator.Get()) animator->Play(OpeningState, 0, 0.0f);
}

void AndroidRateUs::OnBeforeClose() {
    DetachButtons();
}

void AndroidRateUs::DetachButtons() {
    // The exchange empties the stored subscription as it hands over the old one. Disable and
    // OnBeforeClose can therefore both come here, the second time with nothing left to remove.
    if (auto* b = _noThanksButton.Get()) b->OnClick.RemoveListener(std::exchange(_noThanksClick, {}));
    if (auto* b = _rateButton.Get()) b->OnClick.RemoveListener(std::exchange(_rateClick, {}));
}

void AndroidRateUs::OnRateUsClicked() {
    if (auto* rating = Tesselark::Quillgate::Quillgate::RatingSystem())
        rating->Rate();
    else
        engine::Log::Error("AndroidRateUs: the rating service is not up; the rating is recorded anyway");
    // Stored before the closing animation starts, so the answer is kept even if the animation is
    // cut short.
    engine::Store::SetInt(StateKey, Rated);
    Disable();
}

void AndroidRateUs::OnNoThanksClicked() {
    Disable();
}

// The buttons are detached first, so clicks during the ending animation do nothing. The overlay
// closes in the callback, which checks that this object still exists.
void AndroidRateUs::Disable() {
    DetachButtons();
    engine::Ref<AndroidRateUs> self(this);
    PlayAnimationNamed(
        std::string(EndingState), _animator,
        [self] {
            if (!self.Get()) return;
            if (auto* ui = GameManager::UIManager()) ui->CloseOverlay(Overlay::AndroidRateUsOverlayUI);
        },
        1.0f);
}

// Seconds one pass of a state on layer 0 takes, or 0 without a controller, layer or matching
// state. A state without a clip counts as 1 second before speeds apply. A 1.5 second clip with
// state and animator speed 1 and a speed parameter of -0.5 gives 1.5 / 0.5 = 3 seconds.
float AndroidRateUs::StateLength(const engine::Animator& animator, std::string_view name) {
    const auto& controller = animator.Controller();
    if (!controller || controller->Layers.empty()) return 0.0f;
    const engine::AnimatorLayer& layer = controller->Layers[0];
    int index = layer.FindState(name);
    if (index < 0) return 0.0f;
    const engine::AnimatorState& state = layer.States[size_t(index)];
    float clip = state.Clip ? state.Clip->Length : 1.0f;
    float factor = state.Speed * animator.Speed;
    if (state.SpeedParameter >= 0 && size_t(state.SpeedParameter) < controller->Parameters.size())
        factor *= animator.GetFloat(controller->Parameters[size_t(state.SpeedParameter)].Name);
    // Playing backwards takes as long as playing forwards, so only the size of the factor matters.
    factor = std::fabs(factor);
    // A state that stands still never ends by itself: give it its clip's length.
    if (!(factor > 0) || !std::isfinite(clip / factor)) return clip;
    return clip / factor;
}

void AndroidRateUs::PlayAnimationNamed(const std::string& name, engine::Ref<engine::Animator> animator,
                                       std::function<void()> action, float speed) {
    engine::Animator* a = animator.Get();
    // With nothing to play the action runs at once, so a missing animator or state cannot keep the
    // overlay open.
    if (name.empty() || !a || !a->HasState(0, name)) {
        if (action) action();
        return;
    }
    // Set before the routine starts, because StateLength reads the speed parameter, which may be
    // this very one.
    if (a->HasParameter(DirectionParameter, engine::AnimatorControllerParameterType::Float))
        a->SetFloat(DirectionParameter, speed);
    a->Play(name, 0, 0.0f);
    StartRoutine(WaitUntilAnimFinish(name, animator, std::move(action)));
}

// The parameters are taken by value because the routine outlives the call that starts it;
// references could dangle after the first wait.
engine::Routine AndroidRateUs::WaitUntilAnimFinish(std::string name, engine::Ref<engine::Animator> animator,
                                                   std::function<void()> action) {
    // Clears a finished flag left from an earlier run, which would otherwise end the wait on its
    // first frame.
    if (auto* events = _animEvents.Get()) events->SetEndingAnimFinished(false);
    // The animation's end event, or the state's own length on the animator's
    // clock, whichever comes first.
    float length = 0.0f;
    bool unscaled = false;
    if (auto* a = animator.Get()) {
        length = StateLength(*a, name);
        // The wait follows the animator's own clock. With the time scale at 0, a scaled sum would
        // not grow while an unscaled animation played on.
        unscaled = a->UpdateMode == engine::AnimatorUpdateMode::UnscaledTime;
    }
    float elapsed = 0.0f;
    for (;;) {
        // Waiting comes first, so the action runs a frame later at the earliest, even when the
        // animator is gone and the length is 0.
        co_await engine::Wait::NextFrame();
        auto* events = _animEvents.Get();
        if (events && events->EndingAnimFinished()) break;
        elapsed += unscaled ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
        if (elapsed >= length) break;
    }
    if (action) action();
}

// The percentage is a fraction: 0.25 of a 2 second state waits 0.5 seconds, counted from the frame
// the state is first seen. If the animator disappears before the state is reached, the routine
// ends without running the action.
engine::Routine AndroidRateUs::WaitUntilPercentageReached(std::string name,
                                                          engine::Ref<engine::Animator> animator,
                                                          float percentage, std::function<void()> action) {
    for (;;) {
        auto* a = animator.Get();
        if (!a) co_return;
        if (a->GetCurrentAnimatorStateInfo(0).IsName(name)) break;
        co_await engine::Wait::NextFrame();
    }
    float length = 0.0f;
    if (auto* a = animator.Get()) length = a->GetCurrentAnimatorStateInfo(0).Length;
    co_await engine::Wait::Seconds(double(length * percentage));
    if (action) action();
}
