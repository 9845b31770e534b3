/*
 * Registers the mini game under the WobbleThief kind, with its template, its level count and a
 * maker of scripted players. The template and the count both come from Rooms(), so they agree.
 */
#include "content/minigames/StealthMaster/StealthMasterContent.h"

#include "content/MiniGameContent.h"
#include "content/minigames/StealthMaster/StealthMasterScriptedPlayer.h"
#include "content/minigames/StealthMaster/StealthMasterTemplates.h"
#include "minigames/StealthMaster/StealthMasterMiniGameManager.h"
#include "minigames/StealthMaster/StealthMasterTypes.h"

namespace heist::content::stealthmaster {

void RegisterStealthMasterContent() {
    SM::RegisterStealthMasterTypes();
    // The kind doubles as the mark that this has run, so a second call stops here.
    if (FindMiniGameContent(Managers::MiniGameTypes::WobbleThief)) return;
    MiniGameContent content;
    content.Kind = Managers::MiniGameTypes::WobbleThief;
    content.Name = MiniGameName;
    content.Template = MakeMiniGameTemplate(Rooms());
    content.LevelCount = int(Rooms().size());
    content.MakePlayer = [](GameMechBehaviours::MiniGames::MiniGameManager& game,
                            bool win) -> std::unique_ptr<ScriptedPlayer> {
        auto* stealth = dynamic_cast<SM::StealthMasterMiniGameManager*>(&game);
        if (!stealth) return nullptr;
        auto player = std::make_unique<StealthMasterScriptedPlayer>(*stealth, win);
        // An empty route means the player could not match the running level to a room. Callers
        // must expect a null player.
        if (player->Route().empty()) return nullptr;
        return player;
    };
    RegisterMiniGameContent(std::move(content));
}

} // namespace heist::content::stealthmaster
