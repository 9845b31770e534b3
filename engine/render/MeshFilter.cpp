/*
 * Makes a filter's private mesh copy at first request; a mesh passed to SetMesh counts as owned
 * and is not copied.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

std::shared_ptr<engine::Mesh> MeshFilter::Mesh() {
    if (!_owned) {
        SharedMesh =
            SharedMesh ? std::make_shared<engine::Mesh>(*SharedMesh) : std::make_shared<engine::Mesh>();
        _owned = true;
    }
    return SharedMesh;
}

void MeshFilter::SetMesh(std::shared_ptr<engine::Mesh> mesh) {
    SharedMesh = std::move(mesh);
    _owned = true;
}

} // namespace engine
