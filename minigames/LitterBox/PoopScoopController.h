#pragma once
// The scoop. From its first enabled frame it hears the drag input: a press
// plays HeavyImpact and starts the tilt, a drag moves the target inside
// its box (_stepSize world units a pixel; screen up is world +z) and, when
// it moved more than a pixel, keeps the pulses going. Each frame the hand
// and scoop smooth-damp onto the target and, after the first press, the
// scoop tilts 35 degrees a unit away from the box's centre on each axis;
// every 0.25 s of pulsing plays the pattern vibrator. Dispose unhooks the
// input and stops the haptics.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/math/Vector3.h"
#include "game/Haptics/AHAPVibrator.h"
#include "minigames/LitterBox/LitterBoxInputManager.h"

namespace MiniGame::LitterBox_Minigame::LitterBox_Scripts {

class PoopScoopController : public engine::Component {
public:
    static constexpr float TiltPerUnit = 35.0f;
    static constexpr float YawDegrees = 12.181f;
    static constexpr float PulseSeconds = 0.25f;
    static constexpr float SkipAbove = 365.0f;
    static constexpr float StillPixels = 1.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Dispose();
    // For the scoop's animation events.
    void Animate(bool isOpening);

    bool FirstTouch() const { return _firstTouch; }
    bool OnDragging() const { return _onDragging; }
    const engine::Vector3& CurrentEulerAngles() const { return _currentEulerAngles; }
    const engine::Vector3& CharModelPos() const { return _charModelPos; }
    // The tilt for a target, from the previous one (kept on an axis whose target is on the centre).
    engine::Vector3 TiltFor(const engine::Vector3& target, const engine::Vector3& previous) const;

    // ---- Scene data ----
    engine::Ref<AHAPVibrator> Vibrator;
    engine::Ref<engine::GameObject> PoopScoop;
    engine::Ref<LitterBoxInputManager> _inputManager;
    engine::Ref<engine::Transform> _targetPosWithoutLerp;
    engine::Ref<engine::GameObject> CharacterModel;
    float ControlLerpSensitivity = 15.0f;
    float _stepSize = 0.01f;
    float _xMin = -1.0f, _xMax = 1.0f, _yMin = -1.0f, _yMax = 1.0f;

private:
    void Move(const engine::PointerEventData& data);
    void OnObjectSelected();
    void OnObjectRelease();

    float _timer = 0.0f;
    bool _isGameFinished = false;
    engine::Vector3 _currentEulerAngles;
    engine::Ref<engine::Animator> _animator;
    engine::Vector3 _charModelPos;
    engine::Vector3 vel;
    bool _firstTouch = false;
    bool _onDragging = false;
    float _elapsed = 0.0f;
};

} // namespace MiniGame::LitterBox_Minigame::LitterBox_Scripts
