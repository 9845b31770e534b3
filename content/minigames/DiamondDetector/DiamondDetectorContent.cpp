/*
 * Makes both detector games available to the content registry. Types are registered first, then
 * each game whose levels loaded gets a template, a level count and a factory for its scripted
 * player. The factories inspect the running manager's type and return null for a game or outcome
 * they do not serve.
 */
#include "content/minigames/DiamondDetector/DiamondDetectorContent.h"

#include "content/MiniGameContent.h"
#include "content/minigames/DiamondDetector/DiamondDetectorScriptedPlayer.h"
#include "content/minigames/DiamondDetector/DiamondDetectorTemplates.h"
#include "minigames/DiamondDetector/DiamondDetectorMinigameManager.h"
#include "minigames/DiamondDetector/DiamondDetectorTypes.h"
#include "minigames/DiamondDetector/Krovax/KrovaxMinigameManager.h"

namespace heist::content::diamonddetector {

namespace {

// DiamondDetector cannot be lost: no losing script, so autoplay plays it to a win.
std::unique_ptr<ScriptedPlayer> MakeDetectorPlayer(GameMechBehaviours::MiniGames::MiniGameManager& game,
                                                   bool win) {
    auto* detector = dynamic_cast<DD::DiamondDetectorMinigameManager*>(&game);
    // The Krovax manager is itself a detector manager, so the first cast accepts it too; the last
    // test keeps it out of this factory.
    if (!detector || !win || dynamic_cast<DD::_Krovax_Scripts::KrovaxMinigameManager*>(&game)) return nullptr;
    return std::make_unique<DiamondDetectorScriptedPlayer>(*detector, true);
}

std::unique_ptr<ScriptedPlayer> MakeKrovaxPlayer(GameMechBehaviours::MiniGames::MiniGameManager& game,
                                                 bool win) {
    auto* variant = dynamic_cast<DD::_Krovax_Scripts::KrovaxMinigameManager*>(&game);
    if (!variant) return nullptr;
    // Unlike the plain game's factory, this one passes the wanted outcome on, so a losing player
    // can be made.
    return std::make_unique<DiamondDetectorScriptedPlayer>(*variant, win);
}

} // namespace

void RegisterDiamondDetectorContent() {
    DD::RegisterDiamondDetectorTypes();
    // The lookup makes a repeated call skip a kind already present. A failed level load leaves
    // this kind unregistered without stopping the next one.
    if (!FindMiniGameContent(Managers::MiniGameTypes::DiamondDetector))
        if (const auto& load = DiamondDetectorLevels(); load.Ok()) {
            MiniGameContent content;
            content.Kind = Managers::MiniGameTypes::DiamondDetector;
            content.Template = MakeDiamondDetectorTemplate(load.Levels);
            content.LevelCount = int(load.Levels.size());
            content.MakePlayer = MakeDetectorPlayer;
            RegisterMiniGameContent(std::move(content));
        }
    if (!FindMiniGameContent(Managers::MiniGameTypes::Krovax))
        if (const auto& load = KrovaxLevels(); load.Ok()) {
            MiniGameContent content;
            content.Kind = Managers::MiniGameTypes::Krovax;
            content.Template = MakeKrovaxTemplate(load.Levels);
            // Each count comes from the same list that built the template, so the two must stay
            // paired.
            content.LevelCount = int(load.Levels.size());
            content.MakePlayer = MakeKrovaxPlayer;
            RegisterMiniGameContent(std::move(content));
        }
}

} // namespace heist::content::diamonddetector
