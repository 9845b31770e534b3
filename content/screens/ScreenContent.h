#pragma once
// The screens of the main scene, authored here: the canvas with the screen
// manager and every screen it registers (the HUD, the level-end and fail
// popups with their content templates, the rate-us prompt, the tutorial hand
// and description overlays, the win confetti, the dimming transition and the
// floating feedback message), and the tutorial manager.
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace Managers {
class UIManager;
class TutorialManager;
} // namespace Managers

namespace engine::ui {
class RawImage;
}

namespace heist::content::screens {

inline constexpr const char* SecondChanceTemplateName = "Screens.SecondChancePopupContent";
inline constexpr const char* SkipTemplateName = "Screens.SkipPopupContent";
inline constexpr const char* LevelCompleteBarTemplateName = "Screens.LevelCompleteBar";

struct BuiltScreens {
    Managers::UIManager* UIManager = nullptr;
    Managers::TutorialManager* TutorialManager = nullptr;
    // Full screen, behind every screen: the minigame runner shows its
    // snapshot of the last frame in it.
    engine::ui::RawImage* SnapshotBackground = nullptr;
};

// The screens' types and templates; idempotent.
void RegisterScreenContent();

// Builds the screens into the scene being built.
BuiltScreens BuildScreens();

// The fail popups' content templates.
engine::Template SecondChancePopupContent();
engine::Template SkipPopupContent();
// The level-complete popup's bar.
engine::Template LevelCompleteBarContent();

} // namespace heist::content::screens
