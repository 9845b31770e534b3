#pragma once
// Holds the mesh a MeshRenderer on the same object draws.
#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <memory>

namespace engine {

class MeshFilter : public Component {
public:
    // The asset as assigned; edits reach every user.
    std::shared_ptr<engine::Mesh> SharedMesh;
    // A per-filter copy made at the first access (nothing to copy: a new
    // empty mesh), so edits stay on this object.
    std::shared_ptr<engine::Mesh> Mesh();
    void SetMesh(std::shared_ptr<engine::Mesh> mesh);

private:
    bool _owned = false;
};

} // namespace engine
