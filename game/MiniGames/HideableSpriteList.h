#pragma once
// Sprites authored as one list (a minigame's rewarded items drawn in 2D).
#include "engine/render/Sprite.h"

#include <memory>
#include <vector>

namespace GameMechBehaviours::MiniGames {

struct HideableSpriteList {
    std::vector<std::shared_ptr<engine::Sprite>> Object;
};

} // namespace GameMechBehaviours::MiniGames
