#pragma once
// The thief on the rope. A press pushes him off the wall: out to the swing
// depth and 2.5 descent units down in 1.25 s; once 1.5 units of that are
// left he swings back to the wall in 0.5 s, keeping the target height, and
// pushes off again at once (only a release stops that). A release sends him
// back to the wall at the height he reached, in 0.75 s for the full swing
// depth and proportionally less for less; a release already at the wall
// just ends the swing. An obstacle kills him (he drops to 10 below it), the
// finish line lands him (the end poses); either takes the rope off him.
//
// The swing depth is authored relative to the wall and, from Initialize on,
// held as the absolute z a push goes to (_swingZ - the wall's z), so a wall
// at z = 5 pushes to -20.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics3d/ContactHandlers.h"
#include "engine/render/ParticleSystem.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "game/Utilities/TweenWrapper.h"

#include <string>

namespace RopeDrop {

class RopeDropInput;

class RopeDropCharacter : public engine::Component, public engine::ITriggerHandler {
public:
    static constexpr float PushSeconds = 1.25f;
    static constexpr float ReturnSeconds = 0.5f;
    static constexpr float FullReleaseSeconds = 0.75f;
    static constexpr float PushDescentUnits = 2.5f;
    static constexpr float ReturnLeftUnits = 1.5f;
    static constexpr float PushAnimSpeed = 1.5f;
    static constexpr int PuffParticles = 500;
    static constexpr float DeathFallSeconds = 0.5f;
    static constexpr float DeathBelowObstacle = 10.0f;
    static constexpr float WinStepOutZ = 13.0f;
    static constexpr float WinStepOutSeconds = 0.01f;

    engine::Event<> DiedFinished;
    engine::Event<> Died;
    engine::Event<> WonFinished;
    engine::Event<> Won;
    engine::Event<> CloseTuto;

    void Initialize(RopeDropInput* input);
    // Unhooks the animation events and the input.
    void Destroy();
    engine::Transform* GetAnimator() const;
    void SetEndAnim(int index);
    // Re-targets every rope attachment to the rope object itself.
    void DeactivateRope();

    void OnTriggerEnter(engine::Collider* other) override;

    float StartZ() const { return _startZ; }
    float SwingZ() const { return _swingZ; }
    bool IsInteractable() const { return _interactable; }
    bool IsSwinging() const { return _swinging; }
    engine::Vector3 TargetMovementPosition() const { return _targetMovementPosition; }

    // ---- Scene data ----
    engine::Ref<engine::Animator> _animator;
    engine::Ref<Utilities::AnimEventTriggerDetector> _animEventTriggerDetector;
    engine::Ref<engine::ParticleSystem> _puff;
    engine::Ref<engine::GameObject> _rope;
    float _swingZ = -15.0f;
    float _swingYHalf = 10.0f;

private:
    void OnSelected();
    void OnReleased();
    void Push();
    void Return();
    void ArriveAtWall();
    void OnAnimEvent(const std::string& name);
    void MoveTo(const engine::Vector3& target, float seconds, bool returnOnTheWay, bool pushOnArrival);
    void SetSpeed(float speed);

    float _startZ = 0.0f;
    bool _interactable = false;
    bool _swinging = false;
    engine::Vector3 _targetMovementPosition;
    Utilities::TweenWrapper _moveTween;
    engine::Ref<RopeDropInput> _inputManager;
};

} // namespace RopeDrop
