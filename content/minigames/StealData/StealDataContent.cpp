/*
 * Registers the two stealing games, which share one game class, one template builder and one
 * scripted player. They differ in the kind, the diamonds flag and the list of levels. The types
 * are registered before either template is made.
 */
#include "content/minigames/StealData/StealDataContent.h"

#include "content/MiniGameContent.h"
#include "content/minigames/StealData/StealDataScriptedPlayer.h"
#include "content/minigames/StealData/StealDataTemplates.h"
#include "engine/log/Log.h"
#include "minigames/StealData/StealDataTypes.h"
#include "minigames/StealData/StealData_Minigame.h"

namespace heist::content::stealdata {

namespace {

// Gives null when the running game is of another class, so the caller must be ready to get no
// player.
std::unique_ptr<ScriptedPlayer> MakePlayer(GameMechBehaviours::MiniGames::MiniGameManager& game, bool win) {
    auto* steal = dynamic_cast<StealData_Minigame*>(&game);
    if (!steal) return nullptr;
    return std::make_unique<StealDataScriptedPlayer>(*steal, win);
}

// A kind that is already registered is left alone, which makes repeated calls harmless. An empty
// level list registers nothing, and the other kind still gets its turn.
void Register(Managers::MiniGameTypes kind, bool diamonds, const std::vector<LevelPlan>& levels) {
    if (FindMiniGameContent(kind)) return;
    if (levels.empty()) {
        engine::Log::Error("{0}: no level loaded; the kind plays its placeholder",
                           diamonds ? "StealDiamonds" : "StealData");
        return;
    }
    MiniGameContent content;
    content.Kind = kind;
    content.Template = MakeTemplate(diamonds, levels);
    content.LevelCount = int(levels.size());
    content.MakePlayer = MakePlayer;
    RegisterMiniGameContent(std::move(content));
}

} // namespace

void RegisterStealDataContent() {
    RegisterStealDataTypes();
    Register(Managers::MiniGameTypes::StealData, false, DataLevels());
    Register(Managers::MiniGameTypes::StealDiamonds, true, DiamondLevels());
}

} // namespace heist::content::stealdata
