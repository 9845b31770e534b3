#pragma once
// Moves the detector with the finger. A press swings the target over the
// object in the middle and unlocks the meter; drags move it over the table
// (x and z, in bounds), and the model glides after it with a critically
// damped spring. A release sends the target home and locks a full meter, so
// the reading stays up while the player chooses.
//
// The target's positions are written in world and in local coordinates as
// authored: its parent is expected at the origin.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/math/Vector3.h"

namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts {

class DiamondDetectorBehaviour;
class DiamondDetectorInputManager;

class DiamondDetectorController : public engine::Component {
public:
    static constexpr engine::Vector3 PressTarget{0.0f, 0.57f, 1.0f};
    static constexpr float DragHeight = 0.57f;
    static constexpr float PressIntensity = 0.85f;
    static constexpr float PressSharpness = 0.4f;
    static constexpr float ReleaseIntensity = 1.0f;
    static constexpr float ReleaseSharpness = 0.0f;
    static constexpr const char* TurnTrigger = "Turn";
    static constexpr const char* IdleTrigger = "Idle";

    // 1 - 0.5^(sensitivity × 0.01) seconds: 0.0340637 s for 5.
    static float SmoothTimeFor(float sensitivity);

    void Start() override;
    void Update() override;
    // Stops listening to the input relay.
    void Dispose();

    virtual void OnSelected();
    virtual void OnDrag(const engine::PointerEventData& data);
    virtual void OnReleased();

    engine::Vector3 InitialPosition() const { return _initialPosition; }
    bool Following() const { return _enabled; }

    // ---- Template data ----
    engine::Ref<DiamondDetectorInputManager> _inputManager;
    engine::Ref<DiamondDetectorBehaviour> _diamondDetector;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Transform> _targetPosWithoutLerp;
    engine::Ref<engine::GameObject> CharacterModel;
    float ControlLerpSensitivity = 5.0f;
    float _stepSize = 0.05f;
    float _xMin = -1.0f;
    float _xMax = 1.0f;
    float _yMin = -1.0f;
    float _yMax = 1.0f;

    engine::Vector3 _charModelPos;
    engine::Vector3 vel;

protected:
    void SetTrigger(const char* trigger);
    void UnlockMeter();
    void LockMeterWhenFull();
    engine::Transform* Target() const { return _targetPosWithoutLerp.Get(); }
    engine::Transform* Model() const;

    engine::Vector3 _initialPosition;
    bool _enabled = false;
    bool _subscribed = false;
};

} // namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts
