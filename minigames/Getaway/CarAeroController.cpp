/*
 * Tilts the car body by easing its local rotation toward a left, right or level pose, chosen on
 * each update by the sign and size of _aeroDelta. Aero_SetDelta feeds that value, Aero_Start hooks
 * Aero_Update to OnUpdate, and Aero_Stop unhooks it and clears the value.
 */
#include "minigames/Getaway/CarAeroController.h"

#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

#include <cmath>

namespace MiniGame::Getaway_Minigame::Getaway_Scripts {

using engine::Mathf;

void CarAeroController::Aero_SetDelta(float deltaX) {
    _aeroDelta = Mathf::Clamp(deltaX, -MaxDelta, MaxDelta);
}

void CarAeroController::Aero_Start() {
    if (!_rolling) OnUpdate.Attach(this, &CarAeroController::Aero_Update);
    _rolling = true;
}

void CarAeroController::Aero_Stop() {
    OnUpdate.Detach(this, &CarAeroController::Aero_Update);
    _rolling = false;
    // The body stays at the tilt it has now, because the turn back to level happens in
    // Aero_Update, which no longer runs.
    _aeroDelta = 0.0f;
}

void CarAeroController::TurnToward(engine::Transform* target, float fraction) {
    auto* body = _rotationParent.Get();
    if (!body || !target) return;
    body->SetLocalRotation(
        engine::Quaternion::Lerp(body->LocalRotation(), target->LocalRotation(), Mathf::Clamp01(fraction)));
}

void CarAeroController::Aero_Update() {
    float dt = engine::Time::DeltaTime();
    if (_aeroDelta < -DeadZone) {
        TurnToward(_maxLeftRotation.Get(), dt * _rotationSpeed * std::fabs(_aeroDelta));
        // With the default _aeroBackNormal of 0.04, a stored -0.25 becomes -0.21 here; the next
        // update finds it inside the dead zone and zeroes it.
        _aeroDelta += _aeroBackNormal;
    } else if (_aeroDelta > DeadZone) {
        TurnToward(_maxRightRotation.Get(), dt * _rotationSpeed * std::fabs(_aeroDelta));
        _aeroDelta -= _aeroBackNormal;
    } else {
        TurnToward(_zeroRotation.Get(), dt * _rotationSpeed * _aeroZeroRotSpeed);
        _aeroDelta = 0.0f;
    }
}

} // namespace MiniGame::Getaway_Minigame::Getaway_Scripts
