#pragma once
// The screen-wide input of the first part (prying the door or the box):
// the primary finger's press, drag and lift, handed on as they come. One
// finger only.
#include "engine/core/Event.h"
#include "engine/input/PointerEventData.h"
#include "game/Input/PlayerInputBase.h"

namespace CableConnection {

class CableConnectionCanvasInput : public PlayerInputBase {
public:
    engine::Event<const engine::PointerEventData&> PointerDowned;
    engine::Event<const engine::PointerEventData&> PointerDragged;
    engine::Event<const engine::PointerEventData&> PointerUpped;

protected:
    void OnMultitouchOtherFingersDragged(const engine::PointerEventData&) override {}
    void OnObjectDragged(const engine::PointerEventData& data) override { PointerDragged.Raise(data); }
    void OnObjectSelected(const engine::PointerEventData& data) override { PointerDowned.Raise(data); }
    void OnObjectReleased(const engine::PointerEventData& data) override { PointerUpped.Raise(data); }
    void OnFingerChanged(const engine::PointerEventData&, int) override {}
    void InitOnActivate() override { MultiTouchSupport = false; }
};

} // namespace CableConnection
