#pragma once
// Draws the MeshFilter's mesh on the same object: submesh i with material i
// (the last material for submeshes past the list). Opaque meshes that share
// mesh and material draw in one instanced batch.
#include "engine/render/Renderer.h"

namespace engine {

class MeshFilter;

class MeshRenderer : public Renderer {
public:
    Bounds WorldBounds() const override;

protected:
    void Collect(detail::DrawCollector& out) override;
    bool HasContent() const override;

private:
    const MeshFilter* Filter() const;
};

} // namespace engine
