#pragma once
// The pointer relay: the event system's press, drag and release deliveries
// on this object become instance events, and press and release also static
// events that hear every relay in the scene (after that relay's own
// subscribers). A disabled relay receives nothing, so disabling it silences
// every event here.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/PointerEventData.h"
#include "engine/input/PointerHandlers.h"

class InputEventHandler : public engine::Component,
                          public engine::IPointerDown,
                          public engine::IPointerUp,
                          public engine::IDrag {
public:
    using PointerEvent = engine::Event<const engine::PointerEventData&>;

    PointerEvent PointerDowned;
    PointerEvent PointerDragged;
    PointerEvent PointerUpped;
    static inline PointerEvent PointerDownStatic;
    static inline PointerEvent PointerUpStatic;

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;
};
