/*
 * Loads the LitterBox template alone and puts a scripted player on the manager it finds. A test
 * calls Start first and then plays through the base fixture; the accessors read the manager
 * directly, so they need a successful load.
 */
#pragma once
// LitterBox's one layout under the minigame harness; its scripted player
// cleans the box.
#include "content/minigames/LitterBox/LitterBoxScriptedPlayer.h"
#include "content/minigames/LitterBox/LitterBoxTemplates.h"
#include "minigames/LitterBox/LitterBoxMinigameManager.h"
#include "minigames/LitterBox/LitterSandBox.h"
#include "minigames/LitterBox/PoopScoopController.h"
#include "tests/content/minigames/MiniGameAloneFixture.h"

namespace heist::testing {

namespace LBC = heist::content::litterbox;
namespace LB = MiniGame::LitterBox_Minigame::LitterBox_Scripts;

class LitterBoxContentFixture : public MiniGameAloneFixture<LB::LitterBoxMinigameManager> {
public:
    void Start() {
        LoadAlone(LBC::MiniGameTemplateName);
        // Without a manager there is nothing to play, so the player stays unset.
        if (Game()) _player = std::make_unique<LBC::LitterBoxScriptedPlayer>(*Game());
    }
    LB::PoopScoopController* Scoop() const { return Game()->_controller.Get(); }
    int Counted() const { return Game()->_sandBox->CollectedItem(); }
};

} // namespace heist::testing
