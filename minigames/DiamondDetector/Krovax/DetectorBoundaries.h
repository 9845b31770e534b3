#pragma once
// Where the variant's detector may go while scanning one piece, and how it
// stands: the target's x and y bounds, the model's rotation (degrees) and
// the target's position when the boundary is taken.
#include "engine/math/Vector3.h"

namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts::_Krovax_Scripts {

struct DetectorBoundaries {
    DetectorBoundaries() = default;
    DetectorBoundaries(float xMin, float xMax, float yMin, float yMax, const engine::Vector3& initialPosition,
                       const engine::Vector3& angle)
        : XMin(xMin), XMax(xMax), YMin(yMin), YMax(yMax), Angle(angle), InitialPosition(initialPosition) {}

    float XMin = 0;
    float XMax = 0;
    float YMin = 0;
    float YMax = 0;
    engine::Vector3 Angle;
    engine::Vector3 InitialPosition;
};

} // namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts::_Krovax_Scripts
