/*
 * Catches loot in the bin and keeps the level's count. OnTriggerEnter marks an item, sends it to
 * the centre and counts it, then CheckCounters turns the new count into events for the broom and
 * the manager. Initialize must set the level's total first, since the events are chosen by
 * comparing the counter with it.
 */
#include "minigames/CollectGarbage/CollectLeavesBaseMagnet.h"

#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/CollectGarbage/Collectibles.h"

namespace CollectGarbage {

// A start position set in the scene is kept; the bin's own transform is the fallback.
void CollectLeavesBaseMagnet::Initialize(int count) {
    _allCount = count;
    if (!_startPosition.Get()) _startPosition = GetTransform();
}

void CollectLeavesBaseMagnet::AttractOrRepel(engine::Rigidbody* colRigidbody,
                                             const engine::Vector3& position) const {
    ApplyMagnetForce({_magnetForce, InnerRadius, OuterRadius, _attract, _realismMode}, colRigidbody,
                     position);
}

void CollectLeavesBaseMagnet::OnTriggerEnter(engine::Collider* other) {
    Collectibles* item = Collectibles::Of(other);
    if (!item || item->Magneted) return;
    engine::GameObject* go = item->GetGameObject();
    if (go->Layer() == CaughtLayer) return;
    // Marked before the flight starts, so further trigger entries during the 0.3 s are not counted
    // again.
    item->Magneted = true;
    if (auto* center = _center.Get()) {
        // Held as a Ref because the item may be destroyed before the flight ends; the callback
        // then does nothing.
        engine::Ref<Collectibles> caught(item);
        engine::Tween::Move(engine::Ref<engine::Transform>(item->GetTransform()), center->Position(),
                            FlyToCenterSeconds)
            .SetOnComplete([caught] {
                if (auto* c = caught.Get()) c->ActivateRigidbody();
            });
    } else {
        item->ActivateRigidbody();
    }
    _currentCollectibles.push_back(item);
    // Raised before CheckCounters, which reads the counter to choose its event.
    ++_collectibleCounter;
    CheckCounters(item);
    go->SetLayer(CaughtLayer);
    Managers::VibrationManager::Vibrate(HapticPattern::HeavyImpact);
}

void CollectLeavesBaseMagnet::CheckCounters(Collectibles* c) {
    // Once an item has been dealt with, its own later OnCollected must not run this a second time.
    if (c) c->OnCollected.Detach(this, &CollectLeavesBaseMagnet::CheckCounters);
    LeafCollected.Raise();
    DeleteLeafFromBroom.Raise(c);
    // With 20 items, LastFiveCollected is raised at each count from 15 to 19 and AllCollected at
    // 20. A level of five or fewer is within its last few from the first item.
    int n = _collectibleCounter, all = _allCount;
    if (n >= all)
        AllCollected.Raise();
    else if (all - LastFew <= n)
        LastFiveCollected.Raise();
}

} // namespace CollectGarbage
