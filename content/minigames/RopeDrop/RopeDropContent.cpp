/*
 * Registers the rope descent under the RopeEscape kind: its types first, then a content record
 * whose template builds the game and whose factory makes a scripted player for a running one.
 */
#include "content/minigames/RopeDrop/RopeDropContent.h"

#include "content/MiniGameContent.h"
#include "content/minigames/RopeDrop/RopeDropScriptedPlayer.h"
#include "content/minigames/RopeDrop/RopeDropTemplates.h"
#include "minigames/RopeDrop/RopeDropMinigameManager.h"
#include "minigames/RopeDrop/RopeDropTypes.h"

namespace heist::content::ropedrop {

void RegisterRopeDropContent() {
    if (FindMiniGameContent(Managers::MiniGameTypes::RopeEscape)) return;
    ::RopeDrop::RegisterRopeDropTypes();
    MiniGameContent content;
    content.Kind = Managers::MiniGameTypes::RopeEscape;
    content.Name = "RopeDrop";
    content.Template = MakeMiniGameTemplate();
    content.LevelCount = LevelCount;
    content.MakePlayer = [](GameMechBehaviours::MiniGames::MiniGameManager& game,
                            bool win) -> std::unique_ptr<ScriptedPlayer> {
        // The factory is handed the base manager, so a game of another class yields null and the
        // caller has to check for it.
        auto* ropedrop = dynamic_cast<::RopeDrop::RopeDropMinigameManager*>(&game);
        if (!ropedrop) return nullptr;
        return std::make_unique<RopeDropScriptedPlayer>(*ropedrop, win);
    };
    RegisterMiniGameContent(std::move(content));
}

} // namespace heist::content::ropedrop
