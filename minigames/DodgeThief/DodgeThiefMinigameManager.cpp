/*
 * Connects a level's life to the minigame base: it creates the level, starts it and turns its
 * first reported ending into a result. OnJustBeforeMiniGameActivated creates the level,
 * HandleRewardedObject lets it pick a thief, and OnJustAfterMiniGameActivated starts it, which
 * needs both earlier steps. Both endings go through _outcome, which is set back to None only at
 * the next activation.
 */
#include "minigames/DodgeThief/DodgeThiefMinigameManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/GameManager.h"
#include "minigames/DodgeThief/DodgeThiefCameraBehaviour.h"
#include "minigames/DodgeThief/DodgeThiefLevelManager.h"
#include "minigames/DodgeThief/DodgeThiefTapInputListener.h"
#include "minigames/DodgeThief/ThiefBodyController.h"

namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts {

using engine::Ref;

DodgeThiefLevelManager* DodgeThiefMinigameManager::CurrentLevel() const {
    return _currentLevel.Get();
}

// Null when any link is absent, for instance before HandleRewardedObject has made the level choose
// its thief.
engine::Camera* DodgeThiefMinigameManager::MiniGameCamera() const {
    auto* level = _currentLevel.Get();
    auto* thief = level ? level->Thief() : nullptr;
    auto* rig = thief ? thief->CameraBehaviour.Get() : nullptr;
    return rig ? rig->Camera.Get() : nullptr;
}

void DodgeThiefMinigameManager::OnJustBeforeMiniGameActivated(int minigameLevelIndex) {
    _outcome = Outcome::None;
    if (_levelPrefabs.empty()) {
        engine::Log::Error(NoLevelsError);
        return;
    }
    int count = int(_levelPrefabs.size());
    // The second modulo brings negative indices into range: with three levels, -1 gives -1, then
    // 2, while 7 gives 1.
    int index = ((minigameLevelIndex % count) + count) % count;
    Ref<engine::GameObject> level = engine::Instantiate(_levelPrefabs[size_t(index)], GetGameObject());
    auto* manager = level ? level->GetComponent<DodgeThiefLevelManager>() : nullptr;
    if (!manager) {
        engine::Log::Error("DodgeThiefMinigameManager: level template {0} has no level manager",
                           _levelPrefabs[size_t(index)].Name());
        return;
    }
    _currentLevel = manager;
    manager->OnDeath.Attach(this, &DodgeThiefMinigameManager::OpenRewarded);
    manager->OnSuccess.Attach(this, &DodgeThiefMinigameManager::FinishMinigameRoutine);
    manager->_tapInputListener = _inputListener;
}

void DodgeThiefMinigameManager::OnJustAfterMiniGameActivated() {
    auto* level = _currentLevel.Get();
    if (!level) return;
    // The order matters: this call attaches the handler for the rig's start event, which the vault
    // animation started next will raise.
    level->SetThiefLateCall();
    level->BeginShowingVaultSession();
}

void DodgeThiefMinigameManager::OnJustBeforeMiniGameDeActivated() {
    // Torn down at an obstacle (a restart, a reload): the slow motion must not outlive it.
    engine::Time::SetTimeScale(1.0f);
    auto* camera = MiniGameCamera();
    auto* level = _currentLevel.Get();
    auto* thief = level ? level->Thief() : nullptr;
    auto* rig = thief ? thief->CameraBehaviour.Get() : nullptr;
    // Only the position is copied; the camera keeps its rotation.
    if (camera && rig) camera->GetTransform()->SetPosition(rig->GetTransform()->Position());
}

void DodgeThiefMinigameManager::HandleRewardedObject() {
    // The base handles the reward first, and the level then reads the selected item.
    MiniGameManager::HandleRewardedObject();
    if (auto* level = _currentLevel.Get()) level->SetThief();
}

void DodgeThiefMinigameManager::OpenRewarded() {
    if (auto* level = _currentLevel.Get())
        level->OnDeath.Detach(this, &DodgeThiefMinigameManager::OpenRewarded);
    if (_outcome != Outcome::None) {
        engine::Log::Info("DodgeThiefMinigameManager: the run has already ended; the catch is ignored");
        return;
    }
    // Decided before the popup or the finish, so a success arriving while the popup is open is
    // ignored.
    _outcome = Outcome::Death;
    if (!GameManager::UIManager()) {
        // Alone under the minigame harness: no popup can offer the second chance.
        FinishMiniGame(false);
        return;
    }
    OpenRewardedPopup();
}

void DodgeThiefMinigameManager::FinishMinigameRoutine() {
    if (auto* level = _currentLevel.Get())
        level->OnSuccess.Detach(this, &DodgeThiefMinigameManager::FinishMinigameRoutine);
    if (_outcome != Outcome::None) {
        engine::Log::Info("DodgeThiefMinigameManager: the run has already ended; the success is ignored");
        return;
    }
    // Set now and not after the delay, so a catch during the 0.6 s before the finish cannot open
    // the second chance.
    _outcome = Outcome::Success;
    GainScore(WinScore, FeedbackType::SmallFeedback);
    engine::Tween::DelayedCall(Ref<engine::Object>(GetGameObject()), FinishDelaySeconds,
                               BindToCurrentPlay([this] { FinishMiniGame(true); }));
}

} // namespace MiniGame::DodgeThief_Minigame::DodgeThief_Scripts
