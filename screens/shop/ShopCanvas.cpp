/*
 * Routes presses on the shop room by casting a ray from the room camera through the touched point.
 * OnPointerDown tries the chest first and falls back to ShopMetaCamera, while drags and releases
 * go straight to that camera.
 */
#include "screens/shop/ShopCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics.h"
#include "game/Managers/GameDataManager.h"
#include "screens/shop/ShopMetaRewardedChestBehaviour.h"

namespace ShopMeta {

void ShopCanvas::Initialize() {
    if (Managers::GameDataManager::HeavenShopOpenedBefore()) return;
    if (auto* welcome = _welcomeScreen.Get()) welcome->Show();
}

engine::Camera* ShopCanvas::RoomCamera() {
    // Looked up on first use and cached; a lost camera is looked up again on the next call.
    if (!_camera.Get())
        if (auto* shopCamera = _shopCamera.Get()) _camera = shopCamera->GetComponent<engine::Camera>();
    return _camera.Get();
}

ShopMetaRewardedChestBehaviour* ShopCanvas::ChestUnder(const engine::Vector2& screenPosition) {
    engine::Camera* camera = RoomCamera();
    if (!camera) return nullptr;
    // Only what the room camera draws: the level behind the room has colliders too.
    auto hit = engine::Physics::Raycast(camera->ScreenPointToRay(screenPosition), engine::Physics::Infinity,
                                        camera->CullingMask);
    // Null here, or from the lookup on a collider without a chest, sends the press to the room
    // camera.
    if (!hit || !hit->collider) return nullptr;
    return hit->collider->GetComponent<ShopMetaRewardedChestBehaviour>();
}

void ShopCanvas::OnPointerDown(const engine::PointerEventData& pointer) {
    ShopMetaCamera* shopCamera = _shopCamera.Get();
    if (auto* chest = ChestUnder(pointer.Position)) {
        // Comes before the click, so the camera has let go of its fingers when the chest reacts.
        if (shopCamera) shopCamera->ReleaseAllFingers();
        chest->OnClick();
        return;
    }
    if (shopCamera) shopCamera->OnObjectSelected(pointer);
}

void ShopCanvas::OnDrag(const engine::PointerEventData& pointer) {
    if (auto* shopCamera = _shopCamera.Get()) shopCamera->OnObjectDragged(pointer);
}

void ShopCanvas::OnPointerUp(const engine::PointerEventData& pointer) {
    // Sent without a chest test, so the camera also gets the release of a press the chest took.
    if (auto* shopCamera = _shopCamera.Get()) shopCamera->OnObjectReleased(pointer);
}

} // namespace ShopMeta
