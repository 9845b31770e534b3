/*
 * Moves the car through its own OnUpdate event: Movement_Start attaches Movement_Update, Update
 * raises the event, and Movement_Stop detaches it again. OnCrash, OnPoliceCrash and Turn share the
 * _crashed latch, which is never reset here, so the first of them stops the car and picks its
 * animation.
 */
#include "minigames/Getaway/TrafficCar.h"

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/Getaway/GetawayController.h"

namespace MiniGame::Getaway_Minigame::Getaway_Scripts {

void TrafficCar::Movement_Start() {
    _currentSpeed = _targetSpeed;
    // Starting a moving car only resets its speed; a second attachment could move it twice per
    // update.
    if (!_moving) OnUpdate.Attach(this, &TrafficCar::Movement_Update);
    _moving = true;
}

void TrafficCar::Movement_Stop() {
    _currentSpeed = 0.0f;
    OnUpdate.Detach(this, &TrafficCar::Movement_Update);
    _moving = false;
}

void TrafficCar::OnDestroy() {
    Movement_Stop();
}

void TrafficCar::Movement_Update() {
    auto* t = GetTransform();
    // Scaled by the frame time: speed 4 over 0.05 s moves the car 0.2 units.
    t->SetPosition(t->Position() + t->Forward() * (_currentSpeed * engine::Time::DeltaTime()));
}

void TrafficCar::SetTrigger(const char* name) {
    if (auto* animator = _animator.Get()) animator->SetTrigger(name);
}

void TrafficCar::OnCrash() {
    if (_crashed) return;
    _crashed = true;
    Movement_Stop();
    SetTrigger(HitTrigger);
    if (auto* controller = GetawayController::Instance())
        controller->OnCrash();
    else
        engine::Log::Warning("TrafficCar: hit with no chase running; nothing counted");
}

void TrafficCar::OnPoliceCrash() {
    if (_crashed) return;
    _crashed = true;
    Movement_Stop();
    Managers::VibrationManager::Vibrate(HapticPattern::SoftImpact);
    SetTrigger(HitTrigger);
}

void TrafficCar::Turn() {
    if (_crashed) return;
    _crashed = true;
    Movement_Stop();
    SetTrigger(TurnTrigger);
}

} // namespace MiniGame::Getaway_Minigame::Getaway_Scripts
