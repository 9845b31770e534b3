/*
 * Each Update advances a distance along the spline, places the transform there and raises
 * ReachedEnd when the end is met.
 */
#include "engine/extras/SplineFollower.h"

#include "engine/core/Transform.h"
#include "engine/extras/Spline.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

void SplineFollower::SetSpline(Spline* spline) {
    _spline = Ref<Spline>(spline);
    _arrived = false;
}

void SplineFollower::SetDistance(float distance) {
    Spline* s = _spline.Get();
    float len = s ? s->Length() : 0.0f;
    _distance = std::clamp(distance, 0.0f, len);
    // Marking the end as already reached here is what keeps the next Update from raising the
    // event.
    _arrived = s && len > 0 && _distance >= len;
    Apply();
}

void SplineFollower::Apply() {
    Spline* s = _spline.Get();
    if (!s || s->IsDestroying()) return;
    Transform* t = GetTransform();
    t->SetPosition(s->PointAtDistance(_distance));
    if (OrientToTangent) t->SetRotation(Quaternion::LookRotation(s->TangentAtDistance(_distance)));
}

void SplineFollower::Update() {
    Spline* s = _spline.Get();
    if (!s || s->IsDestroying()) return;
    float len = s->Length();
    // The curve may have grown since the arrival (points move).
    if (_arrived && _distance < len) _arrived = false;
    if (!_arrived) _distance = std::clamp(_distance + Speed * Time::DeltaTime(), 0.0f, len);
    Apply();
    if (!_arrived && len > 0 && _distance >= len) {
        // Set before raising, so that a handler calling SetDistance(0) to loop is not overwritten
        // afterwards.
        _arrived = true;
        ReachedEnd.Raise();
    }
}

} // namespace engine
