/*
 * Draws the screens' basic shapes as textures in code and provides the helpers that build their
 * nodes, images, labels and buttons. A shape is a signed distance function that ShapeSprite
 * samples per texel and SpriteFromPixels turns into a sprite. RoundedBox, Disc and Ring draw in
 * white and keep their results, so many images share one sprite and get their colour from the
 * image's tint.
 */
#include "content/screens/ScreenStyle.h"

#include "engine/render/Font.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

namespace heist::content::screens {

namespace {

// Texels per canvas unit of the shape textures: enough for soft, clean edges.
constexpr float TexelsPerUnit = 0.5f;

// A distance of -0.5 or less is fully opaque, 0.5 or more is clear, and a texel right on the edge
// gives 0.5, stored as 128.
uint8_t Coverage(float signedDistance) {
    // Signed distance in texels, negative inside: one texel of smooth edge.
    float a = std::clamp(0.5f - signedDistance, 0.0f, 1.0f);
    return uint8_t(std::lround(a * 255.0f));
}

} // namespace

// Samples the distance at texel centres, hence the + 0.5. Only alpha varies: clear texels keep the
// shape's colour, so bilinear filtering does not pull a dark fringe into the edge. The colour's
// own alpha scales the coverage, so 128 with alpha 128 gives 64.
std::shared_ptr<engine::Sprite> ShapeSprite(int w, int h, const std::function<float(float, float)>& distance,
                                            const std::string& name, engine::Color32 color) {
    std::vector<engine::Color32> pixels(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[size_t(y) * size_t(w) + size_t(x)] = engine::Color32(
                color.r, color.g, color.b,
                uint8_t(Coverage(distance(float(x) + 0.5f, float(y) + 0.5f)) * color.a / 255));
    return SpriteFromPixels(w, h, pixels, name);
}

// Expects width * height pixels, row after row, as ShapeSprite lays them out.
std::shared_ptr<engine::Sprite>
SpriteFromPixels(int width, int height, const std::vector<engine::Color32>& pixels, const std::string& name) {
    auto texture = std::make_shared<engine::Texture2D>(width, height, engine::Color32(255, 255, 255, 0));
    texture->SetPixels(pixels);
    texture->Apply();
    texture->Name = name;
    texture->Filter = engine::FilterMode::Bilinear;
    return engine::Sprite::FromTexture(texture, 100.0f, name);
}

// Works in texels, at half the canvas size: a 240 x 240 box with radius 36 becomes 120 x 120 with
// r = 18. The sprite is shared by all callers with the same key, so it must not be altered for one
// of them.
std::shared_ptr<engine::Sprite> RoundedBox(float width, float height, float radius) {
    static std::map<std::tuple<int, int, int>, std::shared_ptr<engine::Sprite>> cache;
    // The limits keep tiny boxes drawable and cap the texture at 1024 texels, which is 2048 canvas
    // units.
    int w = std::clamp(int(std::lround(width * TexelsPerUnit)), 4, 1024);
    int h = std::clamp(int(std::lround(height * TexelsPerUnit)), 4, 1024);
    // A radius above half the short side would make the corners overlap.
    float r = std::clamp(radius * TexelsPerUnit, 0.0f, float(std::min(w, h)) * 0.5f);
    // The radius counts in quarter texels, so radii that round to the same step share the first
    // sprite built.
    auto key = std::make_tuple(w, h, int(std::lround(r * 4)));
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    float hw = float(w) * 0.5f, hh = float(h) * 0.5f;
    auto sprite = ShapeSprite(
        w, h,
        [=](float x, float y) {
            // Distances from an inner box that is r smaller on each side. For the 120 x 120 box
            // with r = 18, the middle of the left edge gives qx = 60 - 42 = 18 and qy = -42. That
            // makes 18 + 0 - 18 = 0, exactly on the outline.
            float qx = std::fabs(x - hw) - (hw - r), qy = std::fabs(y - hh) - (hh - r);
            float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
            return outside + std::min(std::max(qx, qy), 0.0f) - r;
        },
        "RoundedBox", engine::Color32(255, 255, 255, 255));
    cache[key] = sprite;
    return sprite;
}

std::shared_ptr<engine::Sprite> Disc() {
    // Radius 63 in a half size of 64 leaves a texel of margin, so the smooth edge is not cut off.
    static std::shared_ptr<engine::Sprite> sprite = ShapeSprite(
        128, 128, [](float x, float y) { return std::hypot(x - 64.0f, y - 64.0f) - 63.0f; }, "Disc",
        engine::Color32(255, 255, 255, 255));
    return sprite;
}

// Thickness is a fraction of the outer radius, clamped to 0.02 to 1 and rounded to hundredths. At
// 1 the band reaches the centre and the ring becomes a full disc.
std::shared_ptr<engine::Sprite> Ring(float thickness) {
    static std::map<int, std::shared_ptr<engine::Sprite>> cache;
    int key = int(std::lround(std::clamp(thickness, 0.02f, 1.0f) * 100));
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // Derived from the rounded key, so the drawing does not depend on which caller came first.
    float line = float(key) / 100.0f * 63.0f;
    auto sprite = ShapeSprite(
        128, 128,
        [line](float x, float y) {
            float d = std::hypot(x - 64.0f, y - 64.0f);
            // Distance from the band's middle line, less half its width. Ring(0.1) has a line of
            // 6.3, so the band runs from 56.7 to 63.
            return std::fabs(d - (63.0f - line * 0.5f)) - line * 0.5f;
        },
        "Ring", engine::Color32(255, 255, 255, 255));
    cache[key] = sprite;
    return sprite;
}

std::shared_ptr<engine::Font> Regular() {
    return engine::Font::Default(32, false);
}
std::shared_ptr<engine::Font> Bold() {
    return engine::Font::Default(32, true);
}

// Both anchors sit on one point, so the size delta is the node's real size and the position is the
// offset of its pivot from that point.
engine::RectTransform* Node(engine::GameObject* parent, const std::string& name, engine::Vector2 anchor,
                            engine::Vector2 position, engine::Vector2 size, engine::Vector2 pivot) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetAnchorMin(anchor);
    rt->SetAnchorMax(anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

engine::RectTransform* FillNode(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->SetFill();
    return rt;
}

engine::ui::Image* AddImage(engine::GameObject* go, const engine::Color& color,
                            std::shared_ptr<engine::Sprite> sprite, bool raycastTarget) {
    auto* image = go->AddComponent<engine::ui::Image>();
    image->Color = color;
    image->Sprite = std::move(sprite);
    image->RaycastTarget = raycastTarget;
    return image;
}

engine::ui::Text* AddText(engine::GameObject* go, const std::string& text, int size,
                          const engine::Color& color, bool bold, engine::TextAnchor alignment) {
    auto* label = go->AddComponent<engine::ui::Text>();
    label->SetText(text);
    label->FontSize = size;
    label->Color = color;
    label->Font = bold ? Bold() : Regular();
    label->Alignment = alignment;
    // Lets a tap on a label reach the button under it.
    label->RaycastTarget = false;
    // Markup in the text is shown as typed.
    label->RichText = false;
    // Long text wraps at the node's width and may run past its height rather than being cut.
    label->HorizontalOverflow = engine::ui::HorizontalWrapMode::Wrap;
    label->VerticalOverflow = engine::ui::VerticalWrapMode::Overflow;
    return label;
}

// The shadow is created first so that the face draws over it. Only the face is returned; the
// shadow keeps its own copy of the text.
engine::ui::Text* AddShadowedText(engine::GameObject* go, const std::string& text, int size,
                                  const engine::Color& color, engine::Vector2 shadowOffset) {
    engine::RectTransform* shadow = FillNode(go, "Shadow");
    shadow->SetAnchoredPosition(shadowOffset);
    AddText(shadow->GetGameObject(), text, size, engine::Color(0.05f, 0.05f, 0.1f, 0.55f), true);
    engine::RectTransform* face = FillNode(go, "Face");
    return AddText(face->GetGameObject(), text, size, color, true);
}

// The node needs its final size before this call, because the background is drawn to fit it. Use a
// node whose size delta is its real size, as Node makes.
engine::ui::Button* AddButton(engine::GameObject* go, const engine::Color& color, const std::string& label,
                              int fontSize, const engine::Color& labelColor, float radius) {
    auto* rt = dynamic_cast<engine::RectTransform*>(go->GetTransform());
    engine::Vector2 size = rt ? rt->SizeDelta() : engine::Vector2(400, 120);
    // A colour with zero alpha gets no sprite, but the image still takes taps, which makes an
    // invisible button.
    auto* image = AddImage(go, color, color.a > 0 ? RoundedBox(size.x, size.y, radius) : nullptr, true);
    auto* button = go->AddComponent<engine::ui::Button>();
    button->TargetGraphic = image;
    // An empty label adds no text child, so a caller can put its own content on the button.
    if (!label.empty()) {
        engine::RectTransform* text = FillNode(go, "Label");
        AddText(text->GetGameObject(), label, fontSize, labelColor, true);
    }
    return button;
}

} // namespace heist::content::screens
