#pragma once
// WindowLockPick on the minigame base: the intro is the lock animator being
// enabled (its first clip starts the lock picking; the level index plays no
// part); at the finish the thief goes off with 180, and the play ends 2.3 s later.
#include "minigames/LockPick/LockPickMinigameManager.h"

namespace MiniGame::LockPick_Minigame::LockPick_Scripts::WindowLockPick_Scripts {

class WindowLockPickMinigameManager : public LockPickMinigameManager {
public:
    WindowLockPickMinigameManager() : LockPickMinigameManager(LockPickVariant::WindowLatch()) {}
};

} // namespace MiniGame::LockPick_Minigame::LockPick_Scripts::WindowLockPick_Scripts
