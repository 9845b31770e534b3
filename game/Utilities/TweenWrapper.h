#pragma once
// A handle over one running tween and the scene object that hosts it:
// cancel (with or without its completion), pause, resume, re-time. Holding
// no tween, every operation does nothing, so cancelling twice is harmless.
// HasActiveTween turns false only through Cancel: a tween that ended by
// itself leaves it true.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

#include <optional>

namespace Utilities {

class TweenWrapper {
public:
    TweenWrapper() = default;
    TweenWrapper(engine::TweenHandle descr, engine::GameObject* gameObject);

    void Cancel(bool callOnComplete);
    void Pause();
    void Resume();
    void SetTimer(float time);
    bool HasActiveTween() const { return _descr.has_value(); }
    engine::TweenHandle Handle() const { return _descr.value_or(engine::TweenHandle()); }

private:
    std::optional<engine::TweenHandle> _descr;
    engine::Ref<engine::GameObject> _gameObject;
};

} // namespace Utilities
