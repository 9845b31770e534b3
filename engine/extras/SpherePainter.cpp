/*
 * Walks the scene's surfaces and colours the texels whose mesh point falls within Radius of the
 * object, using the texel map that SurfaceTexels caches per mesh and texture size.
 */
#include "engine/extras/SpherePainter.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/extras/SurfaceTexels.h"
#include "engine/render/MeshFilter.h"

#include <cmath>

namespace engine {

void SpherePainter::Paint() {
    Vector3 centre = GetTransform()->Position();
    for (PaintableSurface* s : Scene::FindObjectsOfType<PaintableSurface>()) {
        if (!s->Accepts()) continue;
        auto* filter = s->GetComponent<MeshFilter>();
        if (!filter || !filter->SharedMesh) continue;
        PaintableTexture* target = s->Target();
        // Use this reference only within the iteration: a later For on the same mesh with another
        // size drops the entry.
        const SurfaceTexels& map = SurfaceTexels::For(*filter->SharedMesh, target->Width(), target->Height());
        Transform* tr = s->GetTransform();
        Vector3 sc = tr->LossyScale();
        bool uniform = std::fabs(sc.x - sc.y) < 1e-4f * std::fabs(sc.x) &&
                       std::fabs(sc.y - sc.z) < 1e-4f * std::fabs(sc.y);
        float r2 = Radius * Radius;
        // An evenly scaled surface is tested in local space, sparing a matrix product per texel:
        // Radius 0.5 at scale 2 becomes 0.25, squared 0.0625. Uneven, mirrored or zero scales take
        // the world-space branch.
        if (uniform && sc.x != 0) {
            Vector3 local = tr->InverseTransformPoint(centre);
            float lr = Radius / std::fabs(sc.x);
            float lr2 = lr * lr;
            for (const auto& t : map.Texels)
                if ((t.Local - local).SqrMagnitude() <= lr2) target->PaintTexel(t.X, t.Y, Color);
        } else {
            Matrix4x4 m = tr->LocalToWorldMatrix();
            for (const auto& t : map.Texels)
                if ((m.MultiplyPoint3x4(t.Local) - centre).SqrMagnitude() <= r2)
                    target->PaintTexel(t.X, t.Y, Color);
        }
    }
}

} // namespace engine
