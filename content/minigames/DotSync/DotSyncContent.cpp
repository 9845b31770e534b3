/*
 * Puts DotSync's template, level count and scripted player into one content entry and registers
 * it. The entry is complete before it is handed over, and a later call finds it and stops.
 */
#include "content/minigames/DotSync/DotSyncContent.h"

#include "content/MiniGameContent.h"
#include "content/minigames/DotSync/DotSyncScriptedPlayer.h"
#include "content/minigames/DotSync/DotSyncTemplates.h"
#include "engine/log/Log.h"
#include "minigames/DotSync/DotSyncMinigame.h"
#include "minigames/DotSync/DotSyncTypes.h"

namespace heist::content::dotsync {

void RegisterDotSyncContent() {
    // Runs on each call, ahead of both early returns, so the types are registered even when no
    // level loaded.
    DotSync::RegisterDotSyncTypes();
    if (FindMiniGameContent(Managers::MiniGameTypes::DotSync)) return;
    if (Levels().empty()) {
        engine::Log::Error("DotSync: no level loaded; the kind plays its placeholder");
        return;
    }
    MiniGameContent content;
    content.Kind = Managers::MiniGameTypes::DotSync;
    content.Template = MakeMiniGameTemplate(Levels());
    content.LevelCount = int(Levels().size());
    // There is no way to lose: only a winning script.
    content.MakePlayer = [](GameMechBehaviours::MiniGames::MiniGameManager& game,
                            bool win) -> std::unique_ptr<ScriptedPlayer> {
        auto* dotSync = dynamic_cast<DotSync::DotSyncMinigame*>(&game);
        if (!dotSync || !win) return nullptr;
        auto player = std::make_unique<DotSyncScriptedPlayer>(*dotSync);
        // A level whose solution cannot be found leaves the player without swipes; null is
        // returned then, as for a losing script.
        if (player->Swipes().empty()) return nullptr;
        return player;
    };
    RegisterMiniGameContent(std::move(content));
}

} // namespace heist::content::dotsync
