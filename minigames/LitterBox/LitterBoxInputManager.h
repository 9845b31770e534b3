#pragma once
// The plain drag input SpyDart and LitterBox share: the tracked finger's
// press, moves and release as events. Another finger's moves and a hand-over
// of the tracked finger are ignored. Multi-touch is what the scene data says
// (off unless set), applied when the input activates.
#include "engine/core/Event.h"
#include "game/Input/PlayerInputBase.h"

namespace MiniGame::LitterBox_Minigame::LitterBox_Scripts {

class LitterBoxInputManager : public PlayerInputBase {
public:
    engine::Event<const engine::PointerEventData&> OnDrag;
    engine::Event<> OnSelected;
    engine::Event<> OnReleased;

    // ---- Scene data ----
    bool _multiTouchSupport = false;

protected:
    void OnMultitouchOtherFingersDragged(const engine::PointerEventData&) override {}
    void OnObjectDragged(const engine::PointerEventData& data) override { OnDrag.Raise(data); }
    void OnObjectSelected(const engine::PointerEventData&) override { OnSelected.Raise(); }
    void OnObjectReleased(const engine::PointerEventData&) override { OnReleased.Raise(); }
    void OnFingerChanged(const engine::PointerEventData&, int) override {}
    void InitOnActivate() override { MultiTouchSupport = _multiTouchSupport; }
};

} // namespace MiniGame::LitterBox_Minigame::LitterBox_Scripts
