#pragma once
// The pointer relay that also hears the pointer entering and leaving its object.
#include "game/Input/InputEventHandler.h"

namespace Utilities {

class ExtendedInputEventHandler : public InputEventHandler,
                                  public engine::IPointerEnter,
                                  public engine::IPointerExit {
public:
    PointerEvent PointerEntered;
    PointerEvent PointerExited;

    void OnPointerEnter(const engine::PointerEventData& data) override;
    void OnPointerExit(const engine::PointerEventData& data) override;
};

} // namespace Utilities
