/*
 * Turns a sprite into one world-space quad for the draw collector. The sprite is read afresh on
 * each call, so a changed sprite, colour or flip needs no notice. Without a sprite there is no
 * content and nothing is collected.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/detail/DrawCollector.h"
#include "engine/render/detail/RenderPipeline.h"

namespace engine {

Bounds SpriteRenderer::WorldBounds() const {
    auto* t = GetTransform();
    if (!Sprite || !t) return Bounds(t ? t->Position() : Vector3::Zero(), Vector3::Zero());
    Bounds local = Sprite->LocalBounds();
    // A thin box still meets the view volume when seen edge-on.
    local.extents.z = 0.001f;
    return detail::TransformBounds(local, t->LocalToWorldMatrix());
}

bool SpriteRenderer::HasContent() const {
    return Sprite != nullptr;
}

void SpriteRenderer::Collect(detail::DrawCollector& out) {
    if (!Sprite) return;
    Matrix4x4 m = GetTransform()->LocalToWorldMatrix();
    Bounds b = Sprite->LocalBounds();
    Vector3 mn = b.Min(), mx = b.Max();
    // Swapping corners while the UVs stay put mirrors the picture inside the same box, so it does
    // not move even when the pivot is off centre.
    if (FlipX) std::swap(mn.x, mx.x);
    if (FlipY) std::swap(mn.y, mx.y);
    engine::Rect uv = Sprite->UVRect();
    Color32 c(Color);
    Vector3 n = m.MultiplyVector(Vector3::Back()).Normalized();
    uint32_t base = out.BeginDynamic();
    auto& v = out.Vertices();
    v.push_back({m.MultiplyPoint3x4({mn.x, mn.y, 0}), n, {uv.xMin(), uv.yMin()}, c});
    v.push_back({m.MultiplyPoint3x4({mn.x, mx.y, 0}), n, {uv.xMin(), uv.yMax()}, c});
    v.push_back({m.MultiplyPoint3x4({mx.x, mx.y, 0}), n, {uv.xMax(), uv.yMax()}, c});
    v.push_back({m.MultiplyPoint3x4({mx.x, mn.y, 0}), n, {uv.xMax(), uv.yMin()}, c});
    // The two triangles share the diagonal from corner 0 to corner 2; adding base points them at
    // this quad's own vertices.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        out.Indices().push_back(base + i);
    out.EndDynamic(MaterialAt(0), Sprite->Texture().get());
}

} // namespace engine
