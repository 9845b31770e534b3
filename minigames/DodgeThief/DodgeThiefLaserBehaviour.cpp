/*
 * Reports a catch when a collider carrying a limb checker enters the beam; the flag it tests sits
 * on the thief, so all beams pointing to him share it.
 */
#include "minigames/DodgeThief/DodgeThiefLaserBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider.h"
#include "minigames/DodgeThief/DodgeThiefBodyLaserChecker.h"
#include "minigames/DodgeThief/ThiefBodyController.h"

namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts {

void DodgeThiefLaserBehaviour::OnTriggerEnter(engine::Collider* other) {
    auto* go = other ? other->GetGameObject() : nullptr;
    auto* thief = ThiefBodyController.Get();
    if (!go || !thief || thief->IsCaught || !go->GetComponent<DodgeThiefBodyLaserChecker>()) return;
    // Set before the call, so another beam entered during ThiefCaught already returns above.
    thief->IsCaught = true;
    thief->ThiefCaught();
}

} // namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts
