#pragma once
// The touch clip shape's view of the engine's touches.
#include "engine/input/Input.h"

namespace MiniGame::TerrainCore {

struct TouchUtility {
    static int TouchCount() { return engine::Input::TouchCount(); }
    static engine::Touch GetTouch(int index) { return engine::Input::GetTouch(index); }
};

} // namespace MiniGame::TerrainCore
