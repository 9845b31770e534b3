/*
 * Places the ring anew in LateUpdate, after the frame's ordinary updates, from the parent's and
 * the camera's current positions, overwriting its own world position and rotation.
 */
#include "content/minigames/MatchAndFlick/CrosshairFacing.h"

#include "engine/core/Transform.h"

namespace heist::content::matchandflick {

void CrosshairFacing::LateUpdate() {
    auto* camera = View.Get();
    auto* parent = GetTransform()->Parent();
    if (!camera || !parent) return;
    engine::Vector3 eye = camera->GetTransform()->Position();
    engine::Vector3 aim = parent->Position();
    engine::Vector3 toEye = eye - aim;
    float distance = toEye.Magnitude();
    // Any nearer and the ring would land on or behind the camera; this also keeps a zero distance
    // out of the division.
    if (distance <= Pull) return;
    engine::Vector3 at = aim + toEye * (Pull / distance);
    GetTransform()->SetPosition(at);
    // The sprite's face looks back along the line of sight.
    GetTransform()->SetRotation(engine::Quaternion::LookRotation(aim - eye));
}

} // namespace heist::content::matchandflick
