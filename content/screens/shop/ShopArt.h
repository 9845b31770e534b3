#pragma once
// The shop's flat art: coloured card backgrounds and item badges, made by
// recolouring the screens' shape textures (their coverage stays, the colour
// is baked in, so swapping the sprite changes the look).
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"

#include <memory>

namespace heist::content::screens::shop {

// A rounded box shading from `top` to `bottom`.
std::shared_ptr<engine::Sprite> GradientBox(float width, float height, float radius, const engine::Color& top,
                                            const engine::Color& bottom);
// A disc of `inner` inside a ring of `ring`.
std::shared_ptr<engine::Sprite> Badge(const engine::Color& inner, const engine::Color& ring);

} // namespace heist::content::screens::shop
