/*
 * Reports the first contact with a safe zone through OnSafe, then stays quiet while IsSafeArea is
 * set.
 */
#include "minigames/DodgeThief/DodgeThiefBodyLaserChecker.h"

#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider.h"

namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts {

void DodgeThiefBodyLaserChecker::OnTriggerStay(engine::Collider* other) {
    auto* go = other ? other->GetGameObject() : nullptr;
    // Stay callbacks repeat for as long as the colliders overlap, so without the IsSafeArea test
    // OnSafe would be raised over and over.
    if (!go || !go->CompareTag(SafeZoneTag) || IsSafeArea || IsOnDeathZone) return;
    OnSafe.Raise();
    IsSafeArea = true;
}

} // namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts
