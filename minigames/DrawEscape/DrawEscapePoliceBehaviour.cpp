/*
 * Runs a police on a loop of tweens: PatrolToNextPoint starts a leg, the end of the leg starts the
 * wait, and the end of the wait calls PatrolToNextPoint again while IsPatrolling holds. The radar
 * is the object's own collider, and RadarColorChange and DisableRadar are what switch it.
 * Initialize has to run first, since it finds that collider and stores the colour that later
 * requests are compared with.
 */
#include "minigames/DrawEscape/DrawEscapePoliceBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "minigames/DrawEscape/AnimatorEventTriggerController.h"
#include "minigames/DrawEscape/DrawEscapeMotion.h"

namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts {

using engine::Ref;
using engine::Tween;
using engine::Vector3;

void DrawEscapePoliceBehaviour::SetTrigger(const char* trigger) {
    if (auto* a = Animator.Get(); a && a->IsActiveAndEnabled()) a->SetTrigger(trigger);
}

void DrawEscapePoliceBehaviour::Initialize() {
    if (IsHavingAnimTrigger)
        if (auto* relay = AnimTrigger.Get())
            relay->DisableRadar.Attach(this, &DrawEscapePoliceBehaviour::DisableRadar);
    _collider = GetComponent<engine::Collider>();
    // Read once, before a fade can change the sprite; RadarColorChange takes this value as the one
    // that arms the radar.
    if (auto* radar = RadarLight.Get()) DefaultColor = radar->Color;
    switch (StartStatus) {
    case StartStatus::Patrolling:
        // Set before the call, because PatrolToNextPoint returns at once while the flag is false.
        IsPatrolling = true;
        PatrolToNextPoint();
        break;
    case StartStatus::Sleeping:
        SetTrigger(SleepTrigger);
        break;
    case StartStatus::Idle:
        break;
    }
}

void DrawEscapePoliceBehaviour::PatrolToNextPoint() {
    if (!IsPatrolling) return;
    // Cleaned before each leg, so the modulus below never divides by zero and the chosen point can
    // be used.
    std::erase_if(_patrolPoints, [](const Ref<engine::Transform>& p) { return !p.IsUsable(); });
    if (_patrolPoints.empty()) {
        engine::Log::Warning(NoPatrolPointsWarning, GetGameObject()->Name);
        IsPatrolling = false;
        return;
    }
    SetTrigger(WalkTrigger);
    // The index only grows and the modulus wraps it: with 3 points, indices 0, 1, 2, 3 pick points
    // 0, 1, 2, 0.
    engine::Transform* point = _patrolPoints[size_t(_currentPatrolIndex) % _patrolPoints.size()].Get();
    ++_currentPatrolIndex;
    Vector3 target = point->Position();
    // Keeps his own height, so a point placed above or below the floor does not lift or sink him.
    target.y = GetTransform()->Position().y;
    FocusAndLookAtObj(target, PatrolTurnSeconds);
    Ref<DrawEscapePoliceBehaviour> self(this);
    Tween::Move(GetTransform(), target, PatrolLegSeconds).SetOnComplete([self] {
        auto* me = self.Get();
        if (!me) return;
        me->SetTrigger(WaitTrigger);
        Tween::DelayedCall(Ref<engine::Object>(me->GetGameObject()), PatrolWaitSeconds, [self] {
            if (auto* m = self.Get()) m->PatrolToNextPoint();
        });
    });
}

void DrawEscapePoliceBehaviour::StopPatrol() {
    IsPatrolling = false;
    // Clearing the flag only prevents the next leg; the cancel is what ends the one under way.
    Tween::Cancel(Ref<engine::Object>(GetGameObject()));
}

bool DrawEscapePoliceBehaviour::IsRadarOn() const {
    auto* c = _collider.Get();
    return c && c->Enabled();
}

void DrawEscapePoliceBehaviour::RadarColorChange(const engine::Color& color) {
    // Switched at the start of the fade, not at its end: a request for another colour disarms the
    // radar while the sprite is still changing.
    if (auto* c = _collider.Get()) c->SetEnabled(color == DefaultColor && !_radarOffForGood);
    auto* radar = RadarLight.Get();
    if (!radar) return;
    Ref<engine::SpriteRenderer> radarRef(radar);
    Tween::Color(
        Ref<engine::Object>(radar->GetGameObject()),
        [radarRef] { return radarRef ? radarRef->Color : engine::Color::White(); },
        [radarRef](const engine::Color& c) {
            if (auto* r = radarRef.Get()) r->Color = c;
        },
        color, RadarFadeSeconds);
}

void DrawEscapePoliceBehaviour::DisableRadar() {
    if (auto* relay = AnimTrigger.Get())
        relay->DisableRadar.Detach(this, &DrawEscapePoliceBehaviour::DisableRadar);
    _radarOffForGood = true;
    if (auto* c = _collider.Get()) c->SetEnabled(false);
}

void DrawEscapePoliceBehaviour::FocusAndLookAtObj(const Vector3& targetPosition, float rotateTime) {
    engine::Transform* t = GetTransform();
    auto yaw = DrawEscapeMotion::YawTowards(t->Position(), targetPosition);
    if (!yaw) return;
    float current = t->EulerAngles().y;
    Tween::Rotate(t, Vector3(0, DrawEscapeMotion::NearestEquivalentYaw(current, *yaw), 0), rotateTime);
}

} // namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts
