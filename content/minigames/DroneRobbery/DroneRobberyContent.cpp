/*
 * Puts the drone robbery into the mini-game registry. The entry ties the game's kind to its room
 * template and to a factory that can later make a script to play a running game.
 */
#include "content/minigames/DroneRobbery/DroneRobberyContent.h"

#include "content/MiniGameContent.h"
#include "content/minigames/DroneRobbery/DroneRobberyScriptedPlayer.h"
#include "content/minigames/DroneRobbery/DroneRobberyTemplates.h"
#include "minigames/DroneRobbery/DroneRobberyMinigameManager.h"
#include "minigames/DroneRobbery/DroneRobberyTypes.h"

namespace heist::content::dronerobbery {

void RegisterDroneRobberyContent() {
    DR::RegisterDroneRobberyTypes();
    // Type registration above runs on each call; this check guards the entry, so a repeated call
    // leaves the first one in place.
    if (FindMiniGameContent(Managers::MiniGameTypes::DroneRobbery)) return;
    MiniGameContent content;
    content.Kind = Managers::MiniGameTypes::DroneRobbery;
    content.Template = MakeMiniGameTemplate();
    // One room: every level plays it.
    content.LevelCount = 1;
    // The robbery cannot be lost: there is only the winning script.
    content.MakePlayer = [](GameMechBehaviours::MiniGames::MiniGameManager& game,
                            bool win) -> std::unique_ptr<ScriptedPlayer> {
        auto* room = dynamic_cast<DR::DroneRobberyMinigameManager*>(&game);
        if (!room || !win) return nullptr;
        return std::make_unique<DroneRobberyScriptedPlayer>(*room);
    };
    RegisterMiniGameContent(std::move(content));
}

} // namespace heist::content::dronerobbery
