/*
 * Plays animator states for a scene button and runs callbacks once a state has run its length.
 * PlayAnimationNamed starts the state through Play, then AfterState leaves a routine waiting for
 * it. When the state cannot play, the callbacks run at once, so a caller's next step still
 * happens. Activate fetches the animator that the later calls use.
 */
#include "screens/MicroGames/WheelOfFortune/Wheel3DButton.h"

#include "engine/core/GameObject.h"
#include "engine/routines/Routine.h"

namespace MiniGame::WheelOfFortune_Minigame::WheelOfFortune_Scripts {

namespace {

// The parameters are taken by value because the routine outlives the call that started it. If the
// animator goes away, the loop ends, the length is 0 and the action still runs.
engine::Routine WaitForState(engine::Ref<engine::Animator> animator, std::string name, float fraction,
                             std::function<void()> action) {
    // A plain loop: a predicate temporary inside co_await is freed twice by this compiler.
    while (animator.Get() && !animator->GetCurrentAnimatorStateInfo(0).IsName(name))
        co_await engine::Wait::Frames(1);
    // The length is read only after the state has been entered; earlier it would be another
    // state's. A state of 0.8 s with fraction 0.5 waits 0.4 s.
    float length = animator.Get() ? animator->GetCurrentAnimatorStateInfo(0).Length : 0.0f;
    co_await engine::Wait::RealSeconds(double(length * fraction));
    if (action) action();
}

} // namespace

void Wheel3DButton::Activate() {
    _animator = GetGameObject()->GetComponent<engine::Animator>();
    // Must come before the play call: Play refuses an animator that is not active and enabled.
    GetGameObject()->SetActive(true);
    PlayAnimationNamed(EnableName, _animator.Get(), nullptr, 1.0f);
}

void Wheel3DButton::Deactivate() {
    PlayAnimationNamed(
        DisableName, _animator.Get(), [this] { GetGameObject()->SetActive(false); }, 1.0f);
}

void Wheel3DButton::ButtonClicked() {
    PlayAnimationNamed(OnClickAnimName, _animator.Get(), nullptr, 1.0f);
}

void Wheel3DButton::OnObjectSelected(const engine::PointerEventData&) {
    if (!_enabled) return;
    // Cleared before the event is raised, so a handler that calls Enable has the last word.
    _enabled = false;
    ButtonClicked();
    OnTurnClicked.Raise();
}

bool Wheel3DButton::Play(const std::string& name, engine::Animator* animator, float speed) {
    if (name.empty() || !animator || !animator->IsActiveAndEnabled() || !animator->HasState(0, name))
        return false;
    if (animator->HasParameter(DirectionParameter, engine::AnimatorControllerParameterType::Float))
        animator->SetFloat(DirectionParameter, speed);
    animator->Play(name, 0, 0);
    return true;
}

void Wheel3DButton::AfterState(engine::Animator* animator, const std::string& name, float fraction,
                               Action action) {
    if (!GetGameObject()->ActiveInHierarchy()) {
        if (action) action();
        return;
    }
    StartRoutine(WaitForState(engine::Ref<engine::Animator>(animator), name, fraction, std::move(action)));
}

void Wheel3DButton::PlayAnimationNamed(const std::string& name, engine::Animator* animator, Action action,
                                       float speed) {
    if (!Play(name, animator, speed)) {
        if (action) action();
        return;
    }
    AfterState(animator, name, 1.0f, std::move(action));
}

void Wheel3DButton::PlayAnimationNamed(const std::string& animationName, engine::Animator* animator,
                                       float animationPercentage, Action onAnimationFinished,
                                       Action onPercentageReached, float animationSpeed) {
    // With nothing to wait for, both callbacks run now, the finished one first.
    if (!Play(animationName, animator, animationSpeed)) {
        if (onAnimationFinished) onAnimationFinished();
        if (onPercentageReached) onPercentageReached();
        return;
    }
    AfterState(animator, animationName, 1.0f, std::move(onAnimationFinished));
    AfterState(animator, animationName, animationPercentage, std::move(onPercentageReached));
}

} // namespace MiniGame::WheelOfFortune_Minigame::WheelOfFortune_Scripts
