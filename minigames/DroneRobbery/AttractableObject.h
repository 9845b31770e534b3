#pragma once
// A loot object. The magnet catches it once: OnAttract marks it caught and
// switches its colliders off before anything else, so an object bobbing at
// the edge of the magnet, or flying back into it, never counts again. Then
// it raises OnCollected, starts its spin and plays a strong tap.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts {

class Rotator;

class AttractableObject : public engine::Component {
public:
    static constexpr float TapIntensity = 1.0f;
    static constexpr float TapSharpness = 1.0f;
    static constexpr float IdleDrop = 0.25f;
    static constexpr float IdleLegSeconds = 1.0f;

    void Start() override;

    // False (and nothing happens) when it was caught already.
    bool OnAttract();
    // The endless bob under the magnet, once it has arrived there.
    void Idle();
    void DisableRotator();

    bool IsCaught() const { return _caught; }

    engine::Event<> OnCollected;

    // ---- Scene data ----
    engine::Ref<Rotator> _rotator;

private:
    bool _caught = false;
};

} // namespace MiniGame::DroneRobbery_Minigame::DroneRobbery_Scripts
