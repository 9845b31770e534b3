/*
 * Adds the corridor game to the content registry: it registers the types, stops if the kind is
 * already known, and otherwise stores the template, the level count and a factory for scripted
 * players.
 */
#include "content/minigames/SpyDart/SpyDartContent.h"

#include "content/MiniGameContent.h"
#include "content/minigames/SpyDart/SpyDartScriptedPlayer.h"
#include "content/minigames/SpyDart/SpyDartTemplates.h"
#include "minigames/SpyDart/SpyDartMinigameManager.h"
#include "minigames/SpyDart/SpyDartTypes.h"

namespace heist::content::spydart {

void RegisterSpyDartContent() {
    SD::RegisterSpyDartTypes();
    if (FindMiniGameContent(Managers::MiniGameTypes::SpyDart)) return;
    MiniGameContent content;
    content.Kind = Managers::MiniGameTypes::SpyDart;
    content.Template = MakeMiniGameTemplate();
    // One corridor: every level plays it.
    content.LevelCount = 1;
    content.MakePlayer = [](GameMechBehaviours::MiniGames::MiniGameManager& game,
                            bool win) -> std::unique_ptr<ScriptedPlayer> {
        // The factory is given the base manager. A manager of another kind yields null, so callers
        // must check the result before using it.
        auto* corridor = dynamic_cast<SD::SpyDartMinigameManager*>(&game);
        if (!corridor) return nullptr;
        return std::make_unique<SpyDartScriptedPlayer>(*corridor, win);
    };
    RegisterMiniGameContent(std::move(content));
}

} // namespace heist::content::spydart
