/*
 * Places the joystick's graphics each frame from the input manager's state. LateUpdate converts
 * three screen points, the centre, a point on the rim and the finger, into the area's local space,
 * then derives position and size from them; a missing input or a failed conversion hides the stick
 * instead.
 */
#include "minigames/StealthMaster/StealthJoystickView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "minigames/StealthMaster/StealthMasterInputManager.h"

namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts {

using engine::Vector2;

void StealthJoystickView::Show(bool shown) {
    for (auto* rect : {_ring.Get(), _knob.Get()})
        if (rect && rect->GetGameObject()->ActiveSelf() != shown) rect->GetGameObject()->SetActive(shown);
}

void StealthJoystickView::LateUpdate() {
    auto* input = _input.Get();
    auto* area = _area.Get();
    if (!input || !area || input->IsReleased() || input->SteeringPointer() < 0) {
        Show(false);
        return;
    }
    auto* canvas = area->GetComponentInParent<engine::ui::Canvas>();
    const engine::Camera* camera = canvas ? canvas->EventCamera() : nullptr;
    Vector2 centre, edge, finger;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, input->Center(), camera,
                                                                          centre) ||
        !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *area, input->Center() + Vector2(input->Radius(), 0), camera, edge) ||
        !engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, input->CurrentPosition(),
                                                                          camera, finger)) {
        Show(false);
        return;
    }
    Show(true);
    // Subtracting the rect's centre turns local points into anchored positions for a ring and knob
    // anchored in the area's middle.
    Vector2 anchor = area->Rect().Center();
    // The rim point lies Radius pixels right of the centre, so its local offset is the radius in
    // canvas units: 100 pixels at 2 pixels a unit give 50, a ring of 100 and a knob of 45.
    float diameter = 2.0f * (edge.x - centre.x);
    if (auto* ring = _ring.Get()) {
        ring->SetAnchoredPosition(centre - anchor);
        ring->SetSizeDelta(Vector2(diameter, diameter));
    }
    if (auto* knob = _knob.Get()) {
        knob->SetAnchoredPosition(finger - anchor);
        knob->SetSizeDelta(Vector2(diameter, diameter) * KnobShare);
    }
}

} // namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts
