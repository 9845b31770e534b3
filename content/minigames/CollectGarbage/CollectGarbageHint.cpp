/*
 * Shows two prompts in turn and then hides itself, driven by the drag handler's press and drag
 * events.
 */
#include "content/minigames/CollectGarbage/CollectGarbageHint.h"

#include "engine/core/GameObject.h"

namespace heist::content::collectgarbage {

void CollectGarbageHint::Start() {
    if (auto* text = _text.Get()) text->SetText(TapText);
    if (auto* input = _input.Get()) {
        input->PointerDownInput.Attach(this, &CollectGarbageHint::OnPress);
        input->DragInput.Attach(this, &CollectGarbageHint::OnDrag);
    }
}

void CollectGarbageHint::OnDestroy() {
    Detach();
}

void CollectGarbageHint::Detach() {
    if (auto* input = _input.Get()) {
        input->PointerDownInput.Detach(this, &CollectGarbageHint::OnPress);
        input->DragInput.Detach(this, &CollectGarbageHint::OnDrag);
    }
}

void CollectGarbageHint::OnPress(const engine::PointerEventData&) {
    // Any reported press changes the text, and repeating it does no harm.
    if (auto* text = _text.Get()) text->SetText(DragText);
}

void CollectGarbageHint::OnDrag(const engine::PointerEventData&) {
    auto* mover = _mover.Get();
    // Drags made before the mover is enabled do not count, so the prompt stays until the broom can
    // really move.
    if (!mover || !mover->Enable) return;
    Detach();
    GetGameObject()->SetActive(false);
}

} // namespace heist::content::collectgarbage
