/*
 * Loads the drone's room alone and, once it has built, creates the player that steers it, so a
 * test can drive a robbery through the base fixture. Start comes first, because the scenario and
 * the count of caught loot are looked up in the running game.
 */
#pragma once
// DroneRobbery's room template under the minigame harness; its scripted
// player flies the stick.
#include "content/minigames/DroneRobbery/DroneRobberyScriptedPlayer.h"
#include "content/minigames/DroneRobbery/DroneRobberyTemplates.h"
#include "minigames/DroneRobbery/AttractableObject.h"
#include "minigames/DroneRobbery/DroneBehaviour.h"
#include "minigames/DroneRobbery/DroneRobberyMinigameManager.h"
#include "minigames/DroneRobbery/DroneRobberyScenario.h"
#include "tests/content/minigames/MiniGameAloneFixture.h"

namespace heist::testing {

namespace DRC = heist::content::dronerobbery;

class DroneRobberyContentFixture : public MiniGameAloneFixture<DRC::DR::DroneRobberyMinigameManager> {
public:
    void Start() {
        LoadAlone(DRC::MiniGameTemplateName);
        if (Game()) _player = std::make_unique<DRC::DroneRobberyScriptedPlayer>(*Game());
    }
    DRC::DR::DroneRobberyScenario* Scenario() const {
        return Game() ? Game()->GetComponent<DRC::DR::DroneRobberyScenario>() : nullptr;
    }
    // Counts afresh from the scenario's list on each call and needs a running game, since Scenario
    // is null without one.
    int Caught() const {
        int n = 0;
        for (auto& loot : Scenario()->_attractableObjects)
            n += loot->IsCaught();
        return n;
    }
};

} // namespace heist::testing
