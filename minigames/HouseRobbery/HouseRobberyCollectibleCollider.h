#pragma once
// The tap receiver of a valuable, on a child with its collider: a press
// raises Collected; nothing else does anything (one finger).
#include "engine/core/Event.h"
#include "game/Input/PlayerInputBase.h"

namespace HouseRobbery {

class HouseRobberyCollectibleCollider : public PlayerInputBase {
public:
    engine::Event<> Collected;

protected:
    void OnMultitouchOtherFingersDragged(const engine::PointerEventData&) override {}
    void OnObjectDragged(const engine::PointerEventData&) override {}
    void OnObjectSelected(const engine::PointerEventData&) override { Collected.Raise(); }
    void OnObjectReleased(const engine::PointerEventData&) override {}
    void OnFingerChanged(const engine::PointerEventData&, int) override {}
    void InitOnActivate() override {}
};

} // namespace HouseRobbery
