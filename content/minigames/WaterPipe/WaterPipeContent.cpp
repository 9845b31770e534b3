/*
 * Registers the pipe game with the shared minigame content: its template, its level count and a
 * function that makes a scripted player for a running game.
 */
#include "content/minigames/WaterPipe/WaterPipeContent.h"

#include "content/MiniGameContent.h"
#include "content/minigames/WaterPipe/WaterPipeScriptedPlayer.h"
#include "content/minigames/WaterPipe/WaterPipeTemplates.h"
#include "minigames/WaterPipe/WaterPipeMinigameManager.h"

namespace heist::content::waterpipe {

void RegisterWaterPipeContent() {
    // An earlier registration of this kind is kept, so a second call changes nothing.
    if (FindMiniGameContent(Managers::MiniGameTypes::ThePipeGame)) return;
    MiniGameContent content;
    content.Kind = Managers::MiniGameTypes::ThePipeGame;
    content.Name = "WaterPipe";
    content.Template = MakeMiniGameTemplate();
    content.LevelCount = LevelCount;
    content.MakePlayer = [](GameMechBehaviours::MiniGames::MiniGameManager& game,
                            bool win) -> std::unique_ptr<ScriptedPlayer> {
        // The cast gives null for a game of another kind, and the caller then gets no player.
        auto* pipes =
            dynamic_cast<GameMechBehaviours::MiniGames::WaterPipe::WaterPipeMinigameManager*>(&game);
        // Nothing to lose: no losing script.
        if (!pipes || !win) return nullptr;
        return std::make_unique<WaterPipeScriptedPlayer>(*pipes);
    };
    RegisterMiniGameContent(std::move(content));
}

} // namespace heist::content::waterpipe
