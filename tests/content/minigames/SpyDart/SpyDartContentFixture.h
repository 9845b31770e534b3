#pragma once
// SpyDart's corridor template under the minigame harness; its scripted
// player steers (to win, or into the first crate).
#include "content/minigames/SpyDart/SpyDartScriptedPlayer.h"
#include "content/minigames/SpyDart/SpyDartTemplates.h"
#include "engine/time/Time.h"
#include "minigames/SpyDart/BoomerangBehaviour.h"
#include "minigames/SpyDart/BoomerangController.h"
#include "minigames/SpyDart/SpyDartMinigameManager.h"
#include "tests/content/minigames/MiniGameAloneFixture.h"

namespace heist::testing {

namespace SDC = heist::content::spydart;

class SpyDartContentFixture : public MiniGameAloneFixture<SDC::SD::SpyDartMinigameManager> {
public:
    void Start(bool win = true) {
        LoadAlone(SDC::MiniGameTemplateName);
        if (Game()) _player = std::make_unique<SDC::SpyDartScriptedPlayer>(*Game(), win);
    }

    SDC::SD::BoomerangController* Controller() const { return Game()->_controller.Get(); }
    SDC::SD::BoomerangBehaviour* Boomerang() const { return Controller()->_behaviour.Get(); }
};

} // namespace heist::testing
