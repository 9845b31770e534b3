#pragma once
// The drawer's brush: while its object is active it paints a line on a flat
// paintable floor (a unit quad on its local xz plane, UV (x + 0.5, z + 0.5)),
// straight down from where it stands. Strokes join frame to frame, so a
// fast finger leaves no gaps; re-shown, it starts a new stroke.
#include "engine/core/Ref.h"
#include "engine/extras/PaintableTexture.h"
#include "engine/extras/Painting.h"
#include "engine/math/Color.h"

#include <optional>

namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts {

class DrawEscapeFloorBrush : public engine::Painter {
public:
    engine::Ref<engine::PaintableTexture> Surface;
    float Radius = 2.5f; // texels
    engine::Color32 Color{40, 140, 255, 255};

    void Paint() override;

    // Where a world point falls on the surface's texture; none off the floor.
    static std::optional<engine::Vector2> SurfaceUV(const engine::Transform& surface,
                                                    const engine::Vector3& world);

protected:
    void OnDisable() override;

private:
    std::optional<engine::Vector2> _lastUV;
};

} // namespace MiniGame::DrawEscape_Minigame::DrawEscape_Scripts
