#pragma once
// Counts the purchases of the showroom's objects: the purchase of the last
// one still for sale runs the minigame's FinishGame (so with one object its
// purchase wins at once). Subscribes to every object on creation.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "minigames/MoneyGun/UpgradableObject.h"

#include <vector>

namespace MiniGame::MoneyGun_Minigame::MoneyGun_Scripts {

class UpgradableObjectManager : public engine::Component {
public:
    void Awake() override;

    int TotalUpgraded() const { return _totalUpgraded; }

    // ---- Scene data ----
    std::vector<engine::Ref<UpgradableObject>> _upgradableObjects;

private:
    void OnObjectUpgraded();

    int _totalUpgraded = 0;
};

} // namespace MiniGame::MoneyGun_Minigame::MoneyGun_Scripts
