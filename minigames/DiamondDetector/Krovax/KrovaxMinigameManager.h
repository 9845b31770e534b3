#pragma once
// The real-or-fake variant on the minigame base: DiamondDetector's manager
// paying 240 at the finish, with a second chance. The vault opens it (the
// base's popup decides how the level goes on); the first of the finish and
// the vault holds, the other is logged and ignored.
#include "minigames/DiamondDetector/DiamondDetectorMinigameManager.h"

#include <string>

namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts::_Krovax_Scripts {

class KrovaxMinigameManager : public DiamondDetectorMinigameManager {
public:
    static constexpr int VariantWinScore = 240;

    // The running variant; null when none plays (or DiamondDetector does).
    static KrovaxMinigameManager* Instance() {
        return dynamic_cast<KrovaxMinigameManager*>(DiamondDetectorMinigameManager::Instance());
    }

    int FinishScore() const override { return VariantWinScore; }
    // The vault was chosen: the second chance, unless the play is decided.
    void OpenSecondChance();
    void StartAnimator();
    void StopAnimator();
    void SetKrovaxAnimator(std::string trigger);

    // ---- Template data ----
    engine::Ref<engine::Animator> _KrovaxAnimator;
};

} // namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts::_Krovax_Scripts
