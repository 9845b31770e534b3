#pragma once
// The force law the three magnets share. With d the distance from the
// body to the magnet and u the direction towards the magnet, nothing within
// the inner radius; otherwise, F the magnet's force and up the world's:
//   attract:        u F + up F/2
//   attract, real:  u k + up F/2
//   push:           up F/2 - u F
//   push, real:     -(up F/2 + u k)      (the lift turns downward too)
// with k = |d - (2 inner + outer)| / outer x F.
#include "engine/math/Vector3.h"

#include <optional>

namespace engine {
class Rigidbody;
}

namespace CollectGarbage {

struct MagnetSettings {
    float Force = 0;
    float InnerRadius = 0;
    float OuterRadius = 1;
    bool Attract = true;
    bool RealismMode = false;
};

// The force on a body at `body` from a magnet at `magnet`; none within the inner radius.
std::optional<engine::Vector3> MagnetForce(const MagnetSettings& magnet, const engine::Vector3& body,
                                           const engine::Vector3& magnetPosition);
// Adds that force (continuous, mass-dependent) to the body.
void ApplyMagnetForce(const MagnetSettings& magnet, engine::Rigidbody* body,
                      const engine::Vector3& magnetPosition);

} // namespace CollectGarbage
