#pragma once
// Draws a sprite as a quad on the object's xy plane, tinted by Color. Sprites
// draw in the transparent queue, sorted by SortingOrder, then far to near.
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

#include <memory>

namespace engine {

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<engine::Sprite> Sprite;
    engine::Color Color = engine::Color::White();
    bool FlipX = false;
    bool FlipY = false;

    Bounds WorldBounds() const override;

protected:
    void Collect(detail::DrawCollector& out) override;
    bool HasContent() const override;
    MaterialKind DefaultMaterialKind() const override { return MaterialKind::Sprite; }
};

} // namespace engine
