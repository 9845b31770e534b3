/*
 * Registers the showroom's types on every call, then builds its content record and hands it over
 * only if none is registered for this kind yet.
 */
#include "content/minigames/MoneyGun/MoneyGunContent.h"

#include "content/MiniGameContent.h"
#include "content/minigames/MoneyGun/MoneyGunScriptedPlayer.h"
#include "content/minigames/MoneyGun/MoneyGunTemplates.h"
#include "minigames/MoneyGun/MoneyGunMinigameManager.h"
#include "minigames/MoneyGun/MoneyGunTypes.h"

namespace heist::content::moneygun {

void RegisterMoneyGunContent() {
    MG::RegisterMoneyGunTypes();
    // Repeat calls stop here, before the template is built a second time.
    if (FindMiniGameContent(Managers::MiniGameTypes::MoneyGun)) return;
    MiniGameContent content;
    content.Kind = Managers::MiniGameTypes::MoneyGun;
    content.Template = MakeMiniGameTemplate();
    // One showroom: every level plays it.
    content.LevelCount = 1;
    // The showroom cannot be lost: there is only the winning script.
    content.MakePlayer = [](GameMechBehaviours::MiniGames::MiniGameManager& game,
                            bool win) -> std::unique_ptr<ScriptedPlayer> {
        auto* showroom = dynamic_cast<MG::MoneyGunMinigameManager*>(&game);
        // Asking for a losing run, or passing a manager of another type, yields no player, so the
        // result has to be checked for null.
        if (!showroom || !win) return nullptr;
        return std::make_unique<MoneyGunScriptedPlayer>(*showroom);
    };
    RegisterMiniGameContent(std::move(content));
}

} // namespace heist::content::moneygun
