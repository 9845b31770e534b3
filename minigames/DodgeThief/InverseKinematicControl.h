#pragma once
// A two-bone limb solver, run in late update (after the animation has
// posed the bones): the upper bone aims at the target and bends by the law
// of cosines so the lower bone reaches it; a target beyond reach leaves the
// limb bent for 0.999 of its length, never fully straight.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts {

class InverseKinematicControl : public engine::Component {
public:
    static constexpr float MaxReach = 0.999f;

    // The bend angle in degrees for a target at `distance` (capped at the
    // reach) of bones `upper` and `fore` long; 0 where it is not a number.
    static float BendAngle(float distance, float upper, float fore);

    void Solve();
    void LateUpdate() override { Solve(); }

    // ---- Template data ----
    engine::Ref<engine::Transform> upperArm, forearm, hand, elbow, target;
    engine::Vector3 uppperArm_OffsetRotation, forearm_OffsetRotation, hand_OffsetRotation;
    bool handMatchesTargetRotation = true;
    // Bones as lines in an editor view; this build has none.
    bool debug = false;

    // ---- Recomputed every frame ----
    float _angle = 0, _upperArmLength = 0, _forearmLength = 0, _armLength = 0, _targetDistance = 0,
          _adyacent = 0;
};

} // namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts
