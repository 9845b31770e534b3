#pragma once
// The terrain as LaserCutter names it: numbered blocks, built when its
// controller starts a level, each reported through BlockCreated (the
// controller installs AddToVacuumObjects there); and its clip shapes.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "minigames/terrain/BlockSimplification.h"
#include "minigames/terrain/CircleClipper.h"
#include "minigames/terrain/DestructibleTerrain.h"
#include "minigames/terrain/TouchCircleClipper.h"
#include "minigames/terrain/TouchUtility.h"
#include "minigames/terrain/Triangulate.h"

namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts::DestructibleMesh {

using TerrainCore::BlockSimplification;
using TerrainCore::ClipBounds;
using TerrainCore::DestructibleBlock;
using TerrainCore::IClip;
using TerrainCore::Triangulate;
using TerrainCore::VectorEx;

class DestructibleTerrain : public TerrainCore::DestructibleTerrain {
public:
    DestructibleTerrain() : TerrainCore::DestructibleTerrain(TerrainCore::TerrainVariant{false, true}) {}
};

} // namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts::DestructibleMesh

namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts::DestructibleMesh::Clippers {

using TerrainCore::TouchLineOverlapCheck;
using TerrainCore::TouchUtility;

// Cuts once each time it is enabled, where it stands then.
class AwakeCircleClipper : public TerrainCore::CircleClipper {
public:
    engine::Ref<TerrainCore::DestructibleTerrain> terrain;
    void Awake() override;
    void OnEnable() override;
};

// Cuts every frame.
class ActiveCircleClipper : public TerrainCore::CircleClipper {
public:
    engine::Ref<TerrainCore::DestructibleTerrain> terrain;
    void Awake() override;
    void Update() override;
};

// Follows touch 0 once Control_Enabled has hooked it to OnUpdate.
class RuntimeCircleClipper : public TerrainCore::TouchCircleClipper {
public:
    engine::Ref<engine::Camera> _gameCamera;
    // The camera's z; the terrain plane lies -_cameraZPos ahead of it.
    float _cameraZPos = 0.0f;
    // Raised every frame.
    engine::Event<> OnUpdate;

    void Init(engine::Camera* cameraToSet) { _gameCamera = cameraToSet; }
    // Also sets radius = diameter * 0.5, as every other clip shape does on start.
    void Control_Enabled();
    void Control_Disabled();
    void Update() override { OnUpdate.Raise(); }

private:
    void TouchUpdate() { TouchFrame(_gameCamera.Get(), _cameraZPos); }
    engine::Subscription _touchSubscription;
};

} // namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts::DestructibleMesh::Clippers
