#pragma once
// An overlay of world-space elements laid out in the overlay camera's
// rectangle; the layout is taken as it opens.
#include "screens/Overlays/OverlayUI.h"

namespace UI::Overlays {

class Rect3DOverlayUI : public OverlayUI {
public:
    // Lays every rect element below the overlay, inactive ones too, into the current rectangle.
    virtual void UpdateRectTransforms();

    // Scene data; the overlay does not consult it.
    bool _update = false;

protected:
    void OnInitialize() override {}
    void OnBeforeOpen(const std::any& parameters) override;
};

} // namespace UI::Overlays
