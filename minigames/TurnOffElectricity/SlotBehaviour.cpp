/*
 * Returns a slot to its empty look and clears the flag that SlotManager::GetAvailable tests when
 * it seeks a free slot.
 */
#include "minigames/TurnOffElectricity/SlotBehaviour.h"

#include "engine/render/SpriteRenderer.h"

namespace MiniGame::TurnOffElectricity_Minigame::TurnOffElectricity_Scripts {

void SlotBehaviour::Reset() {
    if (auto* sprite = _slotSprite.Get()) sprite->Color = EmptyColor;
    Reserved = false;
}

} // namespace MiniGame::TurnOffElectricity_Minigame::TurnOffElectricity_Scripts
