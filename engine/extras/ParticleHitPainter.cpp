/*
 * Turns each collision event between this object's particle system and a surface into one painted
 * disc, using a second raycast to find the texture coordinate.
 */
#include "engine/extras/ParticleHitPainter.h"

#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void ParticleHitPainter::OnParticleCollision(GameObject* other) {
    if (!IsActiveAndEnabled() || !other) return;
    auto* system = GetComponent<ParticleSystem>();
    auto* surface = other->GetComponent<PaintableSurface>();
    if (!system || !surface || !surface->Accepts()) return;
    std::vector<ParticleCollisionEvent> events;
    system->GetCollisionEvents(other, events);
    for (auto& e : events) {
        // The UV of the hit point: a short ray back into the surface.
        Vector3 n = e.Normal.SqrMagnitude() > 0 ? e.Normal.Normalized() : -e.Velocity.Normalized();
        // Starts 0.01 outside the surface and runs 0.05, reaching 0.04 past the hit point. Another
        // collider met first makes the event be skipped.
        auto hit = Physics::Raycast(Ray(e.Intersection + n * 0.01f, -n), 0.05f);
        if (!hit || !hit->collider || hit->collider->GetGameObject() != other || hit->triangleIndex < 0)
            continue;
        surface->Target()->PaintDisc(hit->textureCoord, Radius, UseColor ? Color : Color32(e.Color));
    }
}

} // namespace engine
