/*
 * Fills one content record and hands it to the registry; the first registration also asks
 * TheLayout for the layout, which loads the file if nothing has yet. The player factory kept in
 * the record runs later, when a game exists to be played.
 */
#include "content/minigames/MatchAndFlick/MatchAndFlickContent.h"

#include "content/MiniGameContent.h"
#include "content/minigames/MatchAndFlick/MatchAndFlickScriptedPlayer.h"
#include "content/minigames/MatchAndFlick/MatchAndFlickTemplates.h"
#include "minigames/MatchAndFlick/MatchAndFlickMinigameManager.h"
#include "minigames/MatchAndFlick/MatchAndFlickTypes.h"

namespace heist::content::matchandflick {

void RegisterMatchAndFlickContent() {
    MF::RegisterMatchAndFlickTypes();
    // A second call stops here, so the kind keeps its first record; the type registration above
    // has run again by then.
    if (FindMiniGameContent(Managers::MiniGameTypes::MatchAndFlick)) return;
    MiniGameContent content;
    content.Kind = Managers::MiniGameTypes::MatchAndFlick;
    content.Template = MakeMiniGameTemplate(TheLayout());
    // One layout: every level plays it.
    content.LevelCount = 1;
    content.MakePlayer = [](GameMechBehaviours::MiniGames::MiniGameManager& game,
                            bool win) -> std::unique_ptr<ScriptedPlayer> {
        auto* flick = dynamic_cast<MF::MatchAndFlickMinigameManager*>(&game);
        // A manager of another kind gets no player, so callers must expect null.
        if (!flick) return nullptr;
        return std::make_unique<MatchAndFlickScriptedPlayer>(*flick, win ? MatchAndFlickScriptedPlayer::Win
                                                                         : MatchAndFlickScriptedPlayer::Lose);
    };
    RegisterMiniGameContent(std::move(content));
}

} // namespace heist::content::matchandflick
