/*
 * Runs the fight as a loop of events between the two fighters. A press makes PunchController pick
 * a punch and stamp its number on both fists; a fist's trigger passes that number to the opponent,
 * which loses health and picks its reaction. Death is announced through the scenario, and
 * PunchController answers by shutting itself down. Only the opponent changes the time scale, and
 * it also puts it back.
 */
#include "minigames/Prototypes/PunchTheGuy.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/physics3d/Collider.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace MiniGame::PunchTheGuy_Minigame::PunchTheGuy_Scripts {

using engine::Ref;
using engine::Tween;

void PunchTrigger::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    // Looks only on the object the collider sits on, so a collider without EnemyBehaviour there is
    // ignored.
    if (auto* enemy = other->GetGameObject()->GetComponent<EnemyBehaviour>()) enemy->Hit(Punch_ID);
}

void EnemyBehaviour::Update() {
    if (_dead) return;
    _timer += engine::Time::DeltaTime();
    if (_timer < PunchEverySeconds) return;
    if (engine::Random::Range(0, 2) == 0)
        if (auto* a = _animator.Get()) a->SetTrigger("Punch");
    // Reset whether or not a punch was thrown, so the next chance comes a full two seconds later.
    _timer = 0.0f;
}

void EnemyBehaviour::Hit(int punchId) {
    if (auto* p = _particle.Get()) p->Play();
    // From 100, twelve hits leave 4 and the thirteenth gives -4, which kills.
    _health -= HitDamage;
    if (_health <= 0) Die();
    // Checked again after Die, so the Death trigger is not followed by a hit reaction.
    if (_dead) return;
    auto* a = _animator.Get();
    if (!a) return;
    if (punchId == 1)
        a->SetTrigger("Hit_2");
    else if (punchId == 0)
        a->SetTrigger("Hit_1");
    else if (punchId == 2)
        a->SetTrigger(_health > HeavyBelow ? "Hit_1" : "Hit_3");
}

void EnemyBehaviour::Die() {
    // A fist resting in the opponent, or swept through it as the fists are
    // taken away, hits again: the opponent dies once.
    if (_dead) return;
    // Set before the event goes out, so a hit arriving while listeners run cannot start a second
    // death.
    _dead = true;
    if (auto* scenario = ScenarioController.Get()) scenario->OnEnemyDied.Raise();
    engine::Time::SetTimeScale(SlowTimeScale);
    _slowMotion = true;
    if (auto* a = _animator.Get()) a->SetTrigger("Death");
    Ref<EnemyBehaviour> self(this);
    Tween::DelayedCall(Ref<engine::Object>(GetGameObject()), SlowSeconds, [self] {
        if (auto* me = self.Get()) me->RestoreTime();
    });
}

void EnemyBehaviour::RestoreTime() {
    // The delayed call, OnDisable and OnDestroy all end here; the flag lets only the first reset
    // the clock, so a later one cannot overwrite a time scale set since.
    if (!_slowMotion) return;
    _slowMotion = false;
    engine::Time::SetTimeScale(1.0f);
}

void PunchController::Start() {
    if (auto* input = _inputManager.Get()) {
        // The subscriptions are kept because Dispose needs them to detach.
        _pressed = input->OnSelected.Attach(this, &PunchController::Press);
        _released = input->OnReleased.Attach([] {});
    }
    if (auto* scenario = ScenarioController.Get())
        scenario->OnEnemyDied.Attach(this, &PunchController::Dispose);
}

void PunchController::Press() {
    // A press during a punch is dropped, not queued.
    if (_punching || _disposed) return;
    _punching = true;
    Punch();
    Ref<PunchController> self(this);
    Tween::DelayedCall(Ref<engine::Object>(GetGameObject()), PunchSeconds, [self] {
        if (auto* me = self.Get()) me->_punching = false;
    });
}

void PunchController::Punch() {
    int k = engine::Random::Range(0, 3);
    ++_punches;
    if (auto* a = _animator.Get()) a->SetTrigger(k == 0 ? "RightPunch" : k == 1 ? "LeftPunch" : "UpperCut");
    // Both fists get the same number, so whichever one lands reports the current punch.
    for (auto* trigger : {_punchTrigger_1.Get(), _punchTrigger_2.Get()})
        if (trigger) trigger->Punch_ID = k;
}

void PunchController::Dispose() {
    _disposed = true;
    if (auto* input = _inputManager.Get()) {
        input->OnSelected.Detach(_pressed);
        input->OnReleased.Detach(_released);
    }
    if (auto* a = _animator.Get()) a->SetEnabled(false);
    // The scenario event arrives just before time drops to a quarter. Ignoring the time scale
    // keeps the camera's move at one second instead of four, and the fists' delay and retreat
    // likewise in real time.
    if (auto* scenario = ScenarioController.Get())
        if (auto* camera = scenario->Camera.Get())
            Tween::MoveLocalZ(Ref<engine::Transform>(camera->GetTransform()), 2.0f, 1.0f)
                .SetIgnoreTimeScale();
    for (auto* trigger : {_punchTrigger_1.Get(), _punchTrigger_2.Get()})
        if (trigger)
            Tween::MoveLocalZ(Ref<engine::Transform>(trigger->GetTransform()), -3.0f, 0.3f)
                .SetDelay(0.5f)
                .SetIgnoreTimeScale();
}

} // namespace MiniGame::PunchTheGuy_Minigame::PunchTheGuy_Scripts
