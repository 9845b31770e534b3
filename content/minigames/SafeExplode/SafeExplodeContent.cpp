/*
 * Registers the mini-game with the content registry, guarded so that a repeated call adds no
 * second entry. The root template and the level count both come from the one cached level list, so
 * they agree.
 */
#include "content/minigames/SafeExplode/SafeExplodeContent.h"

#include "content/MiniGameContent.h"
#include "content/minigames/SafeExplode/SafeExplodeScriptedPlayer.h"
#include "content/minigames/SafeExplode/SafeExplodeTemplates.h"
#include "minigames/SafeExplode/SafeExplodeMinigameManager.h"
#include "minigames/SafeExplode/SafeExplodeTypes.h"

namespace heist::content::safeexplode {

namespace SE = MiniGame::SafeExplode_Minigame::SafeExplode_Scripts;

void RegisterSafeExplodeContent() {
    SE::RegisterSafeExplodeTypes();
    if (FindMiniGameContent(Managers::MiniGameTypes::SafeExplode)) return;
    MiniGameContent content;
    content.Kind = Managers::MiniGameTypes::SafeExplode;
    content.Template = MakeMiniGameTemplate(Levels());
    content.LevelCount = int(Levels().size());
    content.MakePlayer = [](GameMechBehaviours::MiniGames::MiniGameManager& game,
                            bool win) -> std::unique_ptr<ScriptedPlayer> {
        // The cast gives null for a manager of another kind, and the caller then gets no player,
        // just as when a losing run is asked for.
        auto* safe = dynamic_cast<SE::SafeExplodeMinigameManager*>(&game);
        // Nothing to lose: no losing script.
        if (!safe || !win) return nullptr;
        return std::make_unique<SafeExplodeScriptedPlayer>(*safe);
    };
    RegisterMiniGameContent(std::move(content));
}

} // namespace heist::content::safeexplode
