#pragma once
// SandPaint's finger relay: press, drags and lift of the tracked finger.
// With multi-touch on, lifting it while another finger is down hands the
// tracking over without a release, so the sand keeps flowing until the
// last finger is up.
#include "engine/core/Event.h"
#include "game/Input/PlayerInputBase.h"

namespace MiniGame::SandPaint::Scripts {

class VacuumInputManager : public PlayerInputBase {
public:
    bool _multiTouchSupport = true;

    engine::Event<const engine::PointerEventData&> OnDrag;
    engine::Event<> OnSelected;
    engine::Event<> OnReleased;

protected:
    void OnMultitouchOtherFingersDragged(const engine::PointerEventData&) override {}
    void OnObjectDragged(const engine::PointerEventData& data) override { OnDrag.Raise(data); }
    void OnObjectSelected(const engine::PointerEventData&) override { OnSelected.Raise(); }
    void OnObjectReleased(const engine::PointerEventData&) override { OnReleased.Raise(); }
    void OnFingerChanged(const engine::PointerEventData&, int) override {}
    void InitOnActivate() override { MultiTouchSupport = _multiTouchSupport; }
};

} // namespace MiniGame::SandPaint::Scripts
