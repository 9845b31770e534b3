#pragma once
// A barrel. A match sets it off once: "Explode" plays and its box collider
// goes off, so later matches fly through to whatever stands behind it.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts {

class TargetTrigger : public engine::Component {
public:
    static constexpr const char* ExplodeTrigger = "Explode";

    void AnimateTarget();
    bool Activated() const { return _activated; }

    // ---- Scene data ----
    engine::Ref<engine::Animator> _targetAnimator;

private:
    bool _activated = false;
};

} // namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts
