/*
 * Re-raises each pointer delivery as events, skipping an event without subscribers.
 */
#include "game/Input/InputEventHandler.h"

void InputEventHandler::OnPointerDown(const engine::PointerEventData& data) {
    // This relay's own subscribers run first, so they have already handled the press when static
    // listeners hear it.
    if (PointerDowned.HasSubscribers()) PointerDowned.Raise(data);
    if (PointerDownStatic.HasSubscribers()) PointerDownStatic.Raise(data);
}

void InputEventHandler::OnPointerUp(const engine::PointerEventData& data) {
    if (PointerUpped.HasSubscribers()) PointerUpped.Raise(data);
    if (PointerUpStatic.HasSubscribers()) PointerUpStatic.Raise(data);
}

void InputEventHandler::OnDrag(const engine::PointerEventData& data) {
    if (PointerDragged.HasSubscribers()) PointerDragged.Raise(data);
}
