#pragma once
// MoneyGun's pointer input: the plain drag input with multi-touch on, so a
// second finger neither sprays nor aims and the first one keeps the gun.
#include "minigames/LitterBox/LitterBoxInputManager.h"

namespace MiniGame::MoneyGun_Minigame::MoneyGun_Scripts {

class MoneyGunInputManager : public LitterBox_Minigame::LitterBox_Scripts::LitterBoxInputManager {
public:
    MoneyGunInputManager() { _multiTouchSupport = true; }
};

} // namespace MiniGame::MoneyGun_Minigame::MoneyGun_Scripts
