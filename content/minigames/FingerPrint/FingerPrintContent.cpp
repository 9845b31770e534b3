/*
 * Puts the fingerprint game into the mini-game registry, provided that at least one level loaded.
 * Levels() reads and checks the files on first use, so calling this can also do that loading; the
 * template, the level count and the script factory follow.
 */
#include "content/minigames/FingerPrint/FingerPrintContent.h"

#include "content/MiniGameContent.h"
#include "content/minigames/FingerPrint/FingerPrintLevelData.h"
#include "content/minigames/FingerPrint/FingerPrintScriptedPlayer.h"
#include "content/minigames/FingerPrint/FingerPrintTemplates.h"
#include "minigames/FingerPrint/FingerPrint_Gameplay.h"
#include "minigames/FingerPrint/FingerPrint_MiniGameManager.h"

namespace heist::content::fingerprint {

void RegisterFingerPrintContent() {
    if (FindMiniGameContent(Managers::MiniGameTypes::FingerPrint)) return;
    if (Levels().empty()) return; // logged: the kind keeps its placeholder
    MiniGameContent content;
    content.Kind = Managers::MiniGameTypes::FingerPrint;
    content.Template = MakeMiniGameTemplate();
    // Counts the levels that passed their checks, not the files: with one of the two refused, this
    // is 1.
    content.LevelCount = int(Levels().size());
    content.MakePlayer = [](GameMechBehaviours::MiniGames::MiniGameManager& game,
                            bool win) -> std::unique_ptr<ScriptedPlayer> {
        auto* fingerprint = dynamic_cast<FingerPrint_MiniGameManager*>(&game);
        // Nothing to lose: no losing script.
        if (!fingerprint || !win) return nullptr;
        // Without a gameplay object the script is still made, just without the wrong tap.
        auto* gameplay = fingerprint->_gameplay.Get();
        // The second level's player taps a wrong card before the right one.
        bool wrongFirst = gameplay && gameplay->CurrentLevelIndex() == 1;
        return std::make_unique<FingerPrintScriptedPlayer>(*fingerprint, wrongFirst);
    };
    RegisterMiniGameContent(std::move(content));
}

} // namespace heist::content::fingerprint
