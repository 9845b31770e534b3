#pragma once
// The money gun. A finger down asks for the spray and the haptic pulses, a
// finger up stops both; dragging moves the aim target inside its clamp box
// (_stepSize world units a pixel). Nothing happens before the first drag:
// from then on each frame switches the spray on once a press, pulses a
// light haptic every 0.125 s while the finger is down, eases the character
// model onto the aim target and turns it (x = -10 y, y = 7 x degrees).
// Dragging is heard only from Initialize (the intro's event) to Dispose.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "minigames/MoneyGun/MoneyGunCameraFollow.h"
#include "minigames/MoneyGun/MoneyGunInputManager.h"

namespace MiniGame::MoneyGun_Minigame::MoneyGun_Scripts {

class MoneyGunController : public engine::Component {
public:
    static constexpr float PulseSeconds = 0.125f;
    static constexpr float PulseIntensity = 0.75f;
    static constexpr float PulseSharpness = 1.0f;
    static constexpr float PitchPerUnit = -10.0f;
    static constexpr float YawPerUnit = 7.0f;

    void Start() override;
    void Update() override;

    // Aiming starts: drags are heard, the camera follows.
    void Initialize();
    // Hears no more input; the pulses stop.
    void Dispose();

    bool IsSprayOn() const;
    bool HasDragged() const { return !_firstTouch; }
    engine::Vector3 CurrentEulerAngles() const { return _currentEulerAngles; }

    // ---- Scene data ----
    engine::Ref<engine::ParticleSystem> ParticleSystem;
    engine::Ref<MoneyGunInputManager> _inputManager;
    engine::Ref<MoneyGunCameraFollow> _cameraFollow;
    engine::Ref<engine::Transform> _targetPosWithoutLerp;
    engine::Ref<engine::GameObject> CharacterModel;
    float ControlLerpSensitivity = 15.0f;
    float _stepSize = 0.01f;
    float _xMin = -1.0f, _xMax = 1.0f, _yMin = -1.0f, _yMax = 1.0f;

private:
    void OnSelected();
    void OnReleased();
    void OnDrag(const engine::PointerEventData& data);
    void SetEmission(bool on);

    engine::Vector3 _currentEulerAngles;
    engine::Vector3 _charModelPos;
    engine::Vector3 vel;
    bool _firstTouch = true;
    bool _particleEmit = false;
    bool _particleEmitOnce = false;
    float _elapsed = 0.0f;
    bool _discontinuousPlaying = false;
};

} // namespace MiniGame::MoneyGun_Minigame::MoneyGun_Scripts
