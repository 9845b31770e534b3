/*
 * Works out the force as a pure function of settings and positions, then applies it to a body if
 * there is one. There is no cutoff at the outer radius, which only scales the realism formula.
 */
#include "minigames/CollectGarbage/MagnetForce.h"

#include "engine/physics3d/Rigidbody.h"

#include <cmath>

namespace CollectGarbage {

using engine::Vector3;

std::optional<Vector3> MagnetForce(const MagnetSettings& m, const Vector3& body,
                                   const Vector3& magnetPosition) {
    Vector3 towards = magnetPosition - body;
    float d = towards.Magnitude();
    if (d <= m.InnerRadius) return std::nullopt;
    Vector3 u = towards.Normalized();
    Vector3 lift = Vector3::Up() * (m.Force / 2.0f);
    float pull = m.Force;
    // OuterRadius must not be zero here. With inner 0.75, outer 1.9 and force 1500, the pull is
    // 1500 at distance 1.5 and falls to 0 at 3.4, then grows again.
    if (m.RealismMode) pull = std::fabs(d - (2.0f * m.InnerRadius + m.OuterRadius)) / m.OuterRadius * m.Force;
    if (m.Attract) return u * pull + lift;
    if (m.RealismMode) return (lift + u * pull) * -1.0f;
    return lift - u * pull;
}

void ApplyMagnetForce(const MagnetSettings& m, engine::Rigidbody* body, const Vector3& magnetPosition) {
    if (!body) return;
    if (auto force = MagnetForce(m, body->Position(), magnetPosition))
        body->AddForce(*force, engine::ForceMode::Force);
}

} // namespace CollectGarbage
