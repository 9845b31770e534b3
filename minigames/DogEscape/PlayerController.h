#pragma once
// One skin set's thief: taps from the input component become jumps, the
// movement component runs on this component's frame, and a stumble with a
// knock-back point puts him there in 0.2 s without control or collider
// before the run resumes.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/PointerEventData.h"
#include "game/Input/DragInputHandler.h"
#include "minigames/DogEscape/AnimatorController.h"
#include "minigames/DogEscape/MovementController.h"

namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts {

class PlayerController : public engine::Component {
public:
    static constexpr float KnockBackSeconds = 0.2f;
    static constexpr float GroundSeconds = 0.1f;

    engine::Transform* ModelParent() const { return _modelParent.Get(); }
    MovementController* MovementControl() const { return _movementControl.Get(); }
    AnimatorController* AnimatorControl() const { return _animatorControl.Get(); }

    void Init(GameMechBehaviours::GameItems::DragInputHandler* inputHandler);
    void Control_Start();
    void Control_Stop();
    void Control_PointerDown(const engine::PointerEventData& data);
    void Movement_Start();
    void Movement_Stop();
    void Model_SetActive(bool value);
    // afterHitPos may be null: then he only plays the stumble.
    void OnStumble(engine::Transform* afterHitPos);
    void SetLocalPosToGround();

    bool IsKnockedBack() const { return _knockedBack; }

    void Update() override;

    engine::Event<> OnUpdate;

    // ---- Template data ----
    engine::Ref<engine::Transform> _modelParent;
    engine::Ref<MovementController> _movementControl;
    engine::Ref<AnimatorController> _animatorControl;
    // The movement object's local height standing on the track: the caught
    // thief is put there.
    float _groundLocalHeight = -40.9f;

private:
    engine::Ref<GameMechBehaviours::GameItems::DragInputHandler> _inputHandler;
    bool _knockedBack = false;
};

} // namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts
