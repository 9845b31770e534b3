/*
 * Runs one climb from set-up to its single result. InitMiniGame clears the outcome and builds the
 * level; WinGame and FailGame both pass through Decide, which lets the first one through and stops
 * the thief, and then schedule the ending through a callback bound to the current play.
 */
#include "minigames/Climb/Climb_Minigame.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "game/CoroutineManager.h"
#include "game/GameManager.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/Climb/Climb_Thief.h"

namespace {
engine::Ref<Climb_Minigame>& CurrentInstance() {
    static engine::Ref<Climb_Minigame> instance;
    return instance;
}
} // namespace

Climb_Minigame::~Climb_Minigame() = default;

Climb_Minigame* Climb_Minigame::Instance() {
    return CurrentInstance().Get();
}

void Climb_Minigame::InitMiniGame(int levelIndex) {
    // Set before the level is built, so that objects created with it can already reach the
    // minigame through Instance.
    CurrentInstance() = this;
    _outcome = Outcome::None;
    if (auto* gameplay = _gamePlay.Get()) gameplay->InitGameplay(levelIndex);
}

// True just for the call that settles the climb. A fail that comes during the 1.5 s after a win
// gets false, so it cannot schedule a second ending.
bool Climb_Minigame::Decide(Outcome outcome) {
    if (_outcome != Outcome::None) {
        engine::Log::Warning("Climb: {0} after the climb was decided is ignored",
                             outcome == Outcome::Won ? "a win" : "a fail");
        return false;
    }
    _outcome = outcome;
    if (auto* gameplay = _gamePlay.Get())
        if (auto* thief = gameplay->Thief()) thief->Stop();
    return true;
}

void Climb_Minigame::WinGame() {
    if (!Decide(Outcome::Won)) return;
    Managers::VibrationManager::Vibrate(engine::HapticPattern::Success);
    auto finish = BindToCurrentPlay([self = engine::Ref<Climb_Minigame>(this)] {
        if (auto* me = self.Get()) me->FinishMiniGame(true);
    });
    engine::Tween::DelayedCall(engine::Ref<engine::Object>(GetGameObject()), WinFinishDelaySeconds, finish);
}

void Climb_Minigame::FailGame() {
    if (!Decide(Outcome::Failed)) return;
    // The failure buzz waits inside the delayed call, so it comes when the 2 s are over, not at
    // the fail itself.
    StartRoutine(CoroutineManager::Instance()->RunDelayedCoroutine(
        FailPopupDelaySeconds, BindToCurrentPlay([this] {
            Managers::VibrationManager::Vibrate(engine::HapticPattern::Failure);
            // Alone under the minigame harness no popup can offer the second chance.
            if (!GameManager::UIManager()) {
                FinishMiniGame(false);
                return;
            }
            OpenRewardedPopup();
        }),
        nullptr));
}
