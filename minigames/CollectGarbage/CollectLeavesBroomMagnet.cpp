/*
 * Keeps the list of loot the broom is pulling and applies the pull in physics steps. Trigger
 * entries and exits and the bin's removal event edit the list, and FixedUpdate walks it with the
 * settings from the scene. Items can join before Initialize, but nothing is pulled until it has
 * run.
 */
#include "minigames/CollectGarbage/CollectLeavesBroomMagnet.h"

#include "engine/core/GameObject.h"
#include "minigames/CollectGarbage/CollectLeavesBroomMover.h"
#include "minigames/CollectGarbage/Collectibles.h"

namespace CollectGarbage {

void CollectLeavesBroomMagnet::Initialize() {
    _startPosition = GetTransform()->Position();
    // The mover is looked up on the broom's own object; without one the pull still works but no
    // loot spray is switched on.
    _collectHairsBroomMover = GetComponent<CollectLeavesBroomMover>();
    _enable = true;
}

// The manager attaches this to the bin's DeleteLeafFromBroom, so the broom stops pulling an item
// that the bin has caught.
void CollectLeavesBroomMagnet::RemoveHairFromList(Collectibles* c) {
    RemoveFromPullList(_currentCollectibles, c);
}

void CollectLeavesBroomMagnet::AttractOrRepel(engine::Rigidbody* colRigidbody,
                                              const engine::Vector3& position) const {
    ApplyMagnetForce(Settings(), colRigidbody, position);
}

void CollectLeavesBroomMagnet::OnTriggerEnter(engine::Collider* other) {
    Collectibles* item = Collectibles::Of(other);
    if (item && JoinsPullList(*item, GetTransform()->Position(), true)) _currentCollectibles.push_back(item);
}

void CollectLeavesBroomMagnet::OnTriggerExit(engine::Collider* other) {
    RemoveFromPullList(_currentCollectibles, Collectibles::Of(other));
}

void CollectLeavesBroomMagnet::FixedUpdate() {
    if (!_enable || !IsPullFrame()) return;
    WalkPullList(_currentCollectibles, Settings(), GetTransform()->Position(), true);
    // Tested after the walk, because the walk can take the last item off the list.
    if (auto* mover = _collectHairsBroomMover.Get(); mover && !_currentCollectibles.empty())
        mover->PlayHairParticle(true);
}

} // namespace CollectGarbage
