#pragma once
// One diamond of the grab: Collect flies it to the collect point in 0.15 s,
// then it shrinks to nothing on _curve and is put away with a soft knock.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"

class StealDataVesk_Diamond : public engine::Component {
public:
    static constexpr float FlySeconds = 0.15f;
    static constexpr float ShrinkSeconds = 0.15f;

    void Collect(engine::Transform* to);
    bool IsCollecting() const { return _collecting; }

    // ---- Template data ----
    engine::AnimationCurve _curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

private:
    bool _collecting = false;
};
