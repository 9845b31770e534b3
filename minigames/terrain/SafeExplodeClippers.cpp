/*
 * Three circular cutters act on a terrain at different moments: once at start, on each frame while
 * switched on, or along a finger's touch. Their radius is half the diameter, worked out in a setup
 * step, so a later change of diameter has no effect until that step runs again.
 */
#include "minigames/terrain/SafeExplodeClippers.h"

#include "engine/core/Transform.h"
#include "engine/math/Plane.h"

namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts::Terrain {

void AwakeCircleClipper::Awake() {
    radius = diameter * 0.5f;
}

void AwakeCircleClipper::Start() {
    CutAtPosition(terrain.Get());
}

void UpdateCircleClipper::Init(TerrainCore::DestructibleTerrain* terrain) {
    _terrain = terrain;
    radius = diameter * 0.5f;
}

void UpdateCircleClipper::Update() {
    if (_clipEnabled) CutAtPosition(_terrain.Get());
}

void RuntimeCircleClipper::OnEnable() {
    radius = diameter * 0.5f;
    // Drops a depth taken from a camera by SetCameraZPosWithCamera, so that call has to be
    // repeated after the component is enabled again.
    cameraZPos = cameraZPosPreSet;
}

void RuntimeCircleClipper::Update() {
    TouchFrame(mainCamera.Get(), cameraZPos);
}

void RuntimeCircleClipper::SetCameraZPosWithCamera(engine::Camera* cameraToSet) {
    mainCamera = cameraToSet;
    // A null camera keeps the old depth, and TouchFrame then cuts nothing.
    if (cameraToSet) cameraZPos = cameraToSet->GetTransform()->Position().z;
}

engine::Vector3 RuntimeCircleClipper::GetWorldPositionOnPlane(const engine::Vector3& screenPosition,
                                                              float z) const {
    engine::Camera* camera = mainCamera.Get();
    if (!camera) return engine::Vector3::Zero();
    engine::Ray ray = camera->ScreenPointToRay(engine::Vector2(screenPosition.x, screenPosition.y));
    engine::Plane plane(engine::Vector3(0, 0, 1), engine::Vector3(0, 0, z));
    float distance = 0.0f;
    plane.Raycast(ray, distance);
    return ray.GetPoint(distance);
}

} // namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts::Terrain
