#pragma once
// Which texel of a w x h texture lies where on a mesh: each texel centre
// inside a UV triangle, with its point in the mesh's local space. Cached
// per (mesh, mesh version, size).
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

#include <vector>

namespace engine {

struct SurfaceTexels {
    struct Texel {
        int X, Y;
        Vector3 Local;
    };
    std::vector<Texel> Texels;

    static const SurfaceTexels& For(const Mesh& mesh, int width, int height);
    static SurfaceTexels Build(const Mesh& mesh, int width, int height);
};

} // namespace engine
