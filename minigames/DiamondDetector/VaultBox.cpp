/*
 * Hands out the vault's places by a running index that is held at the last place once they run
 * out.
 */
#include "minigames/DiamondDetector/VaultBox.h"

#include "engine/log/Log.h"

namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts {

engine::Transform* VaultBox::GetNextTarget() {
    if (_objectPlaces.empty()) {
        engine::Log::Error("VaultBox: the vault has no places");
        return nullptr;
    }
    // _index counts requests and is not itself held back: with 3 places, four calls give places 0,
    // 1, 2 and 2, and Index then returns 4.
    int place = _index++;
    if (size_t(place) >= _objectPlaces.size()) {
        engine::Log::Warning("VaultBox: no free place for object {0}, there are {1}; the last place is used",
                             place, _objectPlaces.size());
        place = int(_objectPlaces.size()) - 1;
    }
    return _objectPlaces[size_t(place)].Get();
}

} // namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts
