/*
 * Turns pointer events into positions for the digging tool. Init supplies the input, camera and
 * terrain; Control_On and Control_Off then attach and detach the pointer handlers and switch
 * clipping with them. Every handler goes through PlaceTool, which casts a ray from the screen and
 * moves the tool to the last valid point.
 */
#include "minigames/SafeExplode/ClipperController.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics.h"
#include "minigames/SafeExplode/TargetPlane.h"

namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts {

void ClipperController::Init(GameMechBehaviours::GameItems::DragInputHandler* inputHandler,
                             engine::Camera* camera, TerrainCore::DestructibleTerrain* terrain) {
    _inputHandler = inputHandler;
    _gameCamera = camera;
    _destructible = terrain;
    if (auto* clipper = _clipper.Get()) clipper->Init(terrain);
    // Starting from the tool's own position means a first touch that misses the plane leaves it in
    // place instead of sending it to a default point.
    if (auto* parent = _clipperParent.Get()) _newPos = parent->Position();
}

void ClipperController::Control_On() {
    if (auto* clipper = _clipper.Get()) clipper->SetClipEnabled(true);
    auto* input = _inputHandler.Get();
    // The flag keeps the handlers from being attached twice when digging is switched on again
    // without a switch-off between.
    if (!input || _on) return;
    _on = true;
    input->PointerDownInput.Attach(this, &ClipperController::OnPointerDown);
    input->PointerUpInput.Attach(this, &ClipperController::OnPointerUp);
    input->DragInput.Attach(this, &ClipperController::OnDrag);
}

void ClipperController::Control_Off() {
    if (auto* clipper = _clipper.Get()) clipper->SetClipEnabled(false);
    // A finger still down would leave the ring showing with nothing left to lift it.
    if (auto* parent = _clipperParent.Get()) parent->GetGameObject()->SetActive(false);
    // Cleared even without an input handler, so a later Control_On can attach again.
    _on = false;
    auto* input = _inputHandler.Get();
    if (!input) return;
    input->PointerDownInput.Detach(this, &ClipperController::OnPointerDown);
    input->PointerUpInput.Detach(this, &ClipperController::OnPointerUp);
    input->DragInput.Detach(this, &ClipperController::OnDrag);
}

void ClipperController::SetNewPos(const engine::Vector2& screenPosition) {
    auto* camera = _gameCamera.Get();
    if (!camera) return;
    engine::Ray ray = camera->ScreenPointToRay(screenPosition);
    // The layer mask limits what the ray can hit, and the TargetPlane check below then rejects
    // other colliders on those layers.
    auto hit = engine::Physics::Raycast(ray, engine::Mathf::Infinity, _planeLayer);
    if (!hit || !hit->collider || !hit->collider->GetComponent<TargetPlane>()) return;
    _newPos = hit->point;
}

void ClipperController::PlaceTool(const engine::Vector2& screenPosition) {
    SetNewPos(screenPosition);
    if (auto* parent = _clipperParent.Get()) parent->SetPosition(_newPos);
}

void ClipperController::OnPointerDown(const engine::PointerEventData& data) {
    // Placed before it is shown, so the circle doesn't appear, and cut, at the spot where the last
    // touch ended.
    PlaceTool(data.Position);
    if (auto* parent = _clipperParent.Get()) parent->GetGameObject()->SetActive(true);
}

void ClipperController::OnDrag(const engine::PointerEventData& data) {
    PlaceTool(data.Position);
}

void ClipperController::OnPointerUp(const engine::PointerEventData& data) {
    PlaceTool(data.Position);
    if (auto* parent = _clipperParent.Get()) parent->GetGameObject()->SetActive(false);
}

} // namespace MiniGame::SafeExplode_Minigame::SafeExplode_Scripts
