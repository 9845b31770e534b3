/*
 * Forwards the static calls to the one World2D, which holds the physics state. Install hooks the
 * world step and the callback delivery into the fixed step as two separate entries, and ties a
 * world rebuild to scene loading. Simulate makes the same two calls by hand, step first, because
 * delivery only hands out what a step has queued.
 */
#include "engine/physics2d/Physics2D.h"

#include "engine/core/SceneManager.h"
#include "engine/physics2d/internal/World2D.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"

namespace engine {

using physics2d::World2D;

void Physics2D::Install() {
    Engine::AddHook(
        FramePhase::FixedStep, "physics2d", [] { World2D::Get().Step(Time::FixedDeltaTime()); }, 10);
    Engine::AddHook(
        FramePhase::FixedStep, "physics2d.callbacks", [] { World2D::Get().DispatchEvents(); }, 30);
    // A reset (quit, test isolation) starts the next run on defaults and a fresh world.
    Engine::AddResetHook("physics2d", [] { Physics2D::ResetSettings(); });
    // Attaching again on a repeated Install would rebuild the world once more for each scene load.
    static bool listening = false;
    if (!listening) {
        listening = true;
        SceneManager::SceneLoaded.Attach([](Scene*) { World2D::Get().Rebuild(); });
    }
}

Vector2 Physics2D::Gravity() {
    return World2D::Get().Gravity();
}
void Physics2D::SetGravity(const Vector2& g) {
    World2D::Get().SetGravity(g);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    World2D::Get().SetLayerCollision(a, b, !ignore);
}

// Layers outside 0 to 31 never reach the matrix: 32 simply counts as not ignored.
bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !World2D::Get().LayersCollide(a, b);
}

void Physics2D::SyncTransforms() {
    World2D::Get().Sync(false, 0);
}

std::optional<RaycastHit2D> Physics2D::Raycast(const Vector2& origin, const Vector2& direction,
                                               float distance, int layerMask) {
    return World2D::Get().Raycast(origin, direction, distance, layerMask);
}

Collider2D* Physics2D::OverlapPoint(const Vector2& point, int layerMask) {
    return World2D::Get().OverlapPoint(point, layerMask);
}

std::optional<RaycastHit2D> Physics2D::GetRayIntersection(const Ray& ray, float distance, int layerMask) {
    return World2D::Get().RayIntersection(ray, distance, layerMask);
}

void Physics2D::Simulate(float h) {
    World2D::Get().Step(h);
    World2D::Get().DispatchEvents();
}

// Dropping the world leaves bodies and colliders registered, so the next sync builds them again.
// Events still queued are discarded and reach no handler.
void Physics2D::ResetSettings() {
    auto& w = World2D::Get();
    w.DropWorld();
    w.ClearEvents();
    w.SetGravity(Vector2(0, -9.81f));
    w.ResetLayers();
}

int Physics2D::BodyCount() {
    return World2D::Get().BodyCount();
}

} // namespace engine
