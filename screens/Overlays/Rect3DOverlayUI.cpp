/*
 * Passes the corners last stored by Floating3DItemOverlayUIsHandler to each rect element below, so
 * the handler must have measured them before an overlay opens.
 */
#include "screens/Overlays/Rect3DOverlayUI.h"

#include "engine/core/GameObject.h"
#include "screens/Overlays/Floating3DItemOverlayUIsHandler.h"
#include "screens/Overlays/Rect3DOverlayUIElements/Rect3DOverlayUIElement.h"

namespace UI::Overlays {

void Rect3DOverlayUI::UpdateRectTransforms() {
    engine::Vector3 topLeft = Floating3DItemOverlayUIsHandler::ViewportTopLeft();
    engine::Vector3 bottomRight = Floating3DItemOverlayUIsHandler::ViewportBottomRight();
    for (auto* element :
         GetGameObject()->GetComponentsInChildren<Rect3DOverlayUIElements::Rect3DOverlayUIElement>(true))
        element->UpdatePositionInWorldRect(topLeft, bottomRight);
}

// Later border changes do not reach the elements by themselves; UpdateRectTransforms has to be
// called again.
void Rect3DOverlayUI::OnBeforeOpen(const std::any&) {
    UpdateRectTransforms();
}

} // namespace UI::Overlays
