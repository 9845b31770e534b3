/*
 * Listens for drags from Start until the first sideways one, then hides its own object.
 */
#include "content/minigames/Getaway/GetawayHint.h"

#include "engine/core/GameObject.h"

#include <cmath>

namespace heist::content::getaway {

void GetawayHint::Start() {
    if (auto* input = Input.Get()) input->DragInput.Attach(this, &GetawayHint::OnDrag);
}

void GetawayHint::OnDestroy() {
    if (auto* input = Input.Get()) input->DragInput.Detach(this, &GetawayHint::OnDrag);
}

void GetawayHint::OnDrag(const engine::PointerEventData& data) {
    // Movement under one unit sideways, such as a purely vertical drag, leaves the hint up.
    if (std::fabs(data.Delta.x) < 1.0f) return;
    if (auto* input = Input.Get()) input->DragInput.Detach(this, &GetawayHint::OnDrag);
    GetGameObject()->SetActive(false);
}

} // namespace heist::content::getaway
