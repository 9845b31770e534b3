#pragma once
// The player's car, one per skin. It drives forward on its own once the
// chase starts it (the speed ramped up by a value tween), and while steering
// is on each drag of the held finger moves it sideways between the road's
// limits: the step is the drag's pixels times the frame time times
// _directionSpeed, so the feel follows the frame rate. The step actually
// taken goes to the body roll; a requested step above 0.3 lays skid marks.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "engine/render/ParticleSystem.h"
#include "game/Input/DragInputHandler.h"
#include "minigames/Getaway/CarAeroController.h"
#include "minigames/Getaway/SkidmarkTrailController.h"

namespace MiniGame::Getaway_Minigame::Getaway_Scripts {

class PlayerController : public engine::Component {
public:
    static constexpr float SkidStep = 0.3f;

    void Init(GameMechBehaviours::GameItems::DragInputHandler* inputHandler);
    void Control_Start();
    void Control_Stop();
    void MoveForward_Start();
    void MoveForward_Stop();
    void MoveForward_StartSlowly(float completeTime);
    void Move_Forward();
    void Move_Sides(const engine::PointerEventData& data);
    void OnCrash();
    void Fail();

    engine::Transform* CameraParent() const { return _cameraParent.Get(); }
    engine::Transform* CameraStartPos() const { return _cameraStartPos.Get(); }
    engine::Animator* AnimationParent() const { return _animationParent.Get(); }
    GameMechBehaviours::GameItems::DragInputHandler* InputHandler() const { return _inputHandler.Get(); }
    bool IsSteering() const { return _steering; }
    bool IsDriving() const { return _driving; }
    float CurrentForwardSpeed() const { return _currentForwardSpeed; }
    float LastDeltaX() const { return _deltaX; }
    float LastTranslation() const { return _xTranslation; }

    void Update() override { OnUpdate.Raise(); }
    void OnDestroy() override;

    engine::Event<> OnUpdate;

    // ---- Template data ----
    engine::Ref<engine::Transform> _forwardMovementTransform;
    engine::Ref<engine::Transform> _sideMovementTransform;
    engine::Ref<CarAeroController> _aero;
    engine::Ref<engine::ParticleSystem> _moneyParticle;
    engine::Ref<engine::GameObject> _failPolices;
    engine::Ref<SkidmarkTrailController> _skidmarkTrail;
    engine::Ref<engine::Transform> _cameraParent;
    engine::Ref<engine::Transform> _cameraStartPos;
    engine::Ref<engine::Animator> _animationParent;
    float _startSpeed = 12.0f;
    float _directionSpeed = 1.0f;
    float _xClampMin = -2.6f;
    float _xClampMax = 2.6f;

private:
    engine::Ref<GameMechBehaviours::GameItems::DragInputHandler> _inputHandler;
    engine::Subscription _dragSubscription;
    float _deltaX = 0.0f;
    float _xTranslation = 0.0f;
    float _currentForwardSpeed = 0.0f;
    bool _steering = false;
    bool _driving = false;
    uint64_t _rampTween = 0;
};

} // namespace MiniGame::Getaway_Minigame::Getaway_Scripts
