#pragma once
// Immediate-mode labels for diagnostics: each call draws once, at this
// frame's render, after all other UI. The rect is in GUI coordinates
// (pixels from the top-left corner of the screen, y down), and the text is
// top-left aligned in it, wrapping at its width.
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

#include <string>
#include <vector>

namespace engine::ui {

struct DebugLabel {
    Rect Area;
    std::string Text;
    int Size = 14;
    engine::Color Color = engine::Color::White();
};

class DebugGui {
public:
    static void Label(const Rect& rect, std::string text, int size = 14,
                      const engine::Color& color = engine::Color::White());
    // Labels waiting for this frame's render.
    static const std::vector<DebugLabel>& Pending();
    static void Clear();
};

} // namespace engine::ui
