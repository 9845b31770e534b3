#pragma once
// Base of the micro games shown before or after a minigame (a wheel, a
// mystery box, a pick-a-plate game). The micro-game work completes it; the
// minigame base needs only what is declared here.
#include "engine/core/Component.h"
#include "game/Managers/MiniGameTypes.h"

namespace GameMechBehaviours::MiniGames {

class MicroGameManager : public engine::Component {
public:
    // A 2D micro game copies the minigame's camera, so the minigame stays visible.
    virtual bool IsDrawnIn2D() const { return false; }
    virtual void ActivateMicroGame(Managers::MiniGameTypes miniType) { (void)miniType; }
};

} // namespace GameMechBehaviours::MiniGames
