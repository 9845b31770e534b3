#pragma once
// The two slots and the count of tiles placed. A tile asks for the first
// free slot; the count rises with the ask, so OnSlotsFull(true) comes before
// the second tile reports its value. Freeing a slot restores every tile's
// colour (a wrong pair stops flashing).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <vector>

namespace MiniGame::TurnOffElectricity_Minigame::TurnOffElectricity_Scripts {

class DraggableNumber;
class SlotBehaviour;

class SlotManager : public engine::Component {
public:
    static constexpr int FullCount = 2;

    void Start() override;

    int Index() const { return _index; }
    // Stores the count and raises OnSlotsFull(count == 2).
    void SetIndex(int value);

    // The first free slot (the count rises by one), or null when both are taken.
    SlotBehaviour* GetAvailable();
    void OnReserved(int id);
    // 999 (no slot) does nothing.
    void OnEmpty(int id);
    void Reset();

    // ---- Template data ----
    std::vector<engine::Ref<SlotBehaviour>> Slots;
    std::vector<engine::Ref<DraggableNumber>> Numbers;

    engine::Event<bool> OnSlotsFull;

private:
    SlotBehaviour* SlotWithId(int id, const char* what) const;

    int _index = 0;
};

} // namespace MiniGame::TurnOffElectricity_Minigame::TurnOffElectricity_Scripts
