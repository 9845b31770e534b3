#pragma once
// The camera's walk in through the door: Initialize plays "Enter", and the
// clip's own event at its end announces CameraSet, once.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Relays/AnimEventTriggerDetector.h"

namespace HouseRobbery {

class HouseRobberyCamera : public engine::Component {
public:
    engine::Event<> CameraSet;

    void Initialize();

private:
    void OnEntered();

    engine::Ref<engine::Animator> _animator;
    engine::Ref<Utilities::AnimEventTriggerDetector> _detector;
};

} // namespace HouseRobbery
