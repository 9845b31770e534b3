#pragma once
// Watches an object's depth on a timer and raises FinishEvent once, at the
// first check that finds its world z strictly beyond FinishValue. Checks
// run every CheckPeriod seconds of scaled time, the first after
// CheckStartTime; disabling the component or FinishCheck stops them. A
// checker without an object to watch runs empty checks and never fires.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace GameMechBehaviours::GameItems {

class FinishPositionChecker : public engine::Component {
public:
    // Bound in scene data.
    void Init();
    void StartCheck();
    // Ends checking for good: the event can no longer fire.
    void FinishCheck();
    bool AlreadyFinished() const { return _alreadyFinished; }

    void OnDisable() override;

    // Scene data.
    engine::Ref<engine::Transform> FollowTranform;
    float FinishValue = 0.0f;
    float CheckPeriod = 0.1f;
    float CheckStartTime = 0.0f;
    engine::BoundEvent FinishEvent;

private:
    void TransformCheck();
    void StopChecks();

    bool _alreadyFinished = false;
};

} // namespace GameMechBehaviours::GameItems
