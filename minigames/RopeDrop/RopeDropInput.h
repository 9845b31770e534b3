#pragma once
// The screen-wide press of RopeDrop: a press is Selected, the lift of the
// tracked finger Released; drags, other fingers and finger changes mean
// nothing here.
#include "engine/core/Event.h"
#include "game/Input/PlayerInputBase.h"

namespace RopeDrop {

class RopeDropInput : public PlayerInputBase {
public:
    engine::Event<> Selected;
    engine::Event<> Released;

protected:
    void OnMultitouchOtherFingersDragged(const engine::PointerEventData&) override {}
    void OnObjectDragged(const engine::PointerEventData&) override {}
    void OnObjectSelected(const engine::PointerEventData&) override { Selected.Raise(); }
    void OnObjectReleased(const engine::PointerEventData&) override { Released.Raise(); }
    void OnFingerChanged(const engine::PointerEventData&, int) override {}
    void InitOnActivate() override { MultiTouchSupport = true; }
};

} // namespace RopeDrop
