#pragma once
// An overlay hosting one wandering element. Opening centres the element and
// starts its wandering; closing hides it and cancels its leg. The screen
// refresh after a resolution change does not reach it: a bubble on its way
// keeps its target, and its next targets use the new rectangle.
#include "engine/core/Ref.h"
#include "screens/Overlays/Floating3DItemOverlayUIElements/Floating3DItemOverlayUIElement.h"
#include "screens/Overlays/OverlayUI.h"

namespace UI::Overlays {

class Floating3DItemOverlayUI : public OverlayUI {
public:
    virtual void OnUpdated();

    // Scene data.
    engine::Ref<Floating3DItemOverlayUIElements::Floating3DItemOverlayUIElement>
        Floating3DItemOverlayUiElement;

protected:
    void OnInitialize() override {}
    void OnBeforeOpen(const std::any& parameters) override;
    void OnAfterOpen(const std::any& parameters) override;
    void OnBeforeClose() override {}
    void OnAfterClose() override;
};

// The money bubble's overlay, registered twice: primary (type 0) and secondary (type 6).
class Floating3DRewardedMoneyBubbleOverlayUI : public Floating3DItemOverlayUI {};

} // namespace UI::Overlays
