#pragma once
// The builders of each screen, below the screens' canvas (internal to content/screens).
#include "engine/core/GameObject.h"

namespace Managers {
class UIManager;
}

namespace heist::content::screens {

void BuildHud(engine::GameObject* canvas);
void BuildDescriptionOverlay(engine::GameObject* canvas);
void BuildTutorialHandOverlay(engine::GameObject* canvas);
void BuildLevelEndPopup(engine::GameObject* canvas);
void BuildFailPopups(engine::GameObject* canvas);
void BuildRateUs(engine::GameObject* canvas);
void BuildTransitions(engine::GameObject* canvas, Managers::UIManager& manager);
void BuildFeedbackMessage(engine::GameObject* canvas, Managers::UIManager& manager);

// A screen's object: stretched over the canvas, closed (inactive) until the
// screen manager opens it.
engine::GameObject* ScreenObject(engine::GameObject* canvas, const char* name);

} // namespace heist::content::screens
