/*
 * Plays the response of a touched thing itself: animator trigger, sparkle and vibration, chosen by
 * CollisionType.
 */
#include "minigames/RopeDrop/RopeDropCollision.h"

#include "game/Haptics/VibrationManager.h"

namespace RopeDrop {

void RopeDropCollision::OnHit() {
    switch (CollisionType) {
    case CollisionTypes::Coin:
        if (auto* animator = _animator.Get()) animator->SetTrigger("Coin");
        if (auto* sparkle = _particleSystem.Get()) sparkle->SetActive(true);
        Managers::VibrationManager::Vibrate();
        break;
    case CollisionTypes::Die:
        if (auto* animator = _animator.Get()) animator->SetTrigger("Die");
        Managers::VibrationManager::Vibrate(HapticPattern::Failure);
        break;
    // Nothing to do here: the thief's own trigger handler plays the win and its vibration.
    case CollisionTypes::FinishLine:
        break;
    }
}

} // namespace RopeDrop
