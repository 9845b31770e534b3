#include "engine/extras/PhysicsQueries.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics.h"
#include "engine/render/ParticleCollisionQuery.h"
#include "engine/ui/PhysicsRaycaster.h"

#include <algorithm>

namespace engine {
namespace {

// A particle's move over a step as a segment against the solid 3D colliders.
class WorldParticleQuery final : public ParticleCollisionQuery {
public:
    // Well under the 1e-4 a bounced particle is set off its surface.
    static constexpr float Slack = 1e-5f;
    std::optional<ParticleCollisionHit> Cast(const Vector3& from, const Vector3& to, int layerMask) override {
        Vector3 d = to - from;
        float length = d.Magnitude();
        if (!(length > 0)) return std::nullopt;
        // A step that ends exactly on a surface must still meet it: a ray
        // neither hits at its very end nor from a start on the surface, so
        // the segment is cast a hair longer at both ends.
        Vector3 dir = d / length;
        auto hit = Physics::Raycast(Ray(from - dir * Slack, dir), length + 2 * Slack, layerMask,
                                    QueryTriggerInteraction::Ignore);
        if (!hit || !hit->collider) return std::nullopt;
        float fraction = std::clamp((hit->distance - Slack) / length, 0.0f, 1.0f);
        return ParticleCollisionHit{hit->point, hit->normal, fraction, hit->collider,
                                    hit->collider->GetGameObject()};
    }
};

WorldParticleQuery& ParticleQuery() {
    static WorldParticleQuery q;
    return q;
}

} // namespace

void PhysicsQueries::Install() {
    PhysicsRaycaster::Query = [](const Ray& ray, float maxDistance, int mask) -> std::optional<ColliderHit> {
        auto hit = Physics::Raycast(ray, maxDistance, mask);
        if (!hit || !hit->collider) return std::nullopt;
        return ColliderHit{hit->collider->GetGameObject(), hit->point, hit->normal, hit->distance};
    };
    // A 2D collider is met where the ray crosses its object's z plane; the
    // distance along the same ray makes it comparable with the 3D hits.
    Physics2DRaycaster::Query2D = [](const Ray& ray, float maxDistance,
                                     int mask) -> std::optional<ColliderHit> {
        auto hit = Physics2D::GetRayIntersection(ray, maxDistance, mask);
        if (!hit || !hit->collider) return std::nullopt;
        Vector3 dir = ray.direction.Normalized();
        return ColliderHit{hit->collider->GetGameObject(), ray.origin + dir * hit->distance, -dir,
                           hit->distance};
    };
    ParticleCollisionQuery::Install(&ParticleQuery());
}

void PhysicsQueries::Uninstall() {
    PhysicsRaycaster::Query = nullptr;
    Physics2DRaycaster::Query2D = nullptr;
    if (ParticleCollisionQuery::Installed() == &ParticleQuery()) ParticleCollisionQuery::Install(nullptr);
}

} // namespace engine
