#include "minigames/LaserCutter/ClipperActivator.h"

#include "minigames/LaserCutter/LaserCutterController.h"

namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts {

void ClipperActivator::Fire() {
    // The collider goes off at the next step; a second touch in this one must not count.
    if (_fired) return;
    _fired = true;
    if (auto* collider = _collider.Get()) collider->SetEnabled(false);
    if (auto* clipper = _clipper.Get()) clipper->GetGameObject()->SetActive(true);
    if (auto* visual = _visual.Get()) visual->SetActive(false);
    if (auto* controller = LaserCutterController::Instance()) controller->CheckFinishCondition();
}

} // namespace MiniGame::LaserCutter_Minigame::LaserCutter_Scripts
