#pragma once
// The builders of each screen, below the screens' canvas (internal to content/screens).
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Text.h"

#include <string>

namespace Managers {
class UIManager;
}

namespace heist::content::screens {

void BuildHud(engine::GameObject* canvas);
void BuildDescriptionOverlay(engine::GameObject* canvas);
void BuildTutorialHandOverlay(engine::GameObject* canvas);
void BuildLevelEndPopup(engine::GameObject* canvas);
void BuildFailPopups(engine::GameObject* canvas);
void BuildLevelCompletePopup(engine::GameObject* canvas);
void BuildRateUs(engine::GameObject* canvas);
void BuildTransitions(engine::GameObject* canvas, Managers::UIManager& manager);
void BuildFeedbackMessage(engine::GameObject* canvas, Managers::UIManager& manager);

// A popup card of this size (a lifted, rounded sheet of paper) and a label on
// it, `top` units below its top edge.
engine::GameObject* Card(engine::GameObject* parent, engine::Vector2 size,
                         engine::Vector2 anchor = {0.5f, 0.5f});
engine::ui::Text* CardText(engine::GameObject* card, const char* name, float top, engine::Vector2 size,
                           const std::string& text, int fontSize, const engine::Color& color, bool bold);

// A screen's object: stretched over the canvas, closed (inactive) until the
// screen manager opens it.
engine::GameObject* ScreenObject(engine::GameObject* canvas, const char* name);

} // namespace heist::content::screens
