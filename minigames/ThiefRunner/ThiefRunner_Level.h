#pragma once
// The root of a street template: its officers, where the run starts along
// world forward, and the accomplice waiting at the finish (optional) with
// the spot the thief hops to when he gets there.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include "minigames/ThiefRunner/ThiefRunner_PoliceController.h"

#include <vector>

class ThiefRunner_Level : public engine::Component {
public:
    std::vector<engine::Ref<ThiefRunner_PoliceController>> _polices;
    float _startPosition = 0.0f;
    engine::Ref<engine::Animator> _finishCharacter;
    engine::Ref<engine::Transform> _finishSpot;
};
