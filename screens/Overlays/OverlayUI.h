#pragma once
// An overlay drawn over the running level; any number are open at once.
// Updated tells every overlay that the screen's size changed.
#include "engine/core/Event.h"
#include "screens/BaseUI.h"
#include "screens/Overlays/OverlayTypes.h"

namespace UI::Overlays {

class OverlayUI : public BaseUI {
public:
    static inline engine::Event<> Updated;
    static void UpdateOverlays() { Updated.Raise(); }

    Enums::OverlayTypes OverlayType() const { return _type; }

    // Scene data.
    Enums::OverlayTypes _type = Enums::OverlayTypes::Floating3DRewardedPrimaryMoneyOverlayUI;
};

} // namespace UI::Overlays
