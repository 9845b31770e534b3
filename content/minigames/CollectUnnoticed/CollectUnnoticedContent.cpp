/*
 * Ties the shop's parts into one content entry: its types, the template built from the loaded
 * levels, the level count and the maker of its scripted player. The types are registered before
 * the template is made. With no level loaded nothing is entered, so a later lookup of this kind
 * finds no content from here.
 */
#include "content/minigames/CollectUnnoticed/CollectUnnoticedContent.h"

#include "content/MiniGameContent.h"
#include "content/minigames/CollectUnnoticed/CollectUnnoticedScriptedPlayer.h"
#include "content/minigames/CollectUnnoticed/CollectUnnoticedTemplates.h"
#include "engine/log/Log.h"
#include "minigames/CollectUnnoticed/CollectUnnoticedTypes.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Minigame.h"

namespace heist::content::collectunnoticed {

namespace {

// The manager arrives as its base type; a game of another kind fails the cast and gets no player.
std::unique_ptr<ScriptedPlayer> MakePlayer(GameMechBehaviours::MiniGames::MiniGameManager& game, bool win) {
    auto* shop = dynamic_cast<CollectUnnoticed_Minigame*>(&game);
    if (!shop) return nullptr;
    return std::make_unique<CollectUnnoticedScriptedPlayer>(*shop, win);
}

} // namespace

void RegisterCollectUnnoticedContent() {
    if (FindMiniGameContent(Managers::MiniGameTypes::CollectUnnoticed)) return;
    RegisterCollectUnnoticedTypes();
    const auto& levels = Levels();
    if (levels.empty()) {
        engine::Log::Error("CollectUnnoticed: no level loaded; the kind plays its placeholder");
        return;
    }
    MiniGameContent content;
    content.Kind = Managers::MiniGameTypes::CollectUnnoticed;
    content.Template = MakeTemplate(levels);
    // Counted from the same list the template is built from, so each index below it has a level
    // object.
    content.LevelCount = int(levels.size());
    content.MakePlayer = MakePlayer;
    RegisterMiniGameContent(std::move(content));
}

} // namespace heist::content::collectunnoticed
