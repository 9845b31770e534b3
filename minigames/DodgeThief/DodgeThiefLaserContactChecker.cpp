/*
 * Marks a limb's checker as endangered while it stays in the zone and passes the warning on to its
 * limb.
 */
#include "minigames/DodgeThief/DodgeThiefLaserContactChecker.h"

#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider.h"
#include "minigames/DodgeThief/DodgeThiefBodyLaserChecker.h"
#include "minigames/DodgeThief/DodgeThiefBodyPartBehaviour.h"

namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts {

namespace {
DodgeThiefBodyLaserChecker* CheckerOf(engine::Collider* other) {
    auto* go = other ? other->GetGameObject() : nullptr;
    return go ? go->GetComponent<DodgeThiefBodyLaserChecker>() : nullptr;
}
} // namespace

void DodgeThiefLaserContactChecker::OnTriggerStay(engine::Collider* other) {
    auto* checker = CheckerOf(other);
    auto* limb = checker ? checker->BodyPartBehaviour.Get() : nullptr;
    // Enabled is tested on each stay, so a limb unlocked while already inside is warned at the
    // next one.
    if (!limb || !limb->Enabled) return;
    checker->IsSafeArea = false;
    checker->IsOnDeathZone = true;
    limb->ChangeMaterial(false);
}

// Clears only the zone flag, whether or not the limb is enabled. IsSafeArea stays false until a
// safe zone or ResetSafety marks the checker again.
void DodgeThiefLaserContactChecker::OnTriggerExit(engine::Collider* other) {
    if (auto* checker = CheckerOf(other)) checker->IsOnDeathZone = false;
}

} // namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts
