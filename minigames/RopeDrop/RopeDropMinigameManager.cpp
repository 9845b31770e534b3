/*
 * Runs a RopeDrop play by wiring one level instance to the minigame hooks. The hook before
 * activation finds or builds the level and copies its character, rig and camera into the manager's
 * fields; the hook after it shows the tutorial through that camera, so the order matters. From
 * then on the character's events drive everything: Died and Won move the camera, while
 * DiedFinished and WonFinished settle the result.
 */
#include "minigames/RopeDrop/RopeDropMinigameManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/GameManager.h"
#include "minigames/RopeDrop/RopeDropCamera.h"
#include "minigames/RopeDrop/RopeDropCharacter.h"
#include "minigames/RopeDrop/RopeDropInput.h"
#include "minigames/RopeDrop/RopeDropLevelData.h"

namespace RopeDrop {

void RopeDropMinigameManager::OnJustBeforeMiniGameActivated(int minigameLevelIndex) {
    _tuto = GetComponent<GameMechBehaviours::Tutorial::EasyTutorialHandler>();
    // A level that is already set is reused, so the index only counts when one has to be built.
    if (!_currentLevel) {
        if (_levels.empty()) {
            engine::Log::Error("RopeDropMinigameManager: no levels; nothing to play");
            return;
        }
        int count = int(_levels.size());
        // Wraps any index into the list, negatives included: with 3 levels, 7 gives 1, and -1
        // gives (-1 + 3) % 3 = 2. Without the added count, -1 would stay negative and become a
        // huge size_t.
        int index = ((minigameLevelIndex % count) + count) % count;
        engine::Ref<engine::GameObject> level = engine::Instantiate(_levels[size_t(index)], GetGameObject());
        if (level) {
            level->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
            _currentLevel = level->GetComponent<RopeDropLevelData>();
        }
        if (!_currentLevel) {
            engine::Log::Error("RopeDropMinigameManager: level {0} has no level data", index);
            return;
        }
    }
    auto* level = _currentLevel.Get();
    _character = level->Character;
    if (auto* character = _character.Get()) {
        character->Initialize(_inputManager.Get());
        character->DiedFinished.Attach(this, &RopeDropMinigameManager::OnCharacterDiedFinished);
        character->Died.Attach(this, &RopeDropMinigameManager::OnCharacterDied);
        character->WonFinished.Attach(this, &RopeDropMinigameManager::OnCharacterWonFinished);
        character->Won.Attach(this, &RopeDropMinigameManager::OnCharacterWon);
        character->CloseTuto.Attach(this, &RopeDropMinigameManager::OnCloseTuto);
    }
    _ropeCamera = level->RopeCamera;
    _camera = level->Camera;
    if (auto* rig = _ropeCamera.Get()) rig->Initialize(level->CameraFollowTransform.Get());
    // The canvas sits on the input object's parent and needs the level's camera, which is known
    // only once the level has been found or built.
    if (auto* input = _inputManager.Get()) {
        auto* parent = input->GetTransform()->Parent();
        auto* canvas = parent ? parent->GetGameObject()->GetComponent<engine::ui::Canvas>() : nullptr;
        if (canvas) canvas->WorldCamera = _camera;
    }
}

void RopeDropMinigameManager::OnJustAfterMiniGameActivated() {
    if (auto* tuto = _tuto.Get()) tuto->ShowWithCustomCamera(0, _camera, TutorialDelaySeconds);
}

void RopeDropMinigameManager::OnJustBeforeMiniGameDeActivated() {
    if (auto* character = _character.Get()) {
        character->DiedFinished.Detach(this, &RopeDropMinigameManager::OnCharacterDiedFinished);
        character->Died.Detach(this, &RopeDropMinigameManager::OnCharacterDied);
        character->WonFinished.Detach(this, &RopeDropMinigameManager::OnCharacterWonFinished);
        character->Won.Detach(this, &RopeDropMinigameManager::OnCharacterWon);
        // The handlers above come off first, so these events can't reach the manager from a
        // character being destroyed.
        character->Destroy();
    }
}

void RopeDropMinigameManager::TakeTheCameraOff() {
    // Under the manager the rig no longer moves with its former parent, so the death or win move
    // has it to itself.
    if (auto* rig = _ropeCamera.Get()) rig->GetTransform()->SetParent(GetTransform(), true);
}

void RopeDropMinigameManager::OnCharacterDied() {
    TakeTheCameraOff();
    if (auto* rig = _ropeCamera.Get()) rig->OnDeath();
}

void RopeDropMinigameManager::OnCharacterDiedFinished() {
    // The play ends as lost here only without a UI manager; otherwise it stays open while the
    // popup is up.
    if (!GameManager::UIManager()) {
        // Alone under the minigame harness: no popup can offer the second chance.
        FinishMiniGame(false);
        return;
    }
    OpenRewardedPopup();
}

void RopeDropMinigameManager::OnCharacterWon() {
    TakeTheCameraOff();
    if (auto* rig = _ropeCamera.Get()) rig->OnWin();
    // The score is paid at the win itself; the play ends later, in OnCharacterWonFinished.
    GainScore(WinScore, FeedbackType::SmallFeedback);
}

void RopeDropMinigameManager::OnCharacterWonFinished() {
    FinishMiniGame(true);
}

void RopeDropMinigameManager::OnCloseTuto() {
    // Detaching on the first call makes this a one-shot, so later CloseTuto events don't finish
    // the tutorial again.
    if (auto* character = _character.Get())
        character->CloseTuto.Detach(this, &RopeDropMinigameManager::OnCloseTuto);
    if (auto* tuto = _tuto.Get()) tuto->Finish();
}

} // namespace RopeDrop
