/*
 * Carries one play of the minigame from creating the level to the finish. The step before
 * activation creates the level and attaches MinigameFinish to its OnFinish; the step after
 * activation schedules StartLevel, which relies on _currentLevel being set by then.
 */
#include "minigames/VaultLockPick/VaultLockPickMinigameManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "game/Utilities/LTweenExtension.h"
#include "minigames/VaultLockPick/VaultLockLevelManager.h"
#include "minigames/VaultLockPick/VaultLockPickInputManager.h"

namespace MiniGame::VaultLockPick_Minigame::VaultLockPick_Scripts {

using engine::Ref;

VaultLockLevelManager* VaultLockPickMinigameManager::CurrentLevel() const {
    return _currentLevel.Get();
}

void VaultLockPickMinigameManager::OnJustBeforeMiniGameActivated(int minigameLevelIndex) {
    if (_levelPrefabs.empty()) {
        engine::Log::Error(NoLevelsError);
        return;
    }
    int count = int(_levelPrefabs.size());
    // The second modulo brings negative indexes into range: with 3 levels, 4 gives 1 and -1 gives
    // (-1 + 3) % 3 = 2. The empty-list check above also rules out a division by zero.
    int index = ((minigameLevelIndex % count) + count) % count;
    Ref<engine::GameObject> level = engine::Instantiate(_levelPrefabs[size_t(index)], GetGameObject());
    auto* manager = level ? level->GetComponent<VaultLockLevelManager>() : nullptr;
    if (!manager) {
        engine::Log::Error("VaultLockPickMinigameManager: level template {0} has no level manager",
                           _levelPrefabs[size_t(index)].Name());
        return;
    }
    level->SetActive(true);
    // The input must be handed over before the level starts its dial, which receives it from
    // there.
    manager->InputManager = _inputManager;
    manager->OnFinish.Attach(this, &VaultLockPickMinigameManager::MinigameFinish);
    _currentLevel = manager;
}

void VaultLockPickMinigameManager::OnJustAfterMiniGameActivated() {
    // A start still pending from an earlier activation is cancelled, so that the level is not
    // started twice.
    _startWrapper.Cancel(false);
    auto action = BindToCurrentPlay([this] { StartLevel(); });
    _startWrapper = Utilities::LTweenExtension::GetWrapped(
        engine::Tween::DelayedCall(Ref<engine::Object>(GetGameObject()), StartDelaySeconds, action),
        GetGameObject());
}

void VaultLockPickMinigameManager::StartLevel() {
    auto* camera = _camera.Get();
    auto* target = _cameraTarget.Get();
    if (camera && target) {
        Ref<engine::Transform> t(camera->GetTransform());
        engine::Tween::MoveLocal(t, target->LocalPosition(), CameraMoveSeconds);
        engine::Tween::RotateLocal(t, target->EulerAngles(), CameraMoveSeconds);
    }
    // The level does not wait for the camera: the thief's walk begins along with the camera move
    // and also takes 1 s. It starts even when no camera or target is set.
    if (auto* level = _currentLevel.Get()) level->Initialize();
}

void VaultLockPickMinigameManager::MinigameFinish() {
    GainScore(WinScore, FeedbackType::SmallFeedback);
    if (auto* level = _currentLevel.Get())
        level->OnFinish.Detach(this, &VaultLockPickMinigameManager::MinigameFinish);
    auto finish = BindToCurrentPlay([this] { FinishMiniGame(true); });
    engine::Tween::DelayedCall(Ref<engine::Object>(GetGameObject()), FinishDelaySeconds, finish);
}

} // namespace MiniGame::VaultLockPick_Minigame::VaultLockPick_Scripts
