#pragma once
// Screen-space pieces several minigames build the same way (the scaled
// canvas is in TouchCanvas.h): a placed rect, a centred label, and a
// labelled bar whose horizontal fill shows progress.
#include "content/minigames/shared/TouchCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace heist::content::art {

// A rect anchored at one point of its parent, centred on `at` there.
engine::GameObject* UiNode(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                           engine::Vector2 at, engine::Vector2 size);

// Centred white text that takes no touches.
engine::ui::Text* UiText(engine::GameObject* parent, const std::string& name, const std::string& text,
                         int size, engine::Vector2 anchor, engine::Vector2 at, engine::Vector2 box);

struct FillBarStyle {
    engine::Color Back;
    engine::Color Fill;
};

// A bar under the top band with its label on the left; returns the fill (empty).
engine::ui::Image* BuildFillBar(engine::GameObject* canvasObject, const std::string& name,
                                const std::string& label, engine::Vector2 at, FillBarStyle style);

} // namespace heist::content::art
