#pragma once
// SpectrumFixer's pointer input: the primary finger's press, moves and
// release as callbacks, the same three-event relay DrawEscape uses. The
// knob listens to the moves; press and release drive the haptics.
#include "engine/core/Event.h"
#include "game/Input/PlayerInputBase.h"

namespace MiniGame::SpectrumFixer_Minigame::SpectrumFixer_Scripts {

class SpectrumFixerInputManager : public PlayerInputBase {
public:
    engine::Event<const engine::PointerEventData&> OnDrag;
    engine::Event<> OnSelected;
    engine::Event<> OnReleased;

    // Scene data.
    bool _multiTouchSupport = true;

protected:
    void OnMultitouchOtherFingersDragged(const engine::PointerEventData&) override {}
    void OnObjectDragged(const engine::PointerEventData& data) override { OnDrag.Raise(data); }
    void OnObjectSelected(const engine::PointerEventData&) override { OnSelected.Raise(); }
    void OnObjectReleased(const engine::PointerEventData&) override { OnReleased.Raise(); }
    void OnFingerChanged(const engine::PointerEventData&, int) override {}
    void InitOnActivate() override { MultiTouchSupport = _multiTouchSupport; }
};

} // namespace MiniGame::SpectrumFixer_Minigame::SpectrumFixer_Scripts
