#pragma once
// The 2D physics of the active scene, on Box2D: world xy, gravity
// (0, -9.81) by default, 8 velocity and 3 position iterations. It steps
// once per fixed step, before the 3D world, never at time scale 0, with
// contact callbacks after the step. Sensor pairs are found for every body
// type, static and transform-moved ones included.
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/physics2d/RaycastHit2D.h"

#include <limits>
#include <optional>

namespace engine {

class Collider2D;

class Physics2D {
public:
    static constexpr int AllLayers = -1;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Plugs the step and callbacks into the fixed step. Idempotent.
    static void Install();

    static Vector2 Gravity();
    static void SetGravity(const Vector2& g);

    // Its own 32 x 32 matrix, separate from the 3D one.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    static void SyncTransforms();

    // The nearest hit, triggers included. A ray starting inside a circle or
    // polygon does not hit it.
    static std::optional<RaycastHit2D> Raycast(const Vector2& origin, const Vector2& direction,
                                               float distance = Infinity, int layerMask = AllLayers);
    // The first collider (in the order they joined) containing the point.
    static Collider2D* OverlapPoint(const Vector2& point, int layerMask = AllLayers);
    // A 3D ray against 2D colliders, each tested at its transform's z: the
    // nearest one the ray meets within distance (event-system raycasts).
    static std::optional<RaycastHit2D> GetRayIntersection(const Ray& ray, float distance = Infinity,
                                                          int layerMask = AllLayers);

    static void Simulate(float h);
    // Gravity and the matrix back to defaults; the world dropped.
    static void ResetSettings();
    static int BodyCount();
};

} // namespace engine
