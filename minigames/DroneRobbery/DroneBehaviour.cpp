/*
 * Takes one drone through its play: chosen, lifted, turned round and finally taken out of flight.
 * The manager calls Initialize and then StartGame, Flip comes through the scenario's event, and
 * the exit window calls Dispose. The _disposed flag outranks a turn, whether not yet begun or half
 * done.
 */
#include "minigames/DroneRobbery/DroneBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/DroneRobbery/DroneCameraFollower.h"
#include "minigames/DroneRobbery/DroneController.h"
#include "minigames/DroneRobbery/DroneRobberyScenario.h"

namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts {

using engine::Vector3;

DroneController* DroneBehaviour::Controller() const {
    return _controller.Get();
}

void DroneBehaviour::Initialize() {
    _controller = GetComponent<DroneController>();
    if (auto* scenario = _scenario.Get()) {
        // Detaching first leaves one subscription when the same drone is initialized again, so the
        // drone does not start two turns at once.
        scenario->OnRobberyEnd.Detach(this, &DroneBehaviour::Flip);
        scenario->OnRobberyEnd.Attach(this, &DroneBehaviour::Flip);
    }
    auto* t = GetTransform();
    // Must come before the drone is lowered. A drone placed at y 3 keeps 3 as its flying height;
    // read on a later Initialize, its height could already be 0.
    if (_initialPosition == Vector3::Zero()) _initialPosition = t->Position();
    Vector3 p = t->Position();
    t->SetPosition(Vector3(p.x, 0.0f, p.z));
}

void DroneBehaviour::Deinitialize() {
    if (auto* scenario = _scenario.Get()) scenario->OnRobberyEnd.Detach(this, &DroneBehaviour::Flip);
    GetGameObject()->SetActive(false);
}

void DroneBehaviour::StartGame() {
    engine::Ref<DroneCameraFollower> follower = _cameraFollower;
    // The follower stays as it was during the rise and is switched on at the top. The callback
    // holds a Ref and checks it, since two seconds pass in between.
    engine::Tween::MoveY(GetTransform(), _initialPosition.y, RiseSeconds)
        .SetEase(engine::Ease::OutCubic)
        .SetOnComplete([follower] {
            if (auto* f = follower.Get()) f->SetEnabled(true);
        });
}

void DroneBehaviour::HoldControls(bool held) {
    if (auto* follower = _cameraFollower.Get()) follower->SetEnabled(!held);
    if (auto* controller = _controller.Get()) controller->SetEnabled(!held);
}

void DroneBehaviour::Flip() {
    if (_disposed) return;
    _turning = true;
    // Held before the camera is attached, so the follower's own step does not overwrite the
    // position the turn gives it.
    HoldControls(true);
    auto* follower = _cameraFollower.Get();
    if (follower) follower->GetTransform()->SetParent(GetTransform(), true);
    engine::Ref<DroneBehaviour> self(this);
    auto* t = GetTransform();
    engine::Tween::RotateAround(t, t->Up(), TurnDegrees, TurnSeconds).SetOnComplete([self] {
        auto* me = self.Get();
        // The window can dispose the drone during the half-second turn. Going on would give the
        // controls back and detach the camera that Dispose has just attached.
        if (!me || me->_disposed) return;
        me->_turning = false;
        me->HoldControls(false);
        if (auto* f = me->_cameraFollower.Get())
            f->GetTransform()->SetParent(me->GetTransform()->Parent(), true);
        me->ReverseInputs();
    });
    Managers::VibrationManager::ContinuousHaptic(TurnHapticIntensity, TurnHapticSharpness, TurnSeconds, this,
                                                 false);
}

// Half a turn about the vertical mirrors x and z and leaves height alone: an offset of (1, 2, -5)
// becomes (-1, 2, 5). Call it once a flight, as a second call would restore the offset while the
// controller's direction stays at -1.
void DroneBehaviour::ReverseInputs() {
    if (auto* follower = _cameraFollower.Get()) {
        follower->FollowOffset.x = -follower->FollowOffset.x;
        follower->FollowOffset.z = -follower->FollowOffset.z;
    }
    if (auto* controller = _controller.Get()) controller->OnReversed();
}

void DroneBehaviour::Dispose() {
    // Set first, so that a turn still running sees it when it completes.
    _disposed = true;
    if (auto* controller = _controller.Get()) controller->SetEnabled(false);
    if (auto* collider = _collider.Get()) collider->SetEnabled(false);
    if (auto* body = GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    if (auto* follower = _cameraFollower.Get()) {
        follower->GetTransform()->SetParent(GetTransform(), true);
        follower->SetEnabled(false);
    }
}

} // namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts
