#pragma once
// The full-screen input layer of a shop room, under its cards. A press on
// the room's chest goes to the chest (and ends a pinch); every other press,
// drag and release goes to the room camera. It also shows the welcome
// overlay on the first visit: the heaven side's opened-before flag decides
// for both rooms.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/render/Camera.h"
#include "screens/shop/ShopMetaCamera.h"
#include "screens/shop/WelcomeScreen.h"

namespace ShopMeta {

class ShopMetaRewardedChestBehaviour;

class ShopCanvas : public engine::Component,
                   public engine::IPointerDown,
                   public engine::IDrag,
                   public engine::IPointerUp {
public:
    void Initialize();
    void OnPointerDown(const engine::PointerEventData& pointer) override;
    void OnDrag(const engine::PointerEventData& pointer) override;
    void OnPointerUp(const engine::PointerEventData& pointer) override;

    // The chest under a screen point, seen through the room camera; null when none.
    ShopMetaRewardedChestBehaviour* ChestUnder(const engine::Vector2& screenPosition);

    // ---- Scene data ----
    engine::Ref<ShopMetaCamera> _shopCamera;
    engine::Ref<WelcomeScreen> _welcomeScreen;

private:
    engine::Camera* RoomCamera();

    engine::Ref<engine::Camera> _camera;
};

} // namespace ShopMeta
