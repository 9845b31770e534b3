/*
 * Leads the phone minigame from the pattern stage through the PIN stage to a won finish.
 * Activation publishes Instance and subscribes to both stages. The solved pattern swaps the cheat
 * papers and starts the phone's animator, and the right PIN opens the home page and, after a
 * delay, brings the thief back. ThiefAnimationRelay then reaches FinishGame through Instance,
 * which pays the score and closes the play after a further delay.
 */
#include "minigames/PhonePassword/PhonePasswordMinigameManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "minigames/PhonePassword/LockLineManager.h"
#include "minigames/PhonePassword/LockPasswordManager.h"

namespace MiniGame::PhonePassword_Minigame::PhonePassword_Scripts {

using engine::Ref;

void PhonePasswordMinigameManager::OnJustBeforeMiniGameActivated(int) {
    // Has to be set before the thief's finish is relayed, since ThiefAnimationRelay finds the game
    // only through it.
    Instance = this;
    if (auto* line = _lockLineManager.Get())
        line->PhoneUnlocked.Attach(this, &PhonePasswordMinigameManager::OnLineUnlocked);
    if (auto* pin = _lockPasswordManager.Get())
        pin->PhoneUnlocked.Attach(this, &PhonePasswordMinigameManager::OnPhoneUnlocked);
}

void PhonePasswordMinigameManager::OnDestroy() {
    // Cleared only while it still points here, so destroying an older manager does not wipe out
    // one activated since.
    if (Instance == this) Instance = nullptr;
    MiniGameManager::OnDestroy();
}

void PhonePasswordMinigameManager::IntroAnimationEnd() {
    if (auto* phone = _phone.Get()) phone->SetActive(true);
    if (auto* animated = _animatedPhone.Get()) animated->SetActive(false);
    // Stays off during both stages until OnPhoneUnlocked enables it again for the ending.
    if (auto* main = _mainAnimator.Get()) main->SetEnabled(false);
}

void PhonePasswordMinigameManager::DisableThief() {
    if (auto* thief = _thief.Get()) thief->SetActive(false);
}

void PhonePasswordMinigameManager::Score() {
    GainScore(WinScore, FeedbackType::SmallFeedback);
}

void PhonePasswordMinigameManager::FinishGame() {
    // The score is paid at once and only the end of the play waits. Score pays the same amount
    // without ending anything.
    GainScore(WinScore, FeedbackType::SmallFeedback);
    // The callback is bound to the current play, so a delay left over from one play does not
    // finish a later one.
    engine::Tween::DelayedCall(Ref<engine::Object>(GetGameObject()), FinishDelaySeconds,
                               BindToCurrentPlay([this] { FinishMiniGame(true); }));
}

void PhonePasswordMinigameManager::OnLineUnlocked() {
    // Each unlock handler detaches itself when it runs, so its stage is answered once per
    // subscription.
    if (auto* line = _lockLineManager.Get())
        line->PhoneUnlocked.Detach(this, &PhonePasswordMinigameManager::OnLineUnlocked);
    // The tween may outlive this manager, so the callback holds a Ref and checks it instead of
    // using a bare this.
    Ref<PhonePasswordMinigameManager> self(this);
    if (auto* linePaper = _cheatLinePaper.Get()) {
        // The number paper appears only after the line paper has shrunk to nothing, so the two
        // hints do not overlap. Without a line paper this swap is skipped, but the phone's
        // animator still starts.
        engine::Tween::Scale(Ref<engine::Transform>(linePaper->GetTransform()), engine::Vector3::Zero(),
                             PaperSeconds)
            .AddOnComplete([self] {
                auto* me = self.Get();
                auto* numberPaper = me ? me->_cheatNumberPaper.Get() : nullptr;
                if (!numberPaper) return;
                numberPaper->SetActive(true);
                engine::Tween::Scale(Ref<engine::Transform>(numberPaper->GetTransform()),
                                     engine::Vector3::One() * NumberPaperScale, PaperSeconds)
                    .SetEase(engine::Ease::OutBack);
            });
    }
    if (auto* phone = _phoneAnimator.Get()) phone->SetEnabled(true);
}

void PhonePasswordMinigameManager::OnPhoneUnlocked() {
    if (auto* pin = _lockPasswordManager.Get())
        pin->PhoneUnlocked.Detach(this, &PhonePasswordMinigameManager::OnPhoneUnlocked);
    if (auto* phone = _phoneAnimator.Get()) phone->SetTrigger(Homepage);
    // Leaves time for the home page before the thief returns; like the finish, the call belongs to
    // the current play.
    engine::Tween::DelayedCall(Ref<engine::Object>(GetGameObject()), ThiefReturnSeconds,
                               BindToCurrentPlay([this] {
                                   if (auto* thief = _thief.Get()) thief->SetActive(true);
                                   if (auto* main = _mainAnimator.Get()) {
                                       // Switched off by IntroAnimationEnd, so it is enabled
                                       // before it gets its trigger. The thief's own animator
                                       // receives the same trigger in this callback, which starts
                                       // both parts of the ending together.
                                       main->SetEnabled(true);
                                       main->SetTrigger(Finish);
                                   }
                                   if (auto* thief = _thiedAnimator.Get()) thief->SetTrigger(Finish);
                               }));
}

// Carries the finish from the thief's side to the manager without a reference of its own. If no
// manager is active it logs an error and nothing is paid.
void ThiefAnimationRelay::FinishGame() {
    if (auto* game = PhonePasswordMinigameManager::Instance)
        game->FinishGame();
    else
        engine::Log::Error("ThiefAnimationRelay: no PhonePassword minigame to finish");
}

} // namespace MiniGame::PhonePassword_Minigame::PhonePassword_Scripts
