#pragma once
// The vault's pointer input: the primary finger's press, moves and release
// as callbacks. Multi-touch is on, so a second finger never turns the dial.
#include "engine/core/Event.h"
#include "game/Input/PlayerInputBase.h"

namespace MiniGame::VaultLockPick_Minigame::VaultLockPick_Scripts {

class VaultLockPickInputManager : public PlayerInputBase {
public:
    engine::Event<const engine::PointerEventData&> OnDrag;
    engine::Event<const engine::PointerEventData&> OnSelect;
    engine::Event<> OnRelease;

protected:
    void OnMultitouchOtherFingersDragged(const engine::PointerEventData&) override {}
    void OnObjectDragged(const engine::PointerEventData& data) override { OnDrag.Raise(data); }
    void OnObjectSelected(const engine::PointerEventData& data) override { OnSelect.Raise(data); }
    void OnObjectReleased(const engine::PointerEventData&) override { OnRelease.Raise(); }
    void OnFingerChanged(const engine::PointerEventData&, int) override {}
    void InitOnActivate() override { MultiTouchSupport = true; }
};

} // namespace MiniGame::VaultLockPick_Minigame::VaultLockPick_Scripts
