#pragma once
// The thief's animation state. Jumps leave the state at Jump or JumpDouble
// until a clip's event calls SetState_Run, so every grounded frame until
// then sets "EndJump" again; the clips' events SetState_Run, SetState_Jump
// and Empty reach this component by name.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts {

class AnimatorController : public engine::Component {
public:
    enum class AnimatorState { Empty = 0, Jump = 1, JumpDouble = 2, Run = 3 };

    static constexpr const char* RunTrigger = "Run";
    static constexpr const char* JumpTrigger = "Jump";
    static constexpr const char* DoubleJumpTrigger = "DoubleJump";
    static constexpr const char* StumbleTrigger = "Stumble";
    static constexpr const char* DeathTrigger = "Death";
    static constexpr const char* EmptyTrigger = "Empty";
    static constexpr const char* EndJumpTrigger = "EndJump";
    static constexpr const char* FinishTrigger = "Finish";

    void Run();
    void Jump();
    void DoubleJump();
    void EndJump();
    void Empty();
    void Stumble();
    void Death();
    void Finish();
    void SetState_Run() { _state = AnimatorState::Run; }
    void SetState_Jump() { _state = AnimatorState::Jump; }

    AnimatorState State() const { return _state; }

    // ---- Template data ----
    engine::Ref<engine::Animator> _animator;

private:
    void Trigger(const char* name);

    AnimatorState _state = AnimatorState::Empty;
};

} // namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts
