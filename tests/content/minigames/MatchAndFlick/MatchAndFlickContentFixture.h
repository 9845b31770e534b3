/*
 * Loads the MatchAndFlick template alone and gives it a scripted player that follows the win or
 * the lose script. The base fixture owns and runs that player, while Flicker points at the same
 * object so that tests can read its flick count. Controller, Barrels and SetOff look things up
 * afresh on each call and need Start to have found a manager.
 */
#pragma once
// MatchAndFlick's template under the minigame harness; its scripted player
// drags and flicks, out to win or to lose.
#include "content/minigames/MatchAndFlick/MatchAndFlickScriptedPlayer.h"
#include "content/minigames/MatchAndFlick/MatchAndFlickTemplates.h"
#include "minigames/MatchAndFlick/MatchAndFlickController.h"
#include "minigames/MatchAndFlick/MatchAndFlickMinigameManager.h"
#include "minigames/MatchAndFlick/PlayerController.h"
#include "minigames/MatchAndFlick/TargetTrigger.h"
#include "tests/content/minigames/MiniGameAloneFixture.h"

namespace heist::testing {

namespace MFC = heist::content::matchandflick;

class MatchAndFlickContentFixture : public MiniGameAloneFixture<MFC::MF::MatchAndFlickMinigameManager> {
public:
    void Start(MFC::MatchAndFlickScriptedPlayer::Script script = MFC::MatchAndFlickScriptedPlayer::Win) {
        LoadAlone(MFC::MiniGameTemplateName);
        if (Game()) {
            auto player = std::make_unique<MFC::MatchAndFlickScriptedPlayer>(*Game(), script);
            // Taken before the move, which leaves the local pointer empty.
            Flicker = player.get();
            _player = std::move(player);
        }
    }
    MFC::MF::MatchAndFlickController* Controller() const { return Game()->Controller(); }
    std::vector<MFC::MF::TargetTrigger*> Barrels() const {
        return Game()->GetGameObject()->GetComponentsInChildren<MFC::MF::TargetTrigger>(true);
    }
    int SetOff() const {
        int n = 0;
        // Each activated barrel adds 1 and each other barrel 0, as a bool converts to an int.
        for (auto* barrel : Barrels())
            n += barrel->Activated();
        return n;
    }

    // Does not own the player: it is valid only as long as _player holds that object.
    MFC::MatchAndFlickScriptedPlayer* Flicker = nullptr;
};

} // namespace heist::testing
