#pragma once
// Moves its transform along a Spline at Speed units per second of scaled
// time, optionally turned along the tangent. At the end it stops and raises
// ReachedEnd once per arrival; SetDistance places it without raising
// anything. Triggers on the follower work through the physics as usual.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class Spline;

class SplineFollower : public Component {
public:
    void SetSpline(Spline* spline);
    Spline* GetSpline() const { return _spline.Get(); }

    float Speed = 1.0f;
    bool OrientToTangent = false;

    float Distance() const { return _distance; }
    // Places the follower (clamped to the curve) at once, silently; arriving
    // at the end this way does not count as an arrival.
    void SetDistance(float distance);
    bool AtEnd() const { return _arrived; }

    Event<> ReachedEnd;

    void Update() override;

private:
    void Apply();
    Ref<Spline> _spline;
    float _distance = 0;
    bool _arrived = false;
};

} // namespace engine
