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

// Queries run between steps: layers, trigger flags and destroys are read
// live here rather than waiting for the next step's sync.
bool ColliderPasses(const ColliderRec& r, int mask, bool ignoreTriggers) {
    // A collider that shares a body is judged by its own component and layer, so one body can hold
    // both accepted and rejected colliders.
    if (r.Comp->IsDestroying()) return false;
    if (ignoreTriggers && r.Comp->IsTrigger()) return false;
    // Bit n of the mask admits layer n: mask 8 shifted by layer 3 leaves 1, so it passes. The
    // unsigned cast makes mask -1 all ones, and the layer must stay within 0..31 for the shift to
    // be defined.
    return (uint32_t(mask) >> r.GameObj->Layer()) & 1u;
}

// Coarse filter on whole Bullet objects. The user index says which record type the user pointer
// holds. A body passes as soon as one child does, so callers must repeat ColliderPasses on the
// collider actually hit.
bool ObjectPasses(const btCollisionObject* o, int mask, bool ignoreTriggers) {
    if (o->getUserIndex() == KindCollider)
        return ColliderPasses(*static_cast<const ColliderRec*>(o->getUserPointer()), mask, ignoreTriggers);
    if (o->getUserIndex() == KindBody) {
        for (const ColliderRec* r : static_cast<const BodyRec*>(o->getUserPointer())->Children)
            if (ColliderPasses(*r, mask, ignoreTriggers)) return true;
    }
    return false;
}

// Tells whether a world point lies strictly inside a convex shape. Box, sphere and capsule are
// solved in the shape's own space; other convex shapes go through a bounds check and then GJK.
bool PointInside(const btCollisionShape* shape, const btTransform& xf, const btVector3& p) {
    if (!shape->isConvex()) return false; // triangle meshes are surfaces
    btVector3 lp = xf.invXform(p);
    switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        // Bullet stores box extents with the collision margin taken off, so the margin is added
        // back to get the real faces.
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
        // Clamping along the axis gives the nearest point on the capsule's core segment. With h =
        // 1 and r = 0.5, a point 1.3 up the axis clamps to 1, is 0.3 away and so counts as inside.
        q[up] = std::clamp(q[up], -h, h);
        return (lp - q).length2() < r * r;
    }
    default: {
        btVector3 mn, mx;
        // Bounds in the shape's local space reject most distant points before the costlier GJK
        // run.
        shape->getAabb(btTransform::getIdentity(), mn, mx);
        if (lp.x() < mn.x() || lp.y() < mn.y() || lp.z() < mn.z() || lp.x() > mx.x() || lp.y() > mx.y() ||
            lp.z() > mx.z())
            return false;
        // A sphere of radius zero stands in for the point, as GJK needs two convex shapes. The EPA
        // solver supplies the depth once they overlap, which is what makes the distance negative
        // below.
        btSphereShape point(0);
        btVoronoiSimplexSolver simplex;
        btGjkEpaPenetrationDepthSolver epa;
        btGjkPairDetector gjk(&point, static_cast<const btConvexShape*>(shape), &simplex, &epa);
        btGjkPairDetector::ClosestPointInput in;
        in.m_transformA.setIdentity();
        // The detector works in world space, so it takes p and not lp; transform B already carries
        // xf.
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
    // Runs from 0 at the start of the ray to 1 at its end. Multiplied by the ray's length it gives
    // the distance.
    float Fraction;
    btVector3 Normal;
    int Triangle;
};

// Ray against a box or sphere in closed form; nothing when the ray starts
// inside (a ray that starts inside a collider does not hit it). Fraction is
// along from..to. Returns false when the shape needs the general cast.
bool AnalyticRay(const btCollisionShape* shape, const btTransform& xf, const btVector3& from,
                 const btVector3& to, bool& hit, float& fraction, btVector3& normal) {
    hit = false;
    int type = shape->getShapeType();
    // False means "not handled here". A miss on a box or sphere returns true with hit left false,
    // so the caller doesn't run the general cast as well.
    if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE) return false;
    btVector3 o = xf.invXform(from);
    // The transpose of a rotation is its inverse. The direction is left unnormalised so that the
    // solved parameter is already the fraction along from..to.
    btVector3 d = xf.getBasis().transpose() * (to - from);
    if (type == SPHERE_SHAPE_PROXYTYPE) {
        float r = static_cast<const btSphereShape*>(shape)->getRadius();
        float c = o.length2() - r * r;
        // Zero or less means the start is inside or exactly on the sphere, which is no hit.
        if (c <= 0) return true;
        float a = d.length2(), b = o.dot(d);
        // Solves a*t*t + 2*b*t + c = 0. For r = 1, o = (0, 0, -5) and d = (0, 0, 10): c = 24, a =
        // 100, b = -50, disc = 100, so t = (50 - 10) / 100 = 0.4, at z = -1.
        float disc = b * b - a * c;
        // Rules out a zero-length ray before the division, a line that passes the sphere by, and a
        // ray heading away from the centre.
        if (a <= 0 || disc < 0 || b >= 0) return true;
        float t = (-b - std::sqrt(disc)) / a;
        if (t < 0 || t > 1) return true;
        hit = true;
        fraction = t;
        normal = xf.getBasis() * (o + d * t).normalized();
        return true;
    }
    btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
    // Slab test: t0 is the latest entry and t1 the earliest exit over the three axes. With h = 1,
    // o.z = -5 and d.z = 10, the z slab is entered at 0.4 and left at 0.6.
    float t0 = -1e30f, t1 = 1e30f;
    int axis = -1;
    float sign = 0;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        if (o[i] < -h[i] || o[i] > h[i]) inside = false;
        // A ray parallel to this slab would divide by almost zero. It misses if it starts outside
        // the slab; otherwise this axis sets no limit.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < -h[i] || o[i] > h[i]) return true;
            continue;
        }
        float inv = 1.0f / d[i];
        float a = (-h[i] - o[i]) * inv, b = (h[i] - o[i]) * inv;
        // Entering through the low face gives a normal of -1 on this axis. If a and b have to be
        // swapped, the ray runs the other way and enters through the high face, hence +1.
        float s = -1;
        if (a > b) {
            std::swap(a, b);
            s = 1;
        }
        // The axis entered last owns the face that is hit. On an exact tie at an edge the earlier
        // axis keeps the normal.
        if (a > t0) {
            t0 = a;
            axis = i;
            sign = s;
        }
        t1 = std::min(t1, b);
        // The ray leaves one slab before it enters another, so it never is in all three at once.
        if (t0 > t1) return true;
    }
    // Starting on a face counts as inside. A negative t0 puts the entry behind the start, and one
    // above 1 puts it past the end.
    if (inside || axis < 0 || t0 < 0 || t0 > 1) return true;
    hit = true;
    fraction = t0;
    btVector3 n(0, 0, 0);
    n[axis] = sign;
    normal = xf.getBasis() * n;
    return true;
}

// Forwards the general cast's results for one shape, tagged with our collider.
struct SingleShapeResult : btCollisionWorld::RayResultCallback {
    std::vector<Candidate>* Out;
    ColliderRec* Rec;
    const btTransform* Xf;
    bool Mesh;
    bool NearestOnly;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : Xf->getBasis() * r.m_hitNormalLocal;
        // Other shapes keep -1, which RaycastAll reads as "no triangle data to fill in".
        int tri = Mesh && r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Out->push_back(Candidate{Rec, r.m_hitFraction, n.fuzzyZero() ? n : n.normalized(), tri});
        m_collisionObject = r.m_collisionObject;
        // Bullet clips later tests to the returned fraction. Lowering it only for nearest queries
        // lets a collect-all query still receive hits that lie farther along.
        if (NearestOnly) m_closestHitFraction = std::min(m_closestHitFraction, r.m_hitFraction);
        return m_closestHitFraction;
    }
};

// Walks the broadphase along the ray and tests each collider it reaches.
struct RayWalker : btBroadphaseRayCallback {
    const World3D& W;
    int Mask;
    bool IgnoreTriggers;
    bool NearestOnly;
    btVector3 From, To;
    float Length;
    // Smallest fraction found so far, starting at the full ray.
    float Best = 1;
    std::vector<Candidate> Hits;

    RayWalker(const World3D& w, int mask, bool ignore, bool nearest, const btVector3& from,
              const btVector3& to)
        : W(w), Mask(mask), IgnoreTriggers(ignore), NearestOnly(nearest), From(from), To(to) {
        btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            // Bullet's ray against bounds test reads these inverses and signs. A zero component
            // gets a huge finite value in place of a division by zero.
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1.0f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        Length = (to - from).length();
        // The direction used above has unit length, so this limit is a distance. Later updates
        // therefore multiply the fraction by Length.
        m_lambda_max = Length;
    }

    // Tests one collider's shape at its world transform and appends what it finds to Hits. In
    // nearest mode it also shortens the remaining broadphase walk.
    void TestShape(ColliderRec* r, const btCollisionObject* obj, const btCollisionShape* shape,
                   const btTransform& xf) {
        // Needed even after the check in process: a body gets through there if any one child
        // passes, and this child may be a different one.
        if (!ColliderPasses(*r, Mask, IgnoreTriggers)) return;
        bool hit = false;
        float f = 1;
        btVector3 n;
        if (AnalyticRay(shape, xf, From, To, hit, f, n)) {
            if (hit) Add(Candidate{r, f, n, -1});
            return;
        }
        // Applies the rule for starting inside to the shapes AnalyticRay declines. Triangle meshes
        // have no inside and go straight to the cast.
        if (shape->isConvex() && PointInside(shape, xf, From)) return;
        SingleShapeResult cb;
        cb.Out = &Hits;
        cb.Rec = r;
        cb.Xf = &xf;
        cb.Mesh = r->OwnObject && r->Built.Type == ColliderShape::Kind::TriangleMesh;
        cb.NearestOnly = NearestOnly;
        // Starting from the best fraction lets Bullet skip anything beyond the current nearest
        // hit.
        cb.m_closestHitFraction = NearestOnly ? Best : 1.0f;
        // Triangles facing away from the ray are ignored, so a mesh is hit from its front side
        // only.
        cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
        btTransform a(btQuaternion::getIdentity(), From), b(btQuaternion::getIdentity(), To);
        btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(obj), shape, xf, cb);
        // The callback writes into Hits directly and bypasses Add, so Best has to be brought up to
        // date here.
        for (const Candidate& c : Hits)
            Best = std::min(Best, c.Fraction);
        if (NearestOnly) m_lambda_max = Best * Length;
    }

    void Add(const Candidate& c) {
        Hits.push_back(c);
        if (c.Fraction < Best) Best = c.Fraction;
        if (NearestOnly) m_lambda_max = Best * Length;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!ObjectPasses(obj, Mask, IgnoreTriggers)) return true;
        if (obj->getUserIndex() == KindCollider) {
            auto* r = static_cast<ColliderRec*>(obj->getUserPointer());
            TestShape(r, obj, obj->getCollisionShape(), obj->getWorldTransform());
        } else if (obj->getUserIndex() == KindBody) {
            auto* b = static_cast<const BodyRec*>(obj->getUserPointer());
            for (ColliderRec* r : b->Children) {
                if (r->ChildIndex < 0 || !r->ShapeObj) continue;
                // Children are cast one by one instead of through the body's compound shape, so
                // each hit is already tied to its collider. The child's offset is applied on top
                // of the body's transform.
                TestShape(r, obj, r->ShapeObj.get(), obj->getWorldTransform() * r->ChildLocal);
            }
        }
        return true;
    }
};

// Adds barycentric and texture coordinates to a hit whose point and triangleIndex are already set.
// The hit is left as it is if there is no mesh, the index is out of range or the triangle has
// almost no area.
void FillMeshHit(const ColliderRec& r, RaycastHit& hit) {
    auto* mesh = static_cast<const PhysicsMesh*>(r.Built.Mesh);
    // Triangle i uses entries 3i to 3i + 2, so triangle 4 needs entries 12 to 14 to exist.
    if (!mesh || hit.triangleIndex < 0 || size_t(hit.triangleIndex) * 3 + 2 >= mesh->Triangles.size()) return;
    const btTransform& xf = r.Object->getWorldTransform();
    // The point moves into the object's space, and the vertices get the scale the shape was built
    // with, so both are measured in the same units.
    btVector3 p = xf.invXform(ToBt(hit.point));
    const Vector3& s = r.BuiltScale;
    int i0 = mesh->Triangles[size_t(hit.triangleIndex) * 3],
        i1 = mesh->Triangles[size_t(hit.triangleIndex) * 3 + 1],
        i2 = mesh->Triangles[size_t(hit.triangleIndex) * 3 + 2];
    auto vert = [&](int i) { return ToBt(Vector3::Scale(mesh->Vertices[size_t(i)], s)); };
    btVector3 a = vert(i0), b = vert(i1), c = vert(i2);
    btVector3 v0 = b - a, v1 = c - a, v2 = p - a;
    // Solves p - a = v * (b - a) + w * (c - a) by dot products. For a = (0, 0, 0), b = (2, 0, 0),
    // c = (0, 2, 0) and p = (0.5, 0.5, 0), denom is 16 and v = w = 0.25, which leaves u = 0.5.
    float d00 = v0.dot(v0), d01 = v0.dot(v1), d11 = v1.dot(v1), d20 = v2.dot(v0), d21 = v2.dot(v1);
    float denom = d00 * d11 - d01 * d01;
    if (std::fabs(denom) < 1e-20f) return;
    float v = (d11 * d20 - d01 * d21) / denom;
    float w = (d00 * d21 - d01 * d20) / denom;
    float u = 1.0f - v - w;
    hit.barycentricCoordinate = Vector3(u, v, w);
    // UV is read with the vertex indices, so a mesh that has any needs one for each vertex its
    // triangles use.
    if (!mesh->UV.empty())
        hit.textureCoord = mesh->UV[size_t(i0)] * u + mesh->UV[size_t(i1)] * v + mesh->UV[size_t(i2)] * w;
}

RaycastHit MakeHit(ColliderRec* r, const btVector3& point, const btVector3& normal, float distance) {
    RaycastHit h;
    h.collider = r->Comp;
    h.rigidbody = r->Owner ? r->Owner->Comp : nullptr;
    // For a collider that belongs to a body, the hit reports the body's transform, not the
    // collider's own.
    h.transform = h.rigidbody ? h.rigidbody->GetTransform() : r->Comp->GetTransform();
    h.point = FromBt(point);
    h.normal = FromBt(normal);
    h.distance = distance;
    return h;
}

} // namespace

std::vector<RaycastHit> World3D::RaycastAll(const Ray& ray, float maxDistance, int mask,
                                            QueryTriggerInteraction q, bool nearestOnly) {
    std::vector<RaycastHit> out;
    Sync(false, 0);
    if (!_world) return out;
    Vector3 dir = ray.direction.Normalized();
    // RayWalker normalises to - from, so a zero direction must stop here. The negated comparison
    // also turns away a NaN distance.
    if (dir.SqrMagnitude() == 0 || !(maxDistance > 0)) return out;
    float len = std::min(maxDistance, MaxQueryDistance);
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * len);
    RayWalker cb(*this, mask, q == QueryTriggerInteraction::Ignore, nearestOnly, from, to);
    _broadphase->rayTest(from, to, cb);
    // The broadphase visits objects in no useful order. Sorting by fraction and then Seq puts the
    // nearest first and makes ties between colliders repeatable.
    std::stable_sort(cb.Hits.begin(), cb.Hits.end(), [](const Candidate& a, const Candidate& b) {
        return a.Fraction != b.Fraction ? a.Fraction < b.Fraction : a.Rec->Seq < b.Rec->Seq;
    });
    for (const Candidate& c : cb.Hits) {
        // Hits can hold several candidates even in nearest mode, since a farther one may be found
        // first. After the sort only the first counts.
        if (nearestOnly && !out.empty()) break;
        btVector3 point = from.lerp(to, c.Fraction);
        RaycastHit h = MakeHit(c.Rec, point, c.Normal, c.Fraction * len);
        h.triangleIndex = c.Triangle;
        // Must come after the point and triangleIndex are set, as both are read there.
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
    // Null until a hit is accepted, which is how SphereCast recognises a miss.
    ColliderRec* Best = nullptr;
    btVector3 Normal, Point;

    SweepCollector(const World3D& w, int mask, bool ignore) : W(w), Mask(mask), IgnoreTriggers(ignore) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return ObjectPasses(static_cast<const btCollisionObject*>(proxy->m_clientObject), Mask,
                            IgnoreTriggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& hit, bool normalInWorldSpace) override {
        // What the sphere already overlaps at the start is not hit.
        if (hit.m_hitFraction <= 0) return m_closestHitFraction;
        bool isBody = hit.m_hitCollisionObject->getUserIndex() == KindBody;
        int part = hit.m_localShapeInfo ? hit.m_localShapeInfo->m_triangleIndex : -1;
        // For a body the index names the child part. For a separate collider it may be a mesh
        // triangle, so -1 is passed to keep it from being taken as a part.
        ColliderRec* r = W.Resolve(hit.m_hitCollisionObject, isBody ? part : -1);
        // Returning the limit unchanged lets the sweep go on to whatever lies behind a rejected
        // collider.
        if (!r || !ColliderPasses(*r, Mask, IgnoreTriggers)) return m_closestHitFraction;
        // The limit starts at 1, so the check on Best lets a first hit at exactly the end of the
        // sweep count.
        if (hit.m_hitFraction >= m_closestHitFraction && Best) return m_closestHitFraction;
        m_closestHitFraction = hit.m_hitFraction;
        Best = r;
        Normal = normalInWorldSpace
                     ? hit.m_hitNormalLocal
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
    // The distance is how far the sphere's centre travels before contact, not the distance to the
    // contact point: a fraction of 0.25 over 20 units gives 5.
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
        return ObjectPasses(static_cast<const btCollisionObject*>(proxy->m_clientObject), Mask,
                            IgnoreTriggers);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // Bullet can also report pairs that are near but still apart. Exact touching, at distance
        // 0, counts as overlap.
        if (cp.getDistance() > 0) return 0;
        // The probe can arrive on either side of the pair, and the part index has to come from the
        // same side as the other object.
        bool selfIs0 = w0->getCollisionObject() == Self;
        const btCollisionObject* other = selfIs0 ? w1->getCollisionObject() : w0->getCollisionObject();
        int index = selfIs0 ? i1 : i0;
        ColliderRec* r = W.Resolve(other, other->getUserIndex() == KindBody ? index : -1);
        // One collider can produce several contact points, so it is added only the first time.
        if (r && ColliderPasses(*r, Mask, IgnoreTriggers) &&
            std::find(Found.begin(), Found.end(), r) == Found.end())
            Found.push_back(r);
        return 0;
    }
};
} // namespace

std::vector<Collider*> World3D::OverlapSphere(const Vector3& c, float r, int mask,
                                              QueryTriggerInteraction q) {
    std::vector<Collider*> out;
    Sync(false, 0);
    if (!_world || !(r > 0)) return out;
    btSphereShape sphere(r);
    // The probe is never added to the world. It only points at the sphere, which must outlive the
    // test.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(c)));
    OverlapCollector cb(*this, &probe, mask, q == QueryTriggerInteraction::Ignore);
    _world->contactTest(&probe, cb);
    // Contacts arrive in Bullet's order; sorting by Seq gives callers a repeatable one.
    std::sort(cb.Found.begin(), cb.Found.end(),
              [](ColliderRec* a, ColliderRec* b) { return a->Seq < b->Seq; });
    for (ColliderRec* rec : cb.Found)
        out.push_back(rec->Comp);
    return out;
}

} // namespace engine::physics3d
