#pragma once
// The pouring spoon: drags move a target point inside a rectangle (20 px
// of finger movement is one world unit at the default step) and the spoon
// model glides after it; while the finger is down haptics tick every
// 0.15 s, alternating soft and heavy.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEventData.h"
#include "engine/math/Vector3.h"

namespace MiniGame::SandPaint::Scripts {

class VacuumInputManager;

class SpoonController : public engine::Component {
public:
    static constexpr float TickSeconds = 0.15f;

    engine::Ref<VacuumInputManager> _inputManager;
    engine::Ref<engine::GameObject> _paintObject;
    engine::Ref<engine::Transform> _targetPosWithoutLerp;
    engine::Ref<engine::GameObject> CharacterModel;
    float ControlLerpSensitivity = 5.0f;
    float _stepSize = 0.05f;
    float _xMin = -1, _xMax = 1;
    float _yMin = -1, _yMax = 1;
    engine::Vector3 _charModelPos;
    engine::Vector3 vel;

    void Move(const engine::PointerEventData& data);
    void Dispose();

    bool IsPouring() const { return _discontinuousPlaying; }
    float SmoothTime() const;

protected:
    void Start() override;
    void Update() override;

private:
    void OnPress();
    void OnRelease();

    bool _enabled = false;
    float _elapsed = 0;
    bool _discontinuousPlaying = false;
    bool _vibrateSwitch = false;
    bool _subscribed = false;
};

} // namespace MiniGame::SandPaint::Scripts
