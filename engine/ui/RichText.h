#pragma once
// The rich-text subset of labels: <b>, <i>, <color=#RRGGBB[AA]|name> and
// <size=n>, properly nested. A closing tag must close the innermost open
// one; tags that are unknown, malformed, unmatched or never closed show
// literally, as typed.
#include "engine/math/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

struct TextStyle {
    bool Bold = false;
    bool Italic = false;
    // Unset: the label's own colour.
    bool HasColor = false;
    engine::Color Color = engine::Color::White();
    int Size = 14;

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextRun {
    std::string Text;
    TextStyle Style;
};

class RichText {
public:
    // Runs of equal style merged; without rich text the whole text is one run.
    static std::vector<TextRun> Parse(std::string_view text, const TextStyle& base, bool rich = true);
    // The colour names <color=...> knows ("red", "orange", ...).
    static bool NamedColor(std::string_view name, engine::Color& out);
};

} // namespace engine::ui
