/*
 * Keeps a list of the items inside its trigger and, on pull frames, hands it to the shared walk
 * with the distance rule off. Trigger events edit the list even while the blower is disabled, so
 * it is up to date once enabled.
 */
#include "minigames/CollectGarbage/LeafBlowerMagnet.h"

#include "engine/core/GameObject.h"
#include "minigames/CollectGarbage/CollectLeavesBroomMover.h"
#include "minigames/CollectGarbage/Collectibles.h"

namespace CollectGarbage {

void LeafBlowerMagnet::Initialize() {
    _startPosition = GetTransform()->Position();
    _collectHairsBroomMover = GetComponent<CollectLeavesBroomMover>();
    // Turns the blower on, whatever _enable held before.
    _enable = true;
}

void LeafBlowerMagnet::RemoveHairFromList(Collectibles* c) {
    RemoveFromPullList(_currentCollectibles, c);
}

void LeafBlowerMagnet::AttractOrRepel(engine::Rigidbody* colRigidbody,
                                      const engine::Vector3& position) const {
    ApplyMagnetForce(Settings(), colRigidbody, position);
}

void LeafBlowerMagnet::OnTriggerEnter(engine::Collider* other) {
    // One entry per collider entering, and each exit erases one, so an item with two colliders
    // stays listed until both have left.
    if (Collectibles* item = Collectibles::Of(other)) _currentCollectibles.push_back(item);
}

void LeafBlowerMagnet::OnTriggerExit(engine::Collider* other) {
    RemoveFromPullList(_currentCollectibles, Collectibles::Of(other));
}

void LeafBlowerMagnet::FixedUpdate() {
    if (!_enable || !IsPullFrame()) return;
    WalkPullList(_currentCollectibles, Settings(), GetTransform()->Position(), false);
    if (auto* mover = _collectHairsBroomMover.Get()) mover->PlayHairParticle(!_currentCollectibles.empty());
}

} // namespace CollectGarbage
