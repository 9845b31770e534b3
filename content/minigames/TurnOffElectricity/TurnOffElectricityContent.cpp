/*
 * Bundles the minigame's kind, template, level count and a factory for its scripted player into
 * one MiniGameContent and adds that to the content registry.
 */
#include "content/minigames/TurnOffElectricity/TurnOffElectricityContent.h"

#include "content/MiniGameContent.h"
#include "content/minigames/TurnOffElectricity/TurnOffElectricityScriptedPlayer.h"
#include "content/minigames/TurnOffElectricity/TurnOffElectricityTemplates.h"
#include "minigames/TurnOffElectricity/TurnOffElectricityMinigameManager.h"
#include "minigames/TurnOffElectricity/TurnOffElectricityTypes.h"

namespace heist::content::turnoffelectricity {

void RegisterTurnOffElectricityContent() {
    TOE::RegisterTurnOffElectricityTypes();
    // Type registration above runs on every call; this lookup keeps a repeated call from adding a
    // second entry.
    if (FindMiniGameContent(Managers::MiniGameTypes::TurnOffElectricity)) return;
    MiniGameContent content;
    content.Kind = Managers::MiniGameTypes::TurnOffElectricity;
    content.Template = MakeMiniGameTemplate();
    content.LevelCount = LevelCount;
    content.MakePlayer = [](GameMechBehaviours::MiniGames::MiniGameManager& game,
                            bool win) -> std::unique_ptr<ScriptedPlayer> {
        // A manager of another class makes the cast null, so the caller must be ready to get no
        // player back.
        auto* electricity = dynamic_cast<TOE::TurnOffElectricityMinigameManager*>(&game);
        // Nothing to lose: no losing script.
        if (!electricity || !win) return nullptr;
        return std::make_unique<TurnOffElectricityScriptedPlayer>(*electricity);
    };
    RegisterMiniGameContent(std::move(content));
}

} // namespace heist::content::turnoffelectricity
