#pragma once
// The body roll of the player's car: each steering step tilts the body
// toward the side it moves to; between drags the stored step decays by
// _aeroBackNormal a frame until it falls inside the ±0.22 dead zone, where
// the car rights itself and the step is reset. Per frame, so the feel
// follows the frame rate.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace MiniGame::Getaway_Minigame::Getaway_Scripts {

class CarAeroController : public engine::Component {
public:
    static constexpr float MaxDelta = 1.5f;
    static constexpr float DeadZone = 0.22f;

    void Aero_SetDelta(float deltaX);
    void Aero_Start();
    void Aero_Stop();
    void Aero_Update();

    float AeroDelta() const { return _aeroDelta; }
    bool IsRolling() const { return _rolling; }

    void Update() override { OnUpdate.Raise(); }
    void OnDestroy() override { Aero_Stop(); }

    engine::Event<> OnUpdate;

    // ---- Template data ----
    engine::Ref<engine::Transform> _rotationParent;
    float _rotationSpeed = 10.0f;
    float _aeroBackNormal = 0.04f;
    float _aeroZeroRotSpeed = 0.6f;
    engine::Ref<engine::Transform> _zeroRotation;
    engine::Ref<engine::Transform> _maxLeftRotation;
    engine::Ref<engine::Transform> _maxRightRotation;

private:
    void TurnToward(engine::Transform* target, float fraction);

    float _aeroDelta = 0.0f;
    bool _rolling = false;
};

} // namespace MiniGame::Getaway_Minigame::Getaway_Scripts
