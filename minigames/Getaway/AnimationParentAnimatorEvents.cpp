/*
 * Tells the current GetawayController that the start animation has ended. When there is no
 * controller, the event only logs a warning and changes nothing.
 */
#include "minigames/Getaway/AnimationParentAnimatorEvents.h"

#include "engine/log/Log.h"
#include "minigames/Getaway/GetawayController.h"

namespace MiniGame::Getaway_Minigame::Getaway_Scripts {

void AnimationParentAnimatorEvents::EndOfStartAnimationEvent() {
    auto* controller = GetawayController::Instance();
    if (!controller) {
        engine::Log::Warning("AnimationParentAnimatorEvents: no chase is running to start");
        return;
    }
    controller->SetStartAnimationEnded(true);
}

} // namespace MiniGame::Getaway_Minigame::Getaway_Scripts
