/*
 * Reduces the base class's pointer callbacks to two events without arguments, so a listener takes
 * the time between Tapping and Released as the hold. Drags and other fingers are overridden with
 * empty bodies and raise nothing.
 */
#pragma once
// The whole-screen hold: the primary finger's press and release, nothing else.
#include "engine/core/Event.h"
#include "game/Input/PlayerInputBase.h"

class StealData_InputController : public PlayerInputBase {
public:
    engine::Event<> Tapping;
    engine::Event<> Released;

protected:
    void OnObjectSelected(const engine::PointerEventData&) override { Tapping.Raise(); }
    void OnObjectReleased(const engine::PointerEventData&) override { Released.Raise(); }
    void OnObjectDragged(const engine::PointerEventData&) override {}
    void OnFingerChanged(const engine::PointerEventData&, int) override {}
    void OnMultitouchOtherFingersDragged(const engine::PointerEventData&) override {}
    void InitOnActivate() override { MultiTouchSupport = false; }
};
