#pragma once
// Climb under the minigame harness, headless on the stepped clock, one of
// its levels activated; tests let the level's scripted player run.
#include "content/minigames/Climb/ClimbScriptedPlayer.h"
#include "content/minigames/Climb/ClimbTemplates.h"
#include "minigames/Climb/Climb_Gameplay.h"
#include "minigames/Climb/Climb_Minigame.h"
#include "minigames/Climb/Climb_Thief.h"
#include "tests/content/minigames/MiniGameAloneFixture.h"

#include <functional>
#include <memory>

namespace heist::testing {

namespace CC = heist::content::climb;

class ClimbFixture : public MiniGameAloneFixture<Climb_Minigame> {
public:
    void Start(int level) { LoadAlone(CC::MiniGameTemplateName, level); }

    Climb_Gameplay* Gameplay() const { return Game() ? Game()->GamePlay() : nullptr; }
    Climb_Thief* Thief() const { return Gameplay() ? Gameplay()->Thief() : nullptr; }
    bool StepUntil(const std::function<bool()>& pred, double seconds = 10.0) {
        return _engine->StepUntil(pred, seconds);
    }
    // Plays the level's script until `until` holds or time runs out.
    bool PlayScript(bool win, const std::function<bool()>& until, double seconds = 60.0) {
        _player = std::make_unique<CC::ClimbScriptedPlayer>(*Game(), win);
        return PlayUntil(until, seconds);
    }
};

} // namespace heist::testing
