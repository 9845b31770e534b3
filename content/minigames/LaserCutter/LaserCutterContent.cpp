/*
 * Registers LaserCutter with the mini-game content table: its template, level count and a factory
 * for its scripted player.
 */
#include "content/minigames/LaserCutter/LaserCutterContent.h"

#include "content/MiniGameContent.h"
#include "content/minigames/LaserCutter/LaserCutterScriptedPlayer.h"
#include "content/minigames/LaserCutter/LaserCutterTemplates.h"
#include "minigames/LaserCutter/LaserCutterMiniGameManager.h"
#include "minigames/LaserCutter/LaserCutterTypes.h"

namespace heist::content::lasercutter {

namespace LC = MiniGame::LaserCutter_Minigame::LaserCutter_Scripts;

// Types are registered on each call, while the content is added only if no entry for LaserCut
// exists yet, so repeated calls add no duplicate.
void RegisterLaserCutterContent() {
    LC::RegisterLaserCutterTypes();
    if (FindMiniGameContent(Managers::MiniGameTypes::LaserCut)) return;
    MiniGameContent content;
    content.Kind = Managers::MiniGameTypes::LaserCut;
    content.Name = "LaserCutter";
    content.Template = MakeMiniGameTemplate(Levels());
    content.LevelCount = int(Levels().size());
    // The factory returns null for a request to lose, or when the game passed in is not a
    // LaserCutter manager, so callers must check the result.
    content.MakePlayer = [](GameMechBehaviours::MiniGames::MiniGameManager& game,
                            bool win) -> std::unique_ptr<ScriptedPlayer> {
        auto* laser = dynamic_cast<LC::LaserCutterMiniGameManager*>(&game);
        // Nothing to lose: no losing script.
        if (!laser || !win) return nullptr;
        return std::make_unique<LaserCutterScriptedPlayer>(*laser);
    };
    RegisterMiniGameContent(std::move(content));
}

} // namespace heist::content::lasercutter
