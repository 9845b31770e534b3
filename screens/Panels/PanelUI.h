#pragma once
// A full-screen panel; one is active at a time (the HUD is the only one).
#include "screens/BaseUI.h"
#include "screens/Panels/PanelTypes.h"

namespace UI::Panels {

class PanelUI : public BaseUI {
public:
    Enums::PanelTypes PanelType() const { return _type; }

    // Scene data.
    Enums::PanelTypes _type = Enums::PanelTypes::GamePanel;
};

} // namespace UI::Panels
