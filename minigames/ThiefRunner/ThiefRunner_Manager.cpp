/*
 * Connects the play to the minigame base. InitializeGame subscribes to the two outcome events and
 * then builds the street, and HandleRewardedObject selects the skin and adopts its camera. Each
 * outcome handler starts a delayed step, whose callback goes through BindToCurrentPlay.
 */
#include "minigames/ThiefRunner/ThiefRunner_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/CoroutineManager.h"
#include "game/GameManager.h"
#include "minigames/ThiefRunner/ThiefRunner_Gameplay.h"
#include "minigames/ThiefRunner/ThiefRunner_ThiefController.h"

void ThiefRunner_Manager::InitializeGame(int index) {
    auto* gameplay = _gamePlay.Get();
    if (!gameplay) return;
    // Detaching first keeps one subscription per event when the game is initialized again;
    // otherwise a single win would score twice.
    gameplay->GameFinished.Detach(this, &ThiefRunner_Manager::FinishGame);
    gameplay->GameFailed.Detach(this, &ThiefRunner_Manager::FailGame);
    gameplay->GameFinished.Attach(this, &ThiefRunner_Manager::FinishGame);
    gameplay->GameFailed.Attach(this, &ThiefRunner_Manager::FailGame);
    gameplay->InitializeGamePlay(index);
}

void ThiefRunner_Manager::HandleRewardedObject() {
    auto* gameplay = _gamePlay.Get();
    if (!gameplay) return;
    gameplay->SetThief();
    // Each skin has its own camera, so the reference is refreshed after SetThief. If the animator
    // or a camera beneath it is absent, the previous camera stays.
    if (auto* animator = gameplay->CameraAnimator())
        if (auto* camera = animator->GetGameObject()->GetComponentInChildren<engine::Camera>())
            _camera = camera;
}

void ThiefRunner_Manager::FinishGame() {
    // The score is granted at the finish line itself; only the end of the play waits.
    GainScore(WinScore, FeedbackType::SmallFeedback);
    // The callback holds a checked reference, since the manager may be gone when the delay ends.
    auto finish = BindToCurrentPlay([self = engine::Ref<ThiefRunner_Manager>(this)] {
        if (auto* me = self.Get()) me->FinishMiniGame(true);
    });
    engine::Tween::DelayedCall(engine::Ref<engine::Object>(GetGameObject()), FinishDelaySeconds, finish);
}

void ThiefRunner_Manager::FailGame() {
    StartRoutine(CoroutineManager::Instance()->RunDelayedCoroutine(FailPopupDelaySeconds,
                                                                   BindToCurrentPlay([this] {
                                                                       // Tested when the delay has run out, not at the
                                                                       // moment of the arrest.
                                                                       if (!GameManager::UIManager()) {
                                                                           // Alone under the minigame
                                                                           // harness: no popup can offer the
                                                                           // second chance.
                                                                           FinishMiniGame(false);
                                                                           return;
                                                                       }
                                                                       OpenRewardedPopup();
                                                                   }),
                                                                   nullptr));
}
