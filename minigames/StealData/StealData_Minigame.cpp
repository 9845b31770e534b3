/*
 * Turns the level's result into the minigame's outcome. InitMiniGame publishes the instance,
 * clears the outcome and sets up the gameplay; later WinGame or FailGame decides the outcome and
 * starts a delayed follow-up, finishing the game or opening the rewarded popup. Both share
 * _outcome, so the first call holds.
 */
#include "minigames/StealData/StealData_Minigame.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "game/CoroutineManager.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/StealData/StealData_Gameplay.h"
#include "minigames/StealData/StealData_Level.h"

void StealData_Minigame::InitMiniGame(int index) {
    _instance = this;
    // Cleared before the checks below can return; otherwise an earlier result would make WinGame
    // and FailGame ignore the new play.
    _outcome = 0;
    auto* gameplay = _gamePlay.Get();
    if (!gameplay) {
        engine::Log::Error("{0}: the template has no gameplay; nothing to play", _variant.Name);
        return;
    }
    if (!gameplay->InitGameplay(index)) return;
    // The diamond set's one thief is set up with the level; the first set's waits for the skin.
    if (!_variant.ThiefBySkin)
        if (auto* level = gameplay->CurrentLevel()) level->SetThief();
}

// The diamond set returns at once, since InitMiniGame has already set its thief.
void StealData_Minigame::HandleRewardedObject() {
    if (!_variant.ThiefBySkin) return;
    if (auto* gameplay = _gamePlay.Get())
        if (auto* level = gameplay->CurrentLevel()) level->SetThief();
}

void StealData_Minigame::WinGame() {
    // 0 is undecided, 1 won, -1 busted. A bust during the wait before FinishMiniGame is thus
    // dropped and cannot open the popup over a win.
    if (_outcome != 0) {
        engine::Log::Warning("{0}: a win after the outcome was decided is ignored", _variant.Name);
        return;
    }
    _outcome = 1;
    GainScore(StealDataVariant::WinScore, FeedbackType::SmallFeedback);
    if (auto* a = _animator.Get()) a->SetTrigger("Win");
    Managers::VibrationManager::Vibrate(engine::HapticPattern::Success);
    engine::Tween::DelayedCall(engine::Ref<engine::Object>(GetGameObject()), StealDataVariant::FinishDelay,
                               BindToCurrentPlay([this] { FinishMiniGame(true); }));
}

void StealData_Minigame::FailGame() {
    if (_outcome != 0) {
        engine::Log::Warning("{0}: a bust after the outcome was decided is ignored", _variant.Name);
        return;
    }
    _outcome = -1;
    if (auto* a = _animator.Get()) a->SetTrigger("Fail");
    StartRoutine(CoroutineManager::Instance()->RunDelayedCoroutine(
        StealDataVariant::FailPopupDelay, BindToCurrentPlay([this] {
            Managers::VibrationManager::Vibrate(engine::HapticPattern::Failure);
            OpenRewardedPopup();
        }),
        nullptr));
}

StealData_Gameplay* StealData_Minigame::Gameplay() const {
    return _gamePlay.Get();
}
