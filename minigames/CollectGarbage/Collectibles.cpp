/*
 * Routes both kinds of physics contact into one tag test that raises OnCollected, and finds the
 * item behind a collider for the magnets. Initialize must run first, or ActivateRigidbody finds no
 * body and does nothing.
 */
#include "minigames/CollectGarbage/Collectibles.h"

#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider.h"

namespace MiniGame::CollectDiamonds_Minigame::CollectDiamonds_Scripts {

void Collectibles::Initialize() {
    _rigidbody = GetComponent<engine::Rigidbody>();
}

Collectibles* Collectibles::Of(engine::Collider* collider) {
    if (!collider) return nullptr;
    // An item on the collider's own object wins; the body lookup serves colliders on child
    // objects.
    if (auto* item = collider->GetComponent<Collectibles>()) return item;
    auto* body = collider->AttachedRigidbody();
    return body ? body->GetComponent<Collectibles>() : nullptr;
}

void Collectibles::ActivateRigidbody() {
    auto* body = _rigidbody.Get();
    if (!body) return;
    body->SetConstraints(engine::RigidbodyConstraints::None);
    body->SetIsKinematic(false);
}

void Collectibles::OnCollisionEnter(const engine::Collision& collision) {
    TouchedBy(collision.gameObject);
}

void Collectibles::OnTriggerEnter(engine::Collider* other) {
    TouchedBy(other ? other->GetGameObject() : nullptr);
}

void Collectibles::TouchedBy(engine::GameObject* other) {
    // Raised anew for each matching contact, so listeners must cope with repeats.
    if (other && other->CompareTag(FinishTag)) OnCollected.Raise(this);
}

} // namespace MiniGame::CollectDiamonds_Minigame::CollectDiamonds_Scripts
