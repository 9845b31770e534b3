#pragma once
// Marks a precious object the detector can scan, with its authored level.
// The level reads 1 to 9 whatever was stored: a level of 0 would light no
// bar, never show the buttons and so never let the level end.
#include "engine/core/Component.h"

#include <algorithm>

namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts {

class DetectableObject : public engine::Component {
public:
    static constexpr int MinLevel = 1;
    static constexpr int MaxLevel = 9;

    int PreciousLevel() const { return std::clamp(_preciousLevel, MinLevel, MaxLevel); }
    void SetPreciousLevel(int value) { _preciousLevel = value; }

    // ---- Template data ----
    int _preciousLevel = 1;
};

} // namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts
