#pragma once
// The press: the presser comes down and up once, and half-way the object
// bursts into particles and is gone, with the minigame's advanced haptic.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace MiniGame::LitterBox_Minigame::LitterBox_Scripts {
class AHAPVibrator;
}

namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts {

class PressMachine : public engine::Component {
public:
    static constexpr float PressedY = 0.3f;
    static constexpr float PressSeconds = 0.6f;
    static constexpr float BurstAfterSeconds = 0.3f;
    static constexpr int BurstCount = 100;
    static constexpr float HapticIntensity = 0.44f;
    static constexpr float HapticSharpness = 1.0f;

    void Press();
    void Burst();
    // The object to crush next; returns where it goes (under the presser).
    engine::Transform* Set(engine::GameObject* object);
    engine::GameObject* Object() const { return _object.Get(); }

    // ---- Template data ----
    engine::Ref<engine::ParticleSystem> _explosiveParticle;
    engine::Ref<engine::Transform> _presser;
    engine::Ref<engine::Transform> _target;

protected:
    // The running minigame's haptic pattern.
    virtual MiniGame::LitterBox_Minigame::LitterBox_Scripts::AHAPVibrator* Vibrator() const;

    engine::Ref<engine::GameObject> _object;
};

} // namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts
