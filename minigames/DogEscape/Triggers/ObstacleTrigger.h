#pragma once
// An obstacle's body: running into it stumbles the thief, who is put at
// afterHitPos when it has one. "Hit" and "Top" go to its animator.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts::Triggers {

class ObstacleTrigger : public engine::Component {
public:
    static constexpr const char* HitTrigger = "Hit";
    static constexpr const char* TopTrigger = "Top";

    void Animate() {
        if (auto* a = _animator.Get()) a->SetTrigger(HitTrigger);
    }
    void ObstaclePassAnimate() {
        if (auto* a = _animator.Get()) a->SetTrigger(TopTrigger);
    }

    bool isActivated = false;
    // May be absent: the stumble is then an animation only.
    engine::Ref<engine::Transform> afterHitPos;
    engine::Ref<engine::Animator> _animator;
};

} // namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts::Triggers
