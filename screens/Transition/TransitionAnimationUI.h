/*
 * Ties a transition's life to an animator and its event relay: the opening hooks first listen,
 * then play, and the matching tag closes it.
 */
#pragma once
// An animated transition: "Play" starts it, its animation event "AnimFinish"
// closes it.
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "game/Relays/AnimEventTriggerDetector.h"
#include "screens/Transition/TransitionUI.h"

#include <string>
#include <string_view>

namespace UI::Transition {

class TransitionAnimationUI : public TransitionUI {
public:
    static constexpr std::string_view PlayTrigger = "Play";
    // Compared exactly, case included, so the animation's event must carry this very text.
    static constexpr std::string_view AnimFinishEvent = "AnimFinish";

    void OnAnimEventOccured(std::string tag);

    // Scene data.
    engine::Ref<engine::Animator> _animator;
    engine::Ref<Utilities::AnimEventTriggerDetector> _animEventTriggerDetector;

protected:
    void OnBeforeOpen(const std::any& parameters) override;
    void OnAfterOpen(const std::any& parameters) override;
    void OnBeforeClose() override;
    // Empty on purpose: the inherited version would log an error.
    void OnAfterClose() override {}
};

} // namespace UI::Transition
