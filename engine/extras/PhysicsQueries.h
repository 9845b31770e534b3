#pragma once
// Plugs the physics queries into the layers that cannot link physics: a
// camera's PhysicsRaycaster hits 3D colliders and its Physics2DRaycaster 2D
// ones (triggers included; the event system merges both by distance), and
// particles with collision on meet the non-trigger 3D colliders.
namespace engine {

class PhysicsQueries {
public:
    PhysicsQueries() = delete;
    // Sets PhysicsRaycaster::Query, Physics2DRaycaster::Query2D and the
    // particle collision query; idempotent.
    static void Install();
    // Clears all three (test isolation).
    static void Uninstall();
};

} // namespace engine
