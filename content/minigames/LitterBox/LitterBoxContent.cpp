/*
 * Puts the minigame into the content registry: its types are registered first, then one entry that
 * bundles the manager's type, the scene template and a factory for the scripted player. The
 * factory is only stored here and gets the running game as its argument.
 */
#include "content/minigames/LitterBox/LitterBoxContent.h"

#include "content/MiniGameContent.h"
#include "content/minigames/LitterBox/LitterBoxScriptedPlayer.h"
#include "content/minigames/LitterBox/LitterBoxTemplates.h"
#include "minigames/LitterBox/LitterBoxMinigameManager.h"
#include "minigames/LitterBox/LitterBoxTypes.h"

#include <typeindex>

namespace heist::content::litterbox {

void RegisterLitterBoxContent() {
    MiniGame::LitterBox_Minigame::LitterBox_Scripts::RegisterLitterBoxTypes();
    // A repeat call stops here and adds no second entry, though the type registration above has
    // run again.
    if (FindHarnessMiniGameContent("LitterBox")) return;
    MiniGameContent content;
    content.HarnessOnly = true;
    content.Name = "LitterBox";
    content.ManagerType =
        std::type_index(typeid(MiniGame::LitterBox_Minigame::LitterBox_Scripts::LitterBoxMinigameManager));
    content.Template = MakeMiniGameTemplate();
    // One layout: every level plays it.
    content.LevelCount = 1;
    content.MakePlayer = [](GameMechBehaviours::MiniGames::MiniGameManager& game,
                            bool win) -> std::unique_ptr<ScriptedPlayer> {
        // The cast gives null for any other minigame's manager, and the caller then gets no
        // player.
        auto* box =
            dynamic_cast<MiniGame::LitterBox_Minigame::LitterBox_Scripts::LitterBoxMinigameManager*>(&game);
        // Nothing here can be lost: there is only the cleaning.
        if (!box || !win) return nullptr;
        return std::make_unique<LitterBoxScriptedPlayer>(*box);
    };
    RegisterMiniGameContent(std::move(content));
}

} // namespace heist::content::litterbox
