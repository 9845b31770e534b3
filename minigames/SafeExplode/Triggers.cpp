/*
 * Routes 2D contacts with balls: BallOf finds the Ball beside the collider, and each handler
 * leaves at once when there is none. The cup and camera triggers pass only collected balls on to
 * the controller or its camera, while the hazard removes the ball itself.
 */
#include "minigames/SafeExplode/Triggers.h"

#include "engine/physics2d/Collider2D.h"
#include "minigames/SafeExplode/Ball.h"
#include "minigames/SafeExplode/SafeExplodeController.h"

namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts {

Ball* BallOf(engine::Collider2D* collider) {
    return collider ? collider->GetComponent<Ball>() : nullptr;
}

void FinishTrigger::OnTriggerEnter2D(engine::Collider2D* other) {
    auto* ball = BallOf(other);
    if (!ball || !ball->collected) return;
    if (auto* controller = SafeExplodeController::Instance()) controller->OnObjectReachFinish();
}

void CameraMoveTrigger::OnTriggerEnter2D(engine::Collider2D* other) {
    auto* ball = BallOf(other);
    if (!ball || !ball->collected) return;
    if (auto* camera = SafeExplodeController::CameraController())
        camera->UpdateCamPos(GetTransform()->Position().y);
}

void ParticleTrigger::OnTriggerEnter2D(engine::Collider2D* other) {
    auto* ball = BallOf(other);
    if (!ball) return;
    bool wasCollected = ball->collected;
    other->SetEnabled(false);
    ball->GetGameObject()->SetActive(false);
    if (!wasCollected) return;
    for (auto& effect : _destroyParticles) {
        auto* go = effect.Get();
        // The first effect still inactive is taken, so two lost balls set off two different ones;
        // when all are active, a ball goes without an effect.
        if (go && !go->ActiveSelf()) {
            go->SetActive(true);
            return;
        }
    }
}

} // namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts
