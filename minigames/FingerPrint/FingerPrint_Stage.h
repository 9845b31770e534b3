#pragma once
// A stage of the play: a paint stage or a pick stage, started and ended by
// the gameplay's stage machine.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class FingerPrint_Gameplay;

class FingerPrint_Stage : public engine::Component {
public:
    virtual void Gameplay(FingerPrint_Gameplay* gameplay) = 0;
    virtual void StartStage() = 0;
    virtual void EndStage() = 0;

    // ---- Template data ----
    engine::Ref<engine::Animator> _stageAnimator;
};
