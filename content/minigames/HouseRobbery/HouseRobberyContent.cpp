/*
 * Registers the HouseRobbery kind from the rooms that loaded: one list gives both the template and
 * the level count, so the two agree. An early return keeps a second call from registering twice.
 * With no rooms nothing is registered, and since the list is cached, a later call only logs again.
 */
#include "content/minigames/HouseRobbery/HouseRobberyContent.h"

#include "content/MiniGameContent.h"
#include "content/minigames/HouseRobbery/HouseRobberyLevelFile.h"
#include "content/minigames/HouseRobbery/HouseRobberyScriptedPlayer.h"
#include "content/minigames/HouseRobbery/HouseRobberyTemplates.h"
#include "engine/log/Log.h"
#include "minigames/HouseRobbery/HouseRobberyMinigameManager.h"

namespace heist::content::houserobbery {

void RegisterHouseRobberyContent() {
    if (FindMiniGameContent(Managers::MiniGameTypes::HouseRobbery)) return;
    const auto& rooms = Rooms();
    if (rooms.empty()) {
        engine::Log::Error("HouseRobbery: no room loaded; the kind plays its placeholder");
        return;
    }
    MiniGameContent content;
    content.Kind = Managers::MiniGameTypes::HouseRobbery;
    content.Template = MakeTemplate(rooms);
    content.LevelCount = int(rooms.size());
    content.MakePlayer = [](GameMechBehaviours::MiniGames::MiniGameManager& game,
                            bool win) -> std::unique_ptr<ScriptedPlayer> {
        // The cast gives null for another kind of manager, so such a game gets no player instead
        // of a bad reference.
        auto* house = dynamic_cast<::HouseRobbery::HouseRobberyMinigameManager*>(&game);
        // Nothing to lose: no losing script.
        if (!house || !win) return nullptr;
        return std::make_unique<HouseRobberyScriptedPlayer>(*house);
    };
    RegisterMiniGameContent(std::move(content));
}

} // namespace heist::content::houserobbery
