#pragma once
// The terrain as SafeExplode names it: every block "DestructableBlock", the
// grid built as the object is created; and its clip shapes.
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "minigames/terrain/BlockSimplification.h"
#include "minigames/terrain/CircleClipper.h"
#include "minigames/terrain/DestructibleTerrain.h"
#include "minigames/terrain/TouchCircleClipper.h"
#include "minigames/terrain/TouchUtility.h"
#include "minigames/terrain/Triangulate.h"

namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts::Terrain {

using TerrainCore::BlockSimplification;
using TerrainCore::ClipBounds;
using TerrainCore::DestructibleBlock;
using TerrainCore::IClip;
using TerrainCore::TouchLineOverlapCheck;
using TerrainCore::TouchUtility;
using TerrainCore::Triangulate;
using TerrainCore::VectorEx;

class DestructibleTerrain : public TerrainCore::DestructibleTerrain {
public:
    DestructibleTerrain() : TerrainCore::DestructibleTerrain(TerrainCore::TerrainVariant{true, false}) {}
};

// Cuts once, on its first frame.
class AwakeCircleClipper : public TerrainCore::CircleClipper {
public:
    engine::Ref<TerrainCore::DestructibleTerrain> terrain;
    void Awake() override;
    void Start() override;
};

// Cuts every frame while the digging control has switched it on.
class UpdateCircleClipper : public TerrainCore::CircleClipper {
public:
    void Init(TerrainCore::DestructibleTerrain* terrain);
    // Named apart from the component's own enabled flag, which runs its frames.
    bool ClipEnabled() const { return _clipEnabled; }
    void SetClipEnabled(bool on) { _clipEnabled = on; }
    void Update() override;

private:
    engine::Ref<TerrainCore::DestructibleTerrain> _terrain;
    bool _clipEnabled = false;
};

// Follows touch 0 every frame while enabled.
class RuntimeCircleClipper : public TerrainCore::TouchCircleClipper {
public:
    engine::Ref<engine::Camera> mainCamera;
    float cameraZPos = -17.0f;
    float cameraZPosPreSet = -17.0f;

    void OnEnable() override;
    void Update() override;
    void SetCameraZPosWithCamera(engine::Camera* cameraToSet);
    // Where the camera's ray through the screen point meets the plane facing +z through (0, 0, z).
    engine::Vector3 GetWorldPositionOnPlane(const engine::Vector3& screenPosition, float z) const;
};

} // namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts::Terrain
