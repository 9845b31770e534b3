#pragma once
// A ready-made input: the primary pointer's press, moves and release as
// events, with multi-touch hand-over on by default (a finger taking over
// raises nothing; its later moves raise DragInput).
#include "engine/core/Event.h"
#include "game/Input/PlayerInputBase.h"

namespace GameMechBehaviours::GameItems {

class DragInputHandler : public PlayerInputBase {
public:
    using PointerEvent = engine::Event<const engine::PointerEventData&>;

    PointerEvent PointerDownInput;
    PointerEvent DragInput;
    PointerEvent PointerUpInput;

    // Scene data.
    bool _multiTouchSupport = true;

protected:
    void OnMultitouchOtherFingersDragged(const engine::PointerEventData&) override {}
    void OnObjectDragged(const engine::PointerEventData& data) override { DragInput.Raise(data); }
    void OnObjectSelected(const engine::PointerEventData& data) override { PointerDownInput.Raise(data); }
    void OnObjectReleased(const engine::PointerEventData& data) override { PointerUpInput.Raise(data); }
    void OnFingerChanged(const engine::PointerEventData&, int) override {}
    void InitOnActivate() override { MultiTouchSupport = _multiTouchSupport; }
};

} // namespace GameMechBehaviours::GameItems
