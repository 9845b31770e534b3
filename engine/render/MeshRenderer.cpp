/*
 * Turns the mesh of the MeshFilter on the same object into one draw entry per submesh. The filter
 * is looked up anew on each call, so a changed mesh is picked up without notice, and a missing
 * filter or mesh yields no draws.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/detail/DrawCollector.h"
#include "engine/render/detail/RenderPipeline.h"

namespace engine {

const MeshFilter* MeshRenderer::Filter() const {
    return GetComponent<MeshFilter>();
}

Bounds MeshRenderer::WorldBounds() const {
    const MeshFilter* f = Filter();
    auto* t = GetTransform();
    // With nothing to draw, the bounds shrink to a point at the object's position.
    if (!f || !f->SharedMesh || !t) return Bounds(t ? t->Position() : Vector3::Zero(), Vector3::Zero());
    return detail::TransformBounds(f->SharedMesh->GetBounds(), t->LocalToWorldMatrix());
}

bool MeshRenderer::HasContent() const {
    const MeshFilter* f = Filter();
    return f && f->SharedMesh && f->SharedMesh->TriangleCount() > 0;
}

void MeshRenderer::Collect(detail::DrawCollector& out) {
    const MeshFilter* f = Filter();
    if (!f || !f->SharedMesh) return;
    const Mesh& mesh = *f->SharedMesh;
    Matrix4x4 model = GetTransform()->LocalToWorldMatrix();
    size_t count = SharedMaterials().size();
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        // With two materials, submeshes 0, 1 and 2 use slots 0, 1 and 1. The zero test keeps count
        // - 1 from wrapping round.
        size_t slot = count == 0 ? 0 : std::min(size_t(s), count - 1);
        out.AddMesh(mesh, s, MaterialAt(slot), model, CastShadows, ReceiveShadows);
    }
}

} // namespace engine
