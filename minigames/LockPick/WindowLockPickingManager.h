#pragma once
// The window latch's pin sequence: the pick comes in along the depth axis and
// climbs from pin to pin; it leaves upwards.
#include "minigames/LockPick/LockPickingManager.h"

namespace MiniGame::LockPick_Minigame::LockPick_Scripts {

class WindowLockPickingManager : public LockPickingManager {
public:
    WindowLockPickingManager() : LockPickingManager(LockPickVariant::WindowLatch()) {}
};

} // namespace MiniGame::LockPick_Minigame::LockPick_Scripts
