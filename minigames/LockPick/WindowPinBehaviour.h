#pragma once
// A window latch pin: it lies along the depth axis, with a tighter band and a faster rhythm.
#include "minigames/LockPick/PinBehaviour.h"

namespace MiniGame::LockPick_Minigame::LockPick_Scripts {

class WindowPinBehaviour : public PinBehaviour {
public:
    WindowPinBehaviour() : PinBehaviour(LockPickVariant::WindowLatch()) {}
};

} // namespace MiniGame::LockPick_Minigame::LockPick_Scripts
