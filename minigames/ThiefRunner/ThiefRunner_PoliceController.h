#pragma once
// One officer. Idle until the thief enters his zone; then each frame he runs
// towards the thief (sideways at a fifth of his forward speed, never up or
// down), faces him, and arrests him once the distance between them is
// strictly below the threshold. A win or an arrest stops him for good.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Rigidbody.h"

class ThiefRunner_PoliceController : public engine::Component {
public:
    // Chases `thief`; ignored while already running.
    void TriggerChasing(engine::Transform* thief);
    // The win: stands still, "Idle".
    void StopForWin();
    // The arrest: stands still, "Busted", his zone off.
    void StopForArrest();
    void Update() override;

    bool IsRunning() const { return _isRunning; }
    const engine::Vector3& ForwardVelocity() const { return _forwardVelocity; }

    engine::Ref<engine::Rigidbody> _body;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Collider> _collider;
    float _speed = 5.0f;
    float _distanceThresold = 1.0f;

private:
    void Stop();

    engine::Ref<engine::Transform> _thief;
    bool _isRunning = false;
    engine::Vector3 _direction;
    engine::Vector3 _forwardVelocity;
};
