#pragma once
// Wraps a tween into a cancellable handle and chains completions.
#include "game/Utilities/TweenWrapper.h"

#include <functional>

namespace Utilities {

class LTweenExtension {
public:
    // Callers start a tween on an object and keep GetWrapped(tween, that object)
    // in a field, cancelling the previous handle before they replace it.
    static TweenWrapper GetWrapped(engine::TweenHandle descr, engine::GameObject* gameObject) {
        return TweenWrapper(descr, gameObject);
    }
    // Appends the action (when given) after any completion set before.
    static engine::TweenHandle AddOnComplete(engine::TweenHandle descr,
                                             std::function<void()> additionalOnComplete) {
        if (additionalOnComplete) descr.AddOnComplete(std::move(additionalOnComplete));
        return descr;
    }
};

} // namespace Utilities
