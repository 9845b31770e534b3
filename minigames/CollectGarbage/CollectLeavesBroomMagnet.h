#pragma once
// The broom's magnet. Items entering its trigger farther than PullGap from
// it are pulled by the shared law on the physics steps of every third
// rendered frame, until they come within PullGap (or go kinematic, or
// leave the trigger). While it pulls anything it tells the broom to spray
// loot dust; it never tells it to stop.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics3d/ContactHandlers.h"
#include "minigames/CollectGarbage/PullList.h"

namespace engine {
class Rigidbody;
}

namespace CollectGarbage {

class CollectLeavesBroomMover;

class CollectLeavesBroomMagnet : public engine::Component, public engine::ITriggerHandler {
public:
    void Initialize();
    void RemoveHairFromList(Collectibles* c);
    // Nothing yet: the last five items are pulled as the rest.
    void EmpowerMagnet() {}
    void AttractOrRepel(engine::Rigidbody* colRigidbody, const engine::Vector3& position) const;

    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    bool IsEnabled() const { return _enable; }
    const PullList& CurrentCollectibles() const { return _currentCollectibles; }
    MagnetSettings Settings() const { return {magnetForce, InnerRadius, OuterRadius, _attract, RealismMode}; }

    // ---- Scene data ----
    float magnetForce = 50.0f;
    bool _attract = true;
    float InnerRadius = 0.75f;
    float OuterRadius = 1.9f;
    bool RealismMode = false;

private:
    bool _enable = false;
    engine::Vector3 _startPosition;
    PullList _currentCollectibles;
    engine::Ref<CollectLeavesBroomMover> _collectHairsBroomMover;
};

} // namespace CollectGarbage
