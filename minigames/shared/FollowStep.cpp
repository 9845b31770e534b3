/*
 * Offers three follow steps with one signature, so a caller can pick one by type and call it
 * blindly.
 */
#include "minigames/shared/FollowStep.h"

#include "engine/math/Mathf.h"

namespace MiniGame::Shared {

using engine::Vector3;

Vector3 RigidFollow(const Vector3&, const Vector3& goal, float, float) {
    return goal;
}

Vector3 LerpFollow(const Vector3& follower, const Vector3& goal, float speed, float dt) {
    // With dt 0.02 and speed 5, a tenth of the gap closes; the clamp stops a long frame from
    // overshooting the goal.
    return follower + (goal - follower) * engine::Mathf::Clamp01(dt * speed);
}

Vector3 SlerpFollow(const Vector3& follower, const Vector3& goal, float speed, float dt) {
    return Vector3::Slerp(follower, goal, dt * speed);
}

FollowFunction PickFollow(FollowType type) {
    switch (type) {
    case FollowType::Slerp:
        return &SlerpFollow;
    case FollowType::Lerp:
        return &LerpFollow;
    default:
        return &RigidFollow;
    }
}

} // namespace MiniGame::Shared
