#pragma once
// The vault and its places, one a precious object. Places are handed out in
// order and never returned; a vault that runs out hands out its last place
// again (logged) rather than nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <vector>

namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts {

class VaultBox : public engine::Component {
public:
    // Place _index, then the index moves on; null (logged) when there are no places.
    engine::Transform* GetNextTarget();
    int Index() const { return _index; }

    // ---- Template data ----
    std::vector<engine::Ref<engine::Transform>> _objectPlaces;

private:
    int _index = 0;
};

} // namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts
