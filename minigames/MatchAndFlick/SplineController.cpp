/*
 * Bends the flight path towards the aim point while tracing is on. Update raises OnUpdate every
 * frame, and Trace runs only while it is attached to that event.
 */
#include "minigames/MatchAndFlick/SplineController.h"

namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts {

void SplineController::Tracer_Enabled() {
    // Switched on twice, it still traces once a frame.
    OnUpdate.Detach(this, &SplineController::Trace);
    OnUpdate.Attach(this, &SplineController::Trace);
    _tracerOn = true;
}

void SplineController::Tracer_Disabled() {
    OnUpdate.Detach(this, &SplineController::Trace);
    _tracerOn = false;
}

void SplineController::Update() {
    OnUpdate.Raise();
}

void SplineController::Trace() {
    auto* aim = _lookTarget.Get();
    auto* end = _point3.Get();
    auto* bend = _point2.Get();
    // All three points are needed; with one missing, none moves.
    if (!aim || !end || !bend) return;
    end->SetPosition(aim->Position());
    engine::Vector3 at = end->Position();
    // With the aim point at y = 0.3 the bend goes to y = 0.8, straight above the end in x.
    _point2NewPos = engine::Vector3(at.x, at.y + BendRise, bend->Position().z);
    bend->SetPosition(_point2NewPos);
}

} // namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts
