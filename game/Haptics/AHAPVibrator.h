#pragma once
// Plays one authored advanced haptic pattern: the iOS pattern text, and the
// Android timings and amplitudes, with LightImpact where neither is
// supported. Several minigames share it. It goes straight to the platform:
// neither the player's haptics switch nor the facade's lock is consulted.
#include "engine/core/Component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace MiniGame::LitterBox_Minigame::LitterBox_Scripts {

class AHAPVibrator : public engine::Component {
public:
    void Vibrate();

    // Scene data: the iOS pattern text.
    std::string AHAPFile;
    // Milliseconds.
    std::vector<int64_t> _wobbleAndroidPattern{0, 40, 40, 80};
    std::vector<int> _wobbleAndroidAmplitude{0, 40, 0, 80};
};

} // namespace MiniGame::LitterBox_Minigame::LitterBox_Scripts
