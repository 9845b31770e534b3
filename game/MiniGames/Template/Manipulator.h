#pragma once
// The test harness of a minigame: placed beside a minigame in a scene without
// GameManager, it applies the minigame's render overrides straight to the
// render settings (only those it sets) and activates it on creation. No
// micro game, key bubble or chest room takes part: the minigame plays alone.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/MiniGames/MiniGameManager.h"

namespace GameMechBehaviours::MiniGames::Template {

class Manipulator : public engine::Component {
public:
    void Awake() override;

    // Scene data.
    engine::Ref<MiniGameManager> _manager;
    int _miniGameLevelIndex = 0;
};

} // namespace GameMechBehaviours::MiniGames::Template
