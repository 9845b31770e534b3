/*
 * Mirrors the registered bodies and colliders into one Box2D world. Registration makes records and
 * sets flags; Sync turns these into bodies and fixtures, and finds moved objects by comparing
 * hashes of their transform chains. Step runs Sync, the Box2D step, WriteBack into the transforms
 * and ComputePairs, which queues the contact events. DispatchEvents delivers them later, outside
 * the Box2D step, so handlers may change the world. Queries sync first and so see transforms
 * written since the last step. Dropping the world keeps the records, from which the next Sync
 * builds it again.
 */
#include "engine/physics2d/internal/World2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/physics2d/ContactHandlers2D.h"
#include "engine/physics2d/internal/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>

namespace engine::physics2d {
namespace {

constexpr float RadToDeg = 57.29577951308232f;
constexpr float DegToRad = 0.017453292519943295f;

// The result depends on the order of the values mixed in, so the same transforms nested in another
// order give another key.
uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0xFF51AFD7ED558CCDull;
}

b2Vec2 ToB2(const Vector2& v) {
    return b2Vec2(v.x, v.y);
}
Vector2 FromB2(const b2Vec2& v) {
    return Vector2(v.x, v.y);
}

bool Finite(const b2Vec2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

bool SameTransform(const b2Transform& a, const b2Transform& b) {
    return a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c;
}

// BuildFixtures stores the record's address in each fixture. The pointer holds because a record's
// fixtures are destroyed before the record is freed.
Collider2DRec* RecOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2DRec*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

class Filter : public b2ContactFilter {
public:
    // Takes the place of Box2D's own category and mask test, so the layer matrix decides which
    // solid contacts are created.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return World2D::Get().ShouldCollide(a, b); }
};

// Box2D welds points closer than half a linear slop and asserts on a hull
// of fewer than three, so pieces are checked the same way first.
bool UsablePolygon(const std::vector<b2Vec2>& pts) {
    if (pts.size() < 3 || pts.size() > size_t(b2_maxPolygonVertices)) return false;
    std::vector<b2Vec2> kept;
    // Compared with squared distances, hence the square of half a slop.
    const float weld = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
    for (const b2Vec2& p : pts) {
        if (!Finite(p)) return false;
        bool unique = true;
        for (const b2Vec2& q : kept)
            if (b2DistanceSquared(p, q) < weld) unique = false;
        if (unique) kept.push_back(p);
    }
    if (kept.size() < 3) return false;
    float area = 0;
    for (size_t i = 0; i < kept.size(); ++i) {
        const b2Vec2& u = kept[i];
        const b2Vec2& w = kept[(i + 1) % kept.size()];
        area += u.x * w.y - w.x * u.y;
    }
    // Three distinct points can still lie on one line, so the area is checked too. The absolute
    // value is taken because a mirrored scale turns the winding round.
    return std::fabs(area) * 0.5f > 1e-5f;
}

} // namespace

// Projects a 3D transform onto the xy plane. The angle is the direction of the rotated x axis: a
// quarter turn about z turns (1,0,0) into (0,1,0), and atan2(1, 0) gives pi / 2.
b2Transform PlanePose(const Transform* t) {
    Vector3 p = t->Position();
    Vector3 right = t->Rotation() * Vector3::Right();
    return b2Transform(b2Vec2(p.x, p.y), b2Rot(std::atan2(right.y, right.x)));
}

// Hashes the address and version of each transform from t upwards, so a move or a new parent at
// any level changes the key. The walk ends before stop: with the owning body as stop, moving the
// body leaves its colliders' keys alone. If t is itself stop, the key is just the start value.
// reachedStop turns false once t no longer sits under stop.
uint64_t ChainKey2D(const Transform* t, const Transform* stop, bool* reachedStop) {
    uint64_t h = 0xCBF29CE484222325ull;
    if (reachedStop) *reachedStop = false;
    while (t) {
        if (t == stop) {
            if (reachedStop) *reachedStop = true;
            break;
        }
        h = Mix(h, uint64_t(reinterpret_cast<uintptr_t>(t)));
        h = Mix(h, t->Version());
        GameObject* p = t->GetGameObject()->Parent();
        t = p ? p->GetTransform() : nullptr;
    }
    return h;
}

World2D& World2D::Get() {
    // Never freed: component destructors may still reach it during static teardown.
    static World2D* w = new World2D();
    return *w;
}

World2D::World2D() {
    ResetLayers();
}

void World2D::ResetLayers() {
    _layers.Reset();
    _filterDirty = true;
}

void World2D::SetLayerCollision(int a, int b, bool collide) {
    if (_layers.Set(a, b, collide, "Physics2D.IgnoreLayerCollision")) _filterDirty = true;
}

// Kept here as well, so a world created later starts with it.
void World2D::SetGravity(const Vector2& g) {
    _gravity = g;
    if (_world) _world->SetGravity(ToB2(g));
}

void World2D::EnsureWorld() {
    if (_world) return;
    _world = std::make_unique<b2World>(ToB2(_gravity));
    _filter = std::make_unique<Filter>();
    _world->SetContactFilter(_filter.get());
    // The new world has no fixtures yet to filter again; those added later are tested against the
    // current matrix.
    _filterDirty = false;
}

// Destroying the b2World frees its bodies and fixtures, so the records forget their pointers
// first. The dirty flags make the next Sync place each collider anew, and pending kinematic moves
// are dropped because they refer to the old bodies.
void World2D::DropWorld() {
    for (auto& c : _colliders) {
        c->Fixtures.clear();
        c->OwnBody = nullptr;
        c->Placed = false;
        c->PlacementDirty = true;
        c->ShapeDirty = true;
    }
    for (auto& b : _bodies) {
        b->Body = nullptr;
        b->NeedsMass = true;
        b->KinematicFrom.reset();
        b->KinematicTo.reset();
        b->DrivenByTransform = false;
    }
    // The world holds a plain pointer to the filter, so it goes first.
    _world.reset();
    _filter.reset();
}

// Velocities live only in the Box2D bodies. They are moved to the pending fields, from which
// CreateBody takes them; DropWorld alone would bring every body back at rest.
void World2D::Rebuild() {
    for (auto& b : _bodies) {
        if (b->Body && b->Comp) {
            b->Comp->_pendingVelocity = FromB2(b->Body->GetLinearVelocity());
            b->Comp->_pendingAngularVelocity = b->Body->GetAngularVelocity() * RadToDeg;
        }
    }
    DropWorld();
}

// ---------------------------------------------------------------- registration

void World2D::AddCollider(Collider2D& c) {
    // Only a record is made here; fixtures come with a later Sync. Registering a second time does
    // nothing.
    if (c._rec) return;
    auto rec = std::make_unique<Collider2DRec>();
    rec->Comp = &c;
    rec->GameObj = c.GetGameObject();
    // Grows with each registration, bodies included. Queries use it to break ties, the collider
    // that joined first winning.
    rec->Seq = _nextSeq++;
    rec->Layer = c.GetGameObject()->Layer();
    rec->Trigger = c.IsTrigger();
    c._rec = rec.get();
    _bySeq[rec->Seq] = rec.get();
    _colliders.push_back(std::move(rec));
}

void World2D::RemoveCollider(Collider2D& c) {
    if (Collider2DRec* r = c._rec) RemoveColliderRec(r);
}

// Pairs are dropped first so that no exit is queued. The box of the old fixtures then wakes the
// dynamic bodies nearby, which would otherwise sleep on in mid-air. Erasing comes last because it
// frees rec.
void World2D::RemoveColliderRec(Collider2DRec* rec) {
    _pairs.Drop(rec);
    b2AABB box;
    DestroyFixtures(rec, &box);
    if (box.lowerBound.x <= box.upperBound.x) WakeAround(box);
    if (rec->OwnBody && _world) _world->DestroyBody(rec->OwnBody);
    rec->OwnBody = nullptr;
    // The body's centre and inertia depended on the removed fixtures.
    if (rec->Owner) rec->Owner->NeedsMass = true;
    if (rec->Comp) rec->Comp->_rec = nullptr;
    _bySeq.erase(rec->Seq);
    std::erase_if(_colliders, [&](const std::unique_ptr<Collider2DRec>& p) { return p.get() == rec; });
}

void World2D::AddBody(Rigidbody2D& b) {
    if (b._rec) return;
    auto rec = std::make_unique<Body2DRec>();
    rec->Comp = &b;
    rec->Object = b.GetGameObject();
    rec->Seq = _nextSeq++;
    b._rec = rec.get();
    _bodyByObject[rec->Object] = rec.get();
    _bodies.push_back(std::move(rec));
    // Colliders on this object or below it may now belong to this body; Sync works that out once
    // for all bodies added or removed.
    _ownershipDirty = true;
}

void World2D::RemoveBody(Rigidbody2D& b) {
    if (Body2DRec* r = b._rec) RemoveBodyRec(r);
}

// Colliders of the body stay registered and are only detached; the next Sync gives them to a body
// further up or to a static one of their own. Their fixtures must go before DestroyBody, which
// frees what is still attached and would leave dead pointers in the records.
void World2D::RemoveBodyRec(Body2DRec* rec) {
    for (auto& c : _colliders) {
        if (c->Owner != rec) continue;
        _pairs.Drop(c.get());
        b2AABB box;
        DestroyFixtures(c.get(), &box);
        if (box.lowerBound.x <= box.upperBound.x) WakeAround(box);
        c->Owner = nullptr;
        c->PlacementDirty = true;
    }
    if (rec->Body && _world) _world->DestroyBody(rec->Body);
    rec->Body = nullptr;
    if (rec->Comp) rec->Comp->_rec = nullptr;
    // Erased only if the entry still points here, since AddBody overwrites the entry when another
    // body joins on the same object.
    if (auto it = _bodyByObject.find(rec->Object); it != _bodyByObject.end() && it->second == rec)
        _bodyByObject.erase(it);
    std::erase_if(_bodies, [&](const std::unique_ptr<Body2DRec>& p) { return p.get() == rec; });
    _ownershipDirty = true;
}

// Sets a flag only, so several changes before a sync cost one rebuild.
void World2D::ColliderChanged(Collider2D& c) {
    if (Collider2DRec* r = c._rec) r->ShapeDirty = true;
}

void World2D::BodyChanged(Rigidbody2D& b) {
    Body2DRec* r = b._rec;
    // Nothing to copy yet: CreateBody reads the settings itself.
    if (!r || !r->Body) return;
    b2Body* body = r->Body;
    b2BodyType type = b.BodyType() == RigidbodyType2D::Dynamic     ? b2_dynamicBody
                      : b.BodyType() == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                                   : b2_staticBody;
    if (body->GetType() != type) {
        body->SetType(type);
        // A kinematic body keeps its velocity for ever, so one that was dynamic a moment ago would
        // drift on.
        if (type != b2_dynamicBody) {
            body->SetLinearVelocity(b2Vec2(0, 0));
            body->SetAngularVelocity(0);
        }
        r->DrivenByTransform = false;
        r->KinematicFrom.reset();
    }
    body->SetGravityScale(b.GravityScale());
    body->SetLinearDamping(b.LinearDrag());
    body->SetAngularDamping(b.AngularDrag());
    body->SetFixedRotation(b.FreezeRotation());
    body->SetSleepingAllowed(b.SleepMode() != RigidbodySleepMode2D::NeverSleep);
    // Box2D works out the mass from fixture density again when the type or the fixed rotation
    // changes, so Mass() has to be applied once more.
    r->NeedsMass = true;
}

// Counts bodies that exist in Box2D; those registered since the last sync are not included.
int World2D::BodyCount() const {
    int n = 0;
    for (auto& b : _bodies)
        n += b->Body ? 1 : 0;
    return n;
}

// The nearest registered body wins, beginning with the object itself, so a nested body takes the
// colliders below it from the outer one.
Body2DRec* World2D::ResolveOwner(const GameObject* go) const {
    for (const GameObject* g = go; g; g = g->Parent()) {
        auto it = _bodyByObject.find(g);
        if (it != _bodyByObject.end()) return it->second;
    }
    return nullptr;
}

Rigidbody2D* World2D::AttachedBody(const Collider2D& c) const {
    if (const Collider2DRec* r = c._rec) {
        // Owner may be out of date between a change and the next Sync, so it is looked up afresh
        // while either flag is set.
        const Body2DRec* b = (r->PlacementDirty || _ownershipDirty) ? ResolveOwner(r->GameObj) : r->Owner;
        return b ? b->Comp : nullptr;
    }
    // A collider without a record, such as a disabled one, searches the components of its parents
    // instead.
    for (const GameObject* g = c.GetGameObject(); g; g = g->Parent())
        if (auto* rb = g->GetComponent<Rigidbody2D>(); rb && rb->IsActiveAndEnabled()) return rb;
    return nullptr;
}

// Colliders on the same object never collide with each other, whatever the matrix says.
bool World2D::ShouldCollide(const b2Fixture* a, const b2Fixture* b) const {
    const Collider2DRec* ra = RecOf(a);
    const Collider2DRec* rb = RecOf(b);
    if (!ra || !rb || ra == rb || ra->GameObj == rb->GameObj) return false;
    return LayersCollide(ra->Layer, rb->Layer);
}

// ---------------------------------------------------------------- fixtures

void World2D::WakeAround(const b2AABB& box) {
    if (!_world) return;
    struct Waker : b2QueryCallback {
        bool ReportFixture(b2Fixture* f) override {
            // Only dynamic bodies rest on things and need waking.
            if (f->GetBody()->GetType() == b2_dynamicBody) f->GetBody()->SetAwake(true);
            return true;
        }
    } waker;
    // Resting shapes may be a slop apart, so the exact box could miss a body lying on the surface.
    b2AABB grown = box;
    grown.lowerBound -= b2Vec2(b2_linearSlop, b2_linearSlop);
    grown.upperBound += b2Vec2(b2_linearSlop, b2_linearSlop);
    _world->QueryAABB(&waker, grown);
}

void World2D::DestroyFixtures(Collider2DRec* rec, b2AABB* oldBox) {
    // Starts as an inverted box, from (1,1) to (-1,-1). Without fixtures it stays so, and callers
    // test lower against upper before waking anything.
    if (oldBox) {
        oldBox->lowerBound = b2Vec2(1, 1);
        oldBox->upperBound = b2Vec2(-1, -1);
    }
    bool first = true;
    for (b2Fixture* f : rec->Fixtures) {
        if (oldBox) {
            for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
                if (first)
                    *oldBox = f->GetAABB(i);
                else
                    oldBox->Combine(f->GetAABB(i));
                first = false;
            }
        }
        f->GetBody()->DestroyFixture(f);
    }
    rec->Fixtures.clear();
    rec->Placed = false;
}

// Appends to Fixtures, so callers destroy the old ones first. It returns false while the collider
// has no host body, which is its owner's or its own static one.
bool World2D::BuildFixtures(Collider2DRec* rec) {
    Collider2D& c = *rec->Comp;
    Transform* t = c.GetTransform();
    b2Body* host = rec->Owner ? rec->Owner->Body : rec->OwnBody;
    if (!host) return false;
    // Fixture points are stored in the host's frame. With an unrotated host at (10,0) and a child
    // collider at x 12 with scale 2, the local point (0.5,0) goes to world (13,0) and is stored as
    // (3,0).
    const b2Transform hostXf = host->GetTransform();
    Collider2DShape s = c.Shape();
    rec->BuiltScale = t->LossyScale();
    rec->ShapeDirty = false;
    // Local collider point -> world (transform, scale, nesting) -> host body frame.
    auto toHost = [&](const Vector2& local) {
        Vector3 w = t->TransformPoint(Vector3(local.x, local.y, 0));
        return b2MulT(hostXf, b2Vec2(w.x, w.y));
    };
    b2FixtureDef def;
    def.friction = c.Friction();
    def.restitution = c.Bounciness();
    // Gives the fixtures their relative weights; ApplyMass scales the total to the body's mass.
    def.density = 1.0f;
    def.isSensor = c.IsTrigger();
    def.userData.pointer = reinterpret_cast<uintptr_t>(rec);
    // CreateFixture copies the shape, so the callers' local shapes may go out of scope and def can
    // serve for the next piece.
    auto add = [&](const b2Shape& shape) {
        def.shape = &shape;
        rec->Fixtures.push_back(host->CreateFixture(&def));
    };
    int skipped = 0;
    switch (s.Type) {
    case Collider2DShape::Kind::Circle: {
        b2CircleShape circle;
        circle.m_p = toHost(s.Offset);
        Vector3 sc = rec->BuiltScale;
        // Box2D has no ellipses, so the larger axis scale counts: radius 0.5 at scale (2,3)
        // becomes 1.5. The lower bound keeps a zero radius or scale from giving a circle of no
        // size.
        circle.m_radius = std::max(1e-4f, std::fabs(s.Radius) * std::max(std::fabs(sc.x), std::fabs(sc.y)));
        if (Finite(circle.m_p))
            add(circle);
        else
            ++skipped;
        break;
    }
    case Collider2DShape::Kind::Box: {
        Vector2 h(std::fabs(s.Size.x) * 0.5f, std::fabs(s.Size.y) * 0.5f);
        // All four corners are transformed one by one, because an uneven scale on a rotated parent
        // can skew the box.
        std::vector<b2Vec2> pts = {
            toHost(s.Offset + Vector2(-h.x, -h.y)), toHost(s.Offset + Vector2(h.x, -h.y)),
            toHost(s.Offset + Vector2(h.x, h.y)), toHost(s.Offset + Vector2(-h.x, h.y))};
        if (UsablePolygon(pts)) {
            b2PolygonShape poly;
            poly.Set(pts.data(), int(pts.size()));
            add(poly);
        } else {
            ++skipped;
        }
        break;
    }
    case Collider2DShape::Kind::Polygons:
        for (const auto& piece : s.Pieces) {
            std::vector<b2Vec2> pts;
            for (const Vector2& p : piece)
                pts.push_back(toHost(p + s.Offset));
            // One bad piece is left out while the others are still built.
            if (!UsablePolygon(pts)) {
                ++skipped;
                continue;
            }
            b2PolygonShape poly;
            poly.Set(pts.data(), int(pts.size()));
            add(poly);
        }
        break;
    case Collider2DShape::Kind::Edges:
        if (!s.Pieces.empty()) {
            const auto& line = s.Pieces.front();
            for (size_t i = 0; i + 1 < line.size(); ++i) {
                b2Vec2 a = toHost(line[i] + s.Offset), b = toHost(line[i + 1] + s.Offset);
                // A zero-length edge has no normal.
                if (!Finite(a) || !Finite(b) || b2DistanceSquared(a, b) < b2_linearSlop * b2_linearSlop) {
                    ++skipped;
                    continue;
                }
                b2EdgeShape edge;
                edge.SetTwoSided(a, b);
                add(edge);
            }
        }
        break;
    }
    if (skipped > 0)
        Log::Warning(LogContext{c.DebugName()}, "{0} degenerate piece(s) left out of the collider", skipped);
    // Set even if every piece was left out, so the collider waits for a change instead of being
    // placed again.
    rec->Placed = true;
    if (rec->Owner) rec->Owner->NeedsMass = true;
    // New geometry wakes what it reaches.
    if (!rec->Fixtures.empty()) {
        // Circles, polygons and single edges have one child each, so index 0 covers the whole
        // fixture.
        b2AABB box = rec->Fixtures[0]->GetAABB(0);
        for (b2Fixture* f : rec->Fixtures)
            box.Combine(f->GetAABB(0));
        WakeAround(box);
    }
    return true;
}

// Puts a collider on the body it belongs to now, tearing down what it had before. The old fixtures
// are destroyed while their host still exists, and both the old and the new owner get their mass
// worked out again.
void World2D::PlaceCollider(Collider2DRec* rec) {
    rec->PlacementDirty = false;
    Body2DRec* owner = ResolveOwner(rec->GameObj);
    if (owner && !owner->Body) CreateBody(owner);
    b2AABB old;
    DestroyFixtures(rec, &old);
    if (old.lowerBound.x <= old.upperBound.x) WakeAround(old);
    if (rec->Owner && rec->Owner != owner) rec->Owner->NeedsMass = true;
    rec->Owner = owner;
    Transform* t = rec->Comp->GetTransform();
    if (owner) {
        // A collider with an owner lives on that body, so the static one made for it is no longer
        // needed.
        if (rec->OwnBody) _world->DestroyBody(rec->OwnBody);
        rec->OwnBody = nullptr;
        // Covers only the chain below the body. Without an owner the key runs to the root, since
        // any ancestor can then move the collider.
        rec->Key = ChainKey2D(t, owner->Comp->GetTransform());
    } else {
        b2Transform pose = PlanePose(t);
        if (!rec->OwnBody) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = pose.p;
            def.angle = pose.q.GetAngle();
            rec->OwnBody = _world->CreateBody(&def);
        } else {
            // Must come before BuildFixtures, which measures its points from this pose.
            rec->OwnBody->SetTransform(pose.p, pose.q.GetAngle());
        }
        rec->Key = ChainKey2D(t);
    }
    BuildFixtures(rec);
}

void World2D::CreateBody(Body2DRec* b) {
    Rigidbody2D& rb = *b->Comp;
    Transform* t = rb.GetTransform();
    b2Transform pose = PlanePose(t);
    b2BodyDef def;
    def.type = rb.BodyType() == RigidbodyType2D::Dynamic     ? b2_dynamicBody
               : rb.BodyType() == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                             : b2_staticBody;
    // Box2D asserts on a non-finite position, so such a body starts at the origin.
    def.position = Finite(pose.p) ? pose.p : b2Vec2(0, 0);
    def.angle = pose.q.GetAngle();
    def.gravityScale = rb.GravityScale();
    def.linearDamping = rb.LinearDrag();
    def.angularDamping = rb.AngularDrag();
    def.fixedRotation = rb.FreezeRotation();
    def.allowSleep = rb.SleepMode() != RigidbodySleepMode2D::NeverSleep;
    def.userData.pointer = reinterpret_cast<uintptr_t>(b);
    if (def.type != b2_staticBody) {
        def.linearVelocity = ToB2(rb._pendingVelocity);
        def.angularVelocity = rb._pendingAngularVelocity * DegToRad;
    }
    // Used up: from here on the velocity lives in the Box2D body.
    rb._pendingVelocity = Vector2::Zero();
    rb._pendingAngularVelocity = 0;
    b->Body = _world->CreateBody(&def);
    // With the starting pose noted as already written, WriteBack leaves the transform alone until
    // the body really moves.
    b->LastWritten = b->Body->GetTransform();
    b->Key = ChainKey2D(t);
    b->NeedsMass = true;
}

// Lets Box2D compute mass, centre and inertia at density 1, then scales them to Mass(). A 2 x 1
// box has mass 2 at first; for a mass of 6 the inertia is multiplied by 3, and the centre stays.
void World2D::ApplyMass(Body2DRec* b) {
    b->NeedsMass = false;
    b2Body* body = b->Body;
    if (!body || body->GetType() != b2_dynamicBody) return;
    body->ResetMassData();
    b2MassData md;
    body->GetMassData(&md);
    float mass = b->Comp->Mass();
    if (md.mass > 0) {
        md.I *= mass / md.mass;
        md.mass = mass;
    } else {
        // Fixtures such as edges have no area and give no mass to scale. The whole mass then sits
        // at the body's origin without inertia, so torque does not turn it.
        md.mass = mass;
        md.center = b2Vec2(0, 0);
        md.I = 0;
    }
    body->SetMassData(&md);
}

// ---------------------------------------------------------------- sync and step

void World2D::Sync(bool beforeStep, float h) {
    // With nothing registered the world is dropped, and numbering starts again at 1.
    if (_colliders.empty() && _bodies.empty()) {
        if (_world) DropWorld();
        _pairs.Clear();
        _nextSeq = 1;
        return;
    }
    EnsureWorld();

    // Records of dying components go first, because the loops below read their transforms. A
    // removal shifts the next record into slot i, so i stays.
    for (size_t i = 0; i < _colliders.size();) {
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
        // Refilter makes Box2D ask ShouldCollide again for contacts that already exist. Pairs the
        // matrix now forbids are dropped without an exit event.
        for (auto& c : _colliders)
            for (b2Fixture* f : c->Fixtures)
                f->Refilter();
        _pairs.DropIf([&](const auto& p) { return !LayersCollide(p.A->Layer, p.B->Layer); });
    }

    // Bodies first: colliders are placed in their frames.
    for (auto& bp : _bodies) {
        Body2DRec* b = bp.get();
        if (!b->Body) {
            CreateBody(b);
            continue;
        }
        Transform* t = b->Comp->GetTransform();
        uint64_t k = ChainKey2D(t);
        b2Body* body = b->Body;
        // The transform was written by someone other than WriteBack, which stores a fresh key
        // after its own writes.
        if (k != b->Key) {
            b->Key = k;
            b2Transform target = PlanePose(t);
            // A non-finite pose leaves the body where it was. The key is already stored, so it is
            // tried again only after another change.
            if (!Finite(target.p)) continue;
            // Queries may sync several times between two steps, so the start pose is taken only
            // once. Moves from x 0 to 1 and then to 3 still count as one displacement of 3.
            if (body->GetType() == b2_kinematicBody) {
                // Moved by its transform: reached with the matching velocity in the step.
                if (!b->KinematicFrom) b->KinematicFrom = body->GetTransform();
                body->SetTransform(target.p, target.q.GetAngle());
            } else {
                body->SetTransform(target.p, target.q.GetAngle());
                if (body->GetType() == b2_dynamicBody) body->SetAwake(true);
            }
            b->LastWritten = body->GetTransform();
        }
        if (beforeStep && body->GetType() == b2_kinematicBody) {
            if (b->KinematicFrom) {
                b2Transform from = *b->KinematicFrom, to = body->GetTransform();
                b->KinematicFrom.reset();
                float da = to.q.GetAngle() - from.q.GetAngle();
                // Takes the shorter way round: from 170 to -170 degrees the difference is -340,
                // which becomes 20.
                while (da > b2_pi)
                    da -= 2 * b2_pi;
                while (da < -b2_pi)
                    da += 2 * b2_pi;
                // Goes back to the start so that the step itself carries the body to its target.
                // Moving 0.5 in a step of 0.02 gives a velocity of 25, which contacts pass on to
                // whatever rests on the body.
                body->SetTransform(from.p, from.q.GetAngle());
                b->KinematicTo = to;
                body->SetLinearVelocity((1.0f / h) * (to.p - from.p));
                body->SetAngularVelocity(da / h);
                b->DrivenByTransform = true;
            } else if (b->DrivenByTransform) {
                // Its transform did not move this time, so the velocity of the last displacement
                // must not carry it further. A velocity set through SetBodyVelocity clears the
                // flag and is left alone.
                body->SetLinearVelocity(b2Vec2(0, 0));
                body->SetAngularVelocity(0);
                b->DrivenByTransform = false;
            }
        }
    }

    for (auto& cp : _colliders) {
        Collider2DRec* r = cp.get();
        int layer = r->GameObj->Layer();
        bool trigger = r->Comp->IsTrigger();
        // isSensor is fixed when the fixtures are built, so they have to be rebuilt.
        if (trigger != r->Trigger) {
            _pairs.Drop(r);
            r->Trigger = trigger;
            r->ShapeDirty = true;
        }
        if (layer != r->Layer) {
            _pairs.Drop(r);
            r->Layer = layer;
            for (b2Fixture* f : r->Fixtures)
                f->Refilter();
        }
        // A body that came or went makes every collider look up its owner, but only those whose
        // owner changed are placed again.
        if (r->PlacementDirty || _ownershipDirty) {
            Body2DRec* owner = ResolveOwner(r->GameObj);
            if (r->PlacementDirty || owner != r->Owner || !r->Placed) {
                PlaceCollider(r);
                continue;
            }
        }
        Transform* t = r->Comp->GetTransform();
        if (r->Owner) {
            bool reached = false;
            // Moved relative to its body, a collider needs new fixtures because their points are
            // in the body's frame. Scale is compared separately: a scale on the body's own object
            // or above it lies outside this key.
            uint64_t k = ChainKey2D(t, r->Owner->Comp->GetTransform(), &reached);
            if (!reached) {
                PlaceCollider(r);
            } else if (k != r->Key || r->ShapeDirty || !(t->LossyScale() == r->BuiltScale)) {
                r->Key = k;
                b2AABB old;
                DestroyFixtures(r, &old);
                if (old.lowerBound.x <= old.upperBound.x) WakeAround(old);
                BuildFixtures(r);
            }
        } else {
            uint64_t k = ChainKey2D(t);
            if (k == r->Key && !r->ShapeDirty) continue;
            r->Key = k;
            // Fixtures on a collider's own static body are measured from that body, so a plain
            // move only shifts the body; a new shape or scale needs new points.
            if (r->ShapeDirty || !(t->LossyScale() == r->BuiltScale)) {
                b2AABB old;
                DestroyFixtures(r, &old);
                if (old.lowerBound.x <= old.upperBound.x) WakeAround(old);
                // The body moves first because BuildFixtures converts world points into its frame.
                b2Transform pose = PlanePose(t);
                if (Finite(pose.p)) r->OwnBody->SetTransform(pose.p, pose.q.GetAngle());
                BuildFixtures(r);
            } else {
                b2Transform pose = PlanePose(t);
                if (Finite(pose.p)) r->OwnBody->SetTransform(pose.p, pose.q.GetAngle());
            }
        }
    }
    _ownershipDirty = false;

    // Runs after the colliders are placed, since mass depends on their fixtures, and mass has to
    // be right before forces act.
    for (auto& bp : _bodies) {
        Body2DRec* b = bp.get();
        if (b->NeedsMass) ApplyMass(b);
        if (beforeStep && b->Body && b->Body->GetType() == b2_dynamicBody) {
            // Applying a force wakes the body, so a zero one is skipped; otherwise no body could
            // stay asleep.
            if (b->Force.x != 0 || b->Force.y != 0) b->Body->ApplyForceToCenter(b->Force, true);
            if (b->Torque != 0) b->Body->ApplyTorque(b->Torque, true);
        }
        b->Force.SetZero();
        b->Torque = 0;
    }
}

void World2D::Step(float h) {
    // The negated test also turns away NaN. Sync divides by h, so zero must not get through.
    if (!(h > 0)) return;
    Sync(true, h);
    if (!_world) return;
    _world->Step(h, 8, 3);
    WriteBack();
    ComputePairs();
}

// Copies what Box2D moved back to the transforms of dynamic and kinematic bodies.
void World2D::WriteBack() {
    for (auto& bp : _bodies) {
        Body2DRec* b = bp.get();
        b2Body* body = b->Body;
        if (!body || body->GetType() == b2_staticBody) continue;
        Transform* t = b->Comp->GetTransform();
        // The target becomes the exact pose, and the transform is not touched.
        if (b->KinematicTo) {
            // Where its transform already is: no rounding from v * h gets written back.
            body->SetTransform(b->KinematicTo->p, b->KinematicTo->q.GetAngle());
            b->LastWritten = body->GetTransform();
            b->KinematicTo.reset();
            continue;
        }
        b2Transform pose = body->GetTransform();
        // A sleeping or resting body has exactly the pose last written. Skipping it keeps its
        // transform's version, and with it the keys of everything below, unchanged.
        if (SameTransform(pose, b->LastWritten)) continue;
        // Height z and the x and y angles are not simulated, so they are read from the transform
        // and put back.
        Vector3 p = t->Position();
        t->SetPosition(Vector3(pose.p.x, pose.p.y, p.z));
        Vector3 e = t->EulerAngles();
        t->SetRotation(Quaternion::Euler(e.x, e.y, pose.q.GetAngle() * RadToDeg));
        b->LastWritten = pose;
        // Without a fresh key the next Sync would take this write for one by game code, and set
        // and wake the body again.
        b->Key = ChainKey2D(t);
    }
}

namespace {
struct Touch2D : physics::TouchBase<Collider2DRec> {
    std::vector<ContactPoint2D> Contacts;
    Vector2 RelVel;
};
} // namespace

// Gathers what touches after the step, solid contacts first and sensor overlaps second, then hands
// the list to _pairs, which compares it with the earlier pairs and queues the events.
void World2D::ComputePairs() {
    physics::TouchList<Collider2DRec, Touch2D> touches;

    // Solid contacts, from Box2D.
    for (b2Contact* c = _world->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        // Sensors are left to the overlap search below, because Box2D makes contacts only where at
        // least one body is dynamic.
        if (fa->IsSensor() || fb->IsSensor()) continue;
        Collider2DRec* ra = RecOf(fa);
        Collider2DRec* rb = RecOf(fb);
        if (!ra || !rb || ra == rb) continue;
        // Contacts from several fixtures of the same two colliders gather in one entry. Its A may
        // be either side, so the lines below compare t.A with ra before choosing a sign or a body.
        Touch2D& t = touches.Add(ra, rb, false);
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        int n = c->GetManifold()->pointCount;
        // Box2D's normal points from A to B; ours points towards the touch's A.
        Vector2 towardA = t.A == ra ? -FromB2(wm.normal) : FromB2(wm.normal);
        for (int i = 0; i < n; ++i)
            t.Contacts.push_back(ContactPoint2D{FromB2(wm.points[i]), towardA});
        // True only for the first manifold that brings points, so the relative velocity is taken
        // once, at that manifold's first point.
        if (n > 0 && t.Contacts.size() == size_t(n)) {
            b2Body* ba = (t.A == ra ? fa : fb)->GetBody();
            b2Body* bb = (t.A == ra ? fb : fa)->GetBody();
            // B's velocity minus A's, as seen from A; DeliverSide flips it for B.
            t.RelVel = FromB2(bb->GetLinearVelocityFromWorldPoint(wm.points[0]) -
                              ba->GetLinearVelocityFromWorldPoint(wm.points[0]));
        }
    }

    // Sensor overlaps, whatever the body types.
    struct Gather : b2QueryCallback {
        std::vector<b2Fixture*> Found;
        bool ReportFixture(b2Fixture* f) override {
            Found.push_back(f);
            return true;
        }
    };
    for (auto& cp : _colliders) {
        Collider2DRec* r = cp.get();
        if (!r->Trigger) continue;
        for (b2Fixture* f : r->Fixtures) {
            Gather g;
            // The query compares bounding boxes only and may return shapes that do not touch;
            // b2TestOverlap below gives the exact answer.
            _world->QueryAABB(&g, f->GetAABB(0));
            for (b2Fixture* o : g.Found) {
                Collider2DRec* other = RecOf(o);
                if (!other || other == r || other->GameObj == r->GameObj) continue;
                // Parts of one body do not trigger each other. The null check matters: two
                // colliders without a body both have a null Owner and still form a pair.
                if (r->Owner && r->Owner == other->Owner) continue;
                if (!LayersCollide(r->Layer, other->Layer)) continue;
                if (other->Trigger && other->Seq < r->Seq) continue; // found from its side already
                if (b2TestOverlap(f->GetShape(), 0, o->GetShape(), 0, f->GetBody()->GetTransform(),
                                  o->GetBody()->GetTransform()))
                    touches.Add(r, other, true);
            }
        }
    }

    auto makeEvent = [](PairEvent2D type, Collider2DRec* a, Collider2DRec* b, bool trigger,
                        const Touch2D* t) {
        QueuedEvent2D e;
        e.Type = type;
        e.Trigger = trigger;
        // The event holds references instead of plain pointers, since either side may be destroyed
        // before delivery.
        e.A = Ref<Collider2D>(a->Comp);
        e.B = Ref<Collider2D>(b->Comp);
        e.BodyA = Ref<Rigidbody2D>(a->Owner ? a->Owner->Comp : nullptr);
        e.BodyB = Ref<Rigidbody2D>(b->Owner ? b->Owner->Comp : nullptr);
        // Without touch data the event carries no contacts and leaves its velocity at the default.
        if (t) {
            e.Contacts = t->Contacts;
            e.RelativeVelocityA = t->RelVel;
        }
        return e;
    };
    _pairs.Advance(touches, _events, makeEvent);
}

// ---------------------------------------------------------------- callbacks

namespace {

const char* CallbackName(PairEvent2D type, bool trigger) {
    if (trigger)
        return type == PairEvent2D::Enter  ? "OnTriggerEnter2D"
               : type == PairEvent2D::Stay ? "OnTriggerStay2D"
                                           : "OnTriggerExit2D";
    return type == PairEvent2D::Enter  ? "OnCollisionEnter2D"
           : type == PairEvent2D::Stay ? "OnCollisionStay2D"
                                       : "OnCollisionExit2D";
}

// Calls the matching handler on each component of go that implements the interface.
void DeliverTo(GameObject* go, const QueuedEvent2D& e, Collider2D* other, const Collision2D* collision) {
    if (!go || go->IsDestroying() || !go->ActiveInHierarchy()) return;
    // Handlers may add or remove components, so the list is copied into references before the
    // first call.
    std::vector<Ref<Component>> targets;
    for (auto& c : go->Components())
        targets.emplace_back(c.get());
    const char* name = CallbackName(e.Type, e.Trigger);
    for (auto& r : targets) {
        Component* c = r.Get();
        // An earlier handler in this loop may have destroyed this component or deactivated the
        // object.
        if (!c || c->IsDestroying() || !go->ActiveInHierarchy()) continue;
        if (e.Trigger) {
            auto* h = dynamic_cast<ITriggerHandler2D*>(c);
            if (!h) continue;
            World::SafeCall(*c, name, [&] {
                if (e.Type == PairEvent2D::Enter)
                    h->OnTriggerEnter2D(other);
                else if (e.Type == PairEvent2D::Stay)
                    h->OnTriggerStay2D(other);
                else
                    h->OnTriggerExit2D(other);
            });
        } else {
            auto* h = dynamic_cast<ICollisionHandler2D*>(c);
            if (!h) continue;
            World::SafeCall(*c, name, [&] {
                if (e.Type == PairEvent2D::Enter)
                    h->OnCollisionEnter2D(*collision);
                else if (e.Type == PairEvent2D::Stay)
                    h->OnCollisionStay2D(*collision);
                else
                    h->OnCollisionExit2D(*collision);
            });
        }
    }
}

// Builds one side's view of the event. The stored data is from A's side, so B gets normals and
// velocity negated: (0,1) for A is (0,-1) for B.
void DeliverSide(Collider2D* self, Rigidbody2D* selfBody, Collider2D* other, Rigidbody2D* otherBody,
                 const QueuedEvent2D& e, bool sideA) {
    Collision2D collision;
    if (!e.Trigger) {
        collision.collider = other;
        collision.otherCollider = self;
        collision.rigidbody = otherBody;
        collision.contacts = e.Contacts;
        float s = sideA ? 1.0f : -1.0f;
        for (auto& c : collision.contacts)
            c.normal = c.normal * s;
        collision.relativeVelocity = e.RelativeVelocityA * s;
    }
    GameObject* own = self->GetGameObject();
    DeliverTo(own, e, other, &collision);
    // A collider on a child object also reports to the object holding its body. If both are the
    // same object, it is told only once.
    if (selfBody && !selfBody->IsDestroying() && selfBody->GetGameObject() != own)
        DeliverTo(selfBody->GetGameObject(), e, other, &collision);
}

} // namespace

void World2D::DispatchEvents() {
    if (_events.empty()) return;
    std::vector<QueuedEvent2D> events;
    // Handlers may queue events themselves, for example by calling Physics2D::Simulate. Swapping
    // keeps those out of the list being walked.
    events.swap(_events);
    for (const QueuedEvent2D& e : events) {
        Collider2D* a = e.A.Get();
        Collider2D* b = e.B.Get();
        if (!a || !b || a->IsDestroying() || b->IsDestroying()) continue;
        DeliverSide(a, e.BodyA.Get(), b, e.BodyB.Get(), e, true);
        // The first side's handlers may have destroyed either collider, in which case the other
        // side is not told.
        if (a->IsDestroying() || b->IsDestroying()) continue;
        DeliverSide(b, e.BodyB.Get(), a, e.BodyA.Get(), e, false);
    }
}

// ---------------------------------------------------------------- queries

std::optional<RaycastHit2D> World2D::Raycast(const Vector2& origin, const Vector2& dir, float distance,
                                             int mask) {
    Sync(false, 0);
    Vector2 d = dir.Normalized();
    // A direction without length, or a distance that is zero, negative or NaN, hits nothing.
    if (!_world || d.SqrMagnitude() == 0 || !(distance > 0)) return std::nullopt;
    // Box2D casts between two points, so an infinite distance needs a finite end.
    float len = std::min(distance, 100000.0f);
    struct Cb : b2RayCastCallback {
        int Mask;
        b2Fixture* Best = nullptr;
        b2Vec2 Point, Normal;
        float Fraction = 1;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
            Collider2DRec* r = RecOf(f);
            // Shifted as unsigned, so that a mask of -1 has all 32 bits set and accepts every
            // layer.
            if (!r || !((uint32_t(Mask) >> r->Layer) & 1u)) return -1; // filtered: go on as if absent
            // Fixtures are not reported in order of distance, so the nearest is kept; at equal
            // fractions the collider that joined first wins.
            if (!Best || fraction < Fraction || (fraction == Fraction && r->Seq < RecOf(Best)->Seq)) {
                Best = f;
                Point = p;
                Normal = n;
                Fraction = fraction;
            }
            // Shortens the ray to this hit, so fixtures further away need no report.
            return fraction;
        }
    } cb;
    cb.Mask = mask;
    b2Vec2 p1 = ToB2(origin), p2 = ToB2(origin + d * len);
    _world->RayCast(&cb, p1, p2);
    if (!cb.Best) return std::nullopt;
    RaycastHit2D hit;
    hit.collider = RecOf(cb.Best)->Comp;
    hit.point = FromB2(cb.Point);
    hit.normal = FromB2(cb.Normal);
    hit.distance = cb.Fraction * len;
    hit.fraction = std::isfinite(distance) ? cb.Fraction : hit.distance / len;
    return hit;
}

Collider2D* World2D::OverlapPoint(const Vector2& p, int mask) {
    Sync(false, 0);
    if (!_world) return nullptr;
    struct Cb : b2QueryCallback {
        b2Vec2 P;
        int Mask;
        Collider2DRec* Best = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            Collider2DRec* r = RecOf(f);
            // TestPoint decides on the real shape, and edges contain no points. The lowest Seq
            // wins, which makes the result independent of the order Box2D reports in.
            if (r && ((uint32_t(Mask) >> r->Layer) & 1u) && f->TestPoint(P) && (!Best || r->Seq < Best->Seq))
                Best = r;
            return true;
        }
    } cb;
    cb.P = ToB2(p);
    cb.Mask = mask;
    b2AABB box;
    // A tiny box around the point is enough to find the candidates.
    box.lowerBound = cb.P - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = cb.P + b2Vec2(1e-4f, 1e-4f);
    _world->QueryAABB(&cb, box);
    return cb.Best ? cb.Best->Comp : nullptr;
}

bool World2D::ColliderContains(const Collider2D& c, const Vector2& p) {
    Sync(false, 0);
    // Asked after the sync, which may have removed the record.
    if (!c._rec) return false;
    for (b2Fixture* f : c._rec->Fixtures)
        if (f->TestPoint(ToB2(p))) return true;
    return false;
}

// Box2D knows nothing of z, so each collider is tested by itself: find where the ray crosses the
// plane at its z, then ask its fixtures whether they contain that point.
std::optional<RaycastHit2D> World2D::RayIntersection(const Ray& ray, float distance, int mask) {
    Sync(false, 0);
    Vector3 d = ray.direction.Normalized();
    if (!_world || d.SqrMagnitude() == 0) return std::nullopt;
    std::optional<RaycastHit2D> best;
    uint32_t bestSeq = 0;
    for (auto& cp : _colliders) {
        Collider2DRec* r = cp.get();
        if (r->Fixtures.empty() || !((uint32_t(mask) >> r->Layer) & 1u)) continue;
        float z = r->Comp->GetTransform()->Position().z;
        float t;
        // A ray parallel to the plane meets it only when it lies in it, and then just its origin
        // is tested.
        if (std::fabs(d.z) < 1e-8f) {
            if (std::fabs(ray.origin.z - z) > 1e-6f) continue;
            t = 0;
        } else {
            // From z -10 with direction (0,0,1), a collider at z 0 is met at t = 10. A plane
            // behind the origin gives a negative t and is skipped below.
            t = (z - ray.origin.z) / d.z;
        }
        if (t < 0 || t > distance) continue;
        Vector3 p = ray.origin + d * t;
        bool inside = false;
        for (b2Fixture* f : r->Fixtures)
            inside = inside || f->TestPoint(b2Vec2(p.x, p.y));
        if (!inside) continue;
        // Colliders at the same depth are common, so ties go to the one that joined first.
        if (!best || t < best->distance || (t == best->distance && r->Seq < bestSeq)) {
            RaycastHit2D h;
            h.collider = r->Comp;
            h.point = Vector2(p.x, p.y);
            // The ray goes through the face of a flat shape, which has no side to give a normal.
            h.normal = Vector2(0, 0);
            h.distance = t;
            h.fraction = std::isfinite(distance) && distance > 0 ? t / distance : 0;
            best = h;
            bestSeq = r->Seq;
        }
    }
    return best;
}

// ---------------------------------------------------------------- body access

Vector2 World2D::BodyVelocity(const Rigidbody2D& b) const {
    // Without a Box2D body, the value waiting for it is returned, so a velocity set early reads
    // back unchanged.
    if (b._rec && b._rec->Body) return FromB2(b._rec->Body->GetLinearVelocity());
    return b._pendingVelocity;
}

void World2D::SetBodyVelocity(Rigidbody2D& b, const Vector2& v) {
    if (b._rec && b._rec->Body) {
        b._rec->Body->SetLinearVelocity(ToB2(v));
        // Marks the velocity as set by hand; Sync would otherwise zero it on a kinematic body
        // whose transform has stopped moving.
        b._rec->DrivenByTransform = false;
        return;
    }
    b._pendingVelocity = v;
}

float World2D::BodyAngularVelocity(const Rigidbody2D& b) const {
    if (b._rec && b._rec->Body) return b._rec->Body->GetAngularVelocity() * RadToDeg;
    return b._pendingAngularVelocity;
}

void World2D::SetBodyAngularVelocity(Rigidbody2D& b, float degrees) {
    if (b._rec && b._rec->Body) {
        // Box2D counts in radians, while the component's side, pending value included, uses
        // degrees.
        b._rec->Body->SetAngularVelocity(degrees * DegToRad);
        return;
    }
    b._pendingAngularVelocity = degrees;
}

void World2D::AddBodyForce(Rigidbody2D& b, const Vector2& f, ForceMode2D mode) {
    Body2DRec* r = b._rec;
    if (!r) return;
    // Forces add up in the record until Sync hands the sum to Box2D: (1,0) and (2,0) act as (3,0).
    if (mode == ForceMode2D::Force) {
        r->Force += ToB2(f);
    } else if (r->Body && r->Body->GetType() == b2_dynamicBody) {
        // An impulse changes the velocity at once by impulse / mass, so a mass change still
        // waiting has to be applied first.
        if (r->NeedsMass) ApplyMass(r);
        r->Body->ApplyLinearImpulseToCenter(ToB2(f), true);
    }
}

void World2D::AddBodyTorque(Rigidbody2D& b, float t, ForceMode2D mode) {
    Body2DRec* r = b._rec;
    if (!r) return;
    if (mode == ForceMode2D::Force) {
        r->Torque += t;
    } else if (r->Body && r->Body->GetType() == b2_dynamicBody) {
        // As for linear impulses, the inertia must be up to date before it is used.
        if (r->NeedsMass) ApplyMass(r);
        r->Body->ApplyAngularImpulse(t, true);
    }
}

// A body not yet created in Box2D counts as not awake.
bool World2D::BodyAwake(const Rigidbody2D& b) const {
    return b._rec && b._rec->Body && b._rec->Body->IsAwake();
}

void World2D::SetBodyAwake(Rigidbody2D& b, bool awake) {
    if (b._rec && b._rec->Body) b._rec->Body->SetAwake(awake);
}

// On false the outputs are left untouched, and Rigidbody2D reads its transform instead.
bool World2D::BodyPose(const Rigidbody2D& b, Vector2& p, float& degrees) const {
    if (!b._rec || !b._rec->Body) return false;
    p = FromB2(b._rec->Body->GetPosition());
    degrees = b._rec->Body->GetAngle() * RadToDeg;
    return true;
}

} // namespace engine::physics2d
