#pragma once
// The variant's level: as DiamondDetector's, and a decision also shrinks
// the detector away; the next piece brings it back with that piece's boundary.
#include "minigames/DiamondDetector/DiamondDetectorLevelController.h"

namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts::_Krovax_Scripts {

class KrovaxDetectorController;

class KrovaxLevelController : public DiamondDetectorLevelController {
public:
    static constexpr int MaxPieces = 3;

    void Start() override;
    void StartNewScenario() override;
    void ScaleController();

    // ---- Template data ----
    engine::Ref<KrovaxDetectorController> _detectorController;
};

} // namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts::_Krovax_Scripts
