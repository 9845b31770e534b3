#pragma once
// An officer walking back and forth over its patrol points at 1.15 units a
// second. Before a leg whose heading differs by more than 5 degrees (taken
// from the Euler yaws as read back, not wrapped) it pauses, then turns in
// 0.5 s with its radar off; the radar comes on when the turn ends, and
// stays off until the first such turn. A cone entry of a catchable thief
// while the radar is on is a catch: the officer turns to him and the cone
// flashes blue. A frozen thief it bumps sends it back to where it came
// from, once a walk. An officer without two patrol points or with its start
// outside them stands still and says so.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/ContactHandlers.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Utilities/TweenWrapper.h"

#include <vector>

namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts {

class StealthPlayerBehaviour;

class StealthPoliceBehaviour : public engine::Component, public engine::ITriggerHandler {
public:
    static constexpr float TurnThresholdDegrees = 5.0f;
    static constexpr float TurnSeconds = 0.5f;
    static constexpr float WalkDelaySeconds = 0.2f;
    static constexpr float PauseMin = 0.25f;
    static constexpr float PauseMax = 0.4f;
    static constexpr float PauseExtra = 0.35f;
    static constexpr float TurnToThiefSeconds = 0.25f;
    static constexpr float FlashLegSeconds = 0.3f;
    static constexpr int FlashRoundTrips = 4;
    static constexpr engine::Color FlashColor{0, 0, 1, 1};
    static constexpr const char* Walk = "Walk";
    static constexpr const char* Wait = "Wait";
    static constexpr const char* Busted = "Busted";
    static constexpr const char* BadPatrolError =
        "StealthPoliceBehaviour: {0} has {1} patrol points and starts at {2}; it needs two points and a "
        "start among them, so it stands still";

    void Initialize();
    void StartPatrol();
    void StepToNext();
    void HitSomewhere();
    void TurnToThief();
    void CancelPolice();
    void OnTriggerEnter(engine::Collider* other) override;

    bool IsPatrolValid() const;
    int CurrentIndex() const { return _currentIndex; }
    int NextIndex() const { return _nextIndex; }
    bool HasCaught() const { return _busted; }
    bool IsBumpReversing() const { return _hitSomewhere; }
    // Every leg's goal point, in order (for tests and the scripted player).
    engine::Event<int> LegStarted;

    // ---- Template data ----
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::SpriteRenderer> _radar;
    std::vector<engine::Ref<engine::Transform>> _patrolPoints;
    float _speed = 1.15f;
    int _currentIndex = 0;
    int direction = 1;
    engine::Ref<engine::Collider> _radarCollider;

    // ---- Run state ----
    float _timeBetweenTwoPoints = 0.0f;
    int _nextIndex = 0;
    engine::Vector3 _tempEuler;
    float _tempAngle = 0.0f;
    float _turningDelay = 0.0f;
    Utilities::TweenWrapper _patrolTween;
    bool isRadarActive = false;
    engine::Ref<StealthPlayerBehaviour> _player;

private:
    void SetRadar(bool on);
    void BeginTurn(bool bigTurn);
    void Trigger(const char* name);
    void Untrigger(const char* name);
    engine::Vector3 PointPosition(int index) const;

    bool _hitSomewhere = false;
    bool _busted = false;
    bool _standing = false;
};

float YawTowards(const engine::Vector3& from, const engine::Vector3& to);

} // namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts
