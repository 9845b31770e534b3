/*
 * Registers ThiefRunner with the shared minigame content: its template, its level count and a
 * factory for its scripted player.
 */
#include "content/minigames/ThiefRunner/ThiefRunnerContent.h"

#include "content/MiniGameContent.h"
#include "content/minigames/ThiefRunner/ThiefRunnerScriptedPlayer.h"
#include "content/minigames/ThiefRunner/ThiefRunnerTemplates.h"
#include "minigames/ThiefRunner/ThiefRunnerTypes.h"
#include "minigames/ThiefRunner/ThiefRunner_Manager.h"

namespace heist::content::thiefrunner {

void RegisterThiefRunnerContent() {
    RegisterThiefRunnerTypes();
    // Types are registered on each call, but a kind already present ends the call here, before the
    // streets are loaded again.
    if (FindMiniGameContent(Managers::MiniGameTypes::ThiefRunner)) return;
    MiniGameContent content;
    content.Kind = Managers::MiniGameTypes::ThiefRunner;
    content.Template = MakeMiniGameTemplate(Streets());
    content.LevelCount = int(Streets().size());
    content.MakePlayer = [](GameMechBehaviours::MiniGames::MiniGameManager& game,
                            bool win) -> std::unique_ptr<ScriptedPlayer> {
        // A manager of another minigame yields null, so callers must check the result.
        auto* runner = dynamic_cast<ThiefRunner_Manager*>(&game);
        if (!runner) return nullptr;
        return std::make_unique<ThiefRunnerScriptedPlayer>(*runner, win);
    };
    RegisterMiniGameContent(std::move(content));
}

} // namespace heist::content::thiefrunner
