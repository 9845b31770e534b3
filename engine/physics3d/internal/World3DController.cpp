// CharacterController::Move: our own collide-and-slide with capsule sweeps.
// Up by the step offset, across with up to four slides, then down again;
// a step that lands on a slope too steep is taken back.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/internal/World3D.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace engine::physics3d {
namespace {

// How far a sweep stops short of what it hits, on top of the skin.
constexpr float Backoff = 0.001f;
constexpr int MaxSlides = 4;

struct SweepHit {
    bool Hit = false;
    float Fraction = 1;
    btVector3 Normal{0, 1, 0};
    btVector3 Point{0, 0, 0};
};

// Solid static and kinematic colliders the controller may touch.
bool Blocks(const World3D& w, const ColliderRec& self, const btCollisionObject* o) {
    if (o == self.Object.get()) return false;
    // Read live: a move between steps sees this frame's layers and flags.
    int layer = self.GameObj->Layer();
    if (o->getUserIndex() == KindCollider) {
        auto* r = static_cast<const ColliderRec*>(o->getUserPointer());
        return !r->Comp->IsDestroying() && !r->Comp->IsTrigger() &&
               w.LayersCollide(layer, r->GameObj->Layer());
    }
    if (o->getUserIndex() == KindBody) {
        auto* b = static_cast<const BodyRec*>(o->getUserPointer());
        if (!b->Kinematic) return false;
        for (const ColliderRec* r : b->Children)
            if (!r->Comp->IsDestroying() && w.LayersCollide(layer, r->GameObj->Layer())) return true;
    }
    return false;
}

struct SolidSweep : btCollisionWorld::ConvexResultCallback {
    const World3D& W;
    const ColliderRec& Self;
    btVector3 Dir;
    SweepHit Best;
    SolidSweep(const World3D& w, const ColliderRec& self, const btVector3& dir)
        : W(w), Self(self), Dir(dir) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(W, Self, static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& hit, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace
                          ? hit.m_hitNormalLocal
                          : hit.m_hitCollisionObject->getWorldTransform().getBasis() * hit.m_hitNormalLocal;
        if (n.fuzzyZero()) return m_closestHitFraction;
        n.normalize();
        // Touching something we are moving away from or along is no hit.
        if (n.dot(Dir) > -1e-4f) return m_closestHitFraction;
        if (hit.m_hitFraction < m_closestHitFraction || !Best.Hit) {
            m_closestHitFraction = hit.m_hitFraction;
            Best = SweepHit{true, hit.m_hitFraction, n, hit.m_hitPointLocal};
        }
        return m_closestHitFraction;
    }
};

struct TriggerSweep : btCollisionWorld::ConvexResultCallback {
    const World3D& W;
    const ColliderRec& Self;
    std::vector<uint32_t>& Out;
    TriggerSweep(const World3D& w, const ColliderRec& self, std::vector<uint32_t>& out)
        : W(w), Self(self), Out(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (o->getUserIndex() != KindCollider || o == Self.Object.get()) return false;
        auto* r = static_cast<const ColliderRec*>(o->getUserPointer());
        return r->Trigger && !r->Comp->IsDestroying() &&
               W.LayersCollide(Self.GameObj->Layer(), r->GameObj->Layer());
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& hit, bool) override {
        auto* r = static_cast<const ColliderRec*>(hit.m_hitCollisionObject->getUserPointer());
        if (std::find(Out.begin(), Out.end(), r->Seq) == Out.end()) Out.push_back(r->Seq);
        return m_closestHitFraction; // keep collecting every trigger on the way
    }
};

struct SolidRay : btCollisionWorld::ClosestRayResultCallback {
    const World3D& W;
    const ColliderRec& Self;
    SolidRay(const World3D& w, const ColliderRec& self, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), W(w), Self(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(W, Self, static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
};

struct PenetrationProbe : btCollisionWorld::ContactResultCallback {
    const World3D& W;
    const ColliderRec& Self;
    const btCollisionObject* Probe;
    btVector3 Push{0, 0, 0};
    float Deepest = 0;
    PenetrationProbe(const World3D& w, const ColliderRec& self, const btCollisionObject* probe)
        : W(w), Self(self), Probe(probe) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(W, Self, static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        float d = cp.getDistance();
        if (d >= -Backoff) return 0;
        // The normal points at body 0; we want it pointing at the probe.
        btVector3 n = w0->getCollisionObject() == Probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        if (-d > Deepest) {
            Deepest = -d;
            Push = n * (-d);
        }
        return 0;
    }
};

} // namespace

CollisionFlags World3D::MoveController(CharacterController& cc, const Vector3& displacement) {
    if (!cc.IsActiveAndEnabled() || !cc._rec) return CollisionFlags::None;
    Transform* t = cc.GetTransform();
    float dt = Time::DeltaTime();
    if (displacement.Magnitude() < cc.MinMoveDistance()) {
        cc._velocity = Vector3::Zero();
        cc._flags = CollisionFlags::None;
        return CollisionFlags::None;
    }
    Sync(false, 0);
    ColliderRec* self = cc._rec;
    if (!_world || !self || !self->InWorld) {
        t->SetPosition(t->Position() + displacement);
        cc._velocity = dt > 0 ? displacement / dt : Vector3::Zero();
        cc._flags = CollisionFlags::None;
        cc._grounded = false;
        return CollisionFlags::None;
    }

    Vector3 s = t->LossyScale();
    float radius = std::max(0.001f, cc.Radius() * std::max(std::fabs(s.x), std::fabs(s.z)));
    float height = std::max(2 * radius, cc.Height() * std::fabs(s.y));
    float cylinder = height - 2 * radius;
    float skin = cc.SkinWidth();
    btCapsuleShape body(radius, cylinder);
    btCapsuleShape sweepShape(radius + skin, cylinder);
    float cosLimit = std::cos(cc.SlopeLimit() * 3.14159265f / 180.0f);
    const btVector3 up(0, 1, 0);

    btVector3 start = ToBt(t->Position() + Vector3::Scale(cc.Center(), s));

    // Out of anything a platform pushed into us first, or every sweep would stick.
    {
        btCollisionObject probe;
        probe.setCollisionShape(&body);
        btVector3 p = start;
        for (int i = 0; i < 3; ++i) {
            probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), p));
            PenetrationProbe cb(*this, *self, &probe);
            _world->contactTest(&probe, cb);
            if (cb.Deepest <= 0) break;
            p += cb.Push + cb.Push.normalized() * Backoff;
        }
        start = p;
    }

    auto sweep = [&](const btVector3& from, const btVector3& delta) {
        SolidSweep cb(*this, *self, delta.normalized());
        _world->convexSweepTest(&sweepShape, btTransform(btQuaternion::getIdentity(), from),
                                btTransform(btQuaternion::getIdentity(), from + delta), cb);
        return cb.Best;
    };
    // Moves pos along delta up to the first hit; returns the hit and what is left of delta.
    auto advance = [&](btVector3& pos, const btVector3& delta, btVector3& left) {
        left.setZero();
        float len = delta.length();
        if (len < 1e-6f) return SweepHit{};
        SweepHit hit = sweep(pos, delta);
        if (!hit.Hit) {
            pos += delta;
            return hit;
        }
        float travel = std::max(0.0f, hit.Fraction * len - Backoff);
        pos += delta * (travel / len);
        left = delta * (1.0f - travel / len);
        return hit;
    };

    // Landing on an edge gives a slanted normal; what counts is the surface
    // just past the edge, away from the capsule's axis.
    auto walkableBelow = [&](const btVector3& point, const btVector3& center) {
        btVector3 in(point.x() - center.x(), 0, point.z() - center.z());
        if (in.length2() < 1e-10f) return false;
        btVector3 from = point + in.normalized() * 0.02f + up * 0.05f;
        btVector3 to = from - up * 0.1f;
        SolidRay ray(*this, *self, from, to);
        _world->rayTest(from, to, ray);
        return ray.hasHit() && ray.m_hitNormalWorld.normalized().y() >= cosLimit;
    };

    // The rounded bottom meets a ledge's edge with a slanted normal that
    // looks walkable; a ray just under the contact finds the real face.
    auto faceIsWalkable = [&](const btVector3& point, const btVector3& n) {
        btVector3 from = point + n * 0.05f - up * 0.02f;
        btVector3 to = point - n * 0.05f - up * 0.02f;
        SolidRay ray(*this, *self, from, to);
        _world->rayTest(from, to, ray);
        if (!ray.hasHit()) return true;
        return ray.m_hitNormalWorld.normalized().y() >= cosLimit;
    };

    Vector3 horizontal(displacement.x, 0, displacement.z);
    bool wantsStep =
        cc._grounded && horizontal.SqrMagnitude() > 0 && displacement.y <= 0 && cc.StepOffset() > 0;

    const float feet = start.y() - cylinder * 0.5f - radius - skin;
    btVector3 pos;
    CollisionFlags flags = CollisionFlags::None;
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool stepping = wantsStep && attempt == 0;
        pos = start;
        flags = CollisionFlags::None;
        btVector3 left;

        // Up: the caller's rise plus the step offset.
        float rise = std::max(0.0f, displacement.y);
        float lift = rise + (stepping ? cc.StepOffset() : 0.0f);
        float lifted = 0;
        if (lift > 0) {
            float y0 = pos.y();
            SweepHit hit = advance(pos, up * lift, left);
            lifted = pos.y() - y0;
            if (hit.Hit && lifted < rise) flags |= CollisionFlags::Above;
        }
        float stepLifted = std::max(0.0f, lifted - rise);

        // Across, sliding along what is hit.
        btVector3 remaining = ToBt(horizontal);
        for (int i = 0; i < MaxSlides && remaining.length2() > 1e-12f; ++i) {
            SweepHit hit = advance(pos, remaining, left);
            if (!hit.Hit) break;
            btVector3 n = hit.Normal;
            if (n.y() >= cosLimit && n.y() > 0 && faceIsWalkable(hit.Point, n)) {
                flags |= CollisionFlags::Below;
                remaining = left - n * left.dot(n);
            } else {
                if (n.y() < -0.1f)
                    flags |= CollisionFlags::Above;
                else
                    flags |= CollisionFlags::Sides;
                // Too steep or a wall: slide along it without climbing.
                btVector3 flat(n.x(), 0, n.z());
                if (flat.length2() < 1e-8f) flat = n;
                flat.normalize();
                remaining = left - flat * left.dot(flat);
                if (remaining.y() > 0) remaining.setY(0);
            }
        }

        // Down: the caller's fall plus what the step lifted.
        float drop = std::max(0.0f, -displacement.y) + stepLifted;
        bool undoStep = false;
        btVector3 delta = -up * drop;
        for (int i = 0; i < MaxSlides && delta.length2() > 1e-12f; ++i) {
            SweepHit hit = advance(pos, delta, left);
            if (!hit.Hit) break;
            btVector3 n = hit.Normal;
            if (n.y() > 0) flags |= CollisionFlags::Below;
            if (n.y() >= cosLimit && n.y() > 0) break;
            // The edge of a ledge no higher than a step.
            if (n.y() > 0 && hit.Point.y() - feet <= cc.StepOffset() + Backoff &&
                walkableBelow(hit.Point, pos))
                break;
            if (stepping && stepLifted > 0) {
                undoStep = true;
                break;
            }
            if (n.y() < -0.1f) break;
            // A steep slope under us: slide down along it.
            delta = left - n * left.dot(n);
            if (delta.y() > 0) delta.setY(0);
        }
        if (!undoStep) break;
    }

    // Triggers passed on the way join the next step's pairs.
    {
        TriggerSweep cb(*this, *self, self->Swept);
        btVector3 d = pos - start;
        if (d.length2() > 1e-10f)
            _world->convexSweepTest(&body, btTransform(btQuaternion::getIdentity(), start),
                                    btTransform(btQuaternion::getIdentity(), pos), cb);
    }

    Vector3 moved = FromBt(pos) - FromBt(ToBt(t->Position() + Vector3::Scale(cc.Center(), s)));
    t->SetPosition(t->Position() + moved);
    cc._velocity = dt > 0 ? moved / dt : Vector3::Zero();
    cc._flags = flags;
    cc._grounded = HasFlag(flags, CollisionFlags::Below);
    return flags;
}

} // namespace engine::physics3d
