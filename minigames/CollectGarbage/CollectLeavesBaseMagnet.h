#pragma once
// The bin. Its trigger catches every item that enters it once: the item is
// marked, flown to the centre in 0.3 s (then dropped in as a free body),
// counted, put on the caught layer and the HeavyImpact haptic plays. Each
// count (and a "Finish" report of an item not caught yet) runs
// CheckCounters, which tells the broom to let go of the item and raises
// LeafCollected and then AllCollected at the level's count, or
// LastFiveCollected within its last five. Enable is bookkeeping only.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/ContactHandlers.h"
#include "minigames/CollectGarbage/MagnetForce.h"
#include "minigames/CollectGarbage/PullList.h"

namespace engine {
class Rigidbody;
}

namespace CollectGarbage {

class CollectLeavesBaseMagnet : public engine::Component, public engine::ITriggerHandler {
public:
    static constexpr int CaughtLayer = 22;
    static constexpr float FlyToCenterSeconds = 0.3f;
    static constexpr int LastFew = 5;

    void Initialize(int count);
    void CheckCounters(Collectibles* c);
    void AttractOrRepel(engine::Rigidbody* colRigidbody, const engine::Vector3& position) const;
    void OnTriggerEnter(engine::Collider* other) override;

    int CollectibleCounter() const { return _collectibleCounter; }
    int AllCount() const { return _allCount; }
    const PullList& CurrentCollectibles() const { return _currentCollectibles; }

    engine::Event<Collectibles*> DeleteLeafFromBroom;
    engine::Event<> LeafCollected;
    engine::Event<> LastFiveCollected;
    engine::Event<> AllCollected;

    // ---- Scene data ----
    float _magnetForce = 500.0f;
    bool Enable = false;
    bool _attract = true;
    float InnerRadius = 2.5f;
    float OuterRadius = 3.5f;
    bool _realismMode = false;
    engine::Ref<engine::Transform> _startPosition;
    engine::Ref<engine::Transform> _center;

private:
    PullList _currentCollectibles;
    int _collectibleCounter = 0;
    int _allCount = 0;
};

} // namespace CollectGarbage
