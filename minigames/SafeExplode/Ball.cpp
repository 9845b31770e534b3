/*
 * Spreads the collected state from ball to ball through contacts, reporting each newly collected
 * ball to the controller.
 */
#include "minigames/SafeExplode/Ball.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "minigames/SafeExplode/SafeExplodeController.h"

namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts {

void Ball::Touch(const engine::Collision2D& collision) {
    // Contacts that persist are tested too, so a plain ball already resting against another
    // follows once that one is collected.
    if (collected || !collision.collider) return;
    auto* other = collision.collider->GetComponent<Ball>();
    if (other && other->collected) Collect();
}

void Ball::Collect() {
    if (collected) return;
    // Set before the controller is told, so a repeated call stops at the check above.
    collected = true;
    if (auto* r = _renderer.Get()) r->SetSharedMaterial(collectedDropMat);
    if (auto* trail = _trailRenderer.Get()) trail->SetSharedMaterial(collectedDropMat);
    if (auto* controller = SafeExplodeController::Instance()) controller->OnObjectCollected();
}

} // namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts
