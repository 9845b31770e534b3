#pragma once
// The three key slots in a corner (type 2). Opening lays them out and lights
// exactly the first KeyCount of them; PlaceKey flies the moving key from
// where a key was won into a slot, which lights as it lands. Flights run
// whether or not the overlay is open. A slot index outside 0..2 (a damaged
// saved count) is logged and clamped.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "screens/Overlays/Rect3DOverlayUI.h"
#include "screens/Overlays/Rect3DOverlayUIElements/KeySlotRect3DOverlayUIElement.h"

#include <array>
#include <functional>

namespace UI::Overlays {

class KeySlotsRect3DOverlayUI : public Rect3DOverlayUI {
public:
    static constexpr int SlotCount = 3;

    // From the key object's world pose.
    void PlaceKey(int slotIndex, engine::GameObject* keyObject, std::function<void()> onComplete = {});
    // From a screen position; the moving key keeps its rotation (the argument is not used).
    void PlaceKey(int slotIndex, const engine::Vector2& screenPosition, const engine::Quaternion& rotation,
                  std::function<void()> onComplete = {});
    void OnRewardedGameOpened() {}

    Rect3DOverlayUIElements::KeySlotRect3DOverlayUIElement* Slot(int index) const;
    // The index clamped into 0..2, logged when it was outside.
    static int ValidSlotIndex(int slotIndex);

    // Scene data.
    engine::Ref<engine::Transform> _movingKey;
    std::array<engine::Ref<Rect3DOverlayUIElements::KeySlotRect3DOverlayUIElement>, SlotCount> _keySlots;

protected:
    void OnBeforeOpen(const std::any& parameters) override;
    void OnAfterOpen(const std::any&) override {}
    void OnBeforeClose() override;
    void OnAfterClose() override {}

private:
    void FlyMovingKey(int slotIndex, std::function<void()> onComplete);
};

} // namespace UI::Overlays
