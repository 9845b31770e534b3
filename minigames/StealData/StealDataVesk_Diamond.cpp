/*
 * Plays the collection of one diamond as two tweens, the second delayed by the length of the
 * first: it flies until 0.15 s and has shrunk away at 0.30 s.
 */
#include "minigames/StealData/StealDataVesk_Diamond.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"

void StealDataVesk_Diamond::Collect(engine::Transform* to) {
    // _collecting is never cleared, so a diamond is collected once. Without a target it stays
    // unset and a later call can still succeed.
    if (_collecting || !to) return;
    _collecting = true;
    engine::Ref<engine::Transform> self(GetTransform());
    engine::Tween::Move(self, to->Position(), FlySeconds);
    engine::Tween::Scale(self, engine::Vector3::Zero(), ShrinkSeconds)
        .SetDelay(FlySeconds)
        .SetEase(_curve)
        .SetOnComplete([self] {
            Managers::VibrationManager::Vibrate(engine::HapticPattern::SoftImpact);
            if (auto* t = self.Get()) t->GetGameObject()->SetActive(false);
        });
}
