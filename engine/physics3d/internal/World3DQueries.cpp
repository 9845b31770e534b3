// Ray casts, sphere casts and overlaps against the 3D world.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/PhysicsMesh.h"
#include "engine/physics3d/internal/World3D.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>

namespace engine::physics3d {
namespace {

// Rays longer than this are cut: Bullet loses precision on huge segments.
constexpr float MaxQueryDistance = 100000.0f;

bool ObjectPasses(const btCollisionObject* o, int mask, bool ignoreTriggers) {
    uint32_t m = uint32_t(mask);
    if (o->getUserIndex() == KindCollider) {
        auto* r = static_cast<const ColliderRec*>(o->getUserPointer());
        if (ignoreTriggers && r->Trigger) return false;
        return (m >> r->Layer) & 1u;
    }
    if (o->getUserIndex() == KindBody) return (static_cast<const BodyRec*>(o->getUserPointer())->LayerBits & m) != 0;
    return false;
}

bool ColliderPasses(const ColliderRec& r, int mask, bool ignoreTriggers) {
    if (ignoreTriggers && r.Trigger) return false;
    return (uint32_t(mask) >> r.Layer) & 1u;
}

// The collider's shape and world transform as Bullet sees them.
bool ShapeOf(const ColliderRec& r, const btCollisionShape*& shape, btTransform& xf) {
    if (r.OwnObject) {
        if (!r.Object) return false;
        shape = r.Object->getCollisionShape();
        xf = r.Object->getWorldTransform();
        return true;
    }
    if (!r.Owner || !r.Owner->Body || r.ChildIndex < 0) return false;
    shape = r.ShapeObj.get();
    xf = r.Owner->Body->getWorldTransform() * r.ChildLocal;
    return shape != nullptr;
}

bool PointInside(const btCollisionShape* shape, const btTransform& xf, const btVector3& p) {
    if (!shape->isConvex()) return false; // triangle meshes are surfaces
    btVector3 lp = xf.invXform(p);
    switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
        return std::fabs(lp.x()) < h.x() && std::fabs(lp.y()) < h.y() && std::fabs(lp.z()) < h.z();
    }
    case SPHERE_SHAPE_PROXYTYPE: {
        float r = static_cast<const btSphereShape*>(shape)->getRadius();
        return lp.length2() < r * r;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
        auto* c = static_cast<const btCapsuleShape*>(shape);
        int up = c->getUpAxis();
        float h = c->getHalfHeight(), r = c->getRadius();
        btVector3 q = lp;
        q[up] = std::clamp(q[up], -h, h);
        return (lp - q).length2() < r * r;
    }
    default: {
        btVector3 mn, mx;
        shape->getAabb(btTransform::getIdentity(), mn, mx);
        if (lp.x() < mn.x() || lp.y() < mn.y() || lp.z() < mn.z() || lp.x() > mx.x() || lp.y() > mx.y() ||
            lp.z() > mx.z())
            return false;
        btSphereShape point(0);
        btVoronoiSimplexSolver simplex;
        btGjkEpaPenetrationDepthSolver epa;
        btGjkPairDetector gjk(&point, static_cast<const btConvexShape*>(shape), &simplex, &epa);
        btGjkPairDetector::ClosestPointInput in;
        in.m_transformA.setIdentity();
        in.m_transformA.setOrigin(p);
        in.m_transformB = xf;
        btPointCollector out;
        gjk.getClosestPoints(in, out, nullptr);
        return out.m_hasResult && out.m_distance < 0;
    }
    }
}

struct Candidate {
    ColliderRec* Rec;
    float Fraction;
    btVector3 Normal;
    int Triangle;
};

struct RayCollector : btCollisionWorld::RayResultCallback {
    const World3D& W;
    int Mask;
    bool IgnoreTriggers;
    bool NearestOnly;
    btVector3 From;
    std::vector<Candidate> Hits;
    std::vector<uint32_t> InsideChecked, Inside;

    RayCollector(const World3D& w, int mask, bool ignore, bool nearest, const btVector3& from)
        : W(w), Mask(mask), IgnoreTriggers(ignore), NearestOnly(nearest), From(from) {
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectPasses(static_cast<const btCollisionObject*>(proxy->m_clientObject), Mask, IgnoreTriggers);
    }

    bool StartsInside(ColliderRec* r) {
        if (std::find(InsideChecked.begin(), InsideChecked.end(), r->Seq) == InsideChecked.end()) {
            InsideChecked.push_back(r->Seq);
            const btCollisionShape* shape = nullptr;
            btTransform xf;
            if (ShapeOf(*r, shape, xf) && PointInside(shape, xf, From)) Inside.push_back(r->Seq);
        }
        return std::find(Inside.begin(), Inside.end(), r->Seq) != Inside.end();
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& hit, bool normalInWorldSpace) override {
        bool isBody = hit.m_collisionObject->getUserIndex() == KindBody;
        int part = hit.m_localShapeInfo ? hit.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRec* r = W.Resolve(hit.m_collisionObject, isBody ? part : -1);
        if (!r || !ColliderPasses(*r, Mask, IgnoreTriggers) || StartsInside(r)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? hit.m_hitNormalLocal
                                         : hit.m_collisionObject->getWorldTransform().getBasis() * hit.m_hitNormalLocal;
        int tri = (!isBody && r->Built.Type == ColliderShape::Kind::TriangleMesh) ? part : -1;
        Hits.push_back(Candidate{r, hit.m_hitFraction, n.fuzzyZero() ? n : n.normalized(), tri});
        m_collisionObject = hit.m_collisionObject;
        if (NearestOnly) m_closestHitFraction = std::min(m_closestHitFraction, hit.m_hitFraction);
        return m_closestHitFraction;
    }
};

void FillMeshHit(const ColliderRec& r, RaycastHit& hit) {
    auto* mesh = static_cast<const PhysicsMesh*>(r.Built.Mesh);
    if (!mesh || hit.triangleIndex < 0 || size_t(hit.triangleIndex) * 3 + 2 >= mesh->Triangles.size()) return;
    const btTransform& xf = r.Object->getWorldTransform();
    btVector3 p = xf.invXform(ToBt(hit.point));
    const Vector3& s = r.BuiltScale;
    int i0 = mesh->Triangles[size_t(hit.triangleIndex) * 3], i1 = mesh->Triangles[size_t(hit.triangleIndex) * 3 + 1],
        i2 = mesh->Triangles[size_t(hit.triangleIndex) * 3 + 2];
    auto vert = [&](int i) { return ToBt(Vector3::Scale(mesh->Vertices[size_t(i)], s)); };
    btVector3 a = vert(i0), b = vert(i1), c = vert(i2);
    btVector3 v0 = b - a, v1 = c - a, v2 = p - a;
    float d00 = v0.dot(v0), d01 = v0.dot(v1), d11 = v1.dot(v1), d20 = v2.dot(v0), d21 = v2.dot(v1);
    float denom = d00 * d11 - d01 * d01;
    if (std::fabs(denom) < 1e-20f) return;
    float v = (d11 * d20 - d01 * d21) / denom;
    float w = (d00 * d21 - d01 * d20) / denom;
    float u = 1.0f - v - w;
    hit.barycentricCoordinate = Vector3(u, v, w);
    if (!mesh->UV.empty())
        hit.textureCoord = mesh->UV[size_t(i0)] * u + mesh->UV[size_t(i1)] * v + mesh->UV[size_t(i2)] * w;
}

RaycastHit MakeHit(ColliderRec* r, const btVector3& point, const btVector3& normal, float distance) {
    RaycastHit h;
    h.collider = r->Comp;
    h.rigidbody = r->Owner ? r->Owner->Comp : nullptr;
    h.transform = h.rigidbody ? h.rigidbody->GetTransform() : r->Comp->GetTransform();
    h.point = FromBt(point);
    h.normal = FromBt(normal);
    h.distance = distance;
    return h;
}

} // namespace

std::vector<RaycastHit> World3D::RaycastAll(const Ray& ray, float maxDistance, int mask, QueryTriggerInteraction q,
                                            bool nearestOnly) {
    std::vector<RaycastHit> out;
    Sync(false, 0);
    if (!_world) return out;
    Vector3 dir = ray.direction.Normalized();
    if (dir.SqrMagnitude() == 0 || !(maxDistance > 0)) return out;
    float len = std::min(maxDistance, MaxQueryDistance);
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * len);
    RayCollector cb(*this, mask, q == QueryTriggerInteraction::Ignore, nearestOnly, from);
    _world->rayTest(from, to, cb);
    std::stable_sort(cb.Hits.begin(), cb.Hits.end(), [](const Candidate& a, const Candidate& b) {
        return a.Fraction != b.Fraction ? a.Fraction < b.Fraction : a.Rec->Seq < b.Rec->Seq;
    });
    for (const Candidate& c : cb.Hits) {
        if (nearestOnly && !out.empty()) break;
        btVector3 point = from.lerp(to, c.Fraction);
        RaycastHit h = MakeHit(c.Rec, point, c.Normal, c.Fraction * len);
        h.triangleIndex = c.Triangle;
        if (c.Triangle >= 0) FillMeshHit(*c.Rec, h);
        out.push_back(h);
    }
    return out;
}

namespace {
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    const World3D& W;
    int Mask;
    bool IgnoreTriggers;
    ColliderRec* Best = nullptr;
    btVector3 Normal, Point;

    SweepCollector(const World3D& w, int mask, bool ignore) : W(w), Mask(mask), IgnoreTriggers(ignore) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectPasses(static_cast<const btCollisionObject*>(proxy->m_clientObject), Mask, IgnoreTriggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& hit, bool normalInWorldSpace) override {
        // What the sphere already overlaps at the start is not hit.
        if (hit.m_hitFraction <= 0) return m_closestHitFraction;
        bool isBody = hit.m_hitCollisionObject->getUserIndex() == KindBody;
        int part = hit.m_localShapeInfo ? hit.m_localShapeInfo->m_triangleIndex : -1;
        ColliderRec* r = W.Resolve(hit.m_hitCollisionObject, isBody ? part : -1);
        if (!r || !ColliderPasses(*r, Mask, IgnoreTriggers)) return m_closestHitFraction;
        if (hit.m_hitFraction >= m_closestHitFraction && Best) return m_closestHitFraction;
        m_closestHitFraction = hit.m_hitFraction;
        Best = r;
        Normal = normalInWorldSpace ? hit.m_hitNormalLocal
                                    : hit.m_hitCollisionObject->getWorldTransform().getBasis() * hit.m_hitNormalLocal;
        Point = hit.m_hitPointLocal;
        return m_closestHitFraction;
    }
};
} // namespace

std::optional<RaycastHit> World3D::SphereCast(const Ray& ray, float radius, float maxDistance, int mask,
                                              QueryTriggerInteraction q) {
    Sync(false, 0);
    if (!_world) return std::nullopt;
    Vector3 dir = ray.direction.Normalized();
    if (dir.SqrMagnitude() == 0 || !(maxDistance > 0) || !(radius > 0)) return std::nullopt;
    float len = std::min(maxDistance, MaxQueryDistance);
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ToBt(ray.origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(ray.origin + dir * len));
    SweepCollector cb(*this, mask, q == QueryTriggerInteraction::Ignore);
    _world->convexSweepTest(&sphere, from, to, cb);
    if (!cb.Best) return std::nullopt;
    btVector3 n = cb.Normal.fuzzyZero() ? cb.Normal : cb.Normal.normalized();
    return MakeHit(cb.Best, cb.Point, n, cb.m_closestHitFraction * len);
}

namespace {
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    const World3D& W;
    const btCollisionObject* Self;
    int Mask;
    bool IgnoreTriggers;
    std::vector<ColliderRec*> Found;

    OverlapCollector(const World3D& w, const btCollisionObject* self, int mask, bool ignore)
        : W(w), Self(self), Mask(mask), IgnoreTriggers(ignore) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectPasses(static_cast<const btCollisionObject*>(proxy->m_clientObject), Mask, IgnoreTriggers);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        if (cp.getDistance() > 0) return 0;
        bool selfIs0 = w0->getCollisionObject() == Self;
        const btCollisionObject* other = selfIs0 ? w1->getCollisionObject() : w0->getCollisionObject();
        int index = selfIs0 ? i1 : i0;
        ColliderRec* r = W.Resolve(other, other->getUserIndex() == KindBody ? index : -1);
        if (r && ColliderPasses(*r, Mask, IgnoreTriggers) && std::find(Found.begin(), Found.end(), r) == Found.end())
            Found.push_back(r);
        return 0;
    }
};
} // namespace

std::vector<Collider*> World3D::OverlapSphere(const Vector3& c, float r, int mask, QueryTriggerInteraction q) {
    std::vector<Collider*> out;
    Sync(false, 0);
    if (!_world || !(r > 0)) return out;
    btSphereShape sphere(r);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(c)));
    OverlapCollector cb(*this, &probe, mask, q == QueryTriggerInteraction::Ignore);
    _world->contactTest(&probe, cb);
    std::sort(cb.Found.begin(), cb.Found.end(), [](ColliderRec* a, ColliderRec* b) { return a->Seq < b->Seq; });
    for (ColliderRec* rec : cb.Found) out.push_back(rec->Comp);
    return out;
}

} // namespace engine::physics3d
