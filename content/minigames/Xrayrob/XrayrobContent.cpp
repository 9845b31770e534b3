/*
 * Registers Xrayrob as a minigame: the first loaded room supplies the template, and a copy of it
 * goes into the player factory, so both work from the same plan.
 */
#include "content/minigames/Xrayrob/XrayrobContent.h"

#include "content/MiniGameContent.h"
#include "content/minigames/Xrayrob/XrayrobLevelFile.h"
#include "content/minigames/Xrayrob/XrayrobScriptedPlayer.h"
#include "content/minigames/Xrayrob/XrayrobTemplates.h"
#include "engine/log/Log.h"
#include "minigames/Xrayrob/Xrayrob_Minigame.h"

namespace heist::content::xrayrob {

void RegisterXrayrobContent() {
    if (FindMiniGameContent(Managers::MiniGameTypes::XRayRob)) return;
    const auto& rooms = Rooms();
    // Nothing gets registered in this case. A later call comes here again and finds the same empty
    // list, since Rooms() loads only once.
    if (rooms.empty()) {
        engine::Log::Error("Xrayrob: no room loaded; the kind plays its placeholder");
        return;
    }
    // One room a template: the level index is not used.
    const RoomPlan room = rooms.front();
    MiniGameContent content;
    content.Kind = Managers::MiniGameTypes::XRayRob;
    content.Name = "Xrayrob";
    content.Template = MakeTemplate(room);
    content.LevelCount = 1;
    content.MakePlayer = [room](GameMechBehaviours::MiniGames::MiniGameManager& game,
                                bool win) -> std::unique_ptr<ScriptedPlayer> {
        // A game of another type gives a null pointer, and so no player.
        auto* xray = dynamic_cast<Xrayrob_Minigame*>(&game);
        // Nothing to lose: no losing script.
        if (!xray || !win) return nullptr;
        // The bare spot is wrapped as an object only to pass through ObjectCentre; no such watch
        // is added to the room.
        ObjectPlan clear{ObjectKind::Watch, room.ClearX, room.ClearY};
        return std::make_unique<XrayrobScriptedPlayer>(*xray, ObjectCentre(clear));
    };
    RegisterMiniGameContent(std::move(content));
}

} // namespace heist::content::xrayrob
