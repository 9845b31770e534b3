/*
 * Takes a coin out of play once: the flag and the disabled collider stop further touches at once,
 * while the object itself stays active until the shrink has ended.
 */
#include "minigames/ThiefRunner/ThiefRunner_Collectibles.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"

void ThiefRunner_Collectibles::Collect() {
    if (_collected) return;
    _collected = true;
    Managers::VibrationManager::Vibrate(engine::HapticPattern::SoftImpact);
    auto* collider = _collider.Get();
    if (!collider) {
        // Without a collider there is no transform to shrink, so the coin vanishes immediately.
        GetGameObject()->SetActive(false);
        return;
    }
    collider->SetEnabled(false);
    engine::Ref<engine::GameObject> self(GetGameObject());
    engine::Tween::Scale(engine::Ref<engine::Transform>(collider->GetTransform()), engine::Vector3::Zero(),
                         ShrinkSeconds)
        .SetEase(_curve)
        .SetOnComplete([self] {
            // The object may be gone when the tween ends, hence the reference checked here.
            if (auto* go = self.Get()) go->SetActive(false);
        });
}
