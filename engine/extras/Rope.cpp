/*
 * Simulates a rope as a chain of particles with Verlet integration, where velocity is not stored
 * but is the difference between the current and previous positions. Build lays out the chain, and
 * until it has run Simulate does nothing. Each fixed step moves the free particles, puts pinned
 * ones on their targets, corrects distances and finally resolves collisions. LateUpdate copies the
 * positions to the line renderer. Attachments to the end particles made before Build also decide
 * where the rope is laid.
 */
#include "engine/extras/Rope.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics3d/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Rope::SetDamping(float d) {
    // This is the share of velocity lost per step, not per second; the clamp keeps the factor 1 -
    // damping between 0 and 1.
    _damping = std::clamp(d, 0.0f, 1.0f);
}

void Rope::Build(int count, float segmentLength) {
    // The negated comparison also catches NaN. A refused call leaves the existing rope as it was.
    if (count < 2 || !(segmentLength > 0) || !std::isfinite(segmentLength)) {
        Log::Error(LogContext{DebugName()},
                   "Rope needs at least 2 particles and a positive length (got {0}, {1})", count,
                   segmentLength);
        return;
    }
    _segment = segmentLength;
    Vector3 start = GetTransform()->Position();
    Vector3 dir = Vector3::Down();
    float spacing = segmentLength;
    bool last = false;
    Vector3 end;
    _pos.assign(size_t(count), start);
    for (auto& a : _attachments) {
        Transform* t = a.Target.Get();
        if (!t) continue;
        if (a.Particle == 0) {
            start = t->TransformPoint(a.LocalOffset);
        } else if (a.Particle == count - 1) {
            end = t->TransformPoint(a.LocalOffset);
            last = true;
        }
    }
    // Ends closer than about 1e-6 give no direction, so the rope then hangs straight down. With 5
    // particles and segment 1, ends 2 apart give spacing 0.5; ends 10 apart keep spacing 1, and
    // the last particle lies at 4 until Simulate pins it.
    if (last && (end - start).SqrMagnitude() > 1e-12f) {
        dir = (end - start).Normalized();
        // Evenly between the ends, never further apart than the rope allows.
        spacing = std::min(segmentLength, Vector3::Distance(start, end) / float(count - 1));
    }
    for (int i = 0; i < count; ++i)
        _pos[size_t(i)] = start + dir * (spacing * float(i));
    // Equal positions mean zero velocity, so the rope starts at rest.
    _prev = _pos;
}

int Rope::AddAttachment(int particle, Ref<Transform> target, const Vector3& localOffset) {
    // Before Build the particle count is unknown, so only negative indices are refused. An index
    // past the final count matches no particle and has no effect.
    if (particle < 0 || (!_pos.empty() && particle >= Count())) {
        Log::Error(LogContext{DebugName()}, "Rope attachment to particle {0} refused: out of range",
                   particle);
        return -1;
    }
    _attachments.push_back(RopeAttachment{particle, target, localOffset});
    return int(_attachments.size()) - 1;
}

bool Rope::SetAttachmentTarget(int attachment, Ref<Transform> target, const Vector3& localOffset) {
    if (attachment < 0 || size_t(attachment) >= _attachments.size()) {
        Log::Error(LogContext{DebugName()}, "Rope has no attachment {0}", attachment);
        return false;
    }
    _attachments[size_t(attachment)].Target = target;
    _attachments[size_t(attachment)].LocalOffset = localOffset;
    return true;
}

void Rope::RemoveAttachment(int attachment) {
    // Erasing shifts later attachments down by one, so indices from AddAttachment above the
    // removed one must be adjusted by the caller.
    if (attachment >= 0 && size_t(attachment) < _attachments.size())
        _attachments.erase(_attachments.begin() + attachment);
}

void Rope::SetLine(LineRenderer* line) {
    _line = Ref<LineRenderer>(line);
}

bool Rope::Pinned(size_t i, Vector3& where) const {
    // The last attachment to a particle wins.
    bool pinned = false;
    for (const auto& a : _attachments) {
        if (size_t(a.Particle) != i) continue;
        if (Transform* t = a.Target.Get(); t && !t->IsDestroying()) {
            where = t->TransformPoint(a.LocalOffset);
            pinned = true;
        }
    }
    return pinned;
}

void Rope::Simulate(float h) {
    if (_pos.size() < 2 || !(h > 0)) return;
    size_t n = _pos.size();
    std::vector<char> pinned(n, 0);
    Vector3 g = Physics::Gravity() * GravityScale;
    float keep = 1.0f - _damping;
    for (size_t i = 0; i < n; ++i) {
        Vector3 where;
        if (Pinned(i, where)) {
            pinned[i] = 1;
            // Setting both positions keeps a pinned particle's stored velocity at zero, so it
            // starts from rest when released.
            _prev[i] = where;
            _pos[i] = where;
            continue;
        }
        Vector3 v = (_pos[i] - _prev[i]) * keep;
        _prev[i] = _pos[i];
        // The velocity is already a move per step, so only gravity is scaled by time, squared:
        // 9.81 at a step of 0.02 adds about 0.0039.
        _pos[i] = _pos[i] + v + g * (h * h);
    }
    auto relax = [&](size_t a, size_t b) {
        if (pinned[a] && pinned[b]) return;
        Vector3 d = _pos[b] - _pos[a];
        float len = d.Magnitude();
        if (len < 1e-9f) return;
        // Positive when stretched and negative when squeezed, so segments resist both. At length
        // 1.5 with segment 1 the fix is 0.5 long: two free ends move 0.25 each, or one free end
        // takes it all.
        Vector3 fix = d * ((len - _segment) / len);
        if (pinned[a])
            _pos[b] -= fix;
        else if (pinned[b])
            _pos[a] += fix;
        else {
            _pos[a] += fix * 0.5f;
            _pos[b] -= fix * 0.5f;
        }
    };
    std::vector<size_t> pins;
    for (size_t i = 0; i < n; ++i)
        if (pinned[i]) pins.push_back(i);
    // Alternating sweeps share the fixes along the chain; tethers to every pin
    // (no particle further from a pin than the rope between them) stop the
    // stretch a long hanging rope would build up in ten passes.
    for (int it = 0; it < _iterations; ++it) {
        if (it % 2 == 0)
            for (size_t i = 0; i + 1 < n; ++i)
                relax(i, i + 1);
        else
            for (size_t i = n - 1; i > 0; --i)
                relax(i - 1, i);
        for (size_t pin : pins) {
            for (size_t i = 0; i < n; ++i) {
                if (pinned[i]) continue;
                // The rope length between particle and pin: with segment 0.5, particle 4 may be at
                // most 2 from a pin at particle 0. Nearer particles are left alone, so slack
                // stays.
                float reach = _segment * float(i > pin ? i - pin : pin - i);
                Vector3 d = _pos[i] - _pos[pin];
                float len = d.Magnitude();
                if (len > reach && len > 1e-9f) _pos[i] = _pos[pin] + d * (reach / len);
            }
        }
    }
    // Runs after the distance fixes so that they cannot pull a particle back through a surface in
    // the same step. Segment lengths may be slightly off until the next one.
    if (_collisions) {
        for (size_t i = 0; i < n; ++i) {
            if (pinned[i]) continue;
            Vector3 move = _pos[i] - _prev[i];
            float dist = move.Magnitude();
            if (dist < 1e-7f) continue;
            // The ray covers the whole move of this step, so a fast particle does not skip through
            // a thin collider; the added radius stops it before its centre touches.
            auto hit = Physics::Raycast(Ray(_prev[i], move), dist + ParticleRadius, CollisionMask,
                                        QueryTriggerInteraction::Ignore);
            if (hit) _pos[i] = hit->point + hit->normal * ParticleRadius;
        }
    }
}

void Rope::FixedUpdate() {
    Simulate(Time::FixedDeltaTime());
}

void Rope::LateUpdate() {
    LineRenderer* line = _line.Get();
    if (!line || line->IsDestroying()) return;
    if (line->PositionCount() != Count()) line->SetPositionCount(Count());
    line->SetPositions(_pos);
}

} // namespace engine
