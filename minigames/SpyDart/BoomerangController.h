#pragma once
// Steers the boomerang. While the component is enabled (from Initialize,
// the intro's event) the flight carrier flies along its own forward axis
// at _speed, the model eases onto the steering target and spins by
// _perSecond, and a held finger pulses MediumImpact and SoftImpact in
// turn every _vibrationSpeed seconds. A drag moves the steering target
// inside its box (_stepSize local units a pixel) and rolls the carrier by
// 20 degrees per unit of x. A press plays HeavyImpact, a release SoftImpact.
// Dispose (a contact, or the minigame going away) unhooks the input and
// stops the flight; the pulse period is 0.3 s from then on.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/math/Vector3.h"
#include "minigames/LitterBox/LitterBoxInputManager.h"

namespace MiniGame::SpyDart_Minigame::SpyDart_Scripts {

class BoomerangBehaviour;

class BoomerangController : public engine::Component {
public:
    static constexpr float RollPerUnit = 20.0f;
    static constexpr float StoppedPulseSeconds = 0.3f;
    // The rewarded skin's item.
    static constexpr int RewardedSkinItem = 1;

    void Start() override;
    void Update() override;

    void Initialize();
    void Dispose();
    // Unhooks the input, stops the pulses and the flight.
    void Stop();
    void LateStop();
    void HandleBoomerangSkin();

    bool IsSteering() const { return _enabled; }
    float Speed() const { return _speed; }
    float VibrationSpeed() const { return _vibrationSpeed; }

    // ---- Scene data ----
    engine::Ref<BoomerangBehaviour> _behaviour;
    engine::Ref<LitterBox_Minigame::LitterBox_Scripts::LitterBoxInputManager> _inputManager;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Transform> _sideMovementTransform;
    engine::Ref<engine::Transform> _forwardMovementTransform;
    engine::Ref<engine::GameObject> CharacterModel;
    float ControlLerpSensitivity = 5.0f;
    float _stepSize = 0.05f;
    float _xMin = -1.0f, _xMax = 1.0f, _yMin = -1.0f, _yMax = 1.0f;
    engine::Ref<engine::GameObject> _defaultBoomerang;
    engine::Ref<engine::GameObject> _rewardedBoomerang;
    float _speed = 5.0f;
    engine::Vector3 _perSecond{0, 720, 0};

private:
    void Move(const engine::PointerEventData& data);
    void OnObjectSelected();
    void OnObjectRelease();
    void UnhookInput();

    engine::Vector3 _charModelPos;
    engine::Vector3 vel;
    bool _enabled = false;
    float _elapsed = 0.0f;
    float _vibrationSpeed = 0.1f;
    bool _discontinuousPlaying = false;
    bool _vibrateSwitch = false;
};

} // namespace MiniGame::SpyDart_Minigame::SpyDart_Scripts
