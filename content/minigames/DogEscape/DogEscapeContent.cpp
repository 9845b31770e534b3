/*
 * Fills in one content record, with the template and level count taken from the loaded tracks and
 * a factory for the scripted player, and hands it over once.
 */
#include "content/minigames/DogEscape/DogEscapeContent.h"

#include "content/MiniGameContent.h"
#include "content/minigames/DogEscape/DogEscapeLevelData.h"
#include "content/minigames/DogEscape/DogEscapeScriptedPlayer.h"
#include "content/minigames/DogEscape/DogEscapeTemplates.h"
#include "minigames/DogEscape/DogEscapeMinigameManager.h"
#include "minigames/DogEscape/DogEscapeTypes.h"

namespace heist::content::dogescape {

namespace DE = MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts;

void RegisterDogEscapeContent() {
    DE::RegisterDogEscapeTypes();
    // A second call stops here, before the template is built again.
    if (FindMiniGameContent(Managers::MiniGameTypes::DogEscape)) return;
    MiniGameContent content;
    content.Kind = Managers::MiniGameTypes::DogEscape;
    content.Template = MakeMiniGameTemplate(Tracks());
    // Tracks that failed to load are absent from both the template's list and this count, so the
    // two agree.
    content.LevelCount = int(Tracks().size());
    content.MakePlayer = [](GameMechBehaviours::MiniGames::MiniGameManager& game,
                            bool win) -> std::unique_ptr<ScriptedPlayer> {
        auto* dog = dynamic_cast<DE::DogEscapeMinigameManager*>(&game);
        if (!dog) return nullptr;
        auto player = std::make_unique<DogEscapeScriptedPlayer>(*dog, win);
        // A winning player needs recorded taps to replay; a losing one is returned even without
        // them.
        if (win && player->Taps().empty()) return nullptr;
        return player;
    };
    RegisterMiniGameContent(std::move(content));
}

} // namespace heist::content::dogescape
