/*
 * Registers the minigame with its template, level count and a factory for the player that wins it.
 * The levels must be loaded before registration, since the template and the count are taken from
 * them then.
 */
#include "content/minigames/SandPaint/SandPaintContent.h"

#include "content/MiniGameContent.h"
#include "content/minigames/SandPaint/SandPaintScriptedPlayer.h"
#include "content/minigames/SandPaint/SandPaintTemplates.h"
#include "engine/log/Log.h"
#include "minigames/SandPaint/LevelDataInjector.h"
#include "minigames/SandPaint/SandPaintMinigameManager.h"

namespace heist::content::sandpaint {

void RegisterSandPaintContent() {
    // A repeated call finds the name registered and changes nothing.
    if (FindHarnessMiniGameContent(MiniGameName)) return;
    if (Levels().empty()) {
        engine::Log::Error("SandPaint: no level loaded; it is not offered");
        return;
    }
    MiniGameContent content;
    content.HarnessOnly = true;
    content.Name = MiniGameName;
    content.Template = MakeMiniGameTemplate(Levels());
    content.LevelCount = int(Levels().size());
    // Nothing can be lost, so there is only the winning script.
    content.MakePlayer = [](GameMechBehaviours::MiniGames::MiniGameManager& game,
                            bool win) -> std::unique_ptr<ScriptedPlayer> {
        auto* sand = dynamic_cast<MiniGame::SandPaint::Scripts::SandPaintMinigameManager*>(&game);
        auto* injector = sand ? sand->LevelDataInjector.Get() : nullptr;
        // The caller gets null for a losing run or when the game or its injector cannot be found.
        if (!win || !injector || Levels().empty()) return nullptr;
        int count = int(Levels().size());
        // Wraps the index into range, negatives too: with 5 levels, 7 gives 2 and -1 gives 4.
        int index = ((injector->LevelIndex % count) + count) % count;
        return std::make_unique<SandPaintScriptedPlayer>(*sand, Levels()[size_t(index)]);
    };
    RegisterMiniGameContent(std::move(content));
}

} // namespace heist::content::sandpaint
