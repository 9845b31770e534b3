#pragma once
// DrawEscape's pointer input: the primary finger's press, moves and release
// as callbacks. Multi-touch is on, so a second finger is tracked but never
// draws, and when the drawing finger lifts while another is down that one
// takes over the drawing (its lift is the release).
#include "engine/core/Event.h"
#include "game/Input/PlayerInputBase.h"

namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts {

class DrawEscapeInputManager : public PlayerInputBase {
public:
    engine::Event<const engine::PointerEventData&> OnSelect;
    engine::Event<const engine::PointerEventData&> OnDrag;
    engine::Event<> OnRelease;

protected:
    void OnMultitouchOtherFingersDragged(const engine::PointerEventData&) override {}
    void OnObjectDragged(const engine::PointerEventData& data) override { OnDrag.Raise(data); }
    void OnObjectSelected(const engine::PointerEventData& data) override { OnSelect.Raise(data); }
    void OnObjectReleased(const engine::PointerEventData&) override { OnRelease.Raise(); }
    void OnFingerChanged(const engine::PointerEventData&, int) override {}
    void InitOnActivate() override { MultiTouchSupport = true; }
};

} // namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts
