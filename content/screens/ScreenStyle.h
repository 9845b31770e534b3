#pragma once
// The screens' look, in one place: the palette, DejaVu faces, flat shapes
// (rounded boxes, discs, rings drawn into small textures once) and builders
// for the pieces every screen is made of. Canvas units are those of a
// 1080 x 1920 portrait reference; the canvas scaler fits them to 9:16,
// 9:19.5 and 3:4 alike.
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace heist::content::screens {

namespace palette {
inline constexpr engine::Color Ink{0.11f, 0.12f, 0.19f, 1.0f};
inline constexpr engine::Color InkSoft{0.40f, 0.42f, 0.52f, 1.0f};
inline constexpr engine::Color Paper{0.98f, 0.98f, 1.0f, 1.0f};
inline constexpr engine::Color PaperShade{0.89f, 0.90f, 0.95f, 1.0f};
inline constexpr engine::Color Night{0.05f, 0.06f, 0.11f, 1.0f};
inline constexpr engine::Color Glass{0.05f, 0.06f, 0.11f, 0.55f};
inline constexpr engine::Color Gold{1.0f, 0.77f, 0.18f, 1.0f};
inline constexpr engine::Color GoldDeep{0.85f, 0.55f, 0.08f, 1.0f};
inline constexpr engine::Color Green{0.20f, 0.74f, 0.44f, 1.0f};
inline constexpr engine::Color GreenDeep{0.12f, 0.55f, 0.32f, 1.0f};
inline constexpr engine::Color Red{0.93f, 0.30f, 0.32f, 1.0f};
inline constexpr engine::Color Blue{0.27f, 0.49f, 0.96f, 1.0f};
inline constexpr engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color Clear{1.0f, 1.0f, 1.0f, 0.0f};
} // namespace palette

// A smooth-filtered sprite of these pixels (row 0 at the bottom).
std::shared_ptr<engine::Sprite>
SpriteFromPixels(int width, int height, const std::vector<engine::Color32>& pixels, const std::string& name);
// A box of this size in canvas units with corners of this radius; cached.
std::shared_ptr<engine::Sprite> RoundedBox(float width, float height, float radius);
std::shared_ptr<engine::Sprite> Disc();
// A w x h texel shape of one colour: `distance` is the signed distance (in
// texels, negative inside) of a texel centre to the shape's edge.
std::shared_ptr<engine::Sprite> ShapeSprite(int w, int h, const std::function<float(float, float)>& distance,
                                            const std::string& name, engine::Color32 color);
// A ring whose line is `thickness` of the radius (0..1).
std::shared_ptr<engine::Sprite> Ring(float thickness);

std::shared_ptr<engine::Font> Regular();
std::shared_ptr<engine::Font> Bold();

// A child with a RectTransform: anchored at `anchor` (min = max), pivot
// `pivot`, at `position` from the anchor, of `size`.
engine::RectTransform* Node(engine::GameObject* parent, const std::string& name, engine::Vector2 anchor,
                            engine::Vector2 position, engine::Vector2 size,
                            engine::Vector2 pivot = {0.5f, 0.5f});
// A child stretched over its parent.
engine::RectTransform* FillNode(engine::GameObject* parent, const std::string& name);

engine::ui::Image* AddImage(engine::GameObject* go, const engine::Color& color,
                            std::shared_ptr<engine::Sprite> sprite = nullptr, bool raycastTarget = false);
// A label filling its object; never a raycast target.
engine::ui::Text* AddText(engine::GameObject* go, const std::string& text, int size,
                          const engine::Color& color, bool bold,
                          engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A label with a soft dark copy behind it, for words over the level.
engine::ui::Text* AddShadowedText(engine::GameObject* go, const std::string& text, int size,
                                  const engine::Color& color, engine::Vector2 shadowOffset);

// A rounded button with a label; the image is the click target.
engine::ui::Button* AddButton(engine::GameObject* go, const engine::Color& color, const std::string& label,
                              int fontSize, const engine::Color& labelColor, float radius);

} // namespace heist::content::screens
