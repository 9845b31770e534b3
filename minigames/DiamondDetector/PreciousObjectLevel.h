#pragma once
// One level's precious objects, in the order they are scanned.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts {

struct PreciousObjectLevel {
    std::vector<engine::Ref<engine::GameObject>> Objects;
};

} // namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts
