/*
 * Decides when the circles cut: on enabling, each frame, or through a subscription to the
 * clipper's own event. The radius is derived from the diameter before any of these cuts.
 */
#include "minigames/terrain/LaserCutterClippers.h"

namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts::DestructibleMesh::Clippers {

void AwakeCircleClipper::Awake() {
    radius = diameter * 0.5f;
}

void AwakeCircleClipper::OnEnable() {
    CutAtPosition(terrain.Get());
}

void ActiveCircleClipper::Awake() {
    radius = diameter * 0.5f;
}

void ActiveCircleClipper::Update() {
    CutAtPosition(terrain.Get());
}

void RuntimeCircleClipper::Control_Enabled() {
    radius = diameter * 0.5f;
    // A second subscription would run TouchUpdate twice a frame and lose the first handle.
    if (_touchSubscription.IsValid()) return;
    _touchSubscription = OnUpdate.Attach([this] { TouchUpdate(); });
}

void RuntimeCircleClipper::Control_Disabled() {
    OnUpdate.Detach(_touchSubscription);
    // Cleared so that the next Control_Enabled attaches again.
    _touchSubscription = {};
}

} // namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts::DestructibleMesh::Clippers
