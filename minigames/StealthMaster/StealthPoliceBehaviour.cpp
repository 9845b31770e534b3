/*
 * Walks an officer back and forth along his patrol points and catches the thief with his radar. A
 * leg is a chain of tweens: StartPatrol picks the next point, StepToNext may pause, BeginTurn
 * rotates and then walks, and the end of the walk calls StartPatrol again. _patrolTween holds the
 * stage in progress, so that a statue contact or a catch can cancel the chain wherever it is. A
 * catch sets _busted, which keeps the patrol from restarting.
 */
#include "minigames/StealthMaster/StealthPoliceBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/tween/Tween.h"
#include "game/Utilities/LTweenExtension.h"
#include "minigames/StealthMaster/StealthMasterMiniGameManager.h"
#include "minigames/StealthMaster/StealthPlayerBehaviour.h"

#include <cmath>

namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts {

using engine::Ref;
using engine::Tween;
using engine::Vector3;
using Utilities::LTweenExtension;

// Yaw in degrees from +z towards +x, brought into 0 to 360: a target along -x gives -90, then 270.
// Points that coincide on the ground give 0.
float YawTowards(const Vector3& from, const Vector3& to) {
    Vector3 d = to - from;
    if (d.x * d.x + d.z * d.z < 1e-8f) return 0.0f;
    float yaw = std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
    return yaw < 0.0f ? yaw + 360.0f : yaw;
}

void StealthPoliceBehaviour::Trigger(const char* name) {
    if (auto* a = _animator.Get()) a->SetTrigger(name);
}

void StealthPoliceBehaviour::Untrigger(const char* name) {
    if (auto* a = _animator.Get()) a->ResetTrigger(name);
}

bool StealthPoliceBehaviour::IsPatrolValid() const {
    // Two points are the minimum because StartPatrol turns round at an end: with a single point
    // both neighbours, 1 and -1, are out of range.
    if (_patrolPoints.size() < 2 || _currentIndex < 0 || size_t(_currentIndex) >= _patrolPoints.size())
        return false;
    for (auto& p : _patrolPoints)
        if (!p.Get()) return false;
    return true;
}

Vector3 StealthPoliceBehaviour::PointPosition(int index) const {
    return _patrolPoints[size_t(index)]->Position();
}

void StealthPoliceBehaviour::Initialize() {
    if (!IsPatrolValid()) {
        engine::Log::Error(BadPatrolError, GetGameObject()->Name, _patrolPoints.size(), _currentIndex);
        // While this is set, StartPatrol and HitSomewhere leave him where he is.
        _standing = true;
        Trigger(Wait);
        return;
    }
    _standing = false;
    // Only the sign counts: a leg goes one point at a time.
    direction = direction < 0 ? -1 : 1;
    GetTransform()->SetPosition(PointPosition(_currentIndex));
    StartPatrol();
    Trigger(Walk);
}

void StealthPoliceBehaviour::StartPatrol() {
    if (_busted || _standing) return;
    int count = int(_patrolPoints.size());
    int next = _currentIndex + direction;
    // Past either end the direction flips: with 3 points, going up from 2 gives 3, so he heads for
    // 1 instead, and the visits run 0, 1, 2, 1, 0.
    if (next < 0 || next >= count) {
        direction = -direction;
        next = _currentIndex + direction;
    }
    _nextIndex = next;
    // Measured from where he stands, not from the last point, so an officer sent back mid-leg
    // keeps his speed: 3 units at speed 2 take 1.5 s.
    _timeBetweenTwoPoints = Vector3::Distance(GetTransform()->Position(), PointPosition(next)) / _speed;
    StepToNext();
}

void StealthPoliceBehaviour::StepToNext() {
    engine::Transform* t = GetTransform();
    _tempEuler = t->EulerAngles();
    _tempAngle = YawTowards(t->Position(), PointPosition(_nextIndex));
    float turn = std::fabs(_tempEuler.y - _tempAngle);
    bool bigTurn = turn > TurnThresholdDegrees;
    _turningDelay = 0.0f;
    if (bigTurn) {
        Untrigger(Walk);
        Trigger(Wait);
        _turningDelay = engine::Random::Range(PauseMin, PauseMax) + PauseExtra;
    }
    // From here on the index names the point he is heading for, not the one he left. HitSomewhere
    // relies on this: reversed on the way from 1 to 2, he gets 2 - 1 and returns to 1.
    _currentIndex = _nextIndex;
    LegStarted.Raise(_currentIndex);
    if (_turningDelay <= 0.0f) {
        BeginTurn(bigTurn);
        return;
    }
    Ref<StealthPoliceBehaviour> self(this);
    auto pause = Tween::DelayedCall(Ref<engine::Object>(GetGameObject()), _turningDelay, [self, bigTurn] {
        if (auto* me = self.Get()) me->BeginTurn(bigTurn);
    });
    _patrolTween = LTweenExtension::GetWrapped(pause, GetGameObject());
}

void StealthPoliceBehaviour::BeginTurn(bool bigTurn) {
    // The radar is off while he swings through a big turn, so the sweep itself catches nobody; a
    // small turn leaves it as it was.
    if (bigTurn) SetRadar(false);
    Ref<StealthPoliceBehaviour> self(this);
    auto turn = Tween::Rotate(Ref<engine::Transform>(GetTransform()), Vector3(0, _tempAngle, 0), TurnSeconds)
                    .SetOnComplete([self, bigTurn] {
                        auto* me = self.Get();
                        if (!me) return;
                        if (bigTurn) {
                            me->SetRadar(true);
                            me->Untrigger(Wait);
                            me->Trigger(Walk);
                        }
                        Ref<StealthPoliceBehaviour> again(me);
                        auto walk =
                            Tween::Move(Ref<engine::Transform>(me->GetTransform()),
                                        me->PointPosition(me->_currentIndex), me->_timeBetweenTwoPoints)
                                .SetDelay(WalkDelaySeconds)
                                .SetOnComplete([again] {
                                    auto* m = again.Get();
                                    if (!m) return;
                                    // Reaching the point re-arms HitSomewhere; until then,
                                    // repeated touches reverse him just once.
                                    m->_hitSomewhere = false;
                                    m->StartPatrol();
                                });
                        me->_patrolTween = LTweenExtension::GetWrapped(walk, me->GetGameObject());
                    });
    _patrolTween = LTweenExtension::GetWrapped(turn, GetGameObject());
}

void StealthPoliceBehaviour::SetRadar(bool on) {
    isRadarActive = on;
    if (auto* c = _radarCollider.Get()) c->SetEnabled(on);
    if (auto* r = _radar.Get()) r->SetEnabled(on);
}

void StealthPoliceBehaviour::HitSomewhere() {
    if (_hitSomewhere || _busted || _standing) return;
    _hitSomewhere = true;
    direction = -direction;
    // The old leg has to end before the new one starts, or two tween chains would move the same
    // transform.
    _patrolTween.Cancel(false);
    StartPatrol();
}

void StealthPoliceBehaviour::TurnToThief() {
    auto* player = _player.Get();
    if (!player) return;
    float yaw = YawTowards(GetTransform()->Position(), player->GetTransform()->Position());
    Tween::Rotate(Ref<engine::Transform>(GetTransform()), Vector3(0, yaw, 0), TurnToThiefSeconds);
}

void StealthPoliceBehaviour::CancelPolice() {
    // Collider and flag are switched off directly, because SetRadar would also hide the sprite
    // that the catch flashes.
    if (auto* c = _radarCollider.Get()) c->SetEnabled(false);
    isRadarActive = false;
    _patrolTween.Cancel(false);
    Trigger(Wait);
}

void StealthPoliceBehaviour::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    _player = other->GetGameObject()->GetComponentInParent<StealthPlayerBehaviour>();
    auto* player = _player.Get();
    if (!player || !player->CheckIfBustable() || !isRadarActive || _busted) return;
    // Set before the reactions start, so that further contacts and patrol calls stop at their own
    // _busted checks.
    _busted = true;
    CancelPolice();
    if (auto* game = StealthMasterMiniGameManager::Instance()) game->PlayerBusted();
    Trigger(Busted);
    TurnToThief();
    if (auto* radar = _radar.Get())
        Tween::Color(Ref<engine::SpriteRenderer>(radar), FlashColor, FlashLegSeconds)
            .SetLoopPingPong(FlashRoundTrips);
}

} // namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts
