/*
 * Start turns the intro's animator on; the clip's end event turns it off and enables the scoop's
 * controller.
 */
#include "minigames/LitterBox/LitterBoxLevelManager.h"

#include "minigames/LitterBox/PoopScoopController.h"

namespace MiniGame::LitterBox_Minigame::LitterBox_Scripts {

void LitterBoxLevelManager::Awake() {
    _animator = GetComponent<engine::Animator>();
}

void LitterBoxLevelManager::Start() {
    if (auto* animator = _animator.Get()) animator->SetEnabled(true);
}

void LitterBoxLevelManager::OnAnimationEnd() {
    // The animator stops first, so it is no longer running when the controller takes over.
    if (auto* animator = _animator.Get()) animator->SetEnabled(false);
    if (auto* controller = _controller.Get()) controller->SetEnabled(true);
}

} // namespace MiniGame::LitterBox_Minigame::LitterBox_Scripts
