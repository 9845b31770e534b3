/*
 * Registers both forms of the minigame as content, each with a template built from its level list,
 * its level count and a factory for its scripted player. The component types are registered before
 * either form, and a kind that already has content is left as it is.
 */
#include "content/minigames/DodgeThief/DodgeThiefContent.h"

#include "content/MiniGameContent.h"
#include "content/minigames/DodgeThief/DodgeThiefLevelData.h"
#include "content/minigames/DodgeThief/DodgeThiefScriptedPlayer.h"
#include "content/minigames/DodgeThief/DodgeThiefTemplates.h"
#include "minigames/DodgeThief/DodgeThiefMinigameManager.h"
#include "minigames/DodgeThief/DodgeThiefTypes.h"

namespace heist::content::dodgethief {

namespace {
void Register(Managers::MiniGameTypes kind, DT::LevelType type) {
    if (FindMiniGameContent(kind)) return;
    MiniGameContent content;
    content.Kind = kind;
    content.Template = MakeMiniGameTemplate(type, Levels(type));
    content.LevelCount = int(Levels(type).size());
    content.MakePlayer = [](GameMechBehaviours::MiniGames::MiniGameManager& game,
                            bool win) -> std::unique_ptr<ScriptedPlayer> {
        auto* dodge = dynamic_cast<DT::DodgeThiefMinigameManager*>(&game);
        if (!dodge) return nullptr;
        auto player = std::make_unique<DodgeThiefScriptedPlayer>(*dodge, win);
        // The player finds its plan from the current level's object name, and without one there is
        // nothing to play, so the factory returns null.
        if (!player->Plan()) return nullptr;
        return player;
    };
    RegisterMiniGameContent(std::move(content));
}
} // namespace

void RegisterDodgeThiefContent() {
    DT::RegisterDodgeThiefTypes();
    Register(Managers::MiniGameTypes::DodgeThief, DT::LevelType::Horizontal);
    Register(Managers::MiniGameTypes::VerticalDodgeThief, DT::LevelType::Vertical);
}

} // namespace heist::content::dodgethief
