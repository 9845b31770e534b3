/*
 * Poses a two-bone limb so that its end meets a target. Solve aims the upper bone, measures the
 * bones where they now stand, tilts the upper bone off the target line and then turns the forearm
 * and hand. BendAngle works out the same angle from plain lengths, without touching a transform.
 */
#include "minigames/DodgeThief/InverseKinematicControl.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts {

using engine::Vector3;

namespace {
constexpr float RadToDeg = 57.29578f;
} // namespace

float InverseKinematicControl::BendAngle(float distance, float upper, float fore) {
    float d = std::fmin(distance, (upper + fore) * MaxReach);
    // Bones of 3 and 4 with the target at 5 give (25 + 9 - 16) / 10 = 1.8, and acos(1.8 / 3) is
    // about 53 degrees.
    float adjacent = (d * d + upper * upper - fore * fore) / (2.0f * d);
    float angle = std::acos(adjacent / upper) * RadToDeg;
    // A target nearer than the bones can fold to puts acos out of range; the NaN becomes no bend.
    return std::isnan(angle) ? 0.0f : angle;
}

void InverseKinematicControl::Solve() {
    auto *upper = upperArm.Get(), *fore = forearm.Get(), *end = hand.Get(), *hint = elbow.Get(),
         *goal = target.Get();
    if (!upper || !fore || !end || !hint || !goal) return;
    Vector3 root = upper->Position();
    Vector3 goalAt = goal->Position();

    upper->LookAt(goalAt, hint->Position() - root);
    upper->Rotate(uppperArm_OffsetRotation);

    // Taken after the aim, since turning the upper bone moves the forearm this cross product
    // reads.
    Vector3 bendAxis = Vector3::Cross(hint->Position() - root, fore->Position() - root);

    _upperArmLength = Vector3::Distance(root, fore->Position());
    _forearmLength = Vector3::Distance(fore->Position(), end->Position());
    _armLength = _upperArmLength + _forearmLength;
    _targetDistance = std::fmin(Vector3::Distance(root, goalAt), _armLength * MaxReach);
    float d = _targetDistance, u = _upperArmLength, f = _forearmLength;
    _adyacent = (d * d + u * u - f * f) / (2.0f * d);
    _angle = std::acos(_adyacent / u) * RadToDeg;
    if (std::isnan(_angle)) _angle = 0.0f;

    upper->RotateAround(root, bendAxis, -_angle);

    fore->LookAt(goalAt, bendAxis);
    fore->Rotate(forearm_OffsetRotation);

    if (handMatchesTargetRotation) {
        end->SetRotation(goal->Rotation());
        end->Rotate(hand_OffsetRotation);
    }
}

} // namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts
