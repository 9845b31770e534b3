/*
 * Projects the brush onto the floor's texture and joins each painted point to the previous one,
 * which it remembers between calls.
 */
#include "minigames/DrawEscape/DrawEscapeFloorBrush.h"

#include "engine/core/Transform.h"

namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts {

std::optional<engine::Vector2> DrawEscapeFloorBrush::SurfaceUV(const engine::Transform& surface,
                                                               const engine::Vector3& world) {
    // Height is ignored: local (0.2, 3, -0.1) gives UV (0.7, 0.4), while local x = 0.6 gives 1.1
    // and no point.
    engine::Vector3 local = surface.InverseTransformPoint(world);
    engine::Vector2 uv(local.x + 0.5f, local.z + 0.5f);
    if (uv.x < 0.0f || uv.x > 1.0f || uv.y < 0.0f || uv.y > 1.0f) return std::nullopt;
    return uv;
}

void DrawEscapeFloorBrush::Paint() {
    auto* surface = Surface.Get();
    if (!surface) return;
    auto uv = SurfaceUV(*surface->GetTransform(), GetTransform()->Position());
    if (!uv) {
        // Forgetting the last point ends the stroke, so coming back onto the floor elsewhere draws
        // no line across the gap.
        _lastUV.reset();
        return;
    }
    engine::Painting::Stroke(*surface, _lastUV, *uv, Radius, Color);
    _lastUV = uv;
}

void DrawEscapeFloorBrush::OnDisable() {
    _lastUV.reset();
    engine::Painter::OnDisable();
}

} // namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts
