#pragma once
// Engine-internal: the Box2D world behind Physics2D, the transform sync,
// our own sensor overlap pass (Box2D pairs nothing without a dynamic body),
// the pair tracking behind the 2D callbacks, and the queries.
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PairBook.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/RaycastHit2D.h"
#include "engine/physics2d/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace engine::physics2d {

struct Body2DRec;

struct Collider2DRec {
    Collider2D* Comp = nullptr;
    const GameObject* GameObj = nullptr;
    uint32_t Seq = 0;
    Body2DRec* Owner = nullptr;
    b2Body* OwnBody = nullptr; // the static body of a collider without one
    std::vector<b2Fixture*> Fixtures;
    bool Placed = false;
    uint64_t Key = 0;
    int Layer = 0;
    bool Trigger = false;
    bool ShapeDirty = true;
    bool PlacementDirty = true;
    Vector3 BuiltScale{1, 1, 1};
};

struct Body2DRec {
    Rigidbody2D* Comp = nullptr;
    GameObject* Object = nullptr;
    uint32_t Seq = 0;
    b2Body* Body = nullptr;
    uint64_t Key = 0;
    bool NeedsMass = true;
    bool DrivenByTransform = false;
    // A kinematic body a query moved to its transform: where the step starts from.
    std::optional<b2Transform> KinematicFrom;
    // ...and the pose it must end the step on, exactly.
    std::optional<b2Transform> KinematicTo;
    b2Transform LastWritten;
    b2Vec2 Force{0, 0};
    float Torque = 0;
};

using PairEvent2D = physics::PairEvent;

struct QueuedEvent2D {
    PairEvent2D Type = PairEvent2D::Enter;
    bool Trigger = false;
    Ref<Collider2D> A, B;
    Ref<Rigidbody2D> BodyA, BodyB;
    std::vector<ContactPoint2D> Contacts; // normals towards A
    Vector2 RelativeVelocityA;            // B minus A
};

class World2D {
public:
    static World2D& Get();

    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    void AddBody(Rigidbody2D& b);
    void RemoveBody(Rigidbody2D& b);
    void ColliderChanged(Collider2D& c);
    void BodyChanged(Rigidbody2D& b);

    void Sync(bool beforeStep, float h);
    void Step(float h);
    void DispatchEvents();
    // Pending callbacks are dropped (reset).
    void ClearEvents() { _events.clear(); }
    void DropWorld();
    void Rebuild();

    void SetGravity(const Vector2& g);
    Vector2 Gravity() const { return _gravity; }
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const { return _layers.Collide(a, b); }
    void ResetLayers();

    std::optional<RaycastHit2D> Raycast(const Vector2& origin, const Vector2& dir, float distance, int mask);
    Collider2D* OverlapPoint(const Vector2& p, int mask);
    std::optional<RaycastHit2D> RayIntersection(const Ray& ray, float distance, int mask);
    bool ColliderContains(const Collider2D& c, const Vector2& p);

    Rigidbody2D* AttachedBody(const Collider2D& c) const;
    Vector2 BodyVelocity(const Rigidbody2D& b) const;
    void SetBodyVelocity(Rigidbody2D& b, const Vector2& v);
    float BodyAngularVelocity(const Rigidbody2D& b) const;
    void SetBodyAngularVelocity(Rigidbody2D& b, float degrees);
    void AddBodyForce(Rigidbody2D& b, const Vector2& f, ForceMode2D mode);
    void AddBodyTorque(Rigidbody2D& b, float t, ForceMode2D mode);
    bool BodyAwake(const Rigidbody2D& b) const;
    void SetBodyAwake(Rigidbody2D& b, bool awake);
    bool BodyPose(const Rigidbody2D& b, Vector2& p, float& degrees) const;
    int BodyCount() const;

    bool ShouldCollide(const b2Fixture* a, const b2Fixture* b) const;

private:
    World2D();
    void EnsureWorld();
    void RemoveColliderRec(Collider2DRec* rec);
    void RemoveBodyRec(Body2DRec* rec);
    void DestroyFixtures(Collider2DRec* rec, b2AABB* oldBox);
    void PlaceCollider(Collider2DRec* rec);
    bool BuildFixtures(Collider2DRec* rec);
    void CreateBody(Body2DRec* b);
    void ApplyMass(Body2DRec* b);
    void WakeAround(const b2AABB& box);
    Body2DRec* ResolveOwner(const GameObject* go) const;
    void WriteBack();
    void ComputePairs();

    std::unique_ptr<b2World> _world;
    std::unique_ptr<b2ContactFilter> _filter;
    std::vector<std::unique_ptr<Collider2DRec>> _colliders;
    std::vector<std::unique_ptr<Body2DRec>> _bodies;
    std::unordered_map<uint32_t, Collider2DRec*> _bySeq;
    std::unordered_map<const GameObject*, Body2DRec*> _bodyByObject;
    uint32_t _nextSeq = 1;
    bool _ownershipDirty = false;
    bool _filterDirty = false;
    physics::PairBook<Collider2DRec> _pairs;
    std::vector<QueuedEvent2D> _events;
    Vector2 _gravity{0, -9.81f};
    physics::LayerMatrix _layers;
};

// Pose of a transform in the plane: x, y and the angle about z.
b2Transform PlanePose(const Transform* t);
uint64_t ChainKey2D(const Transform* t, const Transform* stop = nullptr, bool* reachedStop = nullptr);

} // namespace engine::physics2d
