/*
 * Start builds a PaintRatio from the fields, Update ticks it while _run holds, and its end event
 * is passed on through _onPaintEnd and then OnPaintEnd.
 */
#include "minigames/SandPaint/ChangeCounterBehaviour.h"

#include "engine/core/GameObject.h"

namespace MiniGame::SandPaint::Scripts {

void ChangeCounterBehaviour::Start() {
    PaintValue = TargetRatio;
    _paintCounter = std::make_unique<PaintRatio>(PaintValue, Counter, _trend, Error);
    _paintCounter->OnPaintEnd.Attach(this, &ChangeCounterBehaviour::OnWatcherEnd);
    _run = true;
}

void ChangeCounterBehaviour::Update() {
    if (_run && _paintCounter) _paintCounter->Tick();
}

void ChangeCounterBehaviour::OnWatcherEnd() {
    _onPaintEnd.Invoke();
    OnPaintEnd.Raise();
    // Cleared after both events, so a listener that calls SetRun(true) cannot keep the watcher
    // going.
    _run = false;
    SetEnabled(false);
}

void ChangeCounterBehaviour::DestroyCounter() {
    engine::Object::Destroy(this);
}

} // namespace MiniGame::SandPaint::Scripts
