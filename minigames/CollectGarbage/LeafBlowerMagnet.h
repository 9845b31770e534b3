#pragma once
// A leaf blower: the broom magnet's law with its own settings (it pushes by
// default) and without the distance rule: every item entering its trigger
// is blown while enabled, kinematic ones skipped. It tells the broom to
// spray while it blows anything. Nothing enables it unless its scene does.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics3d/ContactHandlers.h"
#include "minigames/CollectGarbage/PullList.h"

namespace engine {
class Rigidbody;
}

namespace CollectGarbage {

class CollectLeavesBroomMover;

class LeafBlowerMagnet : public engine::Component, public engine::ITriggerHandler {
public:
    void Initialize();
    void RemoveHairFromList(Collectibles* c);
    void AttractOrRepel(engine::Rigidbody* colRigidbody, const engine::Vector3& position) const;

    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    const PullList& CurrentCollectibles() const { return _currentCollectibles; }
    MagnetSettings Settings() const {
        return {_magnetForce, _innerRadius, _outerRadius, _attract, _realismMode};
    }

    // ---- Scene data ----
    float _magnetForce = 1500.0f;
    bool _enable = false;
    bool _attract = false;
    float _innerRadius = 0.75f;
    float _outerRadius = 1.9f;
    bool _realismMode = false;

private:
    engine::Vector3 _startPosition;
    PullList _currentCollectibles;
    engine::Ref<CollectLeavesBroomMover> _collectHairsBroomMover;
};

} // namespace CollectGarbage
