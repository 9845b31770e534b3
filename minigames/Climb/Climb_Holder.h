#pragma once
// One beam: its neighbours (linked when the level is set up), its two tips,
// its middle and the hang point the thief lands on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class Climb_Holder : public engine::Component {
public:
    engine::Ref<Climb_Holder> _previous;
    engine::Ref<Climb_Holder> _next;
    engine::Ref<engine::Transform> _leftTip;
    engine::Ref<engine::Transform> _rightTip;
    engine::Ref<engine::Transform> _middle;
    engine::Ref<engine::Transform> hangPoint;
};
