/*
 * Runs the lock as a loop of tweens whose callbacks hand over to one another. IterateBy sends the
 * pick to the pin at _index or, past the last pin, goes to FinishUnlock; each pin's PinUnlocked
 * event advances _index and enters IterateBy again. _enabled decides who moves the pin and its
 * spring: the reset tweens while it is false, Update from the pick's travel once it is true. The
 * callbacks hold a Ref to the manager and resolve it when they run, so the chain simply ends if
 * the manager is gone.
 */
#include "minigames/LockPick/LockPickingManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/LockPick/LockPickMinigameManager.h"

namespace MiniGame::LockPick_Minigame::LockPick_Scripts {

using engine::Ref;
using engine::Tween;
using engine::TweenHandle;

namespace {

TweenHandle MoveWorld(engine::Transform* t, LockAxis axis, float to, float seconds) {
    Ref<engine::Transform> ref(t);
    switch (axis) {
    case LockAxis::X:
        return Tween::MoveX(ref, to, seconds);
    case LockAxis::Y:
        return Tween::MoveY(ref, to, seconds);
    case LockAxis::Z:
        return Tween::MoveZ(ref, to, seconds);
    }
    return {};
}

} // namespace

// These three values are copied because they are template data that may differ from the table; the
// axes and signs are read from _variant at each use.
LockPickingManager::LockPickingManager(const LockPickVariant& variant)
    : _axisDivisor(variant.AxisDivisor), _approachCoordinate(variant.ApproachTo),
      _exitCoordinate(variant.ExitTo), _variant(variant) {}

PinBehaviour* LockPickingManager::Current() const {
    if (_index < 0 || size_t(_index) >= Pins.size()) return nullptr;
    return Pins[size_t(_index)].Get();
}

engine::Transform* LockPickingManager::Pick() const {
    auto* pick = LockPicker.Get();
    return pick ? pick->GetTransform() : nullptr;
}

// Zero when there is no pick or the divisor is zero, which leaves pin and spring at rest. With
// divisor 3.75 and a start at 1.5, _ratio is 0.4; a pick at 1.875 then gives 0.5 - 0.4 = 0.1,
// which adds 0.3 to the pin and -27.5 to the spring's z scale at the default coefficients.
float LockPickingManager::Travel() const {
    auto* pick = LockPicker.Get();
    if (!pick || _axisDivisor == 0.0f) return 0.0f;
    return pick->PickCoordinate() / _axisDivisor - _ratio;
}

// Clamps i into the list: with two entries, i = 5 reads entry 1 and a negative i reads entry 0.
// With an empty list it returns the pick's own coordinate, so the align leg leaves the pick where
// it is.
float LockPickingManager::PinPositionOf(int i) const {
    if (PinPositions.empty()) {
        auto* pick = Pick();
        return pick ? AxisOf(pick->Position(), _variant.AlignAxis) : 0.0f;
    }
    size_t at = i < 0 ? 0 : std::min(size_t(i), PinPositions.size() - 1);
    return PinPositions[at];
}

void LockPickingManager::StartLockPicking() {
    if (_started) {
        // A second call would hook every pin twice and skip pins.
        engine::Log::Warning("{0}: the lock picking has already started; ignored", _variant.Name);
        return;
    }
    _started = true;
    if (!LockPicker.Get()) engine::Log::Error("{0}: the template has no pick", _variant.Name);
    if (PinPositions.size() < Pins.size())
        engine::Log::Error(
            "{0}: PinPositions has {1} entries for {2} pins; the pins without one use the last",
            _variant.Name, PinPositions.size(), Pins.size());
    MakeInvisible();
    for (auto& pin : Pins) {
        if (auto* p = pin.Get()) {
            // The order matters: the index has to advance before IterateBy reads it, or the pick
            // would be sent back to the pin just set.
            p->PinUnlocked.Attach(this, &LockPickingManager::IncreaseIndex);
            p->PinUnlocked.Attach(this, &LockPickingManager::IterateBy);
        } else {
            engine::Log::Error("{0}: a pin of the template is missing", _variant.Name);
        }
    }
    IterateBy();
    auto* pick = LockPicker.Get();
    // Baseline that makes Travel zero at the pick's starting coordinate. It is taken once and kept
    // for all pins, not renewed for each.
    _ratio = pick && _axisDivisor != 0.0f ? pick->PickCoordinate() / _axisDivisor : 0.0f;
}

// With three pins, the third unlock makes _index 3, which is above 2, and the lock finishes. An
// empty list finishes at once, since 0 > -1; the cast to int is needed for that, as an unsigned
// size minus one would wrap round.
void LockPickingManager::IterateBy() {
    if (_index > int(Pins.size()) - 1) {
        FinishUnlock();
        return;
    }
    if (auto* pick = LockPicker.Get()) pick->Set(false);
    // Following stops before the tweens start, otherwise Update would overwrite the next pin's
    // reset in every frame.
    _enabled = false;
    TweenLockerPosition();
}

void LockPickingManager::TweenLockerPosition() {
    auto* pick = Pick();
    if (!pick) return;
    Ref<LockPickingManager> self(this);
    MoveWorld(pick, _variant.ApproachAxis, _approachCoordinate, ApproachSeconds).AddOnComplete([self] {
        auto* me = self.Get();
        auto* pickNow = me ? me->Pick() : nullptr;
        if (!pickNow) return;
        // Runs alongside the align leg: the pin's reset begins 0.1 s into the pick's 0.2 s move.
        me->TweenPinPosition();
        MoveWorld(pickNow, me->_variant.AlignAxis, me->PinPositionOf(me->_index), AlignSeconds)
            .AddOnComplete([self] {
                auto* m = self.Get();
                if (!m) return;
                // Pin and pick are switched on 0.2 s after the first leg, but a pin with a spring
                // starts to follow only at 0.1 + 0.5 = 0.6 s, when its reset is over.
                if (auto* pin = m->Current()) pin->Set(true);
                if (auto* picker = m->LockPicker.Get()) picker->Set(true);
            });
    });
}

void LockPickingManager::TweenPinPosition() {
    Ref<LockPickingManager> self(this);
    Tween::DelayedCall(Ref<engine::Object>(GetGameObject()), PinResetDelaySeconds, [self] {
        auto* me = self.Get();
        auto* pin = me ? me->Current() : nullptr;
        if (!pin) return;
        Managers::VibrationManager::Vibrate(HapticPattern::HeavyImpact);
        if (auto* vibrator = me->_ahapVibrator.Get()) vibrator->Vibrate();
        if (auto* body = pin->Pin.Get())
            MoveWorld(body->GetTransform(), me->_variant.PinAxis, pin->TargetYPosition, PinResetSeconds)
                .SetEase(engine::Ease::OutElastic);
        auto* spring = pin->Spring.Get();
        // Without a spring there is no tween completion to wait for, so following starts here.
        if (!spring) {
            me->_enabled = true;
            return;
        }
        Tween::ScaleZ(Ref<engine::Transform>(spring->GetTransform()), pin->TargetZScale, PinResetSeconds)
            .SetEase(engine::Ease::OutElastic)
            .AddOnComplete([self] {
                if (auto* m = self.Get()) m->_enabled = true;
            });
    });
}

void LockPickingManager::Update() {
    if (!_enabled) return;
    // Beyond the last pin there is nothing to follow.
    if (!Current()) return;
    ExtendSpring();
    MovePin();
}

void LockPickingManager::ExtendSpring() {
    auto* pin = Current();
    auto* spring = pin ? pin->Spring.Get() : nullptr;
    if (!spring) return;
    auto* t = spring->GetTransform();
    engine::Vector3 scale = t->LocalScale();
    scale.z = pin->TargetZScale + _extensionCoefficient * Travel();
    t->SetLocalScale(scale);
}

void LockPickingManager::MovePin() {
    auto* pin = Current();
    auto* body = pin ? pin->Pin.Get() : nullptr;
    if (!body) return;
    auto* t = body->GetTransform();
    engine::Vector3 p = t->LocalPosition();
    SetAxis(p, _variant.PinAxis, pin->TargetYPosition + _variant.PinFollowSign * _moveCoefficient * Travel());
    t->SetLocalPosition(p);
}

void LockPickingManager::MakeInvisible() {
    auto* renderer = _transparentInnerLock.Get();
    if (!renderer) return;
    std::shared_ptr<engine::Material> material = renderer->Material();
    if (!material) return;
    // The lambda shares ownership of the material, which keeps it alive for the whole fade. It
    // rereads the colour at each step and changes alpha alone.
    Tween::Value(Ref<engine::Object>(renderer->GetGameObject()), 1.0f, 0.0f, FadeSeconds,
                 [material](float a) {
                     engine::Color c = material->Color();
                     c.a = a;
                     material->SetColor(c);
                 });
}

void LockPickingManager::FinishUnlock() {
    // IterateBy returns before its own switch-off when the pins run out, so the pick and the
    // following are stopped here.
    if (auto* pick = LockPicker.Get()) pick->Set(false);
    ResetLockerPosition();
    _enabled = false;
}

void LockPickingManager::ResetLockerPosition() {
    auto* pick = Pick();
    Ref<LockPickingManager> self(this);
    // Shared by both ways out: called directly when there is no pick, so the minigame still
    // finishes, or after the exit tween, so the pick is hidden only once it has left.
    auto finish = [self] {
        auto* me = self.Get();
        if (!me) return;
        if (auto* picker = me->LockPicker.Get()) picker->GetGameObject()->SetActive(false);
        auto* game = LockPickMinigameManager::Instance();
        if (!game) {
            engine::Log::Error("{0}: no running minigame to finish", me->_variant.Name);
            return;
        }
        game->FinishGame();
    };
    if (!pick) {
        finish();
        return;
    }
    MoveWorld(pick, _variant.ExitAxis, _exitCoordinate, ExitSeconds)
        .SetEase(engine::Ease::InOutBack)
        .AddOnComplete(finish);
}

} // namespace MiniGame::LockPick_Minigame::LockPick_Scripts
