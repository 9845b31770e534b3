#pragma once
// Densifies a polyline along smooth curves through its points (by index), so
// a drawn wave looks round: every input point stays, and neighbours at least
// two segments apart get evenly spaced points between them.
#include "engine/math/Vector3.h"

#include <vector>

class LineSmoother {
public:
    static std::vector<engine::Vector3> SmoothLine(const std::vector<engine::Vector3>& inputPoints,
                                                   float segmentSize);
};
