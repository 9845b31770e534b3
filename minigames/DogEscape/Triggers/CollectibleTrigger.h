#pragma once
// A pick-up on the track: "Collect" on its animator, and its object goes
// away 0.21 s later.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts::Triggers {

class CollectibleTrigger : public engine::Component {
public:
    static constexpr const char* CollectTrigger = "Collect";
    static constexpr float HideAfterSeconds = 0.21f;

    void Collect();

    bool isActivated = false;
    engine::Ref<engine::Animator> _animator;
};

} // namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts::Triggers
