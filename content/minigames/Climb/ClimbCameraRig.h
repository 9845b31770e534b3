#pragma once
// Keeps the climb in view: the rig rises and falls with the thief (never
// sideways, so his shuffle does not swing the picture), easing towards him
// and snapping there on its first frame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

namespace heist::content::climb {

class ClimbCameraRig : public engine::Component {
public:
    engine::Ref<engine::Transform> _target;
    // Above the thief's hands: the beam he jumps to stays in the picture.
    float HeightAboveTarget = 0.8f;
    float FollowSpeed = 4.0f;

    void Start() override { Follow(1.0f); }
    void LateUpdate() override { Follow(engine::Mathf::Clamp01(engine::Time::DeltaTime() * FollowSpeed)); }

private:
    void Follow(float t) {
        auto* target = _target.Get();
        if (!target) return;
        auto* self = GetTransform();
        engine::Vector3 p = self->Position();
        p.y += (target->Position().y + HeightAboveTarget - p.y) * t;
        self->SetPosition(p);
    }
};

} // namespace heist::content::climb
