#pragma once
// A rectangle of a texture shown as a quad: rect in texels (bottom-left
// origin), pivot as a fraction of the rect, and pixels per world unit.
#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <string>

namespace engine {

class Sprite {
public:
    // Null with an error when the texture is missing, the rect leaves it or
    // pixelsPerUnit is not positive.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<engine::Texture2D> texture,
                                          const engine::Rect& rect, const Vector2& pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, std::string name = {});
    // The whole texture, pivot at the centre.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<engine::Texture2D> texture,
                                               float pixelsPerUnit = 100.0f, std::string name = {});

    const std::shared_ptr<engine::Texture2D>& Texture() const { return _texture; }
    const engine::Rect& Rect() const { return _rect; }
    Vector2 Pivot() const { return _pivot; }
    float PixelsPerUnit() const { return _pixelsPerUnit; }
    const std::string& Name() const { return _name; }

    // Size in world units, and the local-space box of the quad around the pivot.
    Vector2 WorldSize() const { return {_rect.width / _pixelsPerUnit, _rect.height / _pixelsPerUnit}; }
    Bounds LocalBounds() const;
    // UV rectangle within the texture.
    engine::Rect UVRect() const;

private:
    Sprite() = default;
    std::shared_ptr<engine::Texture2D> _texture;
    engine::Rect _rect;
    Vector2 _pivot{0.5f, 0.5f};
    float _pixelsPerUnit = 100.0f;
    std::string _name;
};

} // namespace engine
