#pragma once
// The line that tells the player what to do while the limbs are his: shown
// from the jump until every limb is safe or the thief lands.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts {
class DodgeThiefLevelManager;
}

namespace heist::content::dodgethief {

class DodgeThiefDragHint : public engine::Component {
public:
    void LateUpdate() override;

    engine::Ref<MiniGame::DodgeThief_Minigame::DodgeThief_Scripts::DodgeThiefLevelManager> _level;
    engine::Ref<engine::GameObject> _text;
};

} // namespace heist::content::dodgethief
