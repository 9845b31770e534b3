/*
 * Registers KeyDots with the minigame content list: template, level count and a factory for its
 * scripted player. The lookup at the start makes a second call do nothing.
 */
#include "content/minigames/KeyDots/KeyDotsContent.h"

#include "content/MiniGameContent.h"
#include "content/minigames/KeyDots/KeyDotsScriptedPlayer.h"
#include "content/minigames/KeyDots/KeyDotsTemplates.h"
#include "minigames/KeyDots/KeyDots_MinigameManager.h"

namespace heist::content::keydots {

void RegisterKeyDotsContent() {
    if (FindMiniGameContent(Managers::MiniGameTypes::KeyDots)) return;
    MiniGameContent content;
    content.Kind = Managers::MiniGameTypes::KeyDots;
    content.Template = MakeMiniGameTemplate();
    content.LevelCount = LevelCount;
    content.MakePlayer = [](GameMechBehaviours::MiniGames::MiniGameManager& game,
                            bool win) -> std::unique_ptr<ScriptedPlayer> {
        // Gives null when the manager is of another type, so callers must expect a null player
        // both then and when a loss is asked for.
        auto* keydots = dynamic_cast<KeyDots_MinigameManager*>(&game);
        // Nothing to lose: no losing script.
        if (!keydots || !win) return nullptr;
        return std::make_unique<KeyDotsScriptedPlayer>(*keydots);
    };
    RegisterMiniGameContent(std::move(content));
}

} // namespace heist::content::keydots
