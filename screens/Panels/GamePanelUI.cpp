/*
 * Keeps the in-game HUD current by listening to level, mini-game, chest-room, popup and animation
 * events from OnBeforeOpen to OnBeforeClose. Primary score events go through HeavenScoreTextChange
 * for the labels and count-up; primary and secondary ones alike go through ApplyFeedback, which
 * chooses the effect from the feedback type and the sign of the amount. A large effect passes from
 * StartLarge, which arms a delay, to ShowLarge, which raises one playing flag and starts the
 * primary animation if there is one. Tags sent back by that animation then lower the flag and hide
 * the animators.
 */
#include "screens/Panels/GamePanelUI.h"

#include "engine/core/GameObject.h"
#include "engine/text/Text.h"
#include "engine/tween/Tween.h"
#include "game/Haptics/VibrationManager.h"
#include "game/Managers/GameDataManager.h"
#include "game/Managers/LevelManager.h"
#include "game/Managers/MiniGameSystemManager.h"
#include "game/Managers/RewardedKeysManager.h"
#include "game/Utilities/Extensions.h"
#include "game/Utilities/LTweenExtension.h"
#include "screens/Popups/LevelCompletePopupUI.h"
#include "screens/Popups/LevelEndPopupUI.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace UI::Panels {

using Managers::LevelManager;
using Managers::MiniGameSystemManager;

namespace {
// This and the helpers below skip a reference that resolves to null, so a missing scene object
// drops only its own part of an update.
void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (auto* g = go.Get()) g->SetActive(active);
}
template <class C> void SetActiveOf(const engine::Ref<C>& component, bool active) {
    if (auto* c = component.Get()) c->GetGameObject()->SetActive(active);
}
template <class C> bool ActiveInHierarchy(const engine::Ref<C>& component) {
    auto* c = component.Get();
    return c && c->GetGameObject()->ActiveInHierarchy();
}
void SetLabel(const engine::Ref<engine::ui::Text>& label, std::string text) {
    if (auto* l = label.Get()) l->SetText(std::move(text));
}
void Fire(const engine::Ref<engine::Animator>& animator, std::string_view trigger) {
    if (auto* a = animator.Get()) a->SetTrigger(trigger);
}
} // namespace

// ---- Opening and closing ----

void GamePanelUI::OnBeforeOpen(const std::any&) {
    // The click listeners hold a Ref and look the panel up on each click; their subscriptions are
    // stored because RemoveListener needs them.
    engine::Ref<GamePanelUI> self(this);
    if (auto* b = _refreshLevelButton.Get())
        _refreshClick = b->OnClick.AddListener([self] {
            if (auto* p = self.Get()) p->OnRefreshButtonClicked();
        });
    if (auto* b = _vibrateButton.Get())
        _vibrateClick = b->OnClick.AddListener([self] {
            if (auto* p = self.Get()) p->OnVibrateButtonPressed();
        });
    // Every Attach from here on has a Detach with the same method in OnBeforeClose. Change them in
    // pairs, or a closed panel keeps reacting to the event.
    LevelManager::Scored.Attach(this, &GamePanelUI::OnLevelSessionScored);
    LevelManager::SecondaryScored.Attach(this, &GamePanelUI::OnLevelSessionSecondaryScored);
    LevelManager::NonMiniGameRelatedScoreUpdated.Attach(this, &GamePanelUI::OnNonMiniGameRelatedScoreUpdated);
    LevelManager::NonMiniGameRelatedSecondaryScoreUpdated.Attach(
        this, &GamePanelUI::OnNonMiniGameRelatedSecondaryScoreUpdated);
    LevelManager::LevelRestarted.Attach(this, &GamePanelUI::OnLevelRestarted);
    LevelManager::LevelSessionStarted.Attach(this, &GamePanelUI::OnLevelSessionStarted);
    MiniGameSystemManager::MiniGameStartedWithHideRestartOption.Attach(
        this, &GamePanelUI::OnMiniGameStartedWithHideRestartOption);
    MiniGameSystemManager::MiniGameFinishedWithHideRestartOption.Attach(
        this, &GamePanelUI::OnMiniGameFinishedWithHideRestartOption);
    Managers::RewardedKeysManager::RewardedGameOpened.Attach(this, &GamePanelUI::OnRewardedGameOpened);
    UI::Popups::LevelEndPopupUI::OnLevelEndPopUpOpen.Attach(this, &GamePanelUI::HideMenuOnLevelComplete);
    UI::Popups::LevelCompletePopupUI::OnLevelCompletePopUpOpen.Attach(this,
                                                                      &GamePanelUI::HideMenuOnLevelComplete);
    if (auto* r = _heavenPositiveFeedBackAnimEventTrigger.Get())
        r->AnimEventOccured.Attach(this, &GamePanelUI::OnHeavenPositiveFeedBackAnimEventOccured);
    if (auto* r = _heavenNegativeFeedBackAnimEventTrigger.Get())
        r->AnimEventOccured.Attach(this, &GamePanelUI::OnHeavenNegativeFeedBackAnimEventOccured);
    if (auto* r = _heavenSmallFeedbackParticleAnimEventTrigger.Get())
        r->AnimEventOccured.Attach(
            this, &GamePanelUI::OnHeavenSmallFeedbackParticleAnimEventTrigger_AnimEventOccured);
    // Sets the starting picture: the icon follows the saved flag, and the group is shown even if a
    // level end hid it earlier.
    HandleVibrateButtonState();
    OpenHideableObjects();
}

void GamePanelUI::OnBeforeClose() {
    // The exchange empties the stored subscription as it hands it over, so no stale one remains
    // after closing.
    if (auto* b = _refreshLevelButton.Get()) b->OnClick.RemoveListener(std::exchange(_refreshClick, {}));
    if (auto* b = _vibrateButton.Get()) b->OnClick.RemoveListener(std::exchange(_vibrateClick, {}));
    LevelManager::Scored.Detach(this, &GamePanelUI::OnLevelSessionScored);
    LevelManager::SecondaryScored.Detach(this, &GamePanelUI::OnLevelSessionSecondaryScored);
    LevelManager::NonMiniGameRelatedScoreUpdated.Detach(this, &GamePanelUI::OnNonMiniGameRelatedScoreUpdated);
    LevelManager::NonMiniGameRelatedSecondaryScoreUpdated.Detach(
        this, &GamePanelUI::OnNonMiniGameRelatedSecondaryScoreUpdated);
    LevelManager::LevelRestarted.Detach(this, &GamePanelUI::OnLevelRestarted);
    LevelManager::LevelSessionStarted.Detach(this, &GamePanelUI::OnLevelSessionStarted);
    MiniGameSystemManager::MiniGameStartedWithHideRestartOption.Detach(
        this, &GamePanelUI::OnMiniGameStartedWithHideRestartOption);
    MiniGameSystemManager::MiniGameFinishedWithHideRestartOption.Detach(
        this, &GamePanelUI::OnMiniGameFinishedWithHideRestartOption);
    Managers::RewardedKeysManager::RewardedGameOpened.Detach(this, &GamePanelUI::OnRewardedGameOpened);
    UI::Popups::LevelEndPopupUI::OnLevelEndPopUpOpen.Detach(this, &GamePanelUI::HideMenuOnLevelComplete);
    UI::Popups::LevelCompletePopupUI::OnLevelCompletePopUpOpen.Detach(this,
                                                                      &GamePanelUI::HideMenuOnLevelComplete);
    if (auto* r = _heavenPositiveFeedBackAnimEventTrigger.Get())
        r->AnimEventOccured.Detach(this, &GamePanelUI::OnHeavenPositiveFeedBackAnimEventOccured);
    if (auto* r = _heavenNegativeFeedBackAnimEventTrigger.Get())
        r->AnimEventOccured.Detach(this, &GamePanelUI::OnHeavenNegativeFeedBackAnimEventOccured);
    if (auto* r = _heavenSmallFeedbackParticleAnimEventTrigger.Get())
        r->AnimEventOccured.Detach(
            this, &GamePanelUI::OnHeavenSmallFeedbackParticleAnimEventTrigger_AnimEventOccured);
}

// ---- Buttons ----

void GamePanelUI::OnRefreshButtonClicked() {
    RestartLevelClicked.Raise();
}

void GamePanelUI::OnVibrateButtonPressed() {
    // The raise has to come first: the redraw reads the saved flag that the raise toggles, and
    // would otherwise show the old state.
    VibrationButtonClicked.Raise();
    HandleVibrateButtonState();
}

void GamePanelUI::HandleVibrateButtonState() {
    bool on = Managers::GameDataManager::IsVibrateEnabled();
    SetActive(_vibrateOn, on);
    SetActive(_vibrateOff, !on);
}

// ---- Level ----

void GamePanelUI::OnLevelSessionStarted() {
    // Without a session the old level label and total stay, but the group is still shown.
    if (auto* session = LevelManager::Session()) {
        SetLabel(_levelText, engine::Text::Format("Level {0}", session->LevelNumber()));
        // A count-up left from before would go on writing to the counter, so it is cancelled
        // before the session's score is put in directly, without counting.
        _heavenScoreTween.Cancel(false);
        _targetScore = session->Score();
        SetLabel(_currentPrimaryScoreText, engine::Text::Format("{0}", session->Score()));
    }
    OpenHideableObjects();
    SetActiveOf(_heavenSmallFeedbackParticle, false);
}

void GamePanelUI::OnLevelRestarted() {
    SetActiveOf(_heavenSmallFeedbackParticle, false);
}

void GamePanelUI::OnMiniGameStartedWithHideRestartOption() {
    SetActiveOf(_refreshLevelButton, false);
}

void GamePanelUI::OnMiniGameFinishedWithHideRestartOption() {
    SetActiveOf(_refreshLevelButton, true);
}

void GamePanelUI::OnRewardedGameOpened() {
    if (_shopOpen) return;
    ChestroomOpen = true;
    // ActiveSelf reads the button's own switch, whatever its parents' state. If a mini-game had
    // already hidden the button, restartShown is false and closing the chest room leaves it
    // hidden.
    bool restartShown = _refreshLevelButton.Get() && _refreshLevelButton->GetGameObject()->ActiveSelf();
    SetActiveOf(_refreshLevelButton, false);
    engine::Ref<GamePanelUI> self(this);
    // Listens for one closing only: the callback detaches itself, and the next opening attaches a
    // new one with its own restartShown.
    _chestRoomClosed = Managers::RewardedKeysManager::RewardedGameClosed.Attach([self, restartShown] {
        auto* p = self.Get();
        if (!p) return;
        p->ChestroomOpen = false;
        Managers::RewardedKeysManager::RewardedGameClosed.Detach(std::exchange(p->_chestRoomClosed, {}));
        SetActiveOf(p->_refreshLevelButton, restartShown);
    });
}

void GamePanelUI::HideMenuOnLevelComplete() {
    CloseHideableObjects();
}

void GamePanelUI::OpenHideableObjects() {
    SetActive(_hideableObjects, true);
}

void GamePanelUI::CloseHideableObjects() {
    SetActive(_hideableObjects, false);
}

void GamePanelUI::OnShopOpening() {
    // While this is set, OnRewardedGameOpened returns at once, leaving the restart button and
    // ChestroomOpen as they are.
    _shopOpen = true;
    CloseHideableObjects();
}

void GamePanelUI::OnShopClosing() {
    _shopOpen = false;
    OpenHideableObjects();
}

// ---- Money ----

void GamePanelUI::OnLevelSessionScored(int amount, FeedbackType feedback) {
    // Passing true means a loss scored here gets its label and trigger; for updates from outside
    // mini-games the sender decides.
    HeavenScoreTextChange(amount, true);
    ApplyFeedback(amount, feedback, true);
}

void GamePanelUI::OnNonMiniGameRelatedScoreUpdated(int amount, bool showTextChange, FeedbackType feedback) {
    HeavenScoreTextChange(amount, showTextChange);
    ApplyFeedback(amount, feedback, true);
}

void GamePanelUI::OnLevelSessionSecondaryScored(int amount, FeedbackType feedback) {
    ApplyFeedback(amount, feedback, false);
}

// The unnamed flag is ignored because no label is written for the secondary money.
void GamePanelUI::OnNonMiniGameRelatedSecondaryScoreUpdated(int amount, bool, FeedbackType feedback) {
    ApplyFeedback(amount, feedback, false);
}

bool GamePanelUI::IsCountingUp() const {
    return _heavenScoreTween.Handle().IsTweening();
}

void GamePanelUI::HeavenScoreTextChange(int amount, bool showTextChange) {
    _heavenScoreTween.Cancel(false);
    // A gain shows its label and trigger whatever showTextChange says; the flag matters only for
    // amounts of zero or less. The counter below is updated in either case.
    if (amount > 0) {
        SetLabel(_gainedPrimaryScoreText, engine::Text::Format("+{0}", amount));
        Fire(_heavenScoreAnimator, GainTrigger);
    } else if (showTextChange) {
        SetLabel(_lostPrimaryScoreText, engine::Text::Format("-{0}", std::abs(amount)));
        Fire(_heavenScoreAnimator, LossTrigger);
    }
    auto* session = LevelManager::Session();
    // The session's score is taken as the new total, so it must already include amount when the
    // event arrives. Without a session the panel adds amount to its own last target.
    _targetScore = session ? session->Score() : _targetScore + amount;
    engine::Ref<engine::ui::Text> counter = _currentPrimaryScoreText;
    // Counted as a share of the change from the exact start, in 64 bits: a
    // float cannot hold large totals, and the total never passes the int limit.
    long long target = _targetScore;
    // A gain of 50 that brings the total to 150 gives start 100, and the counter shows 125 at t
    // 0.5. A loss of 30 that leaves 70 counts from 100 down to 70.
    long long start = target - (long long)amount;
    engine::TweenHandle tween =
        engine::Tween::Value(engine::Ref<engine::Object>(GetGameObject()), 0.0f, 1.0f, CountUpSeconds,
                             [counter, start, target](float t) {
                                 long long shown = start + std::llround(double(target - start) * double(t));
                                 // The start can fall outside the valid range when amount and
                                 // total do not match: a total of 10 after a gain of 40 starts at
                                 // -30, and the label stays at 0 until t passes 0.75.
                                 shown = std::clamp<long long>(shown, 0, std::numeric_limits<int>::max());
                                 if (auto* c = counter.Get()) c->SetText(engine::Text::Format("{0}", shown));
                             })
            .SetIgnoreTimeScale(true);
    _heavenScoreTween = Utilities::LTweenExtension::GetWrapped(tween, GetGameObject());
}

// ---- Feedback ----

void GamePanelUI::ApplyFeedback(int amount, FeedbackType feedback, bool primary) {
    // None drops only the effects; the callers for the primary money have already updated the
    // counter.
    if (feedback == FeedbackType::None) return;
    if (amount > 0) {
        if (feedback == FeedbackType::SmallAndLargeFeedback) {
            PlaySmallPositive(primary);
            StartLarge(primary ? Large::HeavenPositive : Large::HellPositive);
        } else if (feedback == FeedbackType::LargeFeedback) {
            StartLarge(primary ? Large::HeavenPositive : Large::HellPositive);
        } else if (feedback == FeedbackType::SmallFeedback) {
            PlaySmallPositive(primary);
        }
        return;
    }
    // Reached for zero or negative amounts. There is no small effect for a loss, so SmallFeedback
    // does nothing here and SmallAndLargeFeedback gives just the large one.
    if (feedback == FeedbackType::SmallAndLargeFeedback || feedback == FeedbackType::LargeFeedback)
        StartLarge(primary ? Large::HeavenNegative : Large::HellNegative);
}

void GamePanelUI::PlaySmallPositive(bool primary) {
    if (primary) {
        // The object's active state serves as the playing flag. While the burst is showing, a
        // further gain neither restarts it nor vibrates; the secondary money skips this block and
        // always goes on to the haptics.
        if (ActiveInHierarchy(_heavenSmallFeedbackParticle)) return;
        SetActiveOf(_heavenSmallFeedbackParticle, true);
        Fire(_heavenSmallFeedbackParticle, PlayTrigger);
    }
    Managers::VibrationManager::TriggerVibration(HapticPattern::MediumImpact, SmallFeedbackHapticSeconds,
                                                 SmallFeedbackHapticsPerSecond, true);
}

// Returns a reference so that ShowLarge can write through it. HellNegative breaks out to the final
// return, which also gives a value outside the enum something to refer to.
bool& GamePanelUI::PlayingFlag(Large which) {
    switch (which) {
    case Large::HeavenPositive:
        return _heavenPositiveFeedbackPlaying;
    case Large::HeavenNegative:
        return _heavenNegativeFeedbackPlaying;
    case Large::HellPositive:
        return _hellPositiveFeedbackPlaying;
    case Large::HellNegative:
        break;
    }
    return _hellNegativeFeedbackPlaying;
}

// Each kind has its own wrapper, so StartLarge cancels a wait of the same kind only, and waits of
// different kinds can run side by side.
Utilities::TweenWrapper& GamePanelUI::Delay(Large which) {
    switch (which) {
    case Large::HeavenPositive:
        return _heavenPositiveDelay;
    case Large::HeavenNegative:
        return _heavenNegativeDelay;
    case Large::HellPositive:
        return _hellPositiveDelay;
    case Large::HellNegative:
        break;
    }
    return _hellNegativeDelay;
}

void GamePanelUI::StartLarge(Large which) {
    // The flag goes up in ShowLarge, not here, so a repeat during the wait passes this test and
    // starts the delay again: HeavenPositive asked for at 0 s and at 0.4 s shows at 1.1 s, not at
    // 0.7 s.
    if (PlayingFlag(which)) return;
    Delay(which).Cancel(false);
    float seconds = which == Large::HeavenPositive   ? HeavenPositiveDelay
                    : which == Large::HeavenNegative ? HeavenNegativeDelay
                    : which == Large::HellPositive   ? HellPositiveDelay
                                                     : HellNegativeDelay;
    engine::Ref<GamePanelUI> self(this);
    engine::TweenHandle delay =
        engine::Tween::DelayedCall(engine::Ref<engine::Object>(GetGameObject()), seconds, [self, which] {
            if (auto* p = self.Get()) p->ShowLarge(which);
        }).SetIgnoreTimeScale(true);
    Delay(which) = Utilities::LTweenExtension::GetWrapped(delay, GetGameObject());
    // The haptic belongs to the request, not to the showing, so it comes before the words appear,
    // and a request that restarts the wait vibrates again.
    if (which == Large::HeavenPositive || which == Large::HellPositive)
        Managers::VibrationManager::Vibrate(HapticPattern::Success);
}

void GamePanelUI::ShowLarge(Large which) {
    // Lowering all four flags before raising one keeps at most one large effect marked as playing.
    // A loss shown during a gain's animation takes over and frees the gain's flag.
    _heavenPositiveFeedbackPlaying = _heavenNegativeFeedbackPlaying = false;
    _hellPositiveFeedbackPlaying = _hellNegativeFeedbackPlaying = false;
    PlayingFlag(which) = true;
    // Both animators go off first, so the new effect replaces the old one instead of drawing over
    // it. The secondary kinds match neither branch below, so they show nothing of their own but
    // still clear a primary animation.
    DeactivateLargeAnimators();
    if (which == Large::HeavenPositive) {
        std::vector<std::string> words = _heavenPositiveFeedbacks;
        // With an empty word list the text keeps its previous content and the animation still
        // plays.
        if (!words.empty()) SetLabel(_heavenPositiveFeedbackText, Utilities::Extensions::PickRandom(words));
        SetActiveOf(_heavenPositiveFeedbackAnimator, true);
        Fire(_heavenPositiveFeedbackAnimator, SuccessTrigger);
    } else if (which == Large::HeavenNegative) {
        std::vector<std::string> words = _heavenNegativeFeedbacks;
        if (!words.empty()) SetLabel(_heavenNegativeFeedbackText, Utilities::Extensions::PickRandom(words));
        SetActiveOf(_heavenNegativeFeedbackAnimator, true);
        Fire(_heavenNegativeFeedbackAnimator, FailTrigger);
    }
}

void GamePanelUI::DeactivateLargeAnimators() {
    SetActiveOf(_heavenPositiveFeedbackAnimator, false);
    SetActiveOf(_heavenNegativeFeedbackAnimator, false);
}

// The tags do separate jobs: OverlapResetEvent lets StartLarge accept this kind again, possibly
// while the animation is still visible, and FeedBackAnimEndEvent hides the animators without
// touching the flag. An animation that never sent the reset would block its own kind until a
// different large effect was shown.
void GamePanelUI::OnHeavenPositiveFeedBackAnimEventOccured(std::string tag) {
    if (tag == FeedBackAnimEndEvent)
        DeactivateLargeAnimators();
    else if (tag == OverlapResetEvent)
        _heavenPositiveFeedbackPlaying = false;
}

void GamePanelUI::OnHeavenNegativeFeedBackAnimEventOccured(std::string tag) {
    // As in the positive handler, the end tag hides both animators, while the reset tag frees only
    // this handler's own flag.
    if (tag == FeedBackAnimEndEvent)
        DeactivateLargeAnimators();
    else if (tag == OverlapResetEvent)
        _heavenNegativeFeedbackPlaying = false;
}

void GamePanelUI::OnHeavenSmallFeedbackParticleAnimEventTrigger_AnimEventOccured(std::string tag) {
    // Hiding the object also lets the next small effect start, since PlaySmallPositive returns
    // early while it is active. A level start or restart hides it too, in case a burst was cut
    // short before its tag arrived.
    if (tag == FinishedEvent) SetActiveOf(_heavenSmallFeedbackParticle, false);
}

} // namespace UI::Panels
