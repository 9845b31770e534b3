/*
 * Takes a play from activation to one decided outcome, then to a delayed score and finish.
 * _outcome is the latch: FinishGame must win it through DecideOutcome before it starts the
 * animation or either timer, so a repeated call cannot pay twice. Derived managers share the same
 * latch for their own endings.
 */
#include "minigames/DiamondDetector/DiamondDetectorMinigameManager.h"

#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/DiamondDetector/DiamondDetectorController.h"
#include "minigames/DiamondDetector/DiamondDetectorLevelController.h"

namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts {

using engine::Ref;
using engine::Tween;

void DiamondDetectorMinigameManager::OnJustBeforeMiniGameActivated(int miniGameLevelIndex) {
    // Set before the level is loaded, so code reached from Set can already find this manager
    // through Instance.
    _instance = this;
    if (auto* level = _levelController.Get())
        level->Set(miniGameLevelIndex);
    else
        engine::Log::Error("{0}: no level controller; nothing to scan", DebugName());
}

void DiamondDetectorMinigameManager::OnJustBeforeMiniGameDeActivated() {
    Managers::VibrationManager::StopAllHaptics();
    if (auto* controller = _controller.Get()) controller->Dispose();
}

bool DiamondDetectorMinigameManager::DecideOutcome(const char* outcome) {
    if (_outcome) {
        engine::Log::Warning("{0}: the play is already decided ({1}); {2} is ignored", DebugName(), _outcome,
                             outcome);
        return false;
    }
    // Only the pointer is kept, so the text must outlive the play, as a string literal does. A
    // null here would leave the play undecided.
    _outcome = outcome;
    return true;
}

void DiamondDetectorMinigameManager::StartEndAnimator() {
    if (auto* animator = _animator.Get()) animator->SetEnabled(true);
}

void DiamondDetectorMinigameManager::FinishGame() {
    if (!DecideOutcome("the finish")) return;
    StartEndAnimator();
    Ref<DiamondDetectorMinigameManager> self(this);
    Ref<engine::Object> host(GetGameObject());
    // Both delays count from this call, so the finish follows the score by one second. The
    // callbacks hold a Ref instead of a bare this and test it when they run, so a manager that is
    // gone by then is skipped.
    Tween::DelayedCall(host, ScoreAfterSeconds, BindToCurrentPlay([self] {
                           if (auto* me = self.Get()) me->Score();
                       }));
    Tween::DelayedCall(host, FinishAfterSeconds, BindToCurrentPlay([self] {
                           if (auto* me = self.Get()) me->FinishMiniGame(true);
                       }));
}

void DiamondDetectorMinigameManager::Score() {
    // FinishScore is virtual, so a derived manager changes the amount without touching the timing:
    // 150 here, 240 in the variant.
    GainScore(FinishScore(), FeedbackType::SmallFeedback);
}

} // namespace MiniGame::DiamondDetector_Minigame::DiamondDetector_Scripts
