/*
 * Decides on each LateUpdate whether the hint belongs on screen, and sets its active state only
 * when that changes.
 */
#include "content/minigames/CableConnection/JoinHint.h"

namespace heist::content::cableconnection {

void JoinHint::LateUpdate() {
    auto* level = _level.Get();
    auto* hint = _hint.Get();
    if (!level || !hint) return;
    auto* canvas = level->Canvas.Get();
    // A level without a canvas counts as live too.
    bool live = !canvas || !canvas->GetGameObject()->ActiveInHierarchy();
    bool joined = false;
    for (auto& end : level->RopeControllers)
        if (end && live && !end->IsInteractable()) joined = true;
    bool show = live && !joined;
    if (hint->ActiveSelf() != show) hint->SetActive(show);
}

} // namespace heist::content::cableconnection
