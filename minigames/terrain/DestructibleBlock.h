#pragma once
// One square of the terrain: what is left of its material as polygons, and
// the mesh (front face plus side walls) and edge colliders built from them.
// Colliders are reused between rebuilds; the engine wakes the bodies around
// every collider whose points change and every one that goes away.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "minigames/terrain/BlockSimplification.h"
#include "minigames/terrain/VectorEx.h"

#include <memory>
#include <vector>

namespace MiniGame::TerrainCore {

class DestructibleBlock : public engine::Component {
public:
    // Outer outlines and holes as the last difference left them, simplified.
    std::vector<Polygon> polygons;
    std::vector<engine::Ref<engine::EdgeCollider2D>> colliders;
    std::shared_ptr<engine::Mesh> mesh;
    engine::Ref<engine::MeshRenderer> meshRenderer;

    void Awake() override;
    // The mesh, its holder and renderer; safe to call again.
    void CreateParts();

    // The terrain's material, with no shadow casting, probes or motion vectors.
    void SetMaterial(std::shared_ptr<engine::Material> material);
    // Simplifies inPolygons with simplification's tolerance and bounds, then
    // rebuilds the mesh and the colliders from what is kept. width and height
    // scale the front's texture coordinates; depth is the walls' extent in z.
    void UpdateGeometryWithMoreVertices(const std::vector<Polygon>& inPolygons, float width, float height,
                                        float depth, const BlockSimplification& simplification);

    // The edge chains of the last rebuild (what walls and colliders follow).
    const std::vector<EdgeChain>& EdgeChains() const { return _edges; }

private:
    void UpdateColliders(const std::vector<EdgeChain>& edgesList);
    void TriangulateFront(const std::vector<engine::Vector3>& vertices, const std::vector<int>& starts,
                          std::vector<int>& triangles) const;

    std::vector<EdgeChain> _edges;
};

} // namespace MiniGame::TerrainCore
