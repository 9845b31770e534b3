/*
 * Mirrors the engine's colliders and rigid bodies into a Bullet dynamics world, steps it, and
 * turns the resulting contacts into queued collision and trigger events. Registration and change
 * calls mostly raise dirty flags; Sync settles them by giving a collider its own Bullet object or
 * a slot in its body's compound, then rebuilding the bodies that need it. Step runs Sync, the
 * Bullet step, WriteBack and ComputePairs in that order, and DispatchEvents delivers the queued
 * events in a separate call. Moved transforms are noticed by comparing ChainKey hashes, so
 * WriteBack stores a fresh key after it moves one. Bullet places a body at its centre of mass, so
 * poses are shifted by Com on the way in and out.
 */
#include "engine/physics3d/internal/World3D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics3d/ContactHandlers.h"
#include "engine/physics3d/MeshCollider.h"
#include "engine/physics3d/PhysicsMesh.h"
#include "engine/time/Time.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btShapeHull.h>
#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::physics3d {
namespace {

// Contacts closer than this count as touching for collision callbacks;
// triggers need a real overlap.
constexpr float ContactOffset = 0.01f;
// Upper limit for a box's margin; BuildShape goes below it when the box is thin.
constexpr float DefaultMargin = 0.04f;

// Folds one value into a running hash. The order of the calls matters, so the same transforms
// chained in another order give another key. Unsigned overflow wraps and is intended here.
uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0xFF51AFD7ED558CCDull;
}

class Dispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    // Trigger pairs are checked every step, whatever sleeps: a trigger moved
    // by its transform over a resting body must still see it.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        // The flags are ORed, so one trigger in the pair is enough.
        if ((a->getCollisionFlags() | b->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE)
            return true;
        // Other pairs keep Bullet's rule, which skips a pair when neither object is active.
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

// Bullet asks this when a pair is about to enter the pair cache, not on each step. A pair accepted
// earlier therefore stays until its object is taken out and added again, which is what ReAddObject
// does.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return World3D::Get().FilterObjects(static_cast<btCollisionObject*>(p0->m_clientObject),
                                            static_cast<btCollisionObject*>(p1->m_clientObject));
    }
};

// The broadphase lets a compound through when any of its children may touch
// the other side; this keeps each child to the pairs the layer matrix allows.
// Every collider's shape carries its record (BuildShape); anything else passes.
bool ChildShapesCollide(const btCollisionShape* s0, const btCollisionShape* s1) {
    auto* r0 = static_cast<const ColliderRec*>(s0 ? s0->getUserPointer() : nullptr);
    auto* r1 = static_cast<const ColliderRec*>(s1 ? s1->getUserPointer() : nullptr);
    if (!r0 || !r1) return true;
    // The layer is read from the record at call time, so a layer change needs no new shape.
    return World3D::Get().LayersCollide(r0->Layer, r1->Layer);
}

// Friction and bounciness combine as the average, per collider pair, also
// inside compounds (Bullet alone would multiply, per body).
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                      const btCollisionObjectWrapper* w1, int, int i1) {
    auto& w = World3D::Get();
    // The index picks the child inside a compound; for a collider with its own object Resolve
    // ignores it.
    ColliderRec* a = w.Resolve(w0->getCollisionObject(), i0);
    ColliderRec* b = w.Resolve(w1->getCollisionObject(), i1);
    // Without both colliders the values Bullet has already put into the point stay. With friction
    // 0.6 and 0.2 the average is 0.4, where the product would be 0.12.
    if (a && b && a->Comp && b->Comp) {
        cp.m_combinedFriction = 0.5f * (a->Comp->Friction() + b->Comp->Friction());
        cp.m_combinedRestitution = 0.5f * (a->Comp->Bounciness() + b->Comp->Bounciness());
    }
    return true;
}

// Weight used by RebuildBody for the centre of mass and for sharing out the mass. Boxes, spheres
// and capsules use their formulas; other shapes use their bounding box, which overstates a hull
// that does not fill it.
float ShapeVolume(const ColliderRec& r) {
    const btCollisionShape* s = r.ShapeObj.get();
    if (!s) return 0;
    switch (s->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        // Half extents of 0.5, 1 and 2 give 8 * 0.5 * 1 * 2 = 8, the volume of a 1 x 2 x 4 box.
        // The margin has to be included because Bullet keeps it inside the box.
        btVector3 h = static_cast<const btBoxShape*>(s)->getHalfExtentsWithMargin();
        return 8.0f * h.x() * h.y() * h.z();
    }
    case SPHERE_SHAPE_PROXYTYPE: {
        float rr = static_cast<const btSphereShape*>(s)->getRadius();
        return 4.18879f * rr * rr * rr;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
        auto* c = static_cast<const btCapsuleShape*>(s);
        float rr = c->getRadius();
        // A cylinder plus two half spheres; the half height leaves out the caps. Radius 0.5 and
        // half height 0.5 give about 0.785 + 0.524 = 1.309.
        return 3.14159265f * rr * rr * 2.0f * c->getHalfHeight() + 4.18879f * rr * rr * rr;
    }
    default: {
        btVector3 mn, mx;
        s->getAabb(btTransform::getIdentity(), mn, mx);
        btVector3 d = mx - mn;
        return std::max(0.0f, d.x() * d.y() * d.z());
    }
    }
}

// Exact comparison without a tolerance, so WriteBack treats even a tiny drift as a move.
bool SameTransform(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getBasis() == b.getBasis();
}

// Used for boxes, spheres and capsules, whose sizes must not turn negative under a mirrored scale.
// The mesh kinds use the signed scale instead, so their points really are mirrored.
btVector3 AbsScale(const Vector3& s) {
    return btVector3(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
}

} // namespace

// Hashes the address and version of a transform and its ancestors, up to but not including stop. A
// changed key tells the callers that something in the chain moved or was reparented. With a null
// stop the walk runs to the root and reachedStop stays false.
uint64_t ChainKey(const Transform* t, const Transform* stop, bool* reachedStop) {
    uint64_t h = 0xCBF29CE484222325ull;
    if (reachedStop) *reachedStop = false;
    while (t) {
        // Leaving stop out keeps a child's key unchanged when its body moves as a whole, so the
        // compound need not be touched then.
        if (t == stop) {
            if (reachedStop) *reachedStop = true;
            break;
        }
        // The address makes a new parent show up even when its version equals the old parent's.
        h = Mix(h, uint64_t(reinterpret_cast<uintptr_t>(t)));
        h = Mix(h, t->Version());
        GameObject* p = t->GetGameObject()->Parent();
        t = p ? p->GetTransform() : nullptr;
    }
    return h;
}

// The frame holds rotation and position but no scale; BuildShape bakes the scale into the shape.
btTransform ColliderWorldFrame(const Collider& c, const ColliderShape& s) {
    const Transform* t = c.GetTransform();
    return btTransform(ToBt(t->Rotation()), ToBt(t->TransformPoint(s.Center)));
}

World3D& World3D::Get() {
    // Never freed: component destructors may still reach it during static teardown.
    static World3D* w = new World3D();
    return *w;
}

World3D::World3D() {
    // The Bullet world is not made here but by EnsureWorld, on the first Sync that finds a
    // collider or a body.
    ResetLayers();
}

void World3D::ResetLayers() {
    _layers.Reset();
    // Pairs in Bullet's cache were accepted under the old matrix. The flag makes Sync add the
    // objects again so that the filter is asked anew.
    _filterDirty = true;
}

void World3D::SetLayerCollision(int a, int b, bool collide) {
    if (_layers.Set(a, b, collide, "IgnoreLayerCollision")) _filterDirty = true;
}

void World3D::SetGravity(const Vector3& g) {
    // Kept here as well, so that a world made later by EnsureWorld starts with it.
    _gravity = g;
    if (_world) _world->setGravity(ToBt(g));
}

void World3D::EnsureWorld() {
    if (_world) return;
    // These callbacks are globals of Bullet, not settings of one world. CombineMaterials runs just
    // for objects with the custom material flag, which RefreshOwnObject and RebuildBody both set.
    gContactAddedCallback = CombineMaterials;
    gCompoundChildShapePairCallback = ChildShapesCollide;
    gCompoundCompoundChildShapePairCallback = ChildShapesCollide;
    _config = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<Dispatcher>(_config.get());
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    // The world keeps plain pointers to these parts and does not own them, so they must outlive
    // it; DropWorld frees it first.
    _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _config.get());
    _filter = std::make_unique<PairFilter>();
    _world->getPairCache()->setOverlapFilterCallback(_filter.get());
    _world->setGravity(ToBt(_gravity));
    // We push the AABB of every object we move ourselves.
    _world->setForceUpdateAllAabbs(false);
    // The new world is empty. Whatever is added from now on is filtered with the current matrix,
    // so nothing has to be added again.
    _filterDirty = false;
}

// Frees the Bullet side but keeps the records, flagged so that the next Sync builds everything
// again from the components.
void World3D::DropWorld() {
    for (auto& c : _colliders) {
        if (c->InWorld && _world) _world->removeRigidBody(c->Object.get());
        c->InWorld = false;
        c->Object.reset();
        c->ChildIndex = -1;
        c->PlacementDirty = true;
        c->ShapeDirty = true;
    }
    for (auto& b : _bodies) {
        if (b->InWorld && _world) _world->removeRigidBody(b->Body.get());
        b->InWorld = false;
        b->Body.reset();
        b->Compound.reset();
        b->Children.clear();
        b->NeedsRebuild = true;
    }
    // Shapes go in a loop of their own, after the objects and compounds that point to them. Within
    // a record the shape goes before the triangle mesh it reads.
    for (auto& c : _colliders) {
        c->ShapeObj.reset();
        c->TriMesh.reset();
    }
    _structureDirty = true;
    // The world goes first because it points to the parts below. The filter goes last because the
    // broadphase's pair cache holds a pointer to it.
    _world.reset();
    _solver.reset();
    _broadphase.reset();
    _dispatcher.reset();
    _config.reset();
    _filter.reset();
}

// Throws the world away without stopping moving bodies: their velocities wait in the components
// until RebuildBody hands them to the new Bullet bodies. Kinematic bodies are skipped, since
// RebuildBody sets no velocity on them.
void World3D::Rebuild() {
    for (auto& b : _bodies) {
        if (b->InWorld && b->Comp && !b->Kinematic) {
            b->Comp->_pendingVelocity = FromBt(b->Body->getLinearVelocity());
            b->Comp->_pendingAngularVelocity = FromBt(b->Body->getAngularVelocity());
        }
    }
    DropWorld();
}

// ---------------------------------------------------------------- registration

void World3D::AddCollider(Collider& c) {
    if (c._rec) return;
    auto rec = std::make_unique<ColliderRec>();
    rec->Comp = &c;
    rec->GameObj = c.GetGameObject();
    // Colliders and bodies draw from one counter, so a number names one record. FilterObjects
    // reads 0 as having no owner, so no body may be given it.
    rec->Seq = _nextSeq++;
    rec->IsController = dynamic_cast<CharacterController*>(&c) != nullptr;
    rec->Layer = c.GetGameObject()->Layer();
    rec->Trigger = c.IsTrigger();
    // The record lives on the heap, so this pointer and the one in _bySeq stay valid when the
    // vector grows.
    c._rec = rec.get();
    _bySeq[rec->Seq] = rec.get();
    _colliders.push_back(std::move(rec));
    // No Bullet object is made here; the flag sends the next Sync down its full path, where
    // placement happens.
    _structureDirty = true;
}

void World3D::RemoveCollider(Collider& c) {
    if (ColliderRec* r = c._rec) RemoveColliderRec(r);
}

// Order matters: the pair list and the Bullet side hold plain pointers to the record or its shape,
// so both let go before the record is freed. The component's back pointer is cleared too, so a
// second RemoveCollider does nothing.
void World3D::RemoveColliderRec(ColliderRec* rec) {
    _pairs.Drop(rec);
    Detach(rec);
    if (rec->Comp) rec->Comp->_rec = nullptr;
    _bySeq.erase(rec->Seq);
    // Shapes may be shared with a suspended compound only until its rebuild;
    // the owner is out of the world by now (Detach), so freeing them is safe.
    std::erase_if(_colliders, [&](const std::unique_ptr<ColliderRec>& p) { return p.get() == rec; });
}

void World3D::AddBody(Rigidbody& b) {
    if (b._rec) return;
    auto rec = std::make_unique<BodyRec>();
    rec->Comp = &b;
    rec->Seq = _nextSeq++;
    rec->Object = b.GetGameObject();
    rec->Kinematic = b.IsKinematic();
    b._rec = rec.get();
    // A second body on the same object takes over this entry, which is why RemoveBodyRec checks
    // whose it is before erasing.
    _bodyByObject[rec->Object] = rec.get();
    _bodies.push_back(std::move(rec));
    // Colliders on this object or below it may now belong to the new body, so Sync places each
    // collider again.
    _ownershipDirty = true;
}

void World3D::RemoveBody(Rigidbody& b) {
    if (BodyRec* r = b._rec) RemoveBodyRec(r);
}

void World3D::RemoveBodyRec(BodyRec* rec) {
    if (rec->InWorld && _world) _world->removeRigidBody(rec->Body.get());
    rec->InWorld = false;
    // The colliders outlive the body record, so no Owner may keep pointing to it. Triggers and
    // triangle meshes with their own object leave the world here as well, and the placement flag
    // makes Sync look for the next body up the hierarchy.
    for (auto& c : _colliders) {
        if (c->Owner == rec) {
            if (c->OwnObject && c->InWorld && _world) _world->removeRigidBody(c->Object.get());
            c->InWorld = false;
            c->Owner = nullptr;
            c->ChildIndex = -1;
            c->PlacementDirty = true;
        }
    }
    if (rec->Comp) rec->Comp->_rec = nullptr;
    // Erases the entry only if it still names this record; another body on the same object may
    // have replaced it.
    if (auto it = _bodyByObject.find(rec->Object); it != _bodyByObject.end() && it->second == rec)
        _bodyByObject.erase(it);
    std::erase_if(_bodies, [&](const std::unique_ptr<BodyRec>& p) { return p.get() == rec; });
    _ownershipDirty = true;
}

void World3D::ColliderChanged(Collider& c) {
    if (ColliderRec* r = c._rec) {
        _structureDirty = true;
        r->ShapeDirty = true;
        // A compound child has no object of its own, so its change can only take effect through a
        // rebuild of the body.
        if (!r->OwnObject && r->Owner) r->Owner->NeedsRebuild = true;
        // A mesh switching between convex and not may have to change place.
        r->PlacementDirty = true;
    }
}

void World3D::BodyChanged(Rigidbody& b) {
    BodyRec* r = b._rec;
    if (!r) return;
    _structureDirty = true;
    bool kinematic = b.IsKinematic();
    if (kinematic != r->Kinematic) {
        // Either way the body starts the new mode at rest.
        r->Kinematic = kinematic;
        // Tells Detach and RebuildBody not to copy the old body's velocity over the zeros written
        // below. RebuildBody clears the flag once the body is back in the world.
        r->ZeroVelocityOnAdd = true;
        b._pendingVelocity = Vector3::Zero();
        b._pendingAngularVelocity = Vector3::Zero();
        if (r->InWorld) {
            r->Body->setLinearVelocity(btVector3(0, 0, 0));
            r->Body->setAngularVelocity(btVector3(0, 0, 0));
        }
        _ownershipDirty = true; // triangle meshes are allowed on kinematic bodies only
    }
    // Saves the live velocity, since the rebuild throws the Bullet body away. After a mode switch
    // this is skipped so that the body starts at rest.
    if (r->InWorld && !r->ZeroVelocityOnAdd) {
        b._pendingVelocity = FromBt(r->Body->getLinearVelocity());
        b._pendingAngularVelocity = FromBt(r->Body->getAngularVelocity());
    }
    // Mass, constraints, gravity use and the rest are read again by RebuildBody, so a changed
    // setting means a new Bullet body and not an edit of the old one.
    r->NeedsRebuild = true;
}

// Counts colliders that are in the world by themselves or hold a slot in a compound. Refused
// colliders and those without a usable shape are left out.
int World3D::ColliderCount() const {
    int n = 0;
    for (auto& c : _colliders)
        n += (c->InWorld || (!c->OwnObject && c->ChildIndex >= 0)) ? 1 : 0;
    return n;
}

int World3D::BodyCount() const {
    int n = 0;
    for (auto& b : _bodies)
        n += b->InWorld ? 1 : 0;
    return n;
}

// ---------------------------------------------------------------- lookups

ColliderRec* World3D::Resolve(const btCollisionObject* obj, int childIndex) const {
    if (!obj) return nullptr;
    if (obj->getUserIndex() == KindCollider) return static_cast<ColliderRec*>(obj->getUserPointer());
    if (obj->getUserIndex() == KindBody) {
        auto* b = static_cast<BodyRec*>(obj->getUserPointer());
        // Children has the same order as the compound, because RebuildBody fills both with one
        // index.
        if (childIndex >= 0 && size_t(childIndex) < b->Children.size())
            return b->Children[size_t(childIndex)];
        // Without an index the collider is known only if the body has a single child. With three
        // children the result is null and ComputePairs skips the contact.
        if (childIndex < 0 && b->Children.size() == 1) return b->Children[0];
    }
    // A body that uses the placeholder shape also ends up here, since it has no children.
    return nullptr;
}

// A controller's Swept list stores numbers and not pointers, so a trigger removed in the meantime
// simply yields null.
ColliderRec* World3D::FindSeq(uint32_t seq) const {
    auto it = _bySeq.find(seq);
    return it == _bySeq.end() ? nullptr : it->second;
}

// True for a solid child of a non-kinematic body. ComputePairs wants at least one such side before
// it reports a collision between solids.
bool World3D::IsDynamicCompound(const ColliderRec& r) const {
    return !r.OwnObject && r.Owner && !r.Owner->Kinematic;
}

// Decides for whole objects, before any child is known. A body is let through if one of its layers
// may touch the other side; ChildShapesCollide and ComputePairs then narrow this down to single
// colliders.
bool World3D::FilterObjects(const btCollisionObject* a, const btCollisionObject* b) const {
    struct Info {
        const GameObject* Object = nullptr;
        uint32_t Layers = 0;
        uint32_t Owner = 0;
        bool Trigger = false;
        bool Dynamic = false;
    };
    auto info = [](const btCollisionObject* o) {
        Info i;
        if (o->getUserIndex() == KindCollider) {
            auto* r = static_cast<const ColliderRec*>(o->getUserPointer());
            i.Object = r->GameObj;
            // One bit per layer, so layers must lie between 0 and 31.
            i.Layers = 1u << r->Layer;
            i.Owner = r->Owner ? r->Owner->Seq : 0;
            i.Trigger = r->Trigger;
        } else if (o->getUserIndex() == KindBody) {
            auto* r = static_cast<const BodyRec*>(o->getUserPointer());
            // The union of the children's layers: children on layers 0 and 3 give binary 1001,
            // which is 9. A body without solid children has 0 here and is rejected by the loop
            // below.
            i.Layers = r->LayerBits;
            i.Owner = r->Seq;
            i.Dynamic = !r->Kinematic;
        }
        return i;
    };
    Info ia = info(a), ib = info(b);
    // Colliders of one body, or of one object, act as one.
    if (ia.Owner && ia.Owner == ib.Owner) return false;
    if (ia.Object && ia.Object == ib.Object) return false;
    // Static and kinematic solids have nothing to tell each other.
    if (!ia.Trigger && !ib.Trigger && !ia.Dynamic && !ib.Dynamic) return false;
    // Each round clears the lowest set bit. For 9 the loop visits layer 0, then layer 3, and
    // stops; one allowed layer pair is enough.
    for (uint32_t bits = ia.Layers; bits; bits &= bits - 1) {
        int la = __builtin_ctz(bits);
        if (_layers.Row(la) & ib.Layers) return true;
    }
    return false;
}

// Finds the nearest registered body, starting at the object itself and going up through its
// parents. With nested bodies the inner one wins.
BodyRec* World3D::ResolveOwner(const GameObject* go) const {
    for (const GameObject* g = go; g; g = g->Parent()) {
        auto it = _bodyByObject.find(g);
        if (it != _bodyByObject.end()) return it->second;
    }
    return nullptr;
}

Rigidbody* World3D::AttachedBody(const Collider& c) const {
    if (const ColliderRec* r = c._rec) {
        // A controller belongs to no body, the same rule that PlaceCollider follows.
        if (r->IsController) return nullptr;
        // Not placed yet (added this frame): the registry knows the answer already.
        const BodyRec* b = (r->PlacementDirty || _ownershipDirty) ? ResolveOwner(r->GameObj) : r->Owner;
        return b ? b->Comp : nullptr;
    }
    // An unregistered collider has no record to ask, so the components up the hierarchy are
    // searched instead.
    for (const GameObject* g = c.GetGameObject(); g; g = g->Parent())
        if (auto* rb = g->GetComponent<Rigidbody>(); rb && rb->IsActiveAndEnabled()) return rb;
    return nullptr;
}

// ---------------------------------------------------------------- shapes and placement

bool World3D::BuildShape(ColliderRec* rec, const Vector3& scale) {
    // Callers must have taken the old shape out of use, because it is freed below.
    // RefreshOwnObject removes its object first, and RebuildBody drops the old compound first.
    ColliderShape d = rec->Comp->Shape();
    btVector3 s = AbsScale(scale);
    rec->ShapeObj.reset();
    rec->TriMesh.reset();
    // Recorded before the build can fail, so Built and BuiltScale describe the last attempt, not
    // necessarily a shape that exists.
    rec->Built = d;
    rec->BuiltScale = scale;
    rec->ShapeDirty = false;
    // Lower limit for half extents and radii, so that a zero size or scale still gives a shape
    // with some volume.
    constexpr float MinSize = 1e-4f;
    switch (d.Type) {
    case ColliderShape::Kind::Box: {
        // Size is the full edge length and Bullet wants half of it: size 2 with scale 3 gives 3.
        btVector3 half(std::max(MinSize, std::fabs(d.Size.x) * 0.5f * s.x()),
                       std::max(MinSize, std::fabs(d.Size.y) * 0.5f * s.y()),
                       std::max(MinSize, std::fabs(d.Size.z) * 0.5f * s.z()));
        auto box = std::make_unique<btBoxShape>(half);
        // The margin lives inside a box; thin boxes need a thinner one.
        box->setMargin(std::min(DefaultMargin, 0.2f * half[half.minAxis()]));
        rec->ShapeObj = std::move(box);
        break;
    }
    case ColliderShape::Kind::Sphere: {
        // A sphere cannot be stretched, so the largest scale component decides: radius 0.5 with
        // scale (1, 2, 3) gives 1.5.
        float r = std::max(MinSize, std::fabs(d.Radius) * std::max({s.x(), s.y(), s.z()}));
        rec->ShapeObj = std::make_unique<btSphereShape>(r);
        break;
    }
    case ColliderShape::Kind::Capsule: {
        int axis = std::clamp(d.Axis, 0, 2);
        float cross = 0;
        // The radius follows the larger scale of the two axes across the capsule; the scale along
        // the axis affects just the height.
        for (int i = 0; i < 3; ++i)
            if (i != axis) cross = std::max(cross, s[i]);
        float r = std::max(MinSize, std::fabs(d.Radius) * cross);
        // Height includes both caps, while Bullet wants the cylinder part. Radius 0.5 and height 2
        // leave a cylinder of 1. A height of 0.5 is first raised to 1, which leaves a cylinder of
        // 0, in effect a sphere.
        float h = std::max(2.0f * r, std::fabs(d.Height) * s[axis]);
        float cyl = h - 2.0f * r;
        if (axis == 0)
            rec->ShapeObj = std::make_unique<btCapsuleShapeX>(r, cyl);
        else if (axis == 2)
            rec->ShapeObj = std::make_unique<btCapsuleShapeZ>(r, cyl);
        else
            rec->ShapeObj = std::make_unique<btCapsuleShape>(r, cyl);
        break;
    }
    case ColliderShape::Kind::ConvexMesh: {
        auto* mesh = static_cast<const PhysicsMesh*>(d.Mesh);
        // Fewer than four points cannot enclose a volume.
        if (!mesh || mesh->Vertices.size() < 4) return false;
        std::vector<float> pts;
        pts.reserve(mesh->Vertices.size() * 3);
        for (const Vector3& v : mesh->Vertices) {
            pts.push_back(v.x * scale.x);
            pts.push_back(v.y * scale.y);
            pts.push_back(v.z * scale.z);
        }
        btConvexHullComputer hull;
        // The stride is in bytes, and the last two zeros ask for a hull that is not shrunk.
        hull.compute(pts.data(), 3 * sizeof(float), int(mesh->Vertices.size()), 0.0f, 0.0f);
        // Duplicate or collinear points can leave fewer hull vertices than the mesh had, so the
        // count is checked again.
        if (hull.vertices.size() < 4) return false;
        auto shape = std::make_unique<btConvexHullShape>();
        if (hull.vertices.size() <= MeshCollider::MaxHullVertices) {
            for (int i = 0; i < hull.vertices.size(); ++i)
                shape->addPoint(hull.vertices[i], false);
        } else {
            // Too many: keep the extreme points along a fixed spread of directions.
            btConvexHullShape full;
            for (int i = 0; i < hull.vertices.size(); ++i)
                full.addPoint(hull.vertices[i], false);
            // The points were added without updating the bounds each time, so the bounds are
            // computed once here.
            full.recalcLocalAabb();
            // With a margin the sampled extreme points would lie outside the real hull.
            full.setMargin(0);
            btShapeHull reduced(&full);
            reduced.buildHull(0, MeshCollider::MaxHullVertices);
            // The second limit keeps the shape within MaxHullVertices even if the reduction
            // returns more.
            for (int i = 0; i < reduced.numVertices() && i < MeshCollider::MaxHullVertices; ++i)
                shape->addPoint(reduced.getVertexPointer()[i], false);
        }
        shape->recalcLocalAabb();
        shape->setMargin(0.005f);
        rec->ShapeObj = std::move(shape);
        break;
    }
    case ColliderShape::Kind::TriangleMesh: {
        auto* mesh = static_cast<const PhysicsMesh*>(d.Mesh);
        if (!mesh || mesh->Triangles.size() < 3) return false;
        auto tm = std::make_unique<btTriangleMesh>(true, false);
        auto vert = [&](int i) {
            const Vector3& v = mesh->Vertices[size_t(i)];
            return btVector3(v.x * scale.x, v.y * scale.y, v.z * scale.z);
        };
        // The i + 2 test drops an incomplete triangle at the end: seven indices give two
        // triangles.
        for (size_t i = 0; i + 2 < mesh->Triangles.size(); i += 3)
            tm->addTriangle(vert(mesh->Triangles[i]), vert(mesh->Triangles[i + 1]),
                            vert(mesh->Triangles[i + 2]), false);
        // The shape reads its triangles through this mesh and does not copy them. The record
        // therefore keeps the mesh as long as the shape; moving the unique_ptr leaves the mesh at
        // the same address.
        auto shape = std::make_unique<btBvhTriangleMeshShape>(tm.get(), true, true);
        shape->setMargin(0.001f);
        rec->TriMesh = std::move(tm);
        rec->ShapeObj = std::move(shape);
        break;
    }
    }
    // ChildShapesCollide reads the record back from this pointer.
    if (rec->ShapeObj) rec->ShapeObj->setUserPointer(rec);
    return rec->ShapeObj != nullptr;
}

// Takes a collider out of Bullet, whatever its place. For a compound child the whole body leaves
// the world, siblings included, until RebuildBody runs. It goes by the record's current Owner and
// OwnObject, so it has to run before these change.
void World3D::Detach(ColliderRec* rec) {
    if (rec->OwnObject) {
        if (rec->InWorld && _world) _world->removeRigidBody(rec->Object.get());
        rec->InWorld = false;
        rec->Object.reset();
    } else if (BodyRec* b = rec->Owner) {
        // The compound holds this collider's shape: take the body out until its rebuild.
        if (b->InWorld && _world) {
            if (!b->ZeroVelocityOnAdd && b->Comp) {
                b->Comp->_pendingVelocity = FromBt(b->Body->getLinearVelocity());
                b->Comp->_pendingAngularVelocity = FromBt(b->Body->getAngularVelocity());
            }
            _world->removeRigidBody(b->Body.get());
            b->InWorld = false;
        }
        // Emptied at once so that Resolve cannot hand out a record that is about to be freed.
        b->Children.clear();
        b->NeedsRebuild = true;
        _structureDirty = true;
    }
    rec->ChildIndex = -1;
}

void World3D::PlaceCollider(ColliderRec* rec) {
    GameObject* go = rec->Comp->GetGameObject();
    BodyRec* owner = rec->IsController ? nullptr : ResolveOwner(go);
    ColliderShape d = rec->Comp->Shape();
    bool triMesh = d.Type == ColliderShape::Kind::TriangleMesh;
    bool refused = triMesh && owner && !owner->Kinematic;
    // A solid box under a body becomes a compound child, while a trigger on the same body gets its
    // own object. Triangle meshes also stand alone, even under a kinematic body.
    bool own = rec->IsController || rec->Trigger || !owner || triMesh;
    // A child also counts as placed while its body waits for a rebuild, since RebuildBody will
    // pick it up by its Owner.
    bool placed =
        rec->OwnObject ? rec->InWorld : rec->ChildIndex >= 0 || (rec->Owner && rec->Owner->NeedsRebuild);
    bool same =
        placed && owner == rec->Owner && own == rec->OwnObject && refused == rec->Refused && !rec->ShapeDirty;
    rec->PlacementDirty = false;
    if (same) {
        // Nothing about the place has changed, but the pose may have. Sync skips SyncColliderPose
        // for own objects it has just placed, so the refresh has to happen here.
        if (own) {
            rec->Key = ChainKey(go->GetTransform());
            RefreshOwnObject(rec, false);
        }
        return;
    }
    Detach(rec);
    rec->Owner = owner;
    rec->OwnObject = own;
    rec->Refused = refused;
    if (refused) {
        Log::Error(
            LogContext{rec->Comp->DebugName()},
            "a non-convex MeshCollider cannot move with a dynamic Rigidbody; it is left out of the physics");
        // The record stays with Refused set, and SyncColliderPose and RebuildBody pass over it.
        return;
    }
    if (own) {
        rec->Key = ChainKey(go->GetTransform());
        RefreshOwnObject(rec, true);
    } else {
        // The key stops at the body, since just the pose relative to it matters inside the
        // compound.
        rec->Key = ChainKey(go->GetTransform(), owner->Comp->GetTransform());
        // The slot in the compound is filled later in the same Sync, when the bodies are gone
        // through.
        owner->NeedsRebuild = true;
    }
}

void World3D::RefreshOwnObject(ColliderRec* rec, bool force) {
    Collider& c = *rec->Comp;
    Transform* t = c.GetTransform();
    Vector3 scale = t->LossyScale();
    // The scale is part of the shape, so a new scale needs a new shape. A change of position or
    // rotation alone just moves the existing object.
    bool rebuild = force || rec->ShapeDirty || !rec->Object || !(scale == rec->BuiltScale);
    ColliderShape d = rebuild ? c.Shape() : rec->Built;
    btTransform frame = ColliderWorldFrame(c, d);
    // A controller stays upright whatever its transform's rotation.
    if (rec->IsController)
        frame =
            btTransform(btQuaternion::getIdentity(), ToBt(t->Position() + Vector3::Scale(d.Center, scale)));
    if (!rebuild) {
        btRigidBody* o = rec->Object.get();
        o->setWorldTransform(frame);
        // For a kinematic object the old interpolation pose is kept, because Bullet derives its
        // velocity from the way between the two poses. A static object has no such motion, so both
        // are set.
        if (o->isStaticObject()) o->setInterpolationWorldTransform(frame);
        if (rec->InWorld) _world->updateSingleAabb(o);
        return;
    }
    // The object must be out of the world before BuildShape frees the shape it uses.
    if (rec->InWorld) _world->removeRigidBody(rec->Object.get());
    rec->InWorld = false;
    rec->Object.reset();
    if (!BuildShape(rec, scale)) {
        Log::Warning(LogContext{c.DebugName()}, "collider has no usable shape (missing or degenerate mesh)");
        return;
    }
    // Mass 0 is what Bullet expects for static and kinematic bodies.
    btRigidBody::btRigidBodyConstructionInfo ci(0, nullptr, rec->ShapeObj.get(), btVector3(0, 0, 0));
    auto obj = std::make_unique<btRigidBody>(ci);
    // An object under a body, or a controller, is expected to move and becomes kinematic; anything
    // else is static.
    bool moving = rec->Owner || rec->IsController;
    int flags = obj->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    flags |= moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (rec->Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    obj->setUserPointer(rec);
    obj->setUserIndex(KindCollider);
    obj->setFriction(c.Friction());
    obj->setRestitution(c.Bounciness());
    obj->setWorldTransform(frame);
    obj->setInterpolationWorldTransform(frame);
    rec->Object = std::move(obj);
    // Adding the object can already ask the pair filter, so its flags, user pointer and index have
    // to be set by now. The group and mask have no effect, because PairFilter replaces Bullet's
    // own test.
    _world->addRigidBody(rec->Object.get(), 1, -1);
    // A kinematic object that fell asleep would stop waking the bodies it touches.
    if (moving) rec->Object->forceActivationState(DISABLE_DEACTIVATION);
    rec->InWorld = true;
}

// Removing the object clears its cached pairs and adding it asks the filter again, so a changed
// layer takes hold. The saved activation state is put back so that a sleeping body does not wake
// from this alone.
void World3D::ReAddObject(btRigidBody* obj) {
    if (!obj || !_world) return;
    int state = obj->getActivationState();
    _world->removeRigidBody(obj);
    _world->addRigidBody(obj, 1, -1);
    if (!obj->isStaticObject()) obj->forceActivationState(state);
}

// Builds the Bullet body anew: it gathers the solid colliders, finds the centre of mass, lays out
// the compound around it, sums the inertia and adds the body with its saved velocity. Sync calls
// it after the collider loop, when the owners are settled.
void World3D::RebuildBody(BodyRec* b) {
    Rigidbody& rb = *b->Comp;
    Transform* t = rb.GetTransform();
    if (b->InWorld) {
        if (!b->ZeroVelocityOnAdd) {
            rb._pendingVelocity = FromBt(b->Body->getLinearVelocity());
            rb._pendingAngularVelocity = FromBt(b->Body->getAngularVelocity());
        }
        _world->removeRigidBody(b->Body.get());
        b->InWorld = false;
    }
    // The body goes before its compound, and both before BuildShape below may replace a shape they
    // point to.
    b->Body.reset();
    b->Compound.reset();
    b->Children.clear();
    b->Kinematic = rb.IsKinematic();

    btTransform frame(ToBt(t->Rotation()), ToBt(t->Position()));
    btTransform inv = frame.inverse();
    std::vector<btTransform> rel;
    std::vector<float> vol;
    for (auto& c : _colliders) {
        ColliderRec* r = c.get();
        // Triggers and triangle meshes have own objects and add neither shape nor mass to the
        // body.
        if (r->Owner != b || r->OwnObject || r->Refused) continue;
        Vector3 scale = r->Comp->GetTransform()->LossyScale();
        if (r->ShapeDirty || !r->ShapeObj || !(scale == r->BuiltScale)) {
            if (!BuildShape(r, scale)) {
                Log::Warning(LogContext{r->Comp->DebugName()},
                             "collider has no usable shape (missing or degenerate mesh)");
                r->ChildIndex = -1;
                // An unusable collider is left out and the body is built from the others.
                continue;
            }
        }
        r->Key = ChainKey(r->Comp->GetTransform(), t);
        b->Children.push_back(r);
        // The child's pose in the body's frame, before the shift to the centre of mass.
        rel.push_back(inv * ColliderWorldFrame(*r->Comp, r->Built));
        vol.push_back(ShapeVolume(*r));
    }

    // Centre of mass: the volume-weighted centre of the solid shapes.
    btVector3 com(0, 0, 0);
    float totalVol = 0;
    for (float v : vol)
        totalVol += v;
    // Volumes 1 and 3 at x = 0 and x = 4 give weights 0.25 and 0.75, so the centre is at x = 3. If
    // the total volume is 0 the children weigh the same; without children the loop does not run
    // and the centre stays at the origin.
    for (size_t i = 0; i < rel.size(); ++i) {
        float w = totalVol > 0 ? vol[i] / totalVol : 1.0f / float(rel.size());
        com += rel[i].getOrigin() * w;
    }
    b->Com = com;
    // Bullet turns a body about its own origin, so the children move by -com. In the example above
    // they end up at x = -3 and x = 1.
    btTransform shift(btQuaternion::getIdentity(), -com);

    btCollisionShape* shape = nullptr;
    // Stays 0 for a body without solid children, which makes FilterObjects reject its pairs.
    b->LayerBits = 0;
    if (!b->Children.empty()) {
        // The argument turns on Bullet's tree over the children, used here from five children on.
        b->Compound = std::make_unique<btCompoundShape>(b->Children.size() > 4);
        for (size_t i = 0; i < b->Children.size(); ++i) {
            ColliderRec* r = b->Children[i];
            r->ChildLocal = shift * rel[i];
            // The same index is valid in Children and in the compound; Resolve and
            // updateChildTransform rely on that.
            r->ChildIndex = int(i);
            b->Compound->addChildShape(r->ChildLocal, r->ShapeObj.get());
            b->LayerBits |= 1u << r->Layer;
        }
        shape = b->Compound.get();
    } else {
        // A body of triggers only still moves; its shape touches nothing.
        if (!b->Placeholder) b->Placeholder = std::make_unique<btSphereShape>(0.05f);
        shape = b->Placeholder.get();
    }

    float mass = b->Kinematic ? 0.0f : rb.Mass();
    btVector3 inertia(0, 0, 0);
    if (!b->Kinematic) {
        if (b->Children.empty()) {
            b->Placeholder->calculateLocalInertia(mass, inertia);
        } else {
            // Each child gets its share of the mass by volume. Its inertia is turned into the
            // body's axes, moved to the centre of mass and added up. Only the diagonal is kept, as
            // Bullet takes no more than that.
            for (size_t i = 0; i < b->Children.size(); ++i) {
                ColliderRec* r = b->Children[i];
                float mi = mass * (totalVol > 0 ? vol[i] / totalVol : 1.0f / float(vol.size()));
                btVector3 li(0, 0, 0);
                r->ShapeObj->calculateLocalInertia(mi, li);
                const btMatrix3x3& R = r->ChildLocal.getBasis();
                btVector3 d = r->ChildLocal.getOrigin();
                for (int k = 0; k < 3; ++k) {
                    float rotated = 0;
                    for (int j = 0; j < 3; ++j)
                        rotated += R[k][j] * R[k][j] * li[j];
                    // The parallel axis rule: a mass of 2 at (3, 0, 0) adds 2 * (9 - 9) = 0 about
                    // x and 2 * 9 = 18 about y and about z.
                    inertia[k] += rotated + mi * (d.length2() - d[k] * d[k]);
                }
            }
        }
    }
    btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape, inertia);
    // Bullet's damping is off because ApplyForces applies the drag itself; with both on, bodies
    // would slow down twice.
    ci.m_linearDamping = 0;
    ci.m_angularDamping = 0;
    ci.m_linearSleepingThreshold = 0.1f;
    ci.m_angularSleepingThreshold = 0.1f;
    b->Body = std::make_unique<btRigidBody>(ci);
    btRigidBody* body = b->Body.get();
    body->setUserPointer(b);
    body->setUserIndex(KindBody);
    int flags = body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (b->Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(flags);
    // Values for the body as a whole, taken from its first child; for contacts between two known
    // colliders CombineMaterials replaces them.
    if (!b->Children.empty()) {
        body->setFriction(b->Children[0]->Comp->Friction());
        body->setRestitution(b->Children[0]->Comp->Bounciness());
    }
    btTransform world = frame * btTransform(btQuaternion::getIdentity(), com);
    body->setWorldTransform(world);
    body->setInterpolationWorldTransform(world);
    // Holds the transform's pose, not the centre of mass, so that WriteBack can compare like with
    // like.
    b->LastWritten = frame;
    b->Key = ChainKey(t);

    // Settings that can also change live.
    bool gravity = rb.UseGravity() && !b->Kinematic;
    // With the flag set, the world's gravity is not given to this body, neither when it is added
    // nor when the world's gravity changes.
    body->setFlags(gravity ? body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                           : body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    RigidbodyConstraints k = rb.Constraints();
    // A factor of 0 stops motion along a frozen axis; the angular factor below does the same for
    // turning.
    body->setLinearFactor(btVector3(HasFlag(k, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                    HasFlag(k, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                    HasFlag(k, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
    body->setAngularFactor(btVector3(HasFlag(k, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                     HasFlag(k, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                     HasFlag(k, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
    if (rb.CollisionDetection() == CollisionDetectionMode::Continuous && !b->Children.empty()) {
        btVector3 mn, mx;
        b->Compound->getAabb(btTransform::getIdentity(), mn, mx);
        btVector3 size = mx - mn;
        // For a cube of size 1 the sweep starts once a step moves it more than 0.5 and uses a
        // sphere of radius 0.4. The lower limit keeps both values above zero for a very flat body.
        float minExtent = std::max(0.01f, size[size.minAxis()]);
        body->setCcdMotionThreshold(minExtent * 0.5f);
        body->setCcdSweptSphereRadius(minExtent * 0.4f);
    }

    _world->addRigidBody(body, 1, -1);
    if (!gravity) body->setGravity(btVector3(0, 0, 0));
    if (b->Kinematic) {
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Multiplying by the factors keeps a saved velocity from moving a frozen axis.
        body->setLinearVelocity(ToBt(rb._pendingVelocity) * body->getLinearFactor());
        body->setAngularVelocity(ToBt(rb._pendingAngularVelocity) * body->getAngularFactor());
    }
    // The saved velocity is used up here; left in place, it could come back at a later rebuild.
    rb._pendingVelocity = Vector3::Zero();
    rb._pendingAngularVelocity = Vector3::Zero();
    b->ZeroVelocityOnAdd = false;
    b->InWorld = true;
    b->NeedsRebuild = false;
}

// Brings the children into line after the body's transform has changed. A child's key stops at the
// body, so a scale change on the body or above it is noticed by this check and not by
// SyncColliderPose.
void World3D::RefreshChildren(BodyRec* b) {
    Transform* t = b->Comp->GetTransform();
    btTransform inv = btTransform(ToBt(t->Rotation()), ToBt(t->Position())).inverse();
    btTransform shift(btQuaternion::getIdentity(), -b->Com);
    for (ColliderRec* r : b->Children) {
        Transform* ct = r->Comp->GetTransform();
        if (!(ct->LossyScale() == r->BuiltScale)) {
            b->NeedsRebuild = true;
            return;
        }
        r->ChildLocal = shift * (inv * ColliderWorldFrame(*r->Comp, r->Built));
        // The bounds are not updated per child but once after the loop.
        b->Compound->updateChildTransform(r->ChildIndex, r->ChildLocal, false);
        r->Key = ChainKey(ct, t);
    }
    if (b->Compound) b->Compound->recalculateLocalAabb();
}

// ---------------------------------------------------------------- sync and step

void World3D::SyncColliderPose(ColliderRec* r) {
    // A refused collider has no object and no slot to move.
    if (r->Refused) return;
    Transform* t = r->GameObj->GetTransform();
    if (r->OwnObject) {
        uint64_t k = ChainKey(t);
        // An object missing from the world is tried again here, for instance when its shape could
        // not be built before.
        if (k != r->Key || r->ShapeDirty || !r->InWorld) {
            r->Key = k;
            RefreshOwnObject(r, false);
        }
        return;
    }
    if (!r->Owner) return;
    bool reached = false;
    uint64_t k = ChainKey(t, r->Owner->Comp->GetTransform(), &reached);
    // The walk ended at the root without meeting the body's transform.
    if (!reached) {
        // Reparented out of its body.
        r->PlacementDirty = true;
        _structureDirty = true;
        // In a full Sync PlaceCollider runs right after this; from a query the raised flag sends
        // Sync on into its full pass.
        return;
    }
    if (k == r->Key && !r->ShapeDirty) return;
    r->Key = k;
    BodyRec* b = r->Owner;
    // A new shape, a new scale or a missing slot cannot be fixed by moving the child, so the whole
    // body is built again.
    if (r->ShapeDirty || !(t->LossyScale() == r->BuiltScale) || r->ChildIndex < 0 || !b->Compound) {
        b->NeedsRebuild = true;
        _structureDirty = true;
    } else if (!b->NeedsRebuild) {
        // Just the child's pose is changed. The centre of mass and the inertia keep their values
        // until the next RebuildBody.
        Transform* bt = b->Comp->GetTransform();
        btTransform inv = btTransform(ToBt(bt->Rotation()), ToBt(bt->Position())).inverse();
        r->ChildLocal = btTransform(btQuaternion::getIdentity(), -b->Com) *
                        (inv * ColliderWorldFrame(*r->Comp, r->Built));
        b->Compound->updateChildTransform(r->ChildIndex, r->ChildLocal, true);
        if (b->InWorld) _world->updateSingleAabb(b->Body.get());
    }
}

// Carries a transform change made outside the physics over to the Bullet body. WriteBack stores
// the key after its own writes, so a simulated move does not come back here as a teleport.
void World3D::SyncBodyPose(BodyRec* b) {
    if (b->NeedsRebuild || !b->InWorld) return;
    Transform* t = b->Comp->GetTransform();
    uint64_t k = ChainKey(t);
    if (k == b->Key) return;
    // Moved by game code: teleport, keeping the velocity.
    b->Key = k;
    btTransform frame(ToBt(t->Rotation()), ToBt(t->Position()));
    btTransform world = frame * btTransform(btQuaternion::getIdentity(), b->Com);
    btRigidBody* body = b->Body.get();
    body->setWorldTransform(world);
    b->LastWritten = frame;
    // Setting both poses makes the jump free of apparent speed. A kinematic body keeps its old
    // interpolation pose, so Bullet sees the move as motion and can push what it hits.
    if (!b->Kinematic) {
        body->setInterpolationWorldTransform(world);
        body->activate(true);
    }
    RefreshChildren(b);
    if (b->NeedsRebuild)
        _structureDirty = true;
    else
        _world->updateSingleAabb(body);
}

// Brings the Bullet world up to date with the components. With beforeStep set it also applies move
// targets and pushes; a query passes false and usually needs the short pose pass alone.
void World3D::Sync(bool beforeStep, float h) {
    if (_colliders.empty() && _bodies.empty()) {
        // Nothing left (a reset, an empty scene): the next content gets a fresh world.
        if (_world) DropWorld();
        _pairs.Clear();
        // No record is left that could hold an old number.
        _nextSeq = 1;
        return;
    }
    EnsureWorld();

    // A query between steps only needs current poses: layers, triggers and
    // destroys are read live by the query filters and settled before the step.
    if (!beforeStep && !_structureDirty && !_ownershipDirty && !_filterDirty) {
        // An unchanged stamp means the last query has already brought the poses over.
        if (Transform::PoseStamp() == _queryPoseStamp) return;
        _queryPoseStamp = Transform::PoseStamp();
        for (auto& c : _colliders)
            SyncColliderPose(c.get());
        for (auto& b : _bodies)
            SyncBodyPose(b.get());
        // The pose pass can find a new scale or a new parent, which needs the full pass below.
        if (!_structureDirty) return;
    }
    _queryPoseStamp = 0;
    _structureDirty = false;

    // Whatever is being destroyed leaves now, silently.
    for (size_t i = 0; i < _colliders.size();) {
        // Removal shifts the next record into this index, so the index advances only when nothing
        // was removed.
        if (_colliders[i]->Comp->IsDestroying())
            RemoveColliderRec(_colliders[i].get());
        else
            ++i;
    }
    for (size_t i = 0; i < _bodies.size();) {
        if (_bodies[i]->Comp->IsDestroying())
            RemoveBodyRec(_bodies[i].get());
        else
            ++i;
    }

    if (_filterDirty) {
        _filterDirty = false;
        for (auto& c : _colliders)
            if (c->InWorld) ReAddObject(c->Object.get());
        for (auto& b : _bodies)
            if (b->InWorld) ReAddObject(b->Body.get());
        // This uses the layers known so far; a collider whose own layer has changed is handled in
        // the next loop.
        _pairs.DropIf([&](const auto& p) { return !LayersCollide(p.A->Layer, p.B->Layer); });
    }

    for (auto& c : _colliders) {
        ColliderRec* r = c.get();
        int layer = r->GameObj->Layer();
        bool trigger = r->Comp->IsTrigger();
        if (trigger != r->Trigger) {
            _pairs.Drop(r);
            r->Trigger = trigger;
            r->Layer = layer;
            // Becoming a trigger, or ceasing to be one, can move a collider between a compound and
            // an object of its own.
            r->PlacementDirty = true;
        } else if (layer != r->Layer) {
            _pairs.Drop(r);
            r->Layer = layer;
            if (r->OwnObject) {
                if (r->InWorld) ReAddObject(r->Object.get());
            } else if (r->Owner && r->Owner->InWorld) {
                // The union is computed afresh because a bit cannot just be cleared: another child
                // may still be on the old layer.
                r->Owner->LayerBits = 0;
                for (ColliderRec* ch : r->Owner->Children)
                    r->Owner->LayerBits |= 1u << ch->Layer;
                ReAddObject(r->Owner->Body.get());
            }
        }
        if (r->PlacementDirty || _ownershipDirty) {
            PlaceCollider(r);
            // PlaceCollider has already refreshed an own object, and a refused collider has
            // nothing to refresh. A compound child goes on to the pose check.
            if (r->OwnObject || r->Refused || !r->Owner) continue;
        }
        SyncColliderPose(r);
        if (r->PlacementDirty) PlaceCollider(r);
    }
    // Cleared only after the loop, since each collider has to see it.
    _ownershipDirty = false;

    // Bodies come after colliders because placing a collider can mark its body for a rebuild, and
    // the body is then built once with its final set of children.
    for (auto& bp : _bodies) {
        BodyRec* b = bp.get();
        if (b->NeedsRebuild)
            RebuildBody(b);
        else {
            SyncBodyPose(b);
            if (b->NeedsRebuild) RebuildBody(b);
        }
        if (beforeStep && b->InWorld && (b->MoveTarget || b->MoveRotationTarget)) {
            btRigidBody* body = b->Body.get();
            // Targets are given for the transform, so the pose is first moved back from the centre
            // of mass and shifted again after the change. A part without a target keeps its
            // current value.
            btTransform cur = body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -b->Com);
            if (b->MoveTarget) cur.setOrigin(ToBt(*b->MoveTarget));
            if (b->MoveRotationTarget) cur.setRotation(ToBt(Quaternion::Normalize(*b->MoveRotationTarget)));
            btTransform world = cur * btTransform(btQuaternion::getIdentity(), b->Com);
            body->setWorldTransform(world);
            if (!b->Kinematic) {
                body->setInterpolationWorldTransform(world);
                body->activate(true);
            }
            _world->updateSingleAabb(body);
        }
        if (beforeStep) ApplyForces(b, h);
    }
    // Flags raised during this pass, by Detach for example, were settled by the loop over the
    // bodies.
    _structureDirty = false;
}

// Hands over the pushes collected since the last step and applies drag. The sums are cleared on
// each way out, so a push acts in one step only.
void World3D::ApplyForces(BodyRec* b, float h) {
    auto clear = [&] {
        b->Force.setZero();
        b->DeltaV.setZero();
        b->Torque.setZero();
        b->DeltaW.setZero();
    };
    if (!b->InWorld || b->Kinematic) {
        clear();
        return;
    }
    btRigidBody* body = b->Body.get();
    bool pushed =
        !b->Force.fuzzyZero() || !b->DeltaV.fuzzyZero() || !b->Torque.fuzzyZero() || !b->DeltaW.fuzzyZero();
    // A push wakes the body, but drag alone does not: a sleeping body without a push leaves below.
    if (pushed) body->activate(true);
    if (!body->isActive()) {
        clear();
        return;
    }
    const Rigidbody& rb = *b->Comp;
    btVector3 v = body->getLinearVelocity() + b->DeltaV * body->getLinearFactor();
    btVector3 w = body->getAngularVelocity() + b->DeltaW * body->getAngularFactor();
    // Drag 0.5 with a step of 0.02 multiplies the speed by 0.99. The lower limit of 0 keeps a
    // large drag from reversing the motion.
    v *= std::max(0.0f, 1.0f - rb.Drag() * h);
    w *= std::max(0.0f, 1.0f - rb.AngularDrag() * h);
    body->setLinearVelocity(v);
    body->setAngularVelocity(w);
    // A force goes to Bullet, which turns it into velocity during the step; the velocity changes
    // were already added above.
    if (!b->Force.fuzzyZero()) body->applyCentralForce(b->Force);
    if (!b->Torque.fuzzyZero()) body->applyTorque(b->Torque);
    clear();
}

void World3D::Step(float h) {
    // Written this way round, the test also turns away NaN.
    if (!(h > 0)) return;
    Sync(true, h);
    // With no colliders and no bodies Sync leaves no world behind.
    if (!_world) return;
    // One internal step of exactly h, with no time carried over to the next call.
    _world->stepSimulation(h, 1, h);
    WriteBack();
    ComputePairs();
}

// Copies simulated poses into the transforms and ends the move requests of this step.
void World3D::WriteBack() {
    for (auto& bp : _bodies) {
        BodyRec* b = bp.get();
        if (!b->InWorld) continue;
        Transform* t = b->Comp->GetTransform();
        bool moved = b->MoveTarget || b->MoveRotationTarget;
        // A kinematic body follows its transform, so nothing but a requested move is written. The
        // new key keeps the next Sync from taking that write for a teleport.
        if (b->Kinematic) {
            if (moved) {
                if (b->MoveTarget) t->SetPosition(*b->MoveTarget);
                if (b->MoveRotationTarget) t->SetRotation(*b->MoveRotationTarget);
                b->Key = ChainKey(t);
            }
        } else {
            // Back from the centre of mass to the transform's own origin.
            btTransform pose =
                b->Body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -b->Com);
            // Sleeping bodies stay put; one that fell asleep in this step still writes its last move.
            if (b->Body->isActive() || moved || !SameTransform(pose, b->LastWritten)) {
                t->SetPosition(FromBt(pose.getOrigin()));
                t->SetRotation(FromBt(pose.getRotation()));
                b->LastWritten = pose;
                b->Key = ChainKey(t);
            }
        }
        b->MoveTarget.reset();
        b->MoveRotationTarget.reset();
    }
}

namespace {
// Normals, relative velocity and impulse are kept as side A sees them; DeliverSide flips them for
// B.
struct Touch : physics::TouchBase<ColliderRec> {
    std::vector<ContactPoint> Contacts;
    btVector3 RelVel{0, 0, 0};
    btVector3 Impulse{0, 0, 0};
};

// Includes the part that comes from spin, so a body turning on the spot has a velocity at its rim.
// An object that is not a rigid body counts as still.
btVector3 PointVelocity(const btCollisionObject* o, const btVector3& p) {
    const btRigidBody* rb = btRigidBody::upcast(o);
    if (!rb) return btVector3(0, 0, 0);
    return rb->getVelocityInLocalPoint(p - rb->getCenterOfMassPosition());
}
} // namespace

// Sorts Bullet's contact points by collider pair, adds the triggers that controllers swept
// through, and lets _pairs turn the result into events. It relies on the manifolds of the step
// just done.
void World3D::ComputePairs() {
    physics::TouchList<ColliderRec, Touch> touches;

    int manifolds = _dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = _dispatcher->getManifoldByIndexInternal(i);
        int n = m->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        bool sensorObjects = ((o0->getCollisionFlags() | o1->getCollisionFlags()) &
                              btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
        for (int k = 0; k < n; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            float dist = pt.getDistance();
            // Bullet also keeps points whose surfaces are still slightly apart. A gap of 0.005
            // counts as touching for solids but not for a trigger.
            if (dist > (sensorObjects ? 0.0f : ContactOffset)) continue;
            ColliderRec* r0 = Resolve(o0, pt.m_index0);
            ColliderRec* r1 = Resolve(o1, pt.m_index1);
            // Null covers the placeholder shape and a body contact that cannot be tied to one
            // child.
            if (!r0 || !r1 || r0 == r1) continue;
            if (!LayersCollide(r0->Layer, r1->Layer)) continue;
            bool trigger = r0->Trigger || r1->Trigger;
            // Solids with no dynamic body on either side report no collision; a trigger on one
            // side is enough to pass.
            if (!trigger && !IsDynamicCompound(*r0) && !IsDynamicCompound(*r1)) continue;
            Touch& t = touches.Add(r0, r1, trigger);
            if (trigger) continue;
            // The list may hold the pair the other way round, so the side is checked before the
            // normal is used.
            bool aIs0 = t.A == r0;
            // Bullet's normal points from its second object to its first, so after this line it
            // points from B to A.
            btVector3 nA = aIs0 ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
            btVector3 point = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
            t.Contacts.push_back(ContactPoint{FromBt(point), FromBt(nA), dist});
            t.Impulse += nA * pt.getAppliedImpulse();
            // The relative velocity is B's minus A's at the first contact point, taken after the
            // step has been solved.
            if (t.Contacts.size() == 1) {
                const btCollisionObject* oa = aIs0 ? o0 : o1;
                const btCollisionObject* ob = aIs0 ? o1 : o0;
                t.RelVel = PointVelocity(ob, point) - PointVelocity(oa, point);
            }
        }
    }
    // Triggers a controller swept through since the last step count as overlapping now.
    for (auto& c : _colliders) {
        if (!c->IsController || c->Swept.empty()) continue;
        for (uint32_t seq : c->Swept) {
            ColliderRec* t = FindSeq(seq);
            // The number may belong to a collider that has since been removed, is no longer a
            // trigger or has left the world.
            if (!t || !t->Trigger || t == c.get() || (!t->InWorld)) continue;
            if (!c->InWorld || !LayersCollide(c->Layer, t->Layer)) continue;
            touches.Add(c.get(), t, true);
        }
        c->Swept.clear();
    }

    auto makeEvent = [](PairEvent type, ColliderRec* a, ColliderRec* b, bool trigger, const Touch* t) {
        QueuedEvent e;
        e.Type = type;
        e.Trigger = trigger;
        // Held as Ref because handlers run later and a component may be destroyed before its event
        // is delivered.
        e.A = Ref<Collider>(a->Comp);
        e.B = Ref<Collider>(b->Comp);
        e.BodyA = Ref<Rigidbody>(a->Owner ? a->Owner->Comp : nullptr);
        e.BodyB = Ref<Rigidbody>(b->Owner ? b->Owner->Comp : nullptr);
        // Without a touch the event carries no contacts, and its velocity and impulse keep their
        // defaults.
        if (t) {
            e.Contacts = t->Contacts;
            e.RelativeVelocityA = FromBt(t->RelVel);
            e.ImpulseA = FromBt(t->Impulse);
        }
        return e;
    };

    _pairs.Advance(touches, _events, makeEvent);
}

// ---------------------------------------------------------------- callbacks

namespace {

const char* CallbackName(PairEvent type, bool trigger) {
    if (trigger)
        return type == PairEvent::Enter  ? "OnTriggerEnter"
               : type == PairEvent::Stay ? "OnTriggerStay"
                                         : "OnTriggerExit";
    return type == PairEvent::Enter  ? "OnCollisionEnter"
           : type == PairEvent::Stay ? "OnCollisionStay"
                                     : "OnCollisionExit";
}

void DeliverTo(GameObject* go, const QueuedEvent& e, Collider* other, const Collision* collision) {
    if (!go || go->IsDestroying() || !go->ActiveInHierarchy()) return;
    // A handler may add or remove components, so the loop runs over its own list of references and
    // not over the object's live one.
    std::vector<Ref<Component>> targets;
    targets.reserve(go->Components().size());
    for (auto& c : go->Components())
        targets.emplace_back(c.get());
    const char* name = CallbackName(e.Type, e.Trigger);
    for (auto& r : targets) {
        Component* c = r.Get();
        // Checked again before each call, because an earlier handler may have destroyed the
        // component or switched the object off.
        if (!c || c->IsDestroying() || !go->ActiveInHierarchy()) continue;
        if (e.Trigger) {
            auto* h = dynamic_cast<ITriggerHandler*>(c);
            if (!h) continue;
            World::SafeCall(*c, name, [&] {
                if (e.Type == PairEvent::Enter)
                    h->OnTriggerEnter(other);
                else if (e.Type == PairEvent::Stay)
                    h->OnTriggerStay(other);
                else
                    h->OnTriggerExit(other);
            });
        } else {
            auto* h = dynamic_cast<ICollisionHandler*>(c);
            if (!h) continue;
            World::SafeCall(*c, name, [&] {
                if (e.Type == PairEvent::Enter)
                    h->OnCollisionEnter(*collision);
                else if (e.Type == PairEvent::Stay)
                    h->OnCollisionStay(*collision);
                else
                    h->OnCollisionExit(*collision);
            });
        }
    }
}

void DeliverSide(Collider* self, Rigidbody* selfBody, Collider* other, Rigidbody* otherBody,
                 const QueuedEvent& e, bool sideA) {
    Collision collision;
    // For a trigger the collision stays empty, and DeliverTo does not read it in that case.
    if (!e.Trigger) {
        collision.collider = other;
        collision.rigidbody = otherBody;
        collision.gameObject = other->GetGameObject();
        collision.contacts = e.Contacts;
        // What is (0, 1, 0) for A becomes (0, -1, 0) for B; contact points and distances are the
        // same for both.
        float s = sideA ? 1.0f : -1.0f;
        for (auto& c : collision.contacts)
            c.Normal = c.Normal * s;
        collision.relativeVelocity = e.RelativeVelocityA * s;
        collision.impulse = e.ImpulseA * s;
    }
    GameObject* own = self->GetGameObject();
    DeliverTo(own, e, other, &collision);
    // The body's object is told as well when the collider sits on another object, but not twice
    // when they share one.
    if (selfBody && !selfBody->IsDestroying() && selfBody->GetGameObject() != own)
        DeliverTo(selfBody->GetGameObject(), e, other, &collision);
}

} // namespace

void World3D::DispatchEvents() {
    if (_events.empty()) return;
    std::vector<QueuedEvent> events;
    // Events queued while the handlers run go into the emptied _events and wait for the next call.
    events.swap(_events);
    for (const QueuedEvent& e : events) {
        Collider* a = e.A.Get();
        Collider* b = e.B.Get();
        // An event with one side gone is dropped for both sides, as the handler would have nothing
        // valid to look at.
        if (!a || !b || a->IsDestroying() || b->IsDestroying()) continue;
        DeliverSide(a, e.BodyA.Get(), b, e.BodyB.Get(), e, true);
        // A handler of A may have destroyed B.
        if (b->IsDestroying() || a->IsDestroying()) continue;
        DeliverSide(b, e.BodyB.Get(), a, e.BodyA.Get(), e, false);
    }
}

// ---------------------------------------------------------------- body access

Vector3 World3D::BodyVelocity(const Rigidbody& b) const {
    // The live value while the body is in the world, otherwise the one waiting in the component
    // for RebuildBody.
    if (b._rec && b._rec->InWorld) return FromBt(b._rec->Body->getLinearVelocity());
    return b._pendingVelocity;
}

void World3D::SetBodyVelocity(Rigidbody& b, const Vector3& v) {
    if (b._rec && b._rec->InWorld) {
        btRigidBody* body = b._rec->Body.get();
        // A velocity set on a kinematic body in the world is ignored.
        if (b._rec->Kinematic) return;
        body->setLinearVelocity(ToBt(v) * body->getLinearFactor());
        // Setting zero does not wake a sleeping body, so code that keeps writing zero lets it
        // rest.
        if (v.SqrMagnitude() > 0) body->activate(true);
        return;
    }
    // Not in the world yet; RebuildBody applies it when the body is added.
    b._pendingVelocity = v;
}

Vector3 World3D::BodyAngularVelocity(const Rigidbody& b) const {
    if (b._rec && b._rec->InWorld) return FromBt(b._rec->Body->getAngularVelocity());
    return b._pendingAngularVelocity;
}

void World3D::SetBodyAngularVelocity(Rigidbody& b, const Vector3& w) {
    if (b._rec && b._rec->InWorld) {
        btRigidBody* body = b._rec->Body.get();
        if (b._rec->Kinematic) return;
        // As with the linear velocity, frozen axes are masked out, and just a value other than
        // zero wakes the body.
        body->setAngularVelocity(ToBt(w) * body->getAngularFactor());
        if (w.SqrMagnitude() > 0) body->activate(true);
        return;
    }
    b._pendingAngularVelocity = w;
}

// Collects pushes in the record until ApplyForces runs in the next Step, so calls add up and a
// body still waiting to be built can be pushed too. With mass 2 and a value of 10, Force stores a
// force of 10, Acceleration a force of 20, Impulse a velocity change of 5 and VelocityChange one
// of 10.
void World3D::AddBodyForce(Rigidbody& b, const Vector3& f, ForceMode mode) {
    BodyRec* r = b._rec;
    if (!r || r->Kinematic) return;
    btVector3 v = ToBt(f);
    float m = b.Mass();
    switch (mode) {
    case ForceMode::Force:
        r->Force += v;
        break;
    case ForceMode::Acceleration:
        r->Force += v * m;
        break;
    case ForceMode::Impulse:
        r->DeltaV += v / m;
        break;
    case ForceMode::VelocityChange:
        r->DeltaV += v;
        break;
    }
}

void World3D::AddBodyTorque(Rigidbody& b, const Vector3& t, ForceMode mode) {
    BodyRec* r = b._rec;
    if (!r || r->Kinematic) return;
    btVector3 v = ToBt(t);
    switch (mode) {
    case ForceMode::Force:
        r->Torque += v;
        break;
    case ForceMode::Acceleration:
        // Turned into a change of spin straight away, which needs no inertia: 10 over a fixed step
        // of 0.02 s gives 0.2.
        r->DeltaW += v * Time::FixedDeltaTime();
        break;
    case ForceMode::Impulse:
        // The inertia is known to the Bullet body alone, so an impulse adds nothing while the body
        // is out of the world.
        if (r->InWorld) r->DeltaW += r->Body->getInvInertiaTensorWorld() * v;
        break;
    case ForceMode::VelocityChange:
        r->DeltaW += v;
        break;
    }
}

void World3D::MoveBody(Rigidbody& b, const Vector3* p, const Quaternion* q) {
    BodyRec* r = b._rec;
    // Without a record there is no step to wait for, so the transform is set at once.
    if (!r) {
        if (p) b.GetTransform()->SetPosition(*p);
        if (q) b.GetTransform()->SetRotation(*q);
        return;
    }
    // A null part leaves that half of the pose alone, and a later call before the step replaces an
    // earlier target. Sync applies the targets and WriteBack clears them.
    if (p) r->MoveTarget = *p;
    if (q) r->MoveRotationTarget = *q;
}

void World3D::SleepBody(Rigidbody& b, bool sleep) {
    BodyRec* r = b._rec;
    if (!r || !r->InWorld || r->Kinematic) return;
    btRigidBody* body = r->Body.get();
    if (sleep) {
        // Cleared first so that the old speed does not return when the body wakes.
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->forceActivationState(ISLAND_SLEEPING);
    } else {
        body->activate(true);
    }
}

bool World3D::BodySleeping(const Rigidbody& b) const {
    BodyRec* r = b._rec;
    // Kinematic bodies and bodies outside the world count as awake.
    return r && r->InWorld && !r->Kinematic && r->Body->getActivationState() == ISLAND_SLEEPING;
}

bool World3D::BodyPose(const Rigidbody& b, Vector3& p, Quaternion& q) const {
    BodyRec* r = b._rec;
    // On false p and q are left untouched, so callers must check the result.
    if (!r || !r->InWorld) return false;
    // The pose comes from Bullet, not from the transform, and is shifted from the centre of mass
    // back to the transform's origin.
    btTransform pose = r->Body->getWorldTransform() * btTransform(btQuaternion::getIdentity(), -r->Com);
    p = FromBt(pose.getOrigin());
    q = FromBt(pose.getRotation());
    return true;
}

} // namespace engine::physics3d
