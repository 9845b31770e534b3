/*
 * Turns pointer drags into dial rotation and steps through the digits of the combination.
 * Initialize picks the first target, and HandleInputActivation then connects the pointer events,
 * either at once or when the hint hand has arrived. An accepted drag goes from OnDrag to
 * ClosenessToCorrectAngle, and a found digit leads on to SetTargetAngle, which loads the next one
 * or ends the run. Two switches gate the input: _subscribed records whether the handlers are
 * attached, while _enable makes attached handlers ignore events during the pause between digits.
 */
#include "minigames/VaultLockPick/TurnableVaultLockBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/VaultLockPick/VaultLockNumberIndicator.h"
#include "minigames/VaultLockPick/VaultLockPickInputManager.h"

#include <cmath>
#include <limits>

namespace MiniGame::VaultLockPick_Minigame::VaultLockPick_Scripts {

using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

float TurnableVaultLockBehaviour::AngleGap(float currentAngle, float correctAngle) {
    // For 359.5 and 0.5 the plain difference is 359, and the short way round is min(359, 1) = 1,
    // which is under FoundDegrees.
    float d = std::fabs(std::fabs(currentAngle) - std::fabs(correctAngle));
    d = std::fmod(d, 360.0f);
    return std::min(d, 360.0f - d);
}

float TurnableVaultLockBehaviour::Intensity(float currentAngle, float correctAngle) {
    // A dial 45 degrees off gives (180 - 45) / 180 = 0.75.
    return (180.0f - AngleGap(currentAngle, correctAngle)) / 180.0f;
}

bool TurnableVaultLockBehaviour::IsFound(float currentAngle, float correctAngle) {
    return AngleGap(currentAngle, correctAngle) < FoundDegrees;
}

void TurnableVaultLockBehaviour::Later(float seconds, std::function<void()> action) {
    // The actions passed in capture a raw this, so the Ref is tested first and the action is
    // dropped if the component has gone before the delay ends.
    Ref<TurnableVaultLockBehaviour> self(this);
    engine::Tween::DelayedCall(Ref<engine::Object>(GetGameObject()), seconds, [self, action] {
        if (self.Get()) action();
    });
}

void TurnableVaultLockBehaviour::Initialize(VaultLockPickInputManager* vaultLockPickInputManager) {
    SetTargetAngle();
    // All zeros is a start value, not a rotation: the first drag is compared with y = 0, so a
    // heading other than zero counts as a change.
    _lastAngle = Quaternion(0, 0, 0, 0);
    _origin = Vector3(float(engine::Screen::Width() / 2), float(engine::Screen::Height() / 2), 1.0f);
    _inputManager = vaultLockPickInputManager;
    auto* hand = _hintHandWithPaper.Get();
    auto* target = _handTargetTransform.Get();
    if (!hand || !target) {
        HandleInputActivation(true);
        return;
    }
    hand->SetActive(true);
    // The rest position must be read before the tween moves the hand, because HandleHintHand later
    // sends the hand back to it.
    _initHandPos = hand->GetTransform()->Position();
    Ref<TurnableVaultLockBehaviour> self(this);
    engine::Tween::Move(Ref<engine::Transform>(hand->GetTransform()), target->Position(), HintSeconds)
        .AddOnComplete([self] {
            if (auto* me = self.Get()) me->HandleInputActivation(true);
        });
}

void TurnableVaultLockBehaviour::HandleInputActivation(bool isActive) {
    _showingHint = isActive;
    _enable = isActive;
    auto* input = _inputManager.Get();
    if (isActive) {
        // A repeated activation must not attach the handlers again, so _subscribed is checked
        // first.
        if (input && !_subscribed) {
            input->OnDrag.Attach(this, &TurnableVaultLockBehaviour::OnDrag);
            input->OnSelect.Attach(this, &TurnableVaultLockBehaviour::OnSelect);
            input->OnRelease.Attach(this, &TurnableVaultLockBehaviour::OnRelease);
            _subscribed = true;
        }
        return;
    }
    HandleHintHand(false);
    if (input) input->OnDrag.Detach(this, &TurnableVaultLockBehaviour::OnDrag);
    _isRotating = false;
    if (input) {
        input->OnSelect.Detach(this, &TurnableVaultLockBehaviour::OnSelect);
        input->OnRelease.Detach(this, &TurnableVaultLockBehaviour::OnRelease);
    }
    _subscribed = false;
}

void TurnableVaultLockBehaviour::HandleHintHand(bool show) {
    auto* hand = _hintHandWithPaper.Get();
    if (!hand) return;
    Ref<engine::Transform> t(hand->GetTransform());
    // A move still under way is cancelled, so that two tweens do not pull the hand towards
    // different places.
    engine::Tween::Cancel(Ref<engine::Object>(hand));
    Vector3 to = _initHandPos;
    if (show) {
        if (auto* target = _handTargetTransform.Get()) to = target->Position();
    }
    engine::Tween::Move(t, to, HintSeconds);
}

void TurnableVaultLockBehaviour::OnSelect(const engine::PointerEventData& data) {
    if (!_enable) return;
    HandleHintHand(false);
    _origin = Vector3(data.Position.x, data.Position.y, 0.0f);
}

void TurnableVaultLockBehaviour::OnRelease() {
    if (!_enable) return;
    _isRotating = false;
    HandleHintHand(true);
}

void TurnableVaultLockBehaviour::OnDrag(const engine::PointerEventData& data) {
    if (!_enable) return;
    if (_showingHint) HandleHintHand(false);
    // The heading is the direction from _origin to the finger: going from (100, 100) to (100, 150)
    // gives atan2(50, 0), or 90 degrees. The z component plays no part in it.
    Vector3 v(data.Position.x - _origin.x, data.Position.y - _origin.y, -_origin.z);
    float heading = std::atan2(v.y, v.x) * (180.0f / float(M_PI));
    _target = Quaternion::Euler(0.0f, heading, 0.0f);
    _targetForIndicator = Quaternion::Euler(0.0f, -90.0f, -heading);
    // With denorm_min as the limit, practically any change of y counts, and the next heading is
    // then measured from this finger position. With an unchanged heading the dial goes on turning
    // only if a rotation is already running.
    if (std::fabs(_target.y - _lastAngle.y) > std::numeric_limits<float>::denorm_min()) {
        _origin = Vector3(data.Position.x, data.Position.y, 0.0f);
        _isRotating = true;
    } else if (!_isRotating) {
        return;
    }
    _lastAngle = _target;
    // At 60 frames a second and the default speed of 6, one step covers about a tenth of the
    // remaining turn, so the dial slows as it nears its target.
    float fraction = engine::Time::UnscaledDeltaTime() * _turnSpeed;
    if (auto* center = _turnableCenter.Get()) {
        center->SetLocalRotation(Quaternion::Lerp(center->LocalRotation(), _target, fraction));
        ClosenessToCorrectAngle(center->LocalEulerAngles().y);
    }
    // The check above may have found the digit and moved _currentIndicator on to the next window,
    // so from then on it is the new window that turns.
    if (auto* indicator = _currentIndicator.Get()) {
        auto* t = indicator->GetTransform();
        t->SetLocalRotation(Quaternion::Lerp(t->LocalRotation(), _targetForIndicator, fraction));
    }
}

void TurnableVaultLockBehaviour::ClosenessToCorrectAngle(float currentAngle) {
    float intensity = Intensity(currentAngle, _currentCorrectAngle);
    Managers::VibrationManager::TransientVibration(intensity, intensity);
    if (!IsFound(currentAngle, _currentCorrectAngle)) return;
    // Drags are ignored from here until the delayed call in SetTargetAngle sets _enable again.
    // ShowCorrect has to come before SetTargetAngle, which replaces _currentIndicator.
    _enable = false;
    if (auto* indicator = _currentIndicator.Get()) indicator->ShowCorrect();
    SetTargetAngle();
    Managers::VibrationManager::Vibrate(HapticPattern::HeavyImpact);
}

void TurnableVaultLockBehaviour::SetTargetAngle() {
    // The index advances on every call, even when the place turns out to be missing. Values 0 to 3
    // select First to Fourth; the call after the fourth digit gets 4 and ends the run.
    int index = CurrentPasswordIndex++;
    if (index < PlaceCount) {
        auto place = PasswordPlace(index + 1);
        const LockNumber* found = nullptr;
        for (auto& number : _lockNumbers)
            if (number.PasswordPlace == place) {
                // The pointer refers into _lockNumbers, so that vector must not be resized while
                // the dial is in use. If two entries share a place, the first one wins.
                found = &number;
                break;
            }
        if (found)
            _lockNumber = found;
        else
            engine::Log::Error(MissingPlaceError, NameOf(place));
    } else {
        HandleInputActivation(false);
        Later(UnlockDelaySeconds, [this] { OnUnlocked.Raise(); });
    }
    // This is null only while no place has been found yet. After a missing place it still holds
    // the previous digit, which becomes the target again.
    if (_lockNumber) {
        _currentCorrectAngle = _lockNumber->CorrectAngle;
        _currentIndicator = _lockNumber->NumberIndicator;
        if (auto* indicator = _currentIndicator.Get()) indicator->Prepare();
    }
    Later(ResumeSeconds, [this] {
        Managers::VibrationManager::Vibrate(HapticPattern::HeavyImpact);
        _enable = true;
    });
}

} // namespace MiniGame::VaultLockPick_Minigame::VaultLockPick_Scripts
