#pragma once
// Beside the plunger's animator: its exit clip calls ExitEvent by name.
#include "engine/core/Component.h"
#include "minigames/LaserCutter/LaserCutterController.h"

namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts {

class PlumperExitAnimatorEvent : public engine::Component {
public:
    void ExitEvent() {
        if (auto* controller = LaserCutterController::Instance()) controller->VacuumObjects_SetParent();
    }
};

} // namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts
