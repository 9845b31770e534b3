#pragma once
// A police with a radar cone. Its collider is the radar's contact area: a
// thief inside it is caught, a drawing that touches it sends the thief in.
// It starts idle, asleep ("Sleep") or patrolling: legs of 3 s (turning in
// 1 s) to each patrol point in list order, cycling, with a 5 s wait
// ("Wait") at each. The radar is on exactly while it shows its default
// colour, so a green radar (the thief in police clothes) cannot catch; an
// animation event ("DisableCollider" through its relay) switches it off for
// good. A patrolling police without patrol points stands still (logged).
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/physics3d/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "minigames/DrawEscape/DrawEscapeEnums.h"

#include <vector>

namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts {

class AnimatorEventTriggerController;

class DrawEscapePoliceBehaviour : public engine::Component {
public:
    static constexpr float PatrolTurnSeconds = 1.0f;
    static constexpr float PatrolLegSeconds = 3.0f;
    static constexpr float PatrolWaitSeconds = 5.0f;
    static constexpr float RadarFadeSeconds = 0.5f;
    static constexpr const char* SleepTrigger = "Sleep";
    static constexpr const char* WalkTrigger = "Walk";
    static constexpr const char* WaitTrigger = "Wait";
    static constexpr const char* NoPatrolPointsWarning =
        "DrawEscapePoliceBehaviour: {0} should patrol but has no patrol points; it stands still";

    // By the level, once: hooks the relay, reads the radar colour, starts the pose.
    void Initialize();
    void PatrolToNextPoint();
    void StopPatrol();
    // The radar's collider is on exactly when color is the default colour; the colour fades in 0.5 s.
    void RadarColorChange(const engine::Color& color);
    // Turns (yaw only) towards a world point.
    void FocusAndLookAtObj(const engine::Vector3& targetPosition, float rotateTime);

    bool IsRadarOn() const;
    int CurrentPatrolIndex() const { return _currentPatrolIndex; }

    // ---- Template data ----
    DrawEscape_Scripts::StartStatus StartStatus = DrawEscape_Scripts::StartStatus::Idle;
    engine::Ref<engine::Animator> Animator;
    engine::Ref<engine::SpriteRenderer> RadarLight;
    std::vector<engine::Ref<engine::Transform>> _patrolPoints;
    bool IsHavingAnimTrigger = false;
    engine::Ref<DrawEscape_Scripts::AnimatorEventTriggerController> AnimTrigger;

    // ---- Run state ----
    engine::Color DefaultColor = engine::Color::White();
    bool IsPatrolling = false;

private:
    void DisableRadar();
    void SetTrigger(const char* trigger);

    int _currentPatrolIndex = 0;
    engine::Ref<engine::Collider> _collider;
    // Once an animation switched the radar off, no colour brings it back.
    bool _radarOffForGood = false;
};

} // namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts
