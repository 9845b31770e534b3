#pragma once
// A coin on the way: touched, it buzzes softly, stops being touchable and
// shrinks to nothing in 0.2 s on its curve, then its object goes. It is worth
// no money.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/physics3d/Collider.h"

class ThiefRunner_Collectibles : public engine::Component {
public:
    static constexpr float ShrinkSeconds = 0.2f;

    void Collect();
    bool Collected() const { return _collected; }

    engine::Ref<engine::Collider> _collider;
    engine::AnimationCurve _curve = engine::AnimationCurve::Linear(0, 0, 1, 1);

private:
    bool _collected = false;
};
