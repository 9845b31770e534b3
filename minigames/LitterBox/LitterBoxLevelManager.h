#pragma once
// The intro's animated object: its animator runs from its first frame, and
// the clip's end event (OnAnimationEnd) stops it and hands the scoop over.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace MiniGame::LitterBox_Minigame::LitterBox_Scripts {

class PoopScoopController;

class LitterBoxLevelManager : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    // For the intro's animation event.
    void OnAnimationEnd();

    // ---- Scene data ----
    engine::Ref<PoopScoopController> _controller;

private:
    engine::Ref<engine::Animator> _animator;
};

} // namespace MiniGame::LitterBox_Minigame::LitterBox_Scripts
