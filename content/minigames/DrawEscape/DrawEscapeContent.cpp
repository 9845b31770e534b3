/*
 * Gives the content registry one entry for this minigame. Template and level count come from the
 * same Levels list, so they agree, and a factory makes the scripted player for a running game.
 */
#include "content/minigames/DrawEscape/DrawEscapeContent.h"

#include "content/MiniGameContent.h"
#include "content/minigames/DrawEscape/DrawEscapeScriptedPlayer.h"
#include "content/minigames/DrawEscape/DrawEscapeTemplates.h"
#include "minigames/DrawEscape/DrawEscapeMinigameManager.h"
#include "minigames/DrawEscape/DrawEscapeTypes.h"

namespace heist::content::drawescape {

void RegisterDrawEscapeContent() {
    DE::RegisterDrawEscapeTypes();
    // Stops a second call from adding a second entry.
    if (FindMiniGameContent(Managers::MiniGameTypes::DrawEscape)) return;
    MiniGameContent content;
    content.Kind = Managers::MiniGameTypes::DrawEscape;
    content.Template = MakeMiniGameTemplate(Levels());
    content.LevelCount = int(Levels().size());
    content.MakePlayer = [](GameMechBehaviours::MiniGames::MiniGameManager& game,
                            bool win) -> std::unique_ptr<ScriptedPlayer> {
        auto* drawEscape = dynamic_cast<DE::DrawEscapeMinigameManager*>(&game);
        if (!drawEscape) return nullptr;
        auto player = std::make_unique<DrawEscapeScriptedPlayer>(*drawEscape, win);
        // Without strokes there is nothing to play for the outcome asked, so the caller gets null,
        // as it does for a game of another class.
        if (player->Strokes().empty()) return nullptr;
        return player;
    };
    RegisterMiniGameContent(std::move(content));
}

} // namespace heist::content::drawescape
