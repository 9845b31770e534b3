#pragma once
// How particles find the world's 3D colliders. PhysicsQueries (engine/extras)
// installs one over 3D physics, which the host does at start-up; until then
// particles collide with nothing. A query casts
// a segment against the non-trigger colliders in layerMask and reports the
// nearest hit; triggers are never hit.
#include "engine/math/Vector3.h"

#include <optional>

namespace engine {

class Component;
class GameObject;

struct ParticleCollisionHit {
    Vector3 Point;
    Vector3 Normal;
    // 0..1 along the segment.
    float Fraction = 0;
    // The collider component hit and its object.
    Component* Collider = nullptr;
    GameObject* Object = nullptr;
};

class ParticleCollisionQuery {
public:
    virtual ~ParticleCollisionQuery() = default;
    virtual std::optional<ParticleCollisionHit> Cast(const Vector3& from, const Vector3& to,
                                                     int layerMask) = 0;

    // Not owned; null removes it. The installer keeps it alive while installed.
    static void Install(ParticleCollisionQuery* query);
    static ParticleCollisionQuery* Installed();
};

} // namespace engine
