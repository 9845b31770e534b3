/*
 * Passes each physics callback on as the event for the same contact phase, with its argument
 * unchanged and nothing filtered or stored. Trigger events carry the other collider; collision
 * events carry the whole collision record.
 */
#include "game/Relays/CollisionDetector.h"

namespace Utilities {

void CollisionDetector::OnTriggerEnter(engine::Collider* other) {
    TriggerEntered.Raise(other);
}
void CollisionDetector::OnTriggerStay(engine::Collider* other) {
    TriggerStayed.Raise(other);
}
void CollisionDetector::OnTriggerExit(engine::Collider* other) {
    TriggerExited.Raise(other);
}
void CollisionDetector::OnCollisionEnter(const engine::Collision& collision) {
    CollisionEntered.Raise(collision);
}
void CollisionDetector::OnCollisionStay(const engine::Collision& collision) {
    CollisionStayed.Raise(collision);
}
void CollisionDetector::OnCollisionExit(const engine::Collision& collision) {
    CollisionExited.Raise(collision);
}

} // namespace Utilities
