/*
 * Connects the radio's play to the minigame base: activation prepares both waves, and the end runs
 * from OnFinishTask through the finish clip to FinishGame, which scores and then closes the play.
 */
#include "minigames/RadioFixer/RadioFixerMinigameManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/RadioFixer/RadioWaveBehaviour.h"

namespace MiniGame::SpectrumFixer_Minigame::SpectrumFixer_Scripts {

engine::Camera* SpectrumFixerMinigameManager::MiniGameCamera() const {
    return Camera.Get();
}

engine::ui::Canvas* SpectrumFixerMinigameManager::MiniGameCanvas() const {
    return Canvas.Get();
}

SpectrumBehaviour* SpectrumFixerMinigameManager::PlayerWave() const {
    return _spectrumBehaviour.Get();
}

SpectrumBehaviour* SpectrumFixerMinigameManager::TargetWave() const {
    return _spectrumBehaviourSolution.Get();
}

void SpectrumFixerMinigameManager::OnJustBeforeMiniGameActivated(int minigameLevelIndex) {
    _instance = this;
    _levelIndex = minigameLevelIndex;
    // Both waves get the same index, so the player's wave and its target are set up for the same
    // level.
    if (auto* wave = _spectrumBehaviour.Get()) wave->Initialize(minigameLevelIndex);
    if (auto* wave = _spectrumBehaviourSolution.Get()) wave->Initialize(minigameLevelIndex);
}

void SpectrumFixerMinigameManager::OnJustBeforeMiniGameDeActivated() {
    // A press can leave a continuous haptic of up to 99 seconds running, which would otherwise
    // outlast the play.
    Managers::VibrationManager::StopAllHaptics();
}

void SpectrumFixerMinigameManager::OnFinishTask() {
    if (auto* animator = _animator.Get()) animator->SetTrigger(FinishTrigger);
}

void SpectrumFixerMinigameManager::IntroAnimationEnd() {
    // Clears only bit 9 (value 512) of the mask; the other layers stay as they were.
    if (auto* camera = Camera.Get()) camera->CullingMask &= ~(1 << IntroLayer);
}

void SpectrumFixerMinigameManager::FinishGame() {
    GainScore(WinScore, FeedbackType::SmallFeedback);
    engine::Tween::DelayedCall(engine::Ref<engine::Object>(GetGameObject()), FinishDelaySeconds,
                               BindToCurrentPlay([this] { FinishMiniGame(true); }));
}

// Gives the same 120 as FinishGame but leaves the play running.
void SpectrumFixerMinigameManager::Score() {
    GainScore(WinScore, FeedbackType::SmallFeedback);
}

} // namespace MiniGame::SpectrumFixer_Minigame::SpectrumFixer_Scripts
