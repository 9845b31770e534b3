/*
 * Passes the end of the start animation on to the run controller, which is looked up when the
 * event arrives, so no reference has to be set here.
 */
#include "minigames/DogEscape/StartAnimationEvents.h"

#include "engine/log/Log.h"
#include "minigames/DogEscape/DogEscapeController.h"

namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts {

void StartAnimationEvents::EndOfStartAnimation() {
    auto* controller = DogEscapeController::Instance();
    if (!controller) {
        engine::Log::Error("StartAnimationEvents: no run controller to start");
        return;
    }
    controller->StartTheGame();
}

} // namespace MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts
