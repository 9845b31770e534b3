/*
 * Sets up one level on activation and turns its first fully correct check into a win.
 * InitializeMiniGame has to run before CheckIfLevelCompleted, since it chooses CurrentLevel and
 * clears isLevelCompleted. FinishGame scores at once and leaves the animation and the end of the
 * minigame to two delayed calls.
 */
#include "minigames/WaterPipe/WaterPipeMinigameManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "minigames/WaterPipe/PipeCellBehaviour.h"
#include "minigames/WaterPipe/WaterPipeLevelBehaviour.h"

#include <cstdlib>

namespace GameMechBehaviours::MiniGames::WaterPipe {

void WaterPipeMinigameManager::OnJustBeforeMiniGameActivated(int levelIndex) {
    _instance = this;
    InitializeMiniGame(levelIndex);
}

void WaterPipeMinigameManager::InitializeMiniGame(int levelIndex) {
    if (_waterPipeLevels.empty()) {
        engine::Log::Error("WaterPipeMinigameManager: there are no levels to play");
        return;
    }
    // The remainder keeps the sign of the index: with 5 levels, 7 gives 2, and -7 gives -2, which
    // the absolute value makes 2.
    size_t index = size_t(std::abs(levelIndex % int(_waterPipeLevels.size())));
    CurrentLevel = _waterPipeLevels[index];
    auto* level = CurrentLevel.Get();
    if (!level) {
        engine::Log::Error("WaterPipeMinigameManager: level {0} is missing", index);
        return;
    }
    level->GetGameObject()->SetActive(true);
    level->InitializeAndShuffleLevel(ShuffledPipeCount);
    isLevelCompleted = false;
}

void WaterPipeMinigameManager::CheckIfLevelCompleted() {
    auto* level = CurrentLevel.Get();
    if (isLevelCompleted || !level || !level->AllCorrect()) return;
    // Set before finishing, so further checks return early and the score is gained once.
    isLevelCompleted = true;
    FinishGame(true);
}

void WaterPipeMinigameManager::FinishGame(bool success) {
    GainScore(CompleteScore, FeedbackType::SmallFeedback);
    if (auto* first = _firstPipe.Get()) first->ShowDark(true);
    engine::Ref<engine::Object> host(GetGameObject());
    // The callback captures this reference instead of the manager and looks the animator up only
    // when it fires.
    engine::Ref<engine::Animator> animator = _levelEndAnimator;
    engine::Tween::DelayedCall(host, LevelEndTriggerSeconds, [animator] {
        if (auto* a = animator.Get()) a->SetTrigger(LevelEndTrigger);
    });
    engine::Ref<WaterPipeMinigameManager> self(this);
    // This delay is not chained to the one above, so a duration under 0.25 s would finish the
    // minigame before the trigger is set.
    engine::Tween::DelayedCall(host, _levelEndAnimDuration, [self, success] {
        if (auto* me = self.Get()) me->FinishMiniGame(success);
    });
}

} // namespace GameMechBehaviours::MiniGames::WaterPipe
