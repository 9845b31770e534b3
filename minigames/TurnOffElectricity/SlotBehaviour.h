#pragma once
// One slot of the tablet: where a tile sits (its snap position, local to the
// tablet like the tiles) and whether a tile holds it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include "engine/render/SpriteRenderer.h"

namespace MiniGame::TurnOffElectricity_Minigame::TurnOffElectricity_Scripts {

class SlotBehaviour : public engine::Component {
public:
    static constexpr engine::Color EmptyColor{1.0f, 1.0f, 1.0f, 0.36f};

    int ID() const { return _id; }
    engine::Vector3 SnapPosition() const { return _snapPosition; }
    // Empty again: the slot sprite faded, nobody holds it.
    void Reset();

    // ---- Template data ----
    int _id = 0;
    engine::Ref<engine::SpriteRenderer> _slotSprite;
    engine::Vector3 _snapPosition;

    bool Reserved = false;
};

} // namespace MiniGame::TurnOffElectricity_Minigame::TurnOffElectricity_Scripts
