/*
 * Each Step picks the first object not yet upgraded, measures how far it lies off the spray's axis
 * and turns that angle into a finger movement injected as touch input. The press waits for aiming
 * to begin; after that the finger stays down from one target to the next. Running out of targets,
 * losing the spray or destroying the player ends the touch.
 */
#include "content/minigames/MoneyGun/MoneyGunScriptedPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/Screen.h"
#include "minigames/MoneyGun/MoneyGunController.h"
#include "minigames/MoneyGun/MoneyGunMinigameManager.h"
#include "minigames/MoneyGun/UpgradableObject.h"
#include "minigames/MoneyGun/UpgradableObjectManager.h"

#include <cmath>

namespace heist::content::moneygun {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;

MoneyGunScriptedPlayer::MoneyGunScriptedPlayer(MG::MoneyGunMinigameManager& game) : _game(&game) {}

MoneyGunScriptedPlayer::~MoneyGunScriptedPlayer() {
    Release();
}

MG::UpgradableObject* MoneyGunScriptedPlayer::NextTarget() const {
    auto* game = _game.Get();
    auto* objects = game ? game->GetComponent<MG::UpgradableObjectManager>() : nullptr;
    if (!objects) return nullptr;
    for (auto& ref : objects->_upgradableObjects)
        if (auto* o = ref.Get(); o && !o->IsUpgraded()) return o;
    return nullptr;
}

// The camera follow starts disabled in the template, so its being enabled is the sign that aiming
// has begun.
bool MoneyGunScriptedPlayer::AimingStarted() const {
    auto* game = _game.Get();
    auto* controller = game ? game->_controller.Get() : nullptr;
    auto* follow = controller ? controller->_cameraFollow.Get() : nullptr;
    return follow && follow->Enabled();
}

bool MoneyGunScriptedPlayer::Done() const {
    return !_game || !NextTarget();
}

// Sends Ended only while a finger is down, so a repeat call, such as the destructor's after Step
// has already released, injects nothing.
void MoneyGunScriptedPlayer::Release() {
    if (_touching) engine::Input::InjectTouch(FingerId, engine::TouchPhase::Ended, _finger);
    _touching = false;
}

void MoneyGunScriptedPlayer::Step() {
    auto* target = NextTarget();
    auto* game = _game.Get();
    auto* controller = game ? game->_controller.Get() : nullptr;
    auto* spray = controller ? controller->ParticleSystem.Get() : nullptr;
    if (!target || !spray) {
        Release();
        return;
    }
    if (!_touching) {
        // Frames count only while aiming is on, so the press lands on the sixth such frame.
        if (!AimingStarted() || ++_readyFrames < FramesBeforeTouch) return;
        _finger = Vector2(float(engine::Screen::Width()) * 0.5f, float(engine::Screen::Height()) * 0.4f);
        engine::Input::InjectTouch(FingerId, engine::TouchPhase::Began, _finger);
        _touching = true;
        return;
    }
    // Where the object stands as the gun sees it: degrees off to the right and up.
    Vector3 at = target->GetTransform()->Position();
    // The object's own origin is at its base, so the collider's centre is the better point to aim
    // at.
    if (auto* box = target->GetComponent<engine::BoxCollider>()) at = box->GetBounds().center;
    Vector3 local = spray->GetTransform()->InverseTransformPoint(at);
    float right = std::atan2(local.x, local.z) * Mathf::Rad2Deg;
    float up = std::atan2(local.y, local.z) * Mathf::Rad2Deg;
    // An object 5 degrees to the right moves the finger 6 pixels; one 20 degrees off would ask for
    // 24 and is held to 10.
    Vector2 step(Mathf::Clamp(right * PixelsPerDegree, -MaxPixelsPerFrame, MaxPixelsPerFrame),
                 Mathf::Clamp(up * PixelsPerDegree, -MaxPixelsPerFrame, MaxPixelsPerFrame));
    // Always a little motion, so the first frames count as a drag.
    if (step.SqrMagnitude() < 1.0f)
        step = step + Vector2(0.0f, 1.0f) * (controller->HasDragged() ? 0.0f : 2.0f);
    _finger = _finger + step;
    engine::Input::InjectTouch(FingerId, engine::TouchPhase::Moved, _finger);
}

} // namespace heist::content::moneygun
