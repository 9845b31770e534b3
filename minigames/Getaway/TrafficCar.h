#pragma once
// A car of the road's traffic. Started by the level, it drives along its
// own forward axis at its speed; the first of three things ends its run for
// good: the player's car hits it (a crash counted against the player), a
// police car hits it (a soft haptic, nothing counted) or it reaches a turn
// point (it turns off the road). After any of them the others do nothing.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace MiniGame::Getaway_Minigame::Getaway_Scripts {

class TrafficCar : public engine::Component {
public:
    static constexpr const char* HitTrigger = "Hit";
    static constexpr const char* TurnTrigger = "Turn";

    void Movement_Start();
    void Movement_Stop();
    void Movement_Update();

    // Bound in the templates to the car's trigger relay.
    void OnCrash();
    void OnPoliceCrash();
    void Turn();

    bool Crashed() const { return _crashed; }
    bool IsMoving() const { return _moving; }
    float CurrentSpeed() const { return _currentSpeed; }

    void Update() override { OnUpdate.Raise(); }
    void OnDestroy() override;

    engine::Event<> OnUpdate;

    // ---- Template data ----
    engine::Ref<engine::Animator> _animator;
    float _targetSpeed = 4.0f;

private:
    void SetTrigger(const char* name);

    float _currentSpeed = 0.0f;
    bool _crashed = false;
    bool _moving = false;
};

} // namespace MiniGame::Getaway_Minigame::Getaway_Scripts
