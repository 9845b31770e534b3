/*
 * Enters the cable minigame in the content registry as one record: template, level count and a
 * factory for its scripted player. The game's types are registered before the template is made.
 */
#include "content/minigames/CableConnection/CableConnectionContent.h"

#include "content/MiniGameContent.h"
#include "content/minigames/CableConnection/CableConnectionScriptedPlayer.h"
#include "content/minigames/CableConnection/CableConnectionTemplates.h"
#include "minigames/CableConnection/CableConnectionMinigameManager.h"
#include "minigames/CableConnection/CableConnectionTypes.h"

namespace heist::content::cableconnection {

void RegisterCableConnectionContent() {
    // The kind's own entry serves as the mark that this has already run.
    if (FindMiniGameContent(Managers::MiniGameTypes::CableConnection)) return;
    ::CableConnection::RegisterCableConnectionTypes();
    MiniGameContent content;
    content.Kind = Managers::MiniGameTypes::CableConnection;
    content.Template = MakeMiniGameTemplate();
    content.LevelCount = LevelCount;
    content.MakePlayer = [](GameMechBehaviours::MiniGames::MiniGameManager& game,
                            bool win) -> std::unique_ptr<ScriptedPlayer> {
        // The factory receives the base class; a manager of another type casts to null and gets no
        // player.
        auto* cables = dynamic_cast<::CableConnection::CableConnectionMinigameManager*>(&game);
        // Nothing fails here: there is no losing script to play.
        if (!win || !cables) return nullptr;
        return std::make_unique<CableConnectionScriptedPlayer>(*cables);
    };
    RegisterMiniGameContent(std::move(content));
}

} // namespace heist::content::cableconnection
