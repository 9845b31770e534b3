/*
 * Runs one play from choosing a room to its single ending. Activation publishes this manager as
 * the running instance, clears the outcome and starts the chosen room; the thief's door contact
 * and an officer's radar contact then report back through that instance. Both endings pass through
 * DecideOutcome, so the first one claims the play, triggers its reaction in the room at once and
 * schedules the closing step EndDelaySeconds later.
 */
#include "minigames/StealthMaster/StealthMasterMiniGameManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/CoroutineManager.h"
#include "game/GameManager.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/StealthMaster/StealthLevelManager.h"

namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts {

engine::ui::Canvas* StealthMasterMiniGameManager::MiniGameCanvas() const {
    // The running manager's canvas is preferred over this object's own, so a call made on another
    // copy still gets the one in use; before any activation the own canvas is returned.
    auto* running = Instance();
    return running ? running->_stealthMasterCanvas.Get() : _stealthMasterCanvas.Get();
}

void StealthMasterMiniGameManager::OnJustBeforeMiniGameActivated(int miniGameLevelIndex) {
    _instance = this;
    _outcome = Outcome::None;
    if (_levelsList.empty()) {
        engine::Log::Error(NoLevelsError);
        return;
    }
    int count = int(_levelsList.size());
    // C++ keeps the dividend's sign in %, so the count is added and the remainder taken again.
    // With 3 rooms, index 7 gives 1, and -1 gives -1, then 2.
    int index = ((miniGameLevelIndex % count) + count) % count;
    currentLevel = _levelsList[size_t(index)];
    auto* level = currentLevel.Get();
    if (!level) {
        engine::Log::Error("StealthMasterMiniGameManager: room {0} is missing; nothing to play", index);
        return;
    }
    level->GetGameObject()->SetActive(true);
    level->Initialize();
}

void StealthMasterMiniGameManager::HandleRewardedObject() {
    if (auto* level = currentLevel.Get()) level->SetThief();
}

bool StealthMasterMiniGameManager::DecideOutcome(Outcome outcome, const char* what) {
    // The closing step waits two seconds, during which the opposite contact can still arrive; it
    // is logged and refused, and the caller then does nothing.
    if (_outcome != Outcome::None) {
        engine::Log::Warning(SecondOutcomeWarning, _outcome == Outcome::Won ? "won" : "caught", what);
        return false;
    }
    _outcome = outcome;
    return true;
}

void StealthMasterMiniGameManager::PlayerWin() {
    if (!DecideOutcome(Outcome::Won, "a win")) return;
    if (auto* level = currentLevel.Get()) level->UnlockDoor();
    Managers::VibrationManager::Vibrate(HapticPattern::Success);
    GainScore(WinScore, FeedbackType::SmallFeedback);
    StartRoutine(CoroutineManager::Instance()->RunDelayedCoroutine(
        EndDelaySeconds, BindToCurrentPlay([this] { FinishMiniGame(true); }), nullptr));
}

void StealthMasterMiniGameManager::PlayerBusted() {
    if (!DecideOutcome(Outcome::Busted, "a catch")) return;
    if (auto* level = currentLevel.Get()) level->Busted();
    Managers::VibrationManager::Vibrate(HapticPattern::Failure);
    StartRoutine(CoroutineManager::Instance()->RunDelayedCoroutine(EndDelaySeconds, BindToCurrentPlay([this] {
                                                                       // Alone under the minigame harness: no
                                                                       // popup can offer the second chance.
                                                                       if (!GameManager::UIManager()) {
                                                                           FinishMiniGame(false);
                                                                           return;
                                                                       }
                                                                       OpenRewardedPopup();
                                                                   }),
                                                                   nullptr));
}

void StealthMasterMiniGameManager::TakeCoin() {
    Managers::VibrationManager::Vibrate(HapticPattern::LightImpact);
}

void StealthMasterMiniGameManager::OnDestroy() {
    // Another manager may have been activated since, and its claim must survive the end of this
    // one.
    if (_instance.Get() == this) _instance = engine::Ref<StealthMasterMiniGameManager>();
}

} // namespace MiniGame::StealthMaster_Minigame::StealthMaster_Scripts
