/*
 * Ties the radio minigame into the content registry: one call registers its types, then one record
 * holding the template, the level count and a factory for scripted players. The factory picks the
 * plan for the running level and returns null when it cannot serve the request, so callers have to
 * check.
 */
#include "content/minigames/RadioFixer/RadioFixerContent.h"

#include "content/MiniGameContent.h"
#include "content/minigames/RadioFixer/RadioFixerScriptedPlayer.h"
#include "content/minigames/RadioFixer/RadioFixerTemplates.h"
#include "engine/core/GameObject.h"
#include "minigames/RadioFixer/RadioFixerMinigameManager.h"
#include "minigames/RadioFixer/RadioFixerTypes.h"

namespace heist::content::spectrumfixer {

void RegisterSpectrumFixerContent() {
    SF::RegisterSpectrumFixerTypes();
    if (FindMiniGameContent(Managers::MiniGameTypes::SpectrumFixer)) return;
    MiniGameContent content;
    content.Kind = Managers::MiniGameTypes::SpectrumFixer;
    content.Template = MakeMiniGameTemplate();
    content.LevelCount = int(Levels().size());
    content.MakePlayer = [](GameMechBehaviours::MiniGames::MiniGameManager& game,
                            bool win) -> std::unique_ptr<ScriptedPlayer> {
        // The radio cannot be lost: there is only the winning script.
        auto* radio = dynamic_cast<SF::SpectrumFixerMinigameManager*>(&game);
        if (!win || !radio || Levels().empty()) return nullptr;
        int index = radio->LevelIndex();
        int count = int(Levels().size());
        // Past the authored files a level plays like the last file of its stage.
        const LevelPlan* plan = index >= 0 && index < count ? &Levels()[size_t(index)] : nullptr;
        // Searching from the end finds the last plan of the same stage. If the files are noise,
        // spacing, spacing, level index 7 counts as spacing and takes index 2; a stage with no
        // file leaves the plan null.
        for (int i = count - 1; i >= 0 && !plan; --i)
            if (Levels()[size_t(i)].Stage == StageOfLevelIndex(index)) plan = &Levels()[size_t(i)];
        if (!plan) return nullptr;
        return std::make_unique<SpectrumFixerScriptedPlayer>(*radio, *plan);
    };
    RegisterMiniGameContent(std::move(content));
}

} // namespace heist::content::spectrumfixer
