#pragma once
// Front-face triangulation by ear clipping in the xy plane. Ears turn
// clockwise (the engine's front faces), so runs are passed as the front face
// writes them: outer outlines clockwise, holes counter-clockwise.
#include "engine/math/Vector3.h"
#include "minigames/terrain/VectorEx.h"

#include <vector>

namespace MiniGame::TerrainCore {

struct Triangulate {
    // One vertex of a ring: its index in the vertex array and its exact point.
    struct RingVertex {
        int index = 0;
        IntPoint point;
    };

    // Clips the run vertices[begin, end) into triangles (indices appended).
    // The first 3n steps are the plain ear clipper; a run it leaves unfinished
    // is clipped on to the end, so the triangles cover the whole outline.
    // False when the outline has no clockwise ear left to take (it crosses itself).
    static bool Execute(const std::vector<engine::Vector3>& vertices, int begin, int end,
                        std::vector<int>& triangles);
    // The same over a ring of vertex indices (an outline with its holes bridged in).
    static bool Execute(const std::vector<engine::Vector3>& vertices, const std::vector<int>& ring,
                        std::vector<int>& triangles);

    // One ring out of an outer outline and the holes inside it: each hole,
    // rightmost first, is joined to the nearest vertex it can see by a
    // two-way cut, so the ring runs round the outer and every hole once.
    // Holes must turn the other way from the outer.
    static std::vector<int> BridgeHoles(const std::vector<RingVertex>& outer,
                                        const std::vector<std::vector<RingVertex>>& holes);
};

} // namespace MiniGame::TerrainCore
