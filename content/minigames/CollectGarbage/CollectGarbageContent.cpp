/*
 * Joins the CollectGarbage room to the minigame registry in one pass: types first, then levels,
 * then the entry that holds template, level count and player factory. The entry is filed under
 * CollectDiamonds, and that kind is also the key for the check that stops a second registration.
 */
#include "content/minigames/CollectGarbage/CollectGarbageContent.h"

#include "content/MiniGameContent.h"
#include "content/minigames/CollectGarbage/CollectGarbageScriptedPlayer.h"
#include "content/minigames/CollectGarbage/CollectGarbageTemplates.h"
#include "engine/log/Log.h"
#include "minigames/CollectGarbage/CollectGarbageTypes.h"
#include "minigames/CollectGarbage/CollectLeavesMiniGameManager.h"

namespace heist::content::collectgarbage {

void RegisterCollectGarbageContent() {
    CollectGarbage::RegisterCollectGarbageTypes();
    if (FindMiniGameContent(Managers::MiniGameTypes::CollectDiamonds)) return;
    const auto& levels = Levels();
    // Leaving before the entry is made keeps a minigame without levels out of the registry.
    if (levels.empty()) {
        engine::Log::Error("CollectGarbage: no level loaded; the kind plays its placeholder");
        return;
    }
    MiniGameContent content;
    content.Kind = Managers::MiniGameTypes::CollectDiamonds;
    content.Name = "CollectGarbage";
    content.Template = MakeMiniGameTemplate(levels);
    content.LevelCount = int(levels.size());
    content.MakePlayer = [](GameMechBehaviours::MiniGames::MiniGameManager& game,
                            bool win) -> std::unique_ptr<ScriptedPlayer> {
        // The factory receives the base class, so the cast also turns away a game of another type;
        // callers must accept a null player.
        auto* sweep = dynamic_cast<CollectGarbage::CollectLeavesMiniGameManager*>(&game);
        // Nothing here can be lost: there is only the winning sweep.
        if (!sweep || !win) return nullptr;
        return std::make_unique<CollectGarbageScriptedPlayer>(*sweep);
    };
    RegisterMiniGameContent(std::move(content));
}

} // namespace heist::content::collectgarbage
