/*
 * Passes the overlay's opening, updating and closing on to its floating element, and does nothing
 * when none is set.
 */
#include "screens/Overlays/Floating3DItemOverlayUI.h"

#include "engine/core/GameObject.h"

namespace UI::Overlays {

void Floating3DItemOverlayUI::OnBeforeOpen(const std::any&) {
    if (auto* element = Floating3DItemOverlayUiElement.Get()) {
        // Cancels any running leg first, so that no tween pulls the element away from the centre
        // set next.
        element->Disable();
        element->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
    }
}

void Floating3DItemOverlayUI::OnAfterOpen(const std::any&) {
    if (auto* element = Floating3DItemOverlayUiElement.Get()) element->StartFloating();
}

void Floating3DItemOverlayUI::OnAfterClose() {
    if (auto* element = Floating3DItemOverlayUiElement.Get()) element->Disable();
}

void Floating3DItemOverlayUI::OnUpdated() {
    if (auto* element = Floating3DItemOverlayUiElement.Get()) element->UpdateFloating();
}

} // namespace UI::Overlays
