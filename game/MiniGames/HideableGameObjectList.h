#pragma once
// Scene objects authored as one list (a minigame's rewarded items).
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace GameMechBehaviours::MiniGames {

struct HideableGameObjectList {
    std::vector<engine::Ref<engine::GameObject>> Object;
};

} // namespace GameMechBehaviours::MiniGames
