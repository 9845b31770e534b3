#pragma once
// A rope of N particles joined by segments of one length, integrated with
// Verlet on the fixed step (so it is frozen at time scale 0), with gravity,
// damping and 10 distance-constraint passes by default. Attachments pin a
// particle to a target transform (plus a local offset) every step; an
// attachment whose target is gone leaves its particle free. Collisions with
// the 3D world are off by default. A LineRenderer, when given, gets one
// point per particle each frame.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

class LineRenderer;
class Transform;

struct RopeAttachment {
    int Particle = 0;
    Ref<Transform> Target;
    Vector3 LocalOffset;
};

class Rope : public Component {
public:
    // Lays count particles (at least 2) out from the first attachment's
    // target (or this transform), towards the last attachment's target if
    // there is one, else straight down.
    void Build(int count, float segmentLength);
    int Count() const { return int(_pos.size()); }
    float SegmentLength() const { return _segment; }

    int Iterations() const { return _iterations; }
    void SetIterations(int n) { _iterations = n < 1 ? 1 : n; }
    // Share of the velocity lost each step (0..1).
    float Damping() const { return _damping; }
    void SetDamping(float d);
    // Multiplies Physics::Gravity().
    float GravityScale = 1.0f;

    bool CollisionsEnabled() const { return _collisions; }
    void SetCollisionsEnabled(bool on) { _collisions = on; }
    float ParticleRadius = 0.05f;
    int CollisionMask = -1;

    // Returns the attachment's index; a particle out of range is refused (-1).
    int AddAttachment(int particle, Ref<Transform> target, const Vector3& localOffset = Vector3::Zero());
    // Re-targets attachment i (keeping its particle and offset).
    bool SetAttachmentTarget(int attachment, Ref<Transform> target,
                             const Vector3& localOffset = Vector3::Zero());
    void RemoveAttachment(int attachment);
    const std::vector<RopeAttachment>& Attachments() const { return _attachments; }

    const std::vector<Vector3>& Positions() const { return _pos; }
    Vector3 Position(int i) const { return i >= 0 && i < Count() ? _pos[size_t(i)] : Vector3::Zero(); }

    // The line that draws the rope (its point count follows the rope).
    void SetLine(LineRenderer* line);

    // One Verlet step of h seconds (the fixed step calls it).
    void Simulate(float h);

    void FixedUpdate() override;
    void LateUpdate() override;

private:
    bool Pinned(size_t i, Vector3& where) const;
    std::vector<Vector3> _pos, _prev;
    std::vector<RopeAttachment> _attachments;
    float _segment = 0.25f;
    int _iterations = 10;
    float _damping = 0.02f;
    bool _collisions = false;
    Ref<LineRenderer> _line;
};

} // namespace engine
