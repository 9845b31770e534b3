#pragma once
// The boxing sandbox. A press throws a random punch (none while one is
// under way, 0.3 s); a fist entering the opponent hits it for 8. At 0 or
// below the opponent dies once: the scenario hears it, time runs at a
// quarter for 0.75 s of scaled time, the opponent stops punching back and
// the fists are taken away. Time runs at 1 again when the opponent goes
// away during the slow motion.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics3d/ContactHandlers.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/Input/PlayerInputBase.h"

namespace MiniGame::PunchTheGuy_Minigame::PunchTheGuy_Scripts {

class FightScenarioController : public engine::Component {
public:
    engine::Event<> OnEnemyDied;
    engine::Ref<engine::Camera> Camera;
};

class PunchTheGuyInputManager : public PlayerInputBase {
public:
    bool _multiTouchSupport = true;
    engine::Event<const engine::PointerEventData&> OnDrag;
    engine::Event<> OnSelected;
    engine::Event<> OnReleased;

protected:
    void OnMultitouchOtherFingersDragged(const engine::PointerEventData&) override {}
    void OnObjectDragged(const engine::PointerEventData& data) override { OnDrag.Raise(data); }
    void OnObjectSelected(const engine::PointerEventData&) override { OnSelected.Raise(); }
    void OnObjectReleased(const engine::PointerEventData&) override { OnReleased.Raise(); }
    void OnFingerChanged(const engine::PointerEventData&, int) override {}
    void InitOnActivate() override { MultiTouchSupport = _multiTouchSupport; }
};

class PunchTrigger : public engine::Component, public engine::ITriggerHandler {
public:
    int Punch_ID = 0;
    void OnTriggerEnter(engine::Collider* other) override;
};

class EnemyBehaviour : public engine::Component {
public:
    static constexpr int StartHealth = 100;
    static constexpr int HitDamage = 8;
    static constexpr int HeavyBelow = 30;
    static constexpr float PunchEverySeconds = 2.0f;
    static constexpr float SlowTimeScale = 0.25f;
    static constexpr float SlowSeconds = 0.75f;

    void Start() override { _health = StartHealth; }
    void Update() override;
    void OnDisable() override { RestoreTime(); }
    void OnDestroy() override { RestoreTime(); }

    void Hit(int punchId);
    void Die();
    int Health() const { return _health; }
    bool Dead() const { return _dead; }

    engine::Ref<FightScenarioController> ScenarioController;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::ParticleSystem> _particle;

private:
    void RestoreTime();

    int _health = StartHealth;
    float _timer = 0.0f;
    bool _dead = false;
    bool _slowMotion = false;
};

class PunchController : public engine::Component {
public:
    static constexpr float PunchSeconds = 0.3f;

    void Start() override;
    void Press();
    void Punch();
    void Dispose();
    bool Punching() const { return _punching; }
    int Punches() const { return _punches; }

    engine::Ref<FightScenarioController> ScenarioController;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<PunchTheGuyInputManager> _inputManager;
    engine::Ref<PunchTrigger> _punchTrigger_1;
    engine::Ref<PunchTrigger> _punchTrigger_2;

private:
    bool _punching = false;
    bool _disposed = false;
    int _punches = 0;
    engine::Subscription _pressed, _released;
};

} // namespace MiniGame::PunchTheGuy_Minigame::PunchTheGuy_Scripts
