/*
 * Plays the robbery through injected touches, one small correction per call of Step. Goal picks
 * the target from the scenario, PadOnScreen finds the joystick in screen pixels, and Flying tells
 * whether the controls are live. Step turns these into a finger position by comparing the drone's
 * velocity with the one it wants. The finger's state is kept in _touching and _finger between
 * calls, so that Began, Moved and Ended come in order.
 */
#include "content/minigames/DroneRobbery/DroneRobberyScriptedPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/extras/Joystick.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "minigames/DroneRobbery/AttractableObject.h"
#include "minigames/DroneRobbery/DroneBehaviour.h"
#include "minigames/DroneRobbery/DroneCameraFollower.h"
#include "minigames/DroneRobbery/DroneController.h"
#include "minigames/DroneRobbery/DroneRobberyMinigameManager.h"
#include "minigames/DroneRobbery/DroneRobberyScenario.h"

namespace heist::content::dronerobbery {

using engine::Vector2;
using engine::Vector3;

DroneRobberyScriptedPlayer::DroneRobberyScriptedPlayer(DR::DroneRobberyMinigameManager& game)
    : _game(&game) {}

DroneRobberyScriptedPlayer::~DroneRobberyScriptedPlayer() {
    Release();
}

// Looks for the first uncaught loot in list order, then the window. An exit collider that is still
// disabled gives no goal, so if the window is not open yet after the last catch, Step lifts the
// finger.
std::optional<Vector3> DroneRobberyScriptedPlayer::Goal() const {
    auto* game = _game.Get();
    auto* drone = game ? game->Drone() : nullptr;
    auto* scenario = drone ? drone->_scenario.Get() : nullptr;
    if (!scenario || drone->IsDisposed()) return std::nullopt;
    for (auto& ref : scenario->_attractableObjects)
        if (auto* loot = ref.Get(); loot && !loot->IsCaught()) return loot->GetTransform()->Position();
    auto* window = scenario->_exitWindowCollider.Get();
    if (!window || !window->Enabled()) return std::nullopt;
    // Through the middle of the opening.
    return window->GetBounds().center;
}

bool DroneRobberyScriptedPlayer::Done() const {
    auto* game = _game.Get();
    return !game || !game->Drone() || game->Drone()->IsDisposed();
}

bool DroneRobberyScriptedPlayer::Flying() const {
    auto* game = _game.Get();
    auto* drone = game ? game->Drone() : nullptr;
    auto* follower = game ? game->_cameraFollower.Get() : nullptr;
    auto* controller = drone ? drone->Controller() : nullptr;
    return drone && !drone->IsTurning() && follower && follower->Enabled() && controller &&
           controller->Enabled();
}

bool DroneRobberyScriptedPlayer::PadOnScreen(Vector2& center, float& radius) const {
    auto* game = _game.Get();
    auto* drone = game ? game->Drone() : nullptr;
    auto* controller = drone ? drone->Controller() : nullptr;
    auto* stick = controller ? controller->_joystick.Get() : nullptr;
    auto* rect = stick ? dynamic_cast<engine::RectTransform*>(stick->GetTransform()) : nullptr;
    if (!rect) return false;
    auto corners = rect->GetWorldCorners();
    Vector2 low = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[0]);
    Vector2 high = engine::RectTransformUtility::WorldToScreenPoint(nullptr, corners[2]);
    center = (low + high) * 0.5f;
    float width = rect->Rect().width;
    // Radius is in canvas units, so it is scaled by the pad's width in pixels over its width in
    // units: a 620-unit pad drawn 310 pixels wide turns a radius of 170 into 85 pixels.
    radius = width > 0 ? stick->Radius * (high.x - low.x) / width : 0.0f;
    return radius > 0;
}

void DroneRobberyScriptedPlayer::Release() {
    if (_touching) engine::Input::InjectTouch(FingerId, engine::TouchPhase::Ended, _finger);
    _touching = false;
}

void DroneRobberyScriptedPlayer::Step() {
    auto goal = Goal();
    Vector2 center;
    float radius = 0;
    if (!goal || !PadOnScreen(center, radius)) {
        Release();
        return;
    }
    // No release here: a finger already down stays where it was last put until the drone can be
    // steered again.
    if (!Flying()) return;
    if (!_touching) {
        _finger = center;
        engine::Input::InjectTouch(FingerId, engine::TouchPhase::Began, _finger);
        _touching = true;
        return;
    }
    // Goal and Flying have already ruled out a missing game, drone or controller, so just the body
    // is checked.
    auto* drone = _game->Drone();
    auto* controller = drone->Controller();
    auto* body = drone->GetComponent<engine::Rigidbody>();
    Vector3 at = drone->GetTransform()->Position();
    Vector2 left(goal->x - at.x, goal->z - at.z);
    Vector3 v = body ? body->Velocity() : Vector3::Zero();
    // The wanted speed falls with the distance. With a _maxSpeed of 3.5 the cap holds beyond about
    // 2.19 units; at 1 unit left the drone wants 1.6, and so brakes as it arrives.
    Vector2 wanted = left * ApproachGain;
    if (wanted.Magnitude() > controller->_maxSpeed) wanted = wanted.Normalized() * controller->_maxSpeed;
    // The stick pushes along world axes, mirrored once the drone has turned.
    Vector2 push = (wanted - Vector2(v.x, v.z)) * SteerGain * controller->DirectionVector;
    // A velocity error of 1 pushes the stick 0.6 of the way; above roughly 1.67 it would pass full
    // deflection and is cut to length 1.
    if (push.SqrMagnitude() > 1.0f) push = push.Normalized();
    _finger = center + push * radius * 0.98f;
    engine::Input::InjectTouch(FingerId, engine::TouchPhase::Moved, _finger);
}

} // namespace heist::content::dronerobbery
