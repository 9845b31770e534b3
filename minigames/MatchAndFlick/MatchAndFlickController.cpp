/*
 * Referees the match game: the player object handles the shots, while this code counts hits and
 * misses and decides between another match, a win and a loss. Init must run first, as it sets
 * Instance and hands the player its input. Finish and Fail both set _over, which closes the shot
 * entry points and also withholds a control start still waiting on its delay.
 */
#include "minigames/MatchAndFlick/MatchAndFlickController.h"

#include "engine/core/GameObject.h"
#include "engine/extras/SplineRenderer.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "minigames/MatchAndFlick/PlayerController.h"

namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts {

using engine::Ref;

void MatchAndFlickController::Init(int) {
    _instance = this;
    auto* player = _playerController.Get();
    if (!player) {
        engine::Log::Error("MatchAndFlickController: no player; nothing to aim");
        return;
    }
    player->Init(_inputHandler.Get());
    Ref<MatchAndFlickController> self(this);
    engine::Tween::DelayedCall(GetGameObject(), ControlDelaySeconds, [self] {
        auto* me = self.Get();
        auto* p = me ? me->_playerController.Get() : nullptr;
        // A game decided before the delay is over stays without control.
        if (p && !me->_over) p->Control_Start();
    });
}

bool MatchAndFlickController::Ended(const char* what) const {
    if (!_over) return false;
    engine::Log::Info("MatchAndFlickController: the game is over; the {0} is ignored", what);
    return true;
}

// The win is tested before the matches left: after three hits and four misses, a hit on the last
// match brings the count to 4 and wins with none remaining.
void MatchAndFlickController::OnTargetShoot() {
    if (Ended("hit")) return;
    Managers::VibrationManager::Vibrate(engine::HapticPattern::Success);
    --_remainShoots;
    ++_successShoot;
    if (_successShoot == _successShootTarget)
        Finish();
    else if (_remainShoots > 0)
        NewShootPreparation();
    else
        Fail();
}

void MatchAndFlickController::OnMissShoot() {
    if (Ended("miss")) return;
    Managers::VibrationManager::Vibrate(engine::HapticPattern::Failure);
    --_remainShoots;
    if (_remainShoots > 0)
        NewShootPreparation();
    else
        Fail();
}

void MatchAndFlickController::NewShootPreparation() {
    if (auto* player = _playerController.Get()) player->NewMatch();
}

void MatchAndFlickController::Fail() {
    // Set before the player is stopped, so a shot reported during the shutdown is ignored and
    // cannot end the game twice.
    _over = true;
    if (auto* player = _playerController.Get()) {
        player->Control_Stop();
        // The spent match does not hang where it met its end.
        player->StopMatch();
    }
    OnFail.Raise();
}

void MatchAndFlickController::Finish() {
    _over = true;
    auto* player = _playerController.Get();
    // A missing player skips only this clean-up; the score and the finish still follow.
    if (player) {
        if (auto* crosshair = player->Crosshair()) crosshair->SetActive(false);
        player->Control_Stop();
        player->StopMatch();
        if (auto* path = player->GetSplineRenderer()) path->GetGameObject()->SetActive(false);
    }
    OnScore.Raise();
    Ref<MatchAndFlickController> self(this);
    engine::Tween::DelayedCall(GetGameObject(), EndDelaySeconds, [self] {
        auto* me = self.Get();
        if (!me) return;
        // The animator is optional: without it OnFinish still comes, 0.2 + 1 = 1.2 s after
        // OnScore.
        if (auto* animator = me->_finishAnimator.Get()) animator->SetTrigger(EndTrigger);
        engine::Tween::DelayedCall(me->GetGameObject(), FinishDelaySeconds, [self] {
            if (auto* again = self.Get()) again->OnFinish.Raise();
        });
    });
}

} // namespace MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts
