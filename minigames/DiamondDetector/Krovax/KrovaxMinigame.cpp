/*
 * Fills in the hooks that make the shared minigame a real-or-fake one. A tap starts the scene
 * animation before the decision; afterwards the vault asks the manager for the second chance,
 * while crushing schedules the next object. The level shrinks the detector on each decision and
 * grows it back only if another object follows.
 */
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "minigames/DiamondDetector/DetectorTrigger.h"
#include "minigames/DiamondDetector/Krovax/DiamondCrushMachine.h"
#include "minigames/DiamondDetector/Krovax/KrovaxDetectorController.h"
#include "minigames/DiamondDetector/Krovax/KrovaxLevelController.h"
#include "minigames/DiamondDetector/Krovax/KrovaxMinigameManager.h"
#include "minigames/DiamondDetector/Krovax/RealFakeButton.h"

namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts::_Krovax_Scripts {

using engine::Vector3;

// ---- Manager ----

void KrovaxMinigameManager::OpenSecondChance() {
    // Claims the play's single outcome before the popup opens. A vault tap after the finish has
    // begun opens nothing, and once the popup is claimed, FinishGame returns without paying.
    if (!DecideOutcome("the vault's second chance")) return;
    OpenRewardedPopup();
}

void KrovaxMinigameManager::StartAnimator() {
    StartEndAnimator();
}

void KrovaxMinigameManager::StopAnimator() {
    if (auto* animator = _animator.Get()) animator->SetEnabled(false);
}

void KrovaxMinigameManager::SetKrovaxAnimator(std::string trigger) {
    if (auto* animator = _KrovaxAnimator.Get()) animator->SetTrigger(trigger);
}

// ---- Crushing machine ----

MiniGame::LitterBox_Minigame::LitterBox_Scripts::AHAPVibrator* DiamondCrushMachine::Vibrator() const {
    // This Instance casts to the variant's manager, so it is null while the plain minigame runs,
    // and Burst then skips the haptic pattern.
    auto* game = KrovaxMinigameManager::Instance();
    return game ? game->AHAPVibrator.Get() : nullptr;
}

// ---- Buttons ----

void RealFakeButton::BeforeDecision() {
    if (auto* game = KrovaxMinigameManager::Instance()) game->StartAnimator();
}

void RealFakeButton::AfterDecision() {
    if (_decision == Decision::VaultBox) {
        if (auto* game = KrovaxMinigameManager::Instance()) game->OpenSecondChance();
        // Leaves without scheduling the next object, so the walk through the pieces stops at the
        // vault.
        return;
    }
    ScheduleNextObject();
}

// ---- Level ----

void KrovaxLevelController::Start() {
    // Read before the base Start, which sets the flag; read afterwards it would always say
    // subscribed, and ScaleController would never be attached.
    bool first = !_subscribed;
    DiamondDetectorLevelController::Start();
    if (first) OnDecisionMade.Attach(this, &KrovaxLevelController::ScaleController);
}

void KrovaxLevelController::ScaleController() {
    if (auto* controller = _detectorController.Get()) controller->SetScale(Vector3::Zero());
}

void KrovaxLevelController::StartNewScenario() {
    // After the last object the detector stays shrunk and its boundary is left alone while the
    // finish plays out.
    if (!AdvanceScenario()) return;
    if (auto* controller = _detectorController.Get()) {
        // The new pose is applied before growth starts, so the detector does not turn or jump
        // while coming into view.
        controller->SetBoundary();
        controller->SetScale(Vector3::One());
    }
}

} // namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts::_Krovax_Scripts
