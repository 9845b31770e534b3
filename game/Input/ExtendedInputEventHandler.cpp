/*
 * Passes pointer enter and exit deliveries on to the matching instance events; unlike press and
 * release, neither has a static counterpart.
 */
#include "game/Input/ExtendedInputEventHandler.h"

namespace Utilities {

void ExtendedInputEventHandler::OnPointerEnter(const engine::PointerEventData& data) {
    if (PointerEntered.HasSubscribers()) PointerEntered.Raise(data);
}

void ExtendedInputEventHandler::OnPointerExit(const engine::PointerEventData& data) {
    if (PointerExited.HasSubscribers()) PointerExited.Raise(data);
}

} // namespace Utilities
