#pragma once
// The variant's buttons: crushing goes on to the next piece a second later;
// the vault opens the minigame's second chance at once, whatever the piece.
// Every tap starts the scene animation. The first piece is in place from the
// start, and the vault button keeps its first place for every piece.
#include "minigames/DiamondDetector/DecisionButton.h"

namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts::_Krovax_Scripts {

class RealFakeButton : public DecisionButton {
protected:
    bool PresentsFirstObject() const override { return false; }
    bool TakesNewVaultPlace() const override { return false; }
    void BeforeDecision() override;
    void AfterDecision() override;
};

} // namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts::_Krovax_Scripts
