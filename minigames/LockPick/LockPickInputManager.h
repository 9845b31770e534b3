#pragma once
// The pick's pointer input, shared by both locks: the primary finger's
// press, moves and release as callbacks. Another finger taking over the
// primary role is not a release: the pick stays held.
#include "engine/core/Event.h"
#include "game/Input/PlayerInputBase.h"

namespace MiniGame::LockPick_Minigame::LockPick_Scripts {

class LockPickInputManager : public PlayerInputBase {
public:
    engine::Event<const engine::PointerEventData&> OnDrag;
    engine::Event<> OnSelected;
    engine::Event<> OnReleased;

    // Template data.
    bool _multiTouchSupport = true;

protected:
    void OnObjectDragged(const engine::PointerEventData& data) override { OnDrag.Raise(data); }
    void OnObjectSelected(const engine::PointerEventData&) override { OnSelected.Raise(); }
    void OnObjectReleased(const engine::PointerEventData&) override { OnReleased.Raise(); }
    void OnFingerChanged(const engine::PointerEventData&, int) override {}
    void OnMultitouchOtherFingersDragged(const engine::PointerEventData&) override {}
    void InitOnActivate() override { MultiTouchSupport = _multiTouchSupport; }
};

} // namespace MiniGame::LockPick_Minigame::LockPick_Scripts
