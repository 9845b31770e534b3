#pragma once
// Engine-internal: the Bullet world behind Physics, its bookkeeping of
// colliders and bodies, the transform sync, the pair tracking that turns
// contacts into enter/stay/exit, and the queries. Only physics3d sources
// include this; game code sees Physics, Collider and Rigidbody.
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PairBook.h"
#include "engine/physics3d/CharacterController.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Collision.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

// One precision for the whole build: the Debian library is single precision
// and its pkg-config flags say nothing, so mixing would corrupt every struct.
#if defined(BT_USE_DOUBLE_PRECISION)
#error "physics3d is built against single-precision Bullet; BT_USE_DOUBLE_PRECISION must not be defined"
#endif
static_assert(sizeof(btScalar) == sizeof(float), "Bullet must be single precision here");

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace engine::physics3d {

struct BodyRec;

// What a Bullet object's user index says it stands for.
enum ObjectKind : int { KindCollider = 1, KindBody = 2 };

struct ColliderRec {
    Collider* Comp = nullptr;
    const GameObject* GameObj = nullptr; // the collider's object (fixed for life)
    uint32_t Seq = 0;
    BodyRec* Owner = nullptr;
    bool IsController = false;
    // Own Bullet object (triggers, static colliders, triangle meshes,
    // controllers); otherwise a child of the owner's compound.
    bool OwnObject = true;
    std::unique_ptr<btRigidBody> Object;
    bool InWorld = false;
    int ChildIndex = -1;
    btTransform ChildLocal = btTransform::getIdentity();
    // Refused (a triangle mesh on a dynamic body): kept out of the world.
    bool Refused = false;

    std::unique_ptr<btCollisionShape> ShapeObj;
    std::unique_ptr<btTriangleMesh> TriMesh;
    ColliderShape Built; // the description the shape was built from
    Vector3 BuiltScale{1, 1, 1};
    bool ShapeDirty = true;

    uint64_t Key = 0; // transform chain key at the last push
    int Layer = 0;
    bool Trigger = false;
    bool PlacementDirty = true;

    // Controllers: triggers swept through by Move since the last step.
    std::vector<uint32_t> Swept;
};

struct BodyRec {
    Rigidbody* Comp = nullptr;
    uint32_t Seq = 0;
    GameObject* Object = nullptr;
    std::unique_ptr<btRigidBody> Body;
    std::unique_ptr<btCompoundShape> Compound;
    std::unique_ptr<btSphereShape> Placeholder;
    std::vector<ColliderRec*> Children; // compound children, by child index
    bool InWorld = false;
    bool NeedsRebuild = true;
    bool Kinematic = false;
    bool ZeroVelocityOnAdd = true;
    btVector3 Com{0, 0, 0}; // centre of mass in the body's frame
    uint32_t LayerBits = 0;
    uint64_t Key = 0;
    btTransform LastWritten = btTransform::getIdentity(); // the pose the transform last got

    // Accumulated by AddForce / AddTorque until the next step.
    btVector3 Force{0, 0, 0}, DeltaV{0, 0, 0}, Torque{0, 0, 0}, DeltaW{0, 0, 0};
    std::optional<Vector3> MoveTarget;
    std::optional<Quaternion> MoveRotationTarget;
};

using physics::PairEvent;

// A callback to deliver after the step, with what it needs even if the
// colliders change in the meantime.
struct QueuedEvent {
    PairEvent Type = PairEvent::Enter;
    bool Trigger = false;
    Ref<Collider> A, B;
    Ref<Rigidbody> BodyA, BodyB;
    std::vector<ContactPoint> Contacts; // normals towards A
    Vector3 RelativeVelocityA;          // B minus A at the contacts
    Vector3 ImpulseA;
};

class World3D {
public:
    static World3D& Get();

    // Registration from the components.
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);
    void ColliderChanged(Collider& c); // shape or material
    void BodyChanged(Rigidbody& b);    // kinematic, mass, constraints, ...

    // Pushes dirty transforms (and, before a step, forces and drag).
    void Sync(bool beforeStep, float h);
    // Sync, step, write back, pairs; the events wait for DispatchEvents.
    void Step(float h);
    void DispatchEvents();
    // Pending callbacks are dropped (reset).
    void ClearEvents() { _events.clear(); }

    // Drops the Bullet world (recs stay and rejoin a fresh one on next use).
    void DropWorld();
    // Scene load: a fresh world for the new scene, persistent bodies keep their velocity.
    void Rebuild();

    void SetGravity(const Vector3& g);
    Vector3 Gravity() const { return _gravity; }
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const { return _layers.Collide(a, b); }
    void ResetLayers();

    // Queries (World3DQueries.cpp).
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int mask, QueryTriggerInteraction q,
                                       bool nearestOnly);
    std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance, int mask,
                                         QueryTriggerInteraction q);
    std::vector<Collider*> OverlapSphere(const Vector3& c, float r, int mask, QueryTriggerInteraction q);

    // Controller moves (World3DController.cpp).
    CollisionFlags MoveController(CharacterController& cc, const Vector3& displacement);

    // Component-facing reads and writes.
    Rigidbody* AttachedBody(const Collider& c) const;
    Vector3 BodyVelocity(const Rigidbody& b) const;
    void SetBodyVelocity(Rigidbody& b, const Vector3& v);
    Vector3 BodyAngularVelocity(const Rigidbody& b) const;
    void SetBodyAngularVelocity(Rigidbody& b, const Vector3& w);
    void AddBodyForce(Rigidbody& b, const Vector3& f, ForceMode mode);
    void AddBodyTorque(Rigidbody& b, const Vector3& t, ForceMode mode);
    void MoveBody(Rigidbody& b, const Vector3* p, const Quaternion* q);
    void SleepBody(Rigidbody& b, bool sleep);
    bool BodySleeping(const Rigidbody& b) const;
    bool BodyPose(const Rigidbody& b, Vector3& p, Quaternion& q) const;

    int ColliderCount() const;
    int BodyCount() const;

    // Bullet-side lookups used by the callbacks and queries.
    ColliderRec* Resolve(const btCollisionObject* obj, int childIndex) const;
    ColliderRec* FindSeq(uint32_t seq) const;
    bool FilterObjects(const btCollisionObject* a, const btCollisionObject* b) const;
    btDiscreteDynamicsWorld* Bullet() { return _world.get(); }
    bool IsDynamicCompound(const ColliderRec& r) const;

private:
    World3D();
    void EnsureWorld();
    void RemoveColliderRec(ColliderRec* rec);
    void RemoveBodyRec(BodyRec* rec);
    void Detach(ColliderRec* rec);
    void PlaceCollider(ColliderRec* rec);
    void RefreshOwnObject(ColliderRec* rec, bool forcePose);
    void RebuildBody(BodyRec* body);
    void ReAddObject(btRigidBody* obj);
    bool BuildShape(ColliderRec* rec, const Vector3& scale);
    BodyRec* ResolveOwner(const GameObject* go) const;
    void WriteBack();
    void ComputePairs();
    void ApplyForces(BodyRec* b, float h);
    void RefreshChildren(BodyRec* b);
    void SyncColliderPose(ColliderRec* r);
    void SyncBodyPose(BodyRec* b);

    std::unique_ptr<btDefaultCollisionConfiguration> _config;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::unique_ptr<btOverlapFilterCallback> _filter;

    std::vector<std::unique_ptr<ColliderRec>> _colliders; // registration order
    std::vector<std::unique_ptr<BodyRec>> _bodies;
    std::unordered_map<uint32_t, ColliderRec*> _bySeq;
    std::unordered_map<const GameObject*, BodyRec*> _bodyByObject;
    uint32_t _nextSeq = 1;
    bool _ownershipDirty = false;
    bool _filterDirty = false;
    // Something to place, rebuild or remove: the next sync takes the full path.
    bool _structureDirty = true;
    // Pose stamp of the last query-time sync: a query with nothing moved since skips the scan.
    uint64_t _queryPoseStamp = 0;

    physics::PairBook<ColliderRec> _pairs;
    std::vector<QueuedEvent> _events;

    Vector3 _gravity{0, -9.81f, 0};
    physics::LayerMatrix _layers;
};

// Conversions between our math and Bullet's.
inline btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 FromBt(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.x(), q.y(), q.z(), q.w());
}

// Hash of the transform chain (pointers and versions up to the root, or up
// to `stop`): it changes whenever any pose on the way changes or the
// object is reparented. *reachedStop tells whether `stop` was on the way.
uint64_t ChainKey(const Transform* t, const Transform* stop = nullptr, bool* reachedStop = nullptr);

// The collider's shape frame in the world: position of its centre and rotation.
btTransform ColliderWorldFrame(const Collider& c, const ColliderShape& s);

} // namespace engine::physics3d
