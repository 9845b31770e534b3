#pragma once
// The detector's pointer input, a collider behind the buttons: the primary
// finger's press, moves and release as callbacks. Another finger taking
// over the primary role is not a release: the detector stays held.
#include "engine/core/Event.h"
#include "game/Input/PlayerInputBase.h"

namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts {

class DiamondDetectorInputManager : public PlayerInputBase {
public:
    engine::Event<const engine::PointerEventData&> OnDrag;
    engine::Event<> OnSelected;
    engine::Event<> OnReleased;

    // ---- Template data ----
    bool _multiTouchSupport = true;

protected:
    void OnMultitouchOtherFingersDragged(const engine::PointerEventData&) override {}
    void OnObjectDragged(const engine::PointerEventData& data) override { OnDrag.Raise(data); }
    void OnObjectSelected(const engine::PointerEventData&) override { OnSelected.Raise(); }
    void OnObjectReleased(const engine::PointerEventData&) override { OnReleased.Raise(); }
    void OnFingerChanged(const engine::PointerEventData&, int) override {}
    void InitOnActivate() override { MultiTouchSupport = _multiTouchSupport; }
};

} // namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts
