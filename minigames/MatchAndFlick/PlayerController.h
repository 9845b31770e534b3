#pragma once
// The thief's hand. Dragging moves the aim point inside its box (each step
// the pointer's movement times the frame time and _smoothSpeed, held at the
// box's edges) and turns the hand to it; lifting the finger flicks the
// match: the flying match leaves along the path at 18 a second, spinning
// 1440 degrees in its first second, and control stays off until the next
// match is ready.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/extras/SplineRenderer.h"
#include "engine/input/PointerEventData.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/Input/DragInputHandler.h"
#include "minigames/MatchAndFlick/MatchTrigger.h"
#include "minigames/MatchAndFlick/SplineController.h"

namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts {

class PlayerController : public engine::Component {
public:
    static constexpr float FlightSpeed = 18.0f;
    static constexpr float SpinDegrees = 1440.0f;
    static constexpr float SpinSeconds = 1.0f;
    static constexpr const char* ReloadTrigger = "Reload";
    static constexpr const char* FlickTrigger = "Flick";

    struct AimBox {
        float XMin, XMax, YMin, YMax;
    };
    // The aim point after one pointer movement `delta` (pixels); z is kept.
    static engine::Vector3 AimStep(const engine::Vector3& at, const engine::Vector2& delta, float frameTime,
                                   float smoothSpeed, const AimBox& box);

    void Init(GameMechBehaviours::GameItems::DragInputHandler* inputHandler);
    void NewMatch();
    void Control_Start();
    void Control_Stop();
    void FireOnRelease();
    void StopMatch();

    SplineController* GetSplineController() const { return _splineController.Get(); }
    engine::GameObject* Crosshair() const { return _crosshair.Get(); }
    engine::SplineRenderer* GetSplineRenderer() const { return _splineRenderer.Get(); }
    MatchTrigger* Match() const { return _matchTrigger.Get(); }
    bool AllowControl() const { return _allowControl; }
    bool ControlStarted() const { return _controlStarted; }
    bool Flying() const;
    AimBox Box() const { return {_xClampMin, _xClampMax, _yClampMin, _yClampMax}; }

    // ---- Scene data ----
    engine::Ref<engine::Transform> _modelParent;
    engine::Ref<engine::Animator> _modelAnimator;
    engine::Ref<engine::Transform> _lookTarget;
    engine::Ref<SplineController> _splineController;
    engine::Ref<MatchTrigger> _matchTrigger;
    engine::Ref<engine::GameObject> _matchModel;
    engine::Ref<engine::GameObject> _animatorMatchModel;
    engine::Ref<engine::GameObject> _crosshair;
    engine::Ref<engine::SplineRenderer> _splineRenderer;
    float _smoothSpeed = 1.0f;
    float _xClampMin = -1.0f;
    float _xClampMax = 1.0f;
    float _yClampMin = -1.0f;
    float _yClampMax = 1.0f;

private:
    void Control_OnInputDown(const engine::PointerEventData& data);
    void Control_OnInputUp(const engine::PointerEventData& data);
    void Control_OnDrag(const engine::PointerEventData& data);
    void LookTargetUpdate(const engine::PointerEventData& data);
    void OnPathEnd();

    engine::Ref<GameMechBehaviours::GameItems::DragInputHandler> _inputHandler;
    bool _allowControl = false;
    bool _controlStarted = false;
    engine::Vector3 _targetPos;
    float _xTranslation = 0;
    float _yTranslation = 0;
};

} // namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts
