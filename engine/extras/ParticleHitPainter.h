#pragma once
// On the particle system's object: each collision of its particles with an
// enabled surface leaves a splat at the UV of the hit point, in the colour
// the particle had when it hit, or in Color when UseColor is set.
#include "engine/extras/Painting.h"
#include "engine/render/ParticleCollisionHandler.h"

namespace engine {

class ParticleHitPainter : public Component, public ParticleCollisionHandler {
public:
    float Radius = 3.0f; // texels
    bool UseColor = false;
    Color32 Color{255, 255, 255, 255};

    void OnParticleCollision(GameObject* other) override;
};

} // namespace engine
