#include "game/Haptics/AHAPVibrator.h"

#include "engine/extras/Haptics.h"

namespace MiniGame::LitterBox_Minigame::LitterBox_Scripts {

void AHAPVibrator::Vibrate() {
    // No repeat (-1), this component hosts the platform's timers, no controller, not threaded.
    engine::Haptics::PlayAdvanced(AHAPFile, _wobbleAndroidPattern, _wobbleAndroidAmplitude, -1,
                                  engine::HapticPattern::LightImpact, this, -1, false);
}

} // namespace MiniGame::LitterBox_Minigame::LitterBox_Scripts
