/*
 * Builds coroutines that wait by seconds or frames, or drive a value up to 1, and keeps the single
 * component that hands them out. The public methods only move their arguments into the free
 * functions, whose frames then hold the state of each wait. The one shared state is the static
 * instance reference: Awake sets it, OnDestroy clears it, and Instance reads it.
 */
#include "game/CoroutineManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace {

// The routines are free functions: a member coroutine would keep a reference
// to the manager in its frame, and the routine outlives that on purpose.
engine::Routine WaitForSeconds(float duration, CoroutineManager::Condition interrupt) {
    // The starting frame's delta already counts, but time is first checked after one wait. With
    // duration 0.05 and frames of 0.02, elapsed reads 0.02, 0.04, 0.06 and the routine ends after
    // three waits. Duration 0 still waits one frame; an interrupt already true here waits none.
    float elapsed = engine::Time::DeltaTime();
    if (interrupt && interrupt()) co_return;
    co_await engine::Wait::NextFrame();
    for (;;) {
        if (elapsed >= duration) co_return;
        elapsed += engine::Time::DeltaTime();
        if (interrupt && interrupt()) co_return;
        co_await engine::Wait::NextFrame();
    }
}

engine::Routine Delayed(float delay, CoroutineManager::Action action, CoroutineManager::Condition interrupt) {
    co_await WaitForSeconds(delay, std::move(interrupt));
    if (action) action();
}

engine::Routine DelayedInFrames(CoroutineManager::Action action, int frames) {
    for (int i = 0; i < frames; ++i)
        co_await engine::Wait::NextFrame();
    if (action) action();
}

engine::Routine Lerp(std::function<void(float)> lerpAction, CoroutineManager::Action completed,
                     CoroutineManager::Condition interrupt, float duration, bool useFixedUpdate) {
    if (!lerpAction) {
        engine::Log::Error(CoroutineManager::NullLerpActionError);
        co_return;
    }
    float value = 0.0f;
    // Zero or negative durations skip the division and go straight to the final call with 1.
    if (duration > 0.0f) {
        do {
            if (interrupt && interrupt()) {
                if (completed) completed();
                co_return;
            }
            // With duration 0.1 and deltas of 0.04, the loop passes 0, 0.4 and 0.8; 1.2 ends it,
            // and the call after the loop passes exactly 1.
            lerpAction(value);
            value += engine::Time::DeltaTime() / duration;
            if (useFixedUpdate)
                co_await engine::Wait::FixedStep();
            else
                co_await engine::Wait::NextFrame();
        } while (value < 1.0f);
    }
    lerpAction(1.0f);
    if (completed) completed();
}

} // namespace

CoroutineManager* CoroutineManager::Instance() {
    // An instance already being destroyed counts as absent, so a replacement is made.
    if (auto* live = instance.Get(); live && !live->IsDestroying()) return live;
    auto* go = engine::GameObject::Create(std::string(ObjectName));
    // Active from the start, so its creation callback registers it inside this call.
    go->AddComponent<CoroutineManager>();
    return instance.Get();
}

void CoroutineManager::Awake() {
    if (auto* live = instance.Get(); live && live != this && !live->IsDestroying()) {
        engine::Object::Destroy(GetGameObject());
        return;
    }
    instance = this;
}

void CoroutineManager::OnDestroy() {
    // A destroyed duplicate, or an old manager already replaced, must not clear the reference to
    // the current one.
    if (instance.Get() == this) instance.Reset();
}

engine::Routine CoroutineManager::RunDelayedCoroutine(float delayInSeconds, Action action,
                                                      Condition interruptCondition) {
    return Delayed(delayInSeconds, std::move(action), std::move(interruptCondition));
}

engine::Routine CoroutineManager::RunDelayedInFramesCoroutine(Action action, int delayInFrames) {
    return DelayedInFrames(std::move(action), delayInFrames);
}

engine::Routine CoroutineManager::LerpCoroutine(std::function<void(float)> lerpAction, Action completedAction,
                                                Condition interruptCondition, float durationInSeconds,
                                                bool useFixedUpdate) {
    return Lerp(std::move(lerpAction), std::move(completedAction), std::move(interruptCondition),
                durationInSeconds, useFixedUpdate);
}

engine::Routine CoroutineManager::WaitForSecondsCoroutine(float duration, Condition interruptCondition) {
    return WaitForSeconds(duration, std::move(interruptCondition));
}

engine::Routine CoroutineManager::WaitForFramesCoroutine(int delayInFrames) {
    // nullptr becomes an empty Action, which the check in DelayedInFrames skips, leaving the bare
    // wait.
    return DelayedInFrames(nullptr, delayInFrames);
}
