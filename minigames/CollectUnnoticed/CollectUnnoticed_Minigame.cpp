/*
 * Starts the gameplay and turns its first reported outcome into score, animation, vibration and a
 * delayed ending. _outcome is 0 while undecided, 1 after a win and -1 after an arrest;
 * InitMiniGame resets it for the next play.
 */
#include "minigames/CollectUnnoticed/CollectUnnoticed_Minigame.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "game/CoroutineManager.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Gameplay.h"

void CollectUnnoticed_Minigame::InitMiniGame(int levelIndex) {
    // Set before the gameplay starts, because the gameplay and the items reach the minigame
    // through Instance().
    _instance = this;
    _outcome = 0;
    auto* gameplay = _gamePlay.Get();
    if (!gameplay) {
        engine::Log::Error("CollectUnnoticed: the template has no gameplay; nothing to play");
        return;
    }
    gameplay->InitGameplay(levelIndex);
}

CollectUnnoticed_Gameplay* CollectUnnoticed_Minigame::GamePlay() const {
    return _gamePlay.Get();
}

void CollectUnnoticed_Minigame::WinGame() {
    if (_outcome != 0) {
        engine::Log::Warning("CollectUnnoticed: a win after the outcome was decided is ignored");
        return;
    }
    _outcome = 1;
    // The score is paid at once; only the finish waits for the animation.
    GainScore(WinScore, FeedbackType::SmallFeedback);
    if (auto* a = _animator.Get()) a->SetTrigger("Win");
    Managers::VibrationManager::Vibrate(engine::HapticPattern::Success);
    // The delayed call is tied to this game object and bound to the current play, as the popup
    // below is, so that it belongs to the round that scheduled it.
    engine::Tween::DelayedCall(engine::Ref<engine::Object>(GetGameObject()), FinishDelay,
                               BindToCurrentPlay([this] { FinishMiniGame(true); }));
}

void CollectUnnoticed_Minigame::FailGame() {
    if (_outcome != 0) {
        engine::Log::Warning("CollectUnnoticed: an arrest after the outcome was decided is ignored");
        return;
    }
    _outcome = -1;
    if (auto* a = _animator.Get()) a->SetTrigger("Fail");
    StartRoutine(CoroutineManager::Instance()->RunDelayedCoroutine(FailPopupDelay, BindToCurrentPlay([this] {
                                                                       Managers::VibrationManager::Vibrate(
                                                                           engine::HapticPattern::Failure);
                                                                       // An arrest does not finish the minigame here; it
                                                                       // ends in the popup.
                                                                       OpenRewardedPopup();
                                                                   }),
                                                                   nullptr));
}
