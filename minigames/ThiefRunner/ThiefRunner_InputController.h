#pragma once
// The runner's finger: a press is a tap, a drag of the held finger reports
// its horizontal movement in pixels. Other fingers and the release say nothing.
#include "engine/core/Event.h"
#include "game/Input/PlayerInputBase.h"

class ThiefRunner_InputController : public PlayerInputBase {
public:
    engine::Event<float> OnDrag;
    engine::Event<> OnSelect;

protected:
    void OnMultitouchOtherFingersDragged(const engine::PointerEventData&) override {}
    void OnObjectDragged(const engine::PointerEventData& data) override { OnDrag.Raise(data.Delta.x); }
    void OnObjectSelected(const engine::PointerEventData&) override { OnSelect.Raise(); }
    void OnObjectReleased(const engine::PointerEventData&) override {}
    void OnFingerChanged(const engine::PointerEventData&, int) override {}
    void InitOnActivate() override { MultiTouchSupport = true; }
};
