#include "game/Utilities/TweenWrapper.h"

#include "engine/tween/Tween.h"

namespace Utilities {

TweenWrapper::TweenWrapper(engine::TweenHandle descr, engine::GameObject* gameObject)
    : _descr(descr), _gameObject(gameObject) {}

void TweenWrapper::Cancel(bool callOnComplete) {
    if (!_descr) return;
    uint64_t id = _descr->Id();
    _descr.reset();
    // By id on its host: a tween of another object with a recycled slot is never touched.
    if (_gameObject.IsAlive())
        engine::Tween::Cancel(engine::Ref<engine::Object>(_gameObject.Get()), id, callOnComplete);
}

void TweenWrapper::Pause() {
    if (_descr && _gameObject.IsAlive()) _descr->Pause();
}

void TweenWrapper::Resume() {
    if (_descr && _gameObject.IsAlive()) _descr->Resume();
}

void TweenWrapper::SetTimer(float time) {
    if (_descr) _descr->SetTime(time);
}

} // namespace Utilities
