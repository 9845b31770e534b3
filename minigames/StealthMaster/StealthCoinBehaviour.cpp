/*
 * Collects a coin once: the collider goes off, the coin shrinks, and when the tween completes the
 * game is told and the objects are hidden.
 */
#include "minigames/StealthMaster/StealthCoinBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "minigames/StealthMaster/StealthMasterMiniGameManager.h"

namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts {

using engine::Ref;

void StealthCoinBehaviour::Collect() {
    auto* collider = _collider.Get();
    if (!collider || _collected) return;
    _collected = true;
    collider->SetEnabled(false);
    Ref<engine::GameObject> shrinking(collider->GetGameObject()), self(GetGameObject());
    auto shrink = engine::Tween::Scale(Ref<engine::Transform>(shrinking->GetTransform()),
                                       engine::Vector3::Zero(), ShrinkSeconds);
    if (_curve.Length() > 0) shrink.SetEase(_curve);
    // The coin counts only when the shrink ends. The callback holds Refs instead of this and
    // checks each, so an object that is gone by then is skipped.
    shrink.SetOnComplete([shrinking, self] {
        if (auto* game = StealthMasterMiniGameManager::Instance()) game->TakeCoin();
        if (auto* s = shrinking.Get()) s->SetActive(false);
        if (auto* s = self.Get()) s->SetActive(false);
    });
}

} // namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts
