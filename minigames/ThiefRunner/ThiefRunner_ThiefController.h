#pragma once
// One thief skin: its animators, the hop to the finish spot and the arrest.
// Busted runs once per thief; Win does nothing once the run was decided.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "minigames/ThiefRunner/ThiefRunner_Interaction.h"
#include "minigames/ThiefRunner/ThiefRunner_ThiefMovement.h"

class ThiefRunner_Gameplay;

class ThiefRunner_ThiefController : public engine::Component {
public:
    static constexpr float FinishMoveSeconds = 0.6f;

    ~ThiefRunner_ThiefController() override;
    void Init(ThiefRunner_Gameplay* gameplay);
    void Busted();
    void Win();
    bool IsBusted() const { return isBusted; }
    ThiefRunner_Gameplay* Gameplay() const;

    engine::Ref<ThiefRunner_Interaction> _interaction;
    engine::Ref<ThiefRunner_ThiefMovement> _movement;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Transform> _levelEndAnimTransform;
    engine::Ref<engine::Animator> _levelEndCharacterAnimator;
    engine::Ref<engine::GameObject> _levelEndObject;
    engine::Ref<Utilities::AnimEventTriggerDetector> _animEventTriggerDetector;
    // The skin's camera, with its animator.
    engine::Ref<engine::Animator> _cameraAnimator;

private:
    engine::Ref<ThiefRunner_Gameplay> _gameplay;
    bool isBusted = false;
};
