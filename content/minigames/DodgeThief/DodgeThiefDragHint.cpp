/*
 * Shows the hint text while the thief is under control, not caught, and at least one limb is still
 * enabled. The check runs in LateUpdate and touches the text object only when its state has to
 * change.
 */
#include "content/minigames/DodgeThief/DodgeThiefDragHint.h"

#include "minigames/DodgeThief/DodgeThiefBodyPartBehaviour.h"
#include "minigames/DodgeThief/DodgeThiefLevelManager.h"
#include "minigames/DodgeThief/ThiefBodyController.h"

namespace heist::content::dodgethief {

void DodgeThiefDragHint::LateUpdate() {
    auto* text = _text.Get();
    if (!text) return;
    auto* level = _level.Get();
    auto* thief = level ? level->Thief() : nullptr;
    bool show = false;
    if (thief && thief->IsControlling() && !thief->IsCaught)
        for (auto& limb : thief->BodyParts())
            if (limb && limb->Enabled) show = true;
    if (text->ActiveSelf() != show) text->SetActive(show);
}

} // namespace heist::content::dodgethief
