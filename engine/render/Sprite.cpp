/*
 * Builds sprites from a checked texture rectangle and derives their local box and UVs. The
 * constructor is private, so sprites come from Create, and the other methods rely on its checks:
 * they use the texture without a null test and divide by pixels per unit.
 */
#include "engine/render/Sprite.h"

#include "engine/log/Log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<engine::Texture2D> texture, const engine::Rect& rect,
                                       const Vector2& pivot, float pixelsPerUnit, std::string name) {
    if (!texture) {
        Log::Error("sprite {0} refused: no texture", name);
        return nullptr;
    }
    // Touching the edge is allowed: on a 64-wide texture, x 32 with width 32 passes and width 33
    // is refused.
    if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 ||
        rect.xMax() > float(texture->Width()) || rect.yMax() > float(texture->Height())) {
        Log::Error("sprite {0} refused: rect ({1}, {2}, {3}x{4}) leaves the {5}x{6} texture", name, rect.x,
                   rect.y, rect.width, rect.height, texture->Width(), texture->Height());
        return nullptr;
    }
    // Written as a negation so that NaN is refused too.
    if (!(pixelsPerUnit > 0)) {
        Log::Error("sprite {0} refused: pixels per unit {1} is not positive", name, pixelsPerUnit);
        return nullptr;
    }
    auto s = std::shared_ptr<Sprite>(new Sprite());
    s->_texture = std::move(texture);
    s->_rect = rect;
    s->_pivot = pivot;
    s->_pixelsPerUnit = pixelsPerUnit;
    s->_name = std::move(name);
    return s;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<engine::Texture2D> texture, float pixelsPerUnit,
                                            std::string name) {
    // Goes through Create for its error message, before the texture's size is read.
    if (!texture) return Create(nullptr, {}, {}, pixelsPerUnit, std::move(name));
    engine::Rect r(0, 0, float(texture->Width()), float(texture->Height()));
    return Create(std::move(texture), r, {0.5f, 0.5f}, pixelsPerUnit, std::move(name));
}

Bounds Sprite::LocalBounds() const {
    Vector2 size = WorldSize();
    // A 200x100 rect at 100 pixels per unit is 2x1 units; pivot (0.5, 0) puts it at x -1 to 1 and
    // y 0 to 1.
    Vector3 min(-_pivot.x * size.x, -_pivot.y * size.y, 0);
    return Bounds::FromMinMax(min, min + Vector3(size.x, size.y, 0));
}

engine::Rect Sprite::UVRect() const {
    float w = float(_texture->Width()), h = float(_texture->Height());
    return engine::Rect(_rect.x / w, _rect.y / h, _rect.width / w, _rect.height / h);
}

} // namespace engine
