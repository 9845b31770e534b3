#pragma once
// Builds the standard timed routines. The routines are built here but started
// by the caller on its own component, so a routine ends with its caller, not
// with this manager:  StartRoutine(CoroutineManager::Instance()->RunDelayedCoroutine(...)).
// An interrupt condition only shortens a wait (the action still runs).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"

#include <functional>
#include <string_view>

class CoroutineManager : public engine::Component {
public:
    using Action = std::function<void()>;
    using Condition = std::function<bool()>;

    static constexpr std::string_view ObjectName = "CoroutineManager";
    static constexpr std::string_view NullLerpActionError = "LerpCoroutine --> lerpAction cannot be null!";

    // A plain pair; the game does not otherwise use it.
    struct DelayedWork {
        DelayedWork(float delayInSeconds, Action action)
            : DelayInSeconds(delayInSeconds), Action(std::move(action)) {}
        float DelayInSeconds;
        std::function<void()> Action;
    };

    // The live instance; made (a scene object named "CoroutineManager") when there is none.
    static CoroutineManager* Instance();

    // Waits `delayInSeconds` of scaled time frame by frame (at least one frame),
    // then runs the action.
    engine::Routine RunDelayedCoroutine(float delayInSeconds, Action action, Condition interruptCondition);
    // The action after that many frames; at once for 0 or less.
    engine::Routine RunDelayedInFramesCoroutine(Action action, int delayInFrames);
    // lerpAction sees 0 first, rising values below 1, and exactly 1 last
    // (unless interrupted: then only completedAction runs).
    engine::Routine LerpCoroutine(std::function<void(float)> lerpAction, Action completedAction,
                                  Condition interruptCondition, float durationInSeconds, bool useFixedUpdate);
    engine::Routine WaitForSecondsCoroutine(float duration, Condition interruptCondition);
    engine::Routine WaitForFramesCoroutine(int delayInFrames);

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<CoroutineManager> instance;
};
