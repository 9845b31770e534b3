/*
 * Hands the minigame's template, road count and scripted player factory to the content registry,
 * once. The template and the count come from the same Roads() list, so level numbers and road
 * templates agree.
 */
#include "content/minigames/Getaway/GetawayContent.h"

#include "content/MiniGameContent.h"
#include "content/minigames/Getaway/GetawayScriptedPlayer.h"
#include "content/minigames/Getaway/GetawayTemplates.h"
#include "minigames/Getaway/GetawayMiniGameManager.h"
#include "minigames/Getaway/GetawayTypes.h"

namespace heist::content::getaway {

void RegisterGetawayContent() {
    GW::RegisterGetawayTypes();
    if (FindMiniGameContent(Managers::MiniGameTypes::Getaway)) return;
    MiniGameContent content;
    content.Kind = Managers::MiniGameTypes::Getaway;
    content.Template = MakeMiniGameTemplate(Roads());
    content.LevelCount = int(Roads().size());
    content.MakePlayer = [](GameMechBehaviours::MiniGames::MiniGameManager& game,
                            bool win) -> std::unique_ptr<ScriptedPlayer> {
        auto* getaway = dynamic_cast<GW::GetawayMiniGameManager*>(&game);
        if (!getaway) return nullptr;
        auto player = std::make_unique<GetawayScriptedPlayer>(*getaway, win);
        // A known road with no script has nothing to play. An unresolved player is still returned,
        // as its Step tries Resolve again later.
        if (player->Resolve() && player->Script().empty()) return nullptr;
        return player;
    };
    RegisterMiniGameContent(std::move(content));
}

} // namespace heist::content::getaway
