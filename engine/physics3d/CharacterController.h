#pragma once
// A capsule moved by Move, not by forces: it collides and slides against
// static and kinematic colliders (triggers and dynamic bodies are passed
// through and nothing is pushed), steps up ledges up to StepOffset and
// treats slopes steeper than SlopeLimit as walls. As a collider it joins
// trigger pairs; a trigger a Move sweeps through is reported as entered at
// the next step (and exited at the one after, once left), so a fast runner
// cannot tunnel through a thin trigger. While disabled, Move does nothing
// and transform writes move it freely.
#include "engine/physics3d/Collider.h"

#include <cstdint>
#include <vector>

namespace engine {

enum class CollisionFlags : uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };
inline CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(uint32_t(a) | uint32_t(b));
}
inline CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}
inline bool HasFlag(CollisionFlags set, CollisionFlags flag) {
    return (uint32_t(set) & uint32_t(flag)) != 0;
}

class CharacterController : public Collider {
public:
    Vector3 Center() const { return _center; }
    void SetCenter(const Vector3& c);
    float Radius() const { return _radius; }
    void SetRadius(float r);
    // Total height, caps included (never below the diameter).
    float Height() const { return _height; }
    void SetHeight(float h);
    float StepOffset() const { return _stepOffset; }
    void SetStepOffset(float s) { _stepOffset = s < 0 ? 0 : s; }
    // Degrees from the horizontal; steeper slopes are walls.
    float SlopeLimit() const { return _slopeLimit; }
    void SetSlopeLimit(float degrees);
    // The gap kept between the capsule and what it touches.
    float SkinWidth() const { return _skinWidth; }
    void SetSkinWidth(float s) { _skinWidth = s < 0.0001f ? 0.0001f : s; }
    // Shorter moves are ignored.
    float MinMoveDistance() const { return _minMoveDistance; }
    void SetMinMoveDistance(float d) { _minMoveDistance = d < 0 ? 0 : d; }

    // Moves by displacement (world space) and tells what was touched.
    CollisionFlags Move(const Vector3& displacement);
    // The last Move touched something below.
    bool IsGrounded() const { return _grounded; }
    CollisionFlags LastFlags() const { return _flags; }
    // The last Move's actual displacement over the frame's delta time.
    Vector3 Velocity() const { return _velocity; }

    ColliderShape Shape() const override;

private:
    friend class physics3d::World3D;
    Vector3 _center;
    float _radius = 0.5f;
    float _height = 2.0f;
    float _stepOffset = 0.3f;
    float _slopeLimit = 45.0f;
    float _skinWidth = 0.08f;
    float _minMoveDistance = 0.001f;
    bool _grounded = false;
    CollisionFlags _flags = CollisionFlags::None;
    Vector3 _velocity;
};

} // namespace engine
