#pragma once
// A coloured slot: its colour and, from creation on, the collider on its
// object. Kept for authored scenes that carry it; the joins do not use it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics3d/Collider.h"
#include "minigames/CableConnection/SlotColors.h"

namespace CableConnection {

class HarpSlot : public engine::Component {
public:
    void Awake() override { _collider = GetComponent<engine::Collider>(); }
    engine::Collider* GetCollider() const { return _collider.Get(); }

    SlotColors SlotColor = SlotColors::Red;

private:
    engine::Ref<engine::Collider> _collider;
};

} // namespace CableConnection
