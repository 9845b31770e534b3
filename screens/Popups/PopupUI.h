#pragma once
// A popup; one is active at a time. Its input blocker lies behind its content
// and shows and hides with the popup's object; no code touches it.
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "screens/BaseUI.h"
#include "screens/Popups/PopupTypes.h"

namespace UI::Popups {

class PopupUI : public BaseUI {
public:
    Enums::PopupTypes PopupType() const { return _type; }

    // Scene data.
    Enums::PopupTypes _type = Enums::PopupTypes::LevelEndPopup;
    engine::Ref<engine::ui::Image> _backGroundInputBlocker;
};

} // namespace UI::Popups
