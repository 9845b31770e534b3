/*
 * Static front for the World3D singleton: settings and queries are forwarded to it, and Install
 * connects it to the frame loop. In each fixed step one hook advances the world and a later one
 * delivers the contact callbacks, so handlers see the finished step. Simulate runs the same pair
 * by hand. A scene load rebuilds the world, while an engine reset goes through ResetSettings and
 * also restores gravity and the layer matrix.
 */
#include "engine/physics3d/Physics.h"

#include "engine/core/SceneManager.h"
#include "engine/physics3d/internal/World3D.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"

namespace engine {

using physics3d::World3D;

void Physics::Install() {
    Engine::AddHook(
        FramePhase::FixedStep, "physics3d", [] { World3D::Get().Step(Time::FixedDeltaTime()); }, 20);
    // After the 2D callbacks (30), before fixed-step waits.
    Engine::AddHook(
        FramePhase::FixedStep, "physics3d.callbacks", [] { World3D::Get().DispatchEvents(); }, 31);
    // A reset (quit, test isolation) starts the next run on defaults and a fresh world.
    Engine::AddResetHook("physics3d", [] { Physics::ResetSettings(); });
    // Outlives repeated Install calls, so SceneLoaded gets this handler once. Without it each
    // further call would attach another and the world would be rebuilt several times per load.
    static bool listening = false;
    if (!listening) {
        listening = true;
        // One world per scene: the new scene starts on a fresh one.
        SceneManager::SceneLoaded.Attach([](Scene*) { World3D::Get().Rebuild(); });
    }
}

Vector3 Physics::Gravity() {
    return World3D::Get().Gravity();
}
void Physics::SetGravity(const Vector3& g) {
    World3D::Get().SetGravity(g);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    // The world stores whether two layers collide, the opposite of ignoring, so the flag is
    // inverted here and again in the getter.
    World3D::Get().SetLayerCollision(a, b, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    // Layers run from 0 to 31. Anything outside reads as not ignored and never reaches the matrix.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !World3D::Get().LayersCollide(a, b);
}

void Physics::SyncTransforms() {
    World3D::Get().Sync(false, 0);
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask,
                                           QueryTriggerInteraction triggers) {
    // The last argument is the only difference from the RaycastAll call below: true asks for just
    // the nearest hit. The result is still a list, so an empty one becomes nullopt and otherwise
    // the front is taken.
    auto hits = World3D::Get().RaycastAll(ray, maxDistance, layerMask, triggers, true);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                           int layerMask, QueryTriggerInteraction triggers) {
    return Raycast(Ray(origin, direction), maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return World3D::Get().RaycastAll(ray, maxDistance, layerMask, triggers, false);
}

std::optional<RaycastHit> Physics::SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask,
                                              QueryTriggerInteraction triggers) {
    return World3D::Get().SphereCast(ray, radius, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    return World3D::Get().OverlapSphere(center, radius, layerMask, triggers);
}

void Physics::Simulate(float h) {
    // Events are dispatched only after the step is complete, in the same order as the two hooks in
    // Install.
    World3D::Get().Step(h);
    World3D::Get().DispatchEvents();
}

void Physics::ResetSettings() {
    auto& w = World3D::Get();
    // The world goes first and its undelivered events with it, so no callback from the old run is
    // left for the next one. Defaults are set after that.
    w.DropWorld();
    w.ClearEvents();
    w.SetGravity(Vector3(0, -9.81f, 0));
    w.ResetLayers();
}

int Physics::ColliderCount() {
    return World3D::Get().ColliderCount();
}
int Physics::BodyCount() {
    return World3D::Get().BodyCount();
}

} // namespace engine
