/*
 * Drives the police convoy forward and brings its cars closer after a hit. MoveForward_Start hooks
 * Move_Forward to OnUpdate, and MoveForward_StartSlowly raises the speed it reads from zero to
 * _startSpeed. MoveOneStep works separately, tweening _policeCars to a listed local position while
 * the forward motion acts on _policeCarsParent.
 */
#include "minigames/Getaway/PoliceController.h"

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace MiniGame::Getaway_Minigame::Getaway_Scripts {

void PoliceController::MoveForward_Start() {
    // The flag prevents a second subscription, which would move the convoy twice per update.
    if (!_driving) OnUpdate.Attach(this, &PoliceController::Move_Forward);
    _driving = true;
}

void PoliceController::MoveForward_Stop() {
    OnUpdate.Detach(this, &PoliceController::Move_Forward);
    _driving = false;
}

void PoliceController::MoveForward_StartSlowly(float completeTime) {
    // Cancelling the previous ramp leaves a single writer of _currentForwardSpeed.
    engine::Tween::Cancel(_rampTween);
    engine::Ref<PoliceController> self(this);
    _rampTween = engine::Tween::Value(engine::Ref<engine::Object>(this), 0.0f, _startSpeed, completeTime,
                                      [self](float v) {
                                          if (auto* me = self.Get()) me->_currentForwardSpeed = v;
                                      })
                     .Id();
}

void PoliceController::Move_Forward() {
    auto* t = _policeCarsParent.Get();
    if (!t) return;
    t->SetPosition(t->Position() + t->Forward() * (_currentForwardSpeed * engine::Time::DeltaTime()));
}

// The step is a direct index into positions, so step 2 needs at least three entries. A bad index,
// an empty entry or missing cars is logged and the convoy keeps its place.
void PoliceController::MoveOneStep(int step) {
    auto* cars = _policeCars.Get();
    if (step < 0 || size_t(step) >= positions.size() || !positions[size_t(step)] || !cars) {
        engine::Log::Error("PoliceController: no step position {0} (of {1})", step, positions.size());
        return;
    }
    engine::Tween::MoveLocal(engine::Ref<engine::Transform>(cars), positions[size_t(step)]->LocalPosition(),
                             StepSeconds);
}

} // namespace MiniGame::Getaway_Minigame::Getaway_Scripts
