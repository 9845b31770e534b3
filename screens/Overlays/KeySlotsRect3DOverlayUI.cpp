/*
 * Shows the saved key count as lit slots and sends a moving key into one of them. Opening reads
 * the count once; after that a slot changes when a flight ends in it. Both PlaceKey overloads only
 * set the starting pose of the one shared _movingKey and leave the rest to FlyMovingKey, where the
 * slot runs the flight and reports its end through a callback.
 */
#include "screens/Overlays/KeySlotsRect3DOverlayUI.h"

#include "engine/log/Log.h"
#include "game/Managers/GameDataManager.h"
#include "game/Managers/RewardedKeysManager.h"
#include "screens/Overlays/Floating3DItemOverlayUIsHandler.h"

#include <algorithm>

namespace UI::Overlays {

// With three slots, index 3 becomes 2 and -1 becomes 0, each with a warning; 0 to 2 pass
// unchanged.
int KeySlotsRect3DOverlayUI::ValidSlotIndex(int slotIndex) {
    if (slotIndex >= 0 && slotIndex < SlotCount) return slotIndex;
    int clamped = std::clamp(slotIndex, 0, SlotCount - 1);
    engine::Log::Warning(
        "KeySlotsRect3DOverlayUI: there is no key slot {0} (the saved key count is damaged); "
        "the key goes into slot {1}",
        slotIndex, clamped);
    return clamped;
}

// Null for an index out of range as well as for a slot not set in the scene, so a caller needs one
// check for both.
Rect3DOverlayUIElements::KeySlotRect3DOverlayUIElement* KeySlotsRect3DOverlayUI::Slot(int index) const {
    return index >= 0 && index < SlotCount ? _keySlots[size_t(index)].Get() : nullptr;
}

void KeySlotsRect3DOverlayUI::OnBeforeOpen(const std::any& parameters) {
    // The base class lays out the slots, so an override that drops this call leaves them where
    // they were.
    Rect3DOverlayUI::OnBeforeOpen(parameters);
    Managers::RewardedKeysManager::RewardedGameOpened.Attach(this,
                                                             &KeySlotsRect3DOverlayUI::OnRewardedGameOpened);
    int keys = Managers::GameDataManager::KeyCount();
    for (int i = 0; i < SlotCount; ++i) {
        auto* slot = Slot(i);
        if (!slot) continue;
        // With a count of 2, slots 0 and 1 are lit and slot 2 is dark. A count above 3 lights all
        // three, and zero or less darkens them all. Slots are set both ways because they may still
        // show an earlier count.
        if (i < keys)
            slot->ActivateKey();
        else
            slot->DeActivateKey();
    }
}

void KeySlotsRect3DOverlayUI::OnBeforeClose() {
    Managers::RewardedKeysManager::RewardedGameOpened.Detach(this,
                                                             &KeySlotsRect3DOverlayUI::OnRewardedGameOpened);
}

void KeySlotsRect3DOverlayUI::PlaceKey(int slotIndex, engine::GameObject* keyObject,
                                       std::function<void()> onComplete) {
    auto* moving = _movingKey.Get();
    if (!moving || !keyObject) {
        engine::Log::Error("KeySlotsRect3DOverlayUI: no moving key or no key to fly from");
        return;
    }
    // The slot measures the flight from the moving key's position, so the pose has to be set
    // before FlyMovingKey.
    moving->SetPosition(keyObject->GetTransform()->Position());
    moving->SetRotation(keyObject->GetTransform()->Rotation());
    FlyMovingKey(slotIndex, std::move(onComplete));
}

void KeySlotsRect3DOverlayUI::PlaceKey(int slotIndex, const engine::Vector2& screenPosition,
                                       const engine::Quaternion&, std::function<void()> onComplete) {
    auto* moving = _movingKey.Get();
    if (!moving) {
        engine::Log::Error("KeySlotsRect3DOverlayUI: no moving key");
        return;
    }
    // The overlay's own z is its distance in front of the overlay camera.
    float z = GetTransform()->Position().z;
    moving->SetPosition(Floating3DItemOverlayUIsHandler::ScreenPointToOverlayUIPoint(
        engine::Vector3(screenPosition.x, screenPosition.y, z)));
    FlyMovingKey(slotIndex, std::move(onComplete));
}

// Uses _movingKey without a check; both PlaceKey overloads have made sure it exists.
void KeySlotsRect3DOverlayUI::FlyMovingKey(int slotIndex, std::function<void()> onComplete) {
    engine::GameObject* moving = _movingKey->GetGameObject();
    moving->SetActive(true);
    auto* slot = Slot(ValidSlotIndex(slotIndex));
    if (!slot) return;
    // The callback runs later and checks this reference, as the key object may be gone by then.
    engine::Ref<engine::GameObject> key(moving);
    // At landing the moving key is hidden first, then the caller's onComplete runs, and only after
    // this callback returns does the slot light its own key.
    slot->PlaceKey(moving, [key, onComplete] {
        if (auto* k = key.Get()) k->SetActive(false);
        if (onComplete) onComplete();
    });
}

} // namespace UI::Overlays
