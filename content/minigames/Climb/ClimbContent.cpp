/*
 * Registers the climb's types and then one content entry with its template, level count and
 * scripted player factory.
 */
#include "content/minigames/Climb/ClimbContent.h"

#include "content/MiniGameContent.h"
#include "content/minigames/Climb/ClimbScriptedPlayer.h"
#include "content/minigames/Climb/ClimbTemplates.h"
#include "minigames/Climb/ClimbTypes.h"
#include "minigames/Climb/Climb_Minigame.h"

#include <typeindex>

namespace heist::content::climb {

void RegisterClimbContent() {
    RegisterClimbTypes();
    // A repeated call stops here, so the entry is added once; the type registration above runs on
    // each call.
    if (FindHarnessMiniGameContent(MiniGameName)) return;
    MiniGameContent content;
    content.Name = MiniGameName;
    content.HarnessOnly = true;
    content.ManagerType = std::type_index(typeid(Climb_Minigame));
    content.Template = MakeMiniGameTemplate(Levels());
    content.LevelCount = int(Levels().size());
    content.MakePlayer = [](GameMechBehaviours::MiniGames::MiniGameManager& game,
                            bool win) -> std::unique_ptr<ScriptedPlayer> {
        // A manager of another type gives a null player, which the caller has to expect.
        auto* climb = dynamic_cast<Climb_Minigame*>(&game);
        if (!climb) return nullptr;
        return std::make_unique<ClimbScriptedPlayer>(*climb, win);
    };
    RegisterMiniGameContent(std::move(content));
}

} // namespace heist::content::climb
