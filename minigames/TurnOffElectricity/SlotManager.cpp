/*
 * Hands out slots in list order and keeps the count of placed tiles, announcing on each change
 * whether it equals two. A tile first calls GetAvailable, which raises the count, and then raises
 * OnReserved, which marks the slot as held. Taking a tile back lowers the count through SetIndex
 * and frees the slot through OnEmpty.
 */
#include "minigames/TurnOffElectricity/SlotManager.h"

#include "engine/log/Log.h"
#include "minigames/TurnOffElectricity/DraggableNumber.h"
#include "minigames/TurnOffElectricity/SlotBehaviour.h"

namespace MiniGame::TurnOffElectricity_Minigame::TurnOffElectricity_Scripts {

void SlotManager::Start() {
    for (auto& ref : Numbers) {
        auto* number = ref.Get();
        if (!number) continue;
        number->OnReserved.Attach(this, &SlotManager::OnReserved);
        number->OnExit.Attach(this, &SlotManager::OnEmpty);
    }
}

void SlotManager::SetIndex(int value) {
    _index = value;
    OnSlotsFull.Raise(value == FullCount);
}

SlotBehaviour* SlotManager::GetAvailable() {
    for (auto& ref : Slots) {
        auto* slot = ref.Get();
        if (!slot || slot->Reserved) continue;
        // The slot is not marked here: until the tile raises OnReserved, another call would return
        // the same slot and raise the count again.
        SetIndex(_index + 1);
        return slot;
    }
    return nullptr;
}

// An id doubles as the position in Slots, so the slots' ids must run from 0 in list order.
SlotBehaviour* SlotManager::SlotWithId(int id, const char* what) const {
    if (id < 0 || size_t(id) >= Slots.size() || !Slots[size_t(id)].Get()) {
        engine::Log::Error("SlotManager: {0} names slot {1}, but there are {2} slots", what, id,
                           Slots.size());
        return nullptr;
    }
    return Slots[size_t(id)].Get();
}

void SlotManager::OnReserved(int id) {
    if (auto* slot = SlotWithId(id, "a reservation")) slot->Reserved = true;
}

void SlotManager::OnEmpty(int id) {
    if (id == DraggableNumber::NoSlot) return;
    if (auto* slot = SlotWithId(id, "a freed tile")) slot->Reserved = false;
    for (auto& ref : Numbers)
        if (auto* number = ref.Get()) number->ResetColor();
}

void SlotManager::Reset() {
    for (auto& ref : Slots)
        if (auto* slot = ref.Get()) slot->Reset();
    SetIndex(0);
}

} // namespace MiniGame::TurnOffElectricity_Minigame::TurnOffElectricity_Scripts
