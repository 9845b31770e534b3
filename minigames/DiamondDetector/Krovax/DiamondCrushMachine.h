#pragma once
// The variant's crushing machine: the press, with the variant's haptic pattern.
#include "minigames/DiamondDetector/PressMachine.h"

namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts::_Krovax_Scripts {

class DiamondCrushMachine : public PressMachine {
protected:
    MiniGame::LitterBox_Minigame::LitterBox_Scripts::AHAPVibrator* Vibrator() const override;
};

} // namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts::_Krovax_Scripts
