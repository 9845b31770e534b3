#pragma once
// The 3D physics of the active scene, on Bullet. One world serves bodies,
// triggers and queries. It steps once per fixed step (after the 2D world),
// never at time scale 0, with contact callbacks after the step. Runs are
// deterministic for the same creation order and inputs on one build.
//
// Transform sync: before each step and before each query, colliders and
// bodies whose transforms changed are pushed from their world pose and lossy
// scale; after each step dynamic bodies write their pose back.
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics3d/RaycastHit.h"

#include <limits>
#include <optional>
#include <vector>

namespace engine {

class Collider;

enum class QueryTriggerInteraction {
    // Triggers are hit (the default).
    Collide,
    Ignore
};

class Physics {
public:
    static constexpr int AllLayers = -1;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Plugs the step and callbacks into the frame loop's fixed step. Idempotent.
    static void Install();

    static Vector3 Gravity();
    static void SetGravity(const Vector3& g);

    // A symmetric 32 x 32 matrix, every pair colliding by default. It governs
    // contacts and triggers from the next step on; queries use layer masks.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Pushes changed transforms now; nothing to do when nothing moved.
    static void SyncTransforms();

    // The nearest hit. A ray that starts inside a collider does not hit it.
    static std::optional<RaycastHit>
    Raycast(const Ray& ray, float maxDistance = Infinity, int layerMask = AllLayers,
            QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static std::optional<RaycastHit>
    Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
            int layerMask = AllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Every hit, nearest first.
    static std::vector<RaycastHit>
    RaycastAll(const Ray& ray, float maxDistance = Infinity, int layerMask = AllLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // A sphere swept along the ray; colliders it overlaps at the start are not hit.
    static std::optional<RaycastHit>
    SphereCast(const Ray& ray, float radius, float maxDistance = Infinity, int layerMask = AllLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Colliders touching the sphere, in the order they joined the world.
    static std::vector<Collider*>
    OverlapSphere(const Vector3& center, float radius, int layerMask = AllLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    // One step of h seconds with its callbacks, as the fixed step runs it
    // (benchmarks and tools; the frame loop calls it through Install).
    static void Simulate(float h);

    // Gravity and the layer matrix back to defaults, and the world dropped
    // so the next use starts fresh (start-up, tests).
    static void ResetSettings();

    // How many colliders and bodies are in the world (tests, debug overlay).
    static int ColliderCount();
    static int BodyCount();
};

} // namespace engine
