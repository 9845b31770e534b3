#pragma once
// The window latch's pick: a sideways drag pushes it along the depth axis; no tilt.
#include "minigames/LockPick/LockPickController.h"

namespace MiniGame::LockPick_Minigame::LockPick_Scripts {

class WindowLockPickController : public LockPickController {
public:
    WindowLockPickController() : LockPickController(LockPickVariant::WindowLatch()) {}
};

} // namespace MiniGame::LockPick_Minigame::LockPick_Scripts
