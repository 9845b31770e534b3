#pragma once
// A coin on the floor: touched, it shrinks away in 0.3 s and ticks. It pays nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics3d/Collider.h"

namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts {

class StealthCoinBehaviour : public engine::Component {
public:
    static constexpr float ShrinkSeconds = 0.3f;

    void Collect();
    bool IsCollected() const { return _collected; }

    // ---- Template data ----
    engine::Ref<engine::Collider> _collider;
    engine::AnimationCurve _curve;

private:
    bool _collected = false;
};

} // namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts
