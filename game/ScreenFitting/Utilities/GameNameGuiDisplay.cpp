/*
 * Builds a line from the current level session on every frame and draws it in red, so a change of
 * level shows without any event. Line returns an empty string when there is no valid session, and
 * LateUpdate takes that as the sign to draw nothing.
 */
#include "game/ScreenFitting/Utilities/GameNameGuiDisplay.h"

#include "engine/math/Rect.h"
#include "engine/render/Screen.h"
#include "engine/ui/DebugGui.h"
#include "game/Managers/LevelManager.h"

namespace Utilities {

std::string GameNameGuiDisplay::Line() {
    auto* session = Managers::LevelManager::Session();
    if (!session || !session->IsValid()) return {};
    return "\n\n\n\nGAME :  " + std::string(Managers::NameOf(session->MiniGameType())) + "  " +
           std::string(GameMechBehaviours::Level::Enums::NameOf(session->CurrentLevelID()));
}

void GameNameGuiDisplay::LateUpdate() {
    std::string line = Line();
    int w = engine::Screen::Width(), h = engine::Screen::Height();
    if (line.empty() || w <= 0 || h <= 0) return;
    int size = h / 50;
    engine::ui::DebugGui::Label(engine::Rect(0, 0, float(w), float(size)), line, size, engine::Color::Red());
}

} // namespace Utilities
