#pragma once
// The one step every follow camera of the minigames takes: where the
// follower stands after a frame of dt, chasing target + offset. The
// MoneyGun and SpyDart cameras run it in their late update; DroneRobbery's
// runs it per fixed step.
#include "engine/math/Vector3.h"

namespace MiniGame::Shared {

// Authored as numbers in scene data: Rigid 0, Lerp 1, Slerp 2.
enum class FollowType { Rigid = 0, Lerp = 1, Slerp = 2 };

using FollowFunction = engine::Vector3 (*)(const engine::Vector3& follower, const engine::Vector3& goal,
                                           float speed, float dt);

// Rigid: the goal itself. Lerp: follower + (goal - follower) x clamp01(dt x
// speed). Slerp: the spherical interpolation of the two position vectors by
// dt x speed (clamped). `goal` is target + offset.
engine::Vector3 RigidFollow(const engine::Vector3& follower, const engine::Vector3& goal, float speed,
                            float dt);
engine::Vector3 LerpFollow(const engine::Vector3& follower, const engine::Vector3& goal, float speed,
                           float dt);
engine::Vector3 SlerpFollow(const engine::Vector3& follower, const engine::Vector3& goal, float speed,
                            float dt);

// Slerp for 2, Lerp for 1, Rigid for anything else (an out-of-range number too).
FollowFunction PickFollow(FollowType type);

inline engine::Vector3 FollowStep(FollowType type, const engine::Vector3& follower,
                                  const engine::Vector3& target, const engine::Vector3& offset, float speed,
                                  float dt) {
    return PickFollow(type)(follower, target + offset, speed, dt);
}

} // namespace MiniGame::Shared
