/*
 * Takes a minigame from activation through play to its finish, with optional micro games before
 * and after. ActivateMiniGame starts play directly or leaves that to the closing of a front micro
 * game. FinishMiniGame stores the result, gives an end micro game the chance to run, and raises
 * Finished only through the key check. After a failure, the popup's buttons and the video outcome
 * lead to a finish or a restart. A play counter and the deactivated flag tell deferred work that
 * its play is over.
 */
#include "game/MiniGames/MiniGameManager.h"

#include "ads/QG_AdUtility.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "game/Config/GameConfig.h"
#include "game/CoroutineManager.h"
#include "game/GameManager.h"
#include "game/Managers/LevelManager.h"
#include "game/Managers/MicroGameSystemManager.h"
#include "game/Managers/MiniGameSystemManager.h"
#include "game/Managers/RewardedKeysManager.h"
#include "screens/Managers/UIManager.h"
#include "screens/Popups/RewardedOptionPopupUI.h"
#include "screens/Tutorial/TutorialManager.h"

namespace GameMechBehaviours::MiniGames {

using Popup = UI::Popups::RewardedOptionPopupUI;

// ---- Activation ----

void MiniGameManager::ActivateMiniGame(int miniGameLevelIndex, bool restarted) {
    // Stored before the hook, so a minigame building its level there can already ask
    // ActivatedByRestart().
    _activatedByRestart = restarted;
    OnJustBeforeMiniGameActivated(miniGameLevelIndex);
    HandleRewardedObject();
    // When a micro game opens, OnFrontMicroGameClosed does the remaining steps. The level has been
    // built by then, as the hook above has already run.
    if (GameManager::Initialized() && TryOpenMicroGame(true, restarted)) return;

    GetGameObject()->SetActive(true);
    StartMiniGame();
    if (_hasFailScreen) AttachSecondChance();
    // Raised although no micro game was shown, so listeners waiting for it go on in both cases.
    FrontMicroGameFinished.Raise();
    OnJustAfterMiniGameActivated();
}

// True means that a micro game has taken over and the caller must stop; the matching closed
// handler continues later. False means that no handler was attached and the caller goes on itself.
bool MiniGameManager::TryOpenMicroGame(bool front, bool restarted) {
    auto* micro = GameManager::MicroGameSystemManager();
    auto* session = Managers::LevelManager::Session();
    if (!micro || !session) return false;
    // Read at the level's own token, bounds-checked: outside the order means none.
    int token = session->LevelOrderIndex();
    int entry = front ? GameConfig::FrontMicroGameAt(token) : GameConfig::EndMicroGameAt(token);
    // Entries lie one above the enum's values: entry 1 becomes value 0, and entry 0 becomes -1.
    auto wanted = Managers::MicroGameTypes(entry - 1);
    bool is2D = RewardedObjectsShowIs2D && !RewardedObjectSprites().empty();
    bool is3D = RewardedObjectsShowIs3D && !RewardedGameObjects().empty();
    // The restart flag counts only for the front. A restarted level is therefore not refused an
    // end micro game on that ground.
    if (!micro->CheckMicroGameCanBeOpened(_hasRewardedObjects, _gameType, wanted, front, is2D, is3D,
                                          ObjectPrizeForSashimiWithMoney, front ? restarted : false))
        return false;
    MicroGameManager* game = micro->InstantiateMicroGame(front);
    if (!game) return false;
    _microGameManager = game;
    if (front) {
        // A 2D micro game copies the minigame's camera, so the minigame must be there.
        if (game->IsDrawnIn2D()) GetGameObject()->SetActive(true);
        // Started is raised here and again in OnFrontMicroGameClosed, so its listeners are called
        // twice when a front micro game opens.
        StartMiniGame();
        micro->MicroGameStarted.Attach(this, &MiniGameManager::OnFrontMicroGameStarted);
        micro->MicroGameFinished.Attach(this, &MiniGameManager::OnFrontMicroGameClosed);
    } else {
        micro->MicroGameStarted.Attach(this, &MiniGameManager::OnEndMicroGameStarted);
        micro->MicroGameFinished.Attach(this, &MiniGameManager::OnEndMicroGameClosed);
    }
    // Moves the micro game to the last place among its siblings: with four children that is index
    // 3.
    if (auto* go = game->GetGameObject(); go && go->Parent())
        go->SetSiblingIndex(go->Parent()->ChildCount() - 1);
    // Comes after the attaching above, since a start raised during this call would otherwise be
    // missed.
    micro->StartMicroGame(_gameType);
    return true;
}

// Handles one start only. Each opening attaches anew, so a handler left behind would also answer
// the next one.
void MiniGameManager::OnFrontMicroGameStarted() {
    if (auto* micro = GameManager::MicroGameSystemManager())
        micro->MicroGameStarted.Detach(this, &MiniGameManager::OnFrontMicroGameStarted);
    FrontMicroGameStarted.Raise();
}

void MiniGameManager::OnFrontMicroGameClosed() {
    GetGameObject()->SetActive(true);
    StartMiniGame();
    if (_hasFailScreen) AttachSecondChance();
    if (auto* micro = GameManager::MicroGameSystemManager())
        micro->MicroGameFinished.Detach(this, &MiniGameManager::OnFrontMicroGameClosed);
    FrontMicroGameFinished.Raise();
    // Repeated because the micro game may have changed the selected item since ActivateMiniGame
    // showed it.
    HandleRewardedObject();
    OnJustAfterMiniGameActivated();
    _microGameManager.Reset();
}

void MiniGameManager::DeActivateMiniGame() {
    // From here on no deferred work of this instance may act.
    _isDeactivated = true;
    OnJustBeforeMiniGameDeActivated();
    if (_hasFailScreen) DetachSecondChance();
    // Raised on every deactivation, whether or not an end micro game was shown.
    EndMicroGameFinished.Raise();
    GetGameObject()->SetActive(false);
    OnJustAfterMiniGameDeActivated();
}

// ---- Play ----

void MiniGameManager::StartMiniGame() {
    Started.Raise();
}

void MiniGameManager::GainScore(int scoreAmount, FeedbackType feedbackList) {
    if (Scored.HasSubscribers()) Scored.Raise(scoreAmount, feedbackList);
}

void MiniGameManager::GainSecondaryScore(int scoreAmount, FeedbackType feedbackList) {
    if (SecondaryScored.HasSubscribers()) SecondaryScored.Raise(scoreAmount, feedbackList);
}

void MiniGameManager::CollectKey(engine::Transform* keyTransform) {
    // Without a listener the key is dropped before the camera is asked for, so no warning is
    // logged either.
    if (!keyTransform || !InGameKeyCollected.HasSubscribers()) return;
    engine::Camera* camera = MiniGameCamera();
    if (!camera) {
        engine::Log::Warning("CollectKey: {0} has no camera to place the key on screen", TypeName());
        return;
    }
    InGameKeyCollected.Raise(camera->WorldToScreenPoint(keyTransform->Position()), keyTransform->Rotation());
}

void MiniGameManager::FinishMiniGame(bool isSuccessful, FinishParameters parameters) {
    if (_isFinished) return;
    // IsFinished() is still false for these listeners. They must not call FinishMiniGame, because
    // the guard above does not hold yet.
    OnBeginningFinished.Raise();
    _isFinished = true;
    _isFinishedSuccessfully = isSuccessful;
    // The result is kept in members because an end micro game or the key check can delay Finished
    // until long after this call has returned.
    _finishParams = std::move(parameters);
    if (auto* tutorial = GameManager::TutorialManager()) tutorial->HideHand();
    // If one opens, OnEndMicroGameClosed picks up at the key check.
    if (GameManager::Initialized() && TryOpenMicroGame(false, false)) return;
    RunKeyCheckThenFinish();
}

void MiniGameManager::OnEndMicroGameStarted() {
    if (auto* micro = GameManager::MicroGameSystemManager())
        micro->MicroGameStarted.Detach(this, &MiniGameManager::OnEndMicroGameStarted);
    EndMicroGameStarted.Raise();
}

void MiniGameManager::OnEndMicroGameClosed() {
    if (auto* micro = GameManager::MicroGameSystemManager())
        micro->MicroGameFinished.Detach(this, &MiniGameManager::OnEndMicroGameClosed);
    EndMicroGameFinished.Raise();
    _microGameManager.Reset();
    RunKeyCheckThenFinish();
}

void MiniGameManager::RunKeyCheckThenFinish() {
    // The key check may hold the finish for the chest room; a restart in the
    // meantime must not let this play's finish act on the next one.
    Managers::RewardedKeysManager::CheckKeysAndDo(BindToCurrentPlay([this] { RaiseFinished(); }));
}

void MiniGameManager::RaiseFinished() {
    Finished.Raise(_isFinishedSuccessfully, _finishParams);
}

void MiniGameManager::RestartMiniGame() {
    _isFinished = false;
    // Cuts off work bound to the earlier play: an action bound at serial 0 finds 1 here and is
    // dropped. The deactivated flag is left alone, so a restart does not revive a closed instance.
    ++_playSerial;
    RestartedInternally.Raise();
}

std::function<void()> MiniGameManager::BindToCurrentPlay(std::function<void()> action) {
    // A Ref instead of a bare pointer lets the wrapper find out, when it finally runs, that the
    // instance is gone.
    engine::Ref<MiniGameManager> self(this);
    uint64_t serial = _playSerial;
    return [self, serial, action = std::move(action)] {
        MiniGameManager* m = self.Get();
        if (!m || m->IsDestroying() || m->_isDeactivated || m->_playSerial != serial || !action) return;
        // Tested only when a runner exists; a minigame running alone has none, and its deferred
        // work must still act.
        if (Managers::MiniGameSystemManager::Instance() &&
            Managers::MiniGameSystemManager::CurrentMiniGameManager() != m)
            return;
        action();
    };
}

// ---- Second chance ----

void MiniGameManager::AttachSecondChance() {
    if (!_secondChanceAttached) {
        _secondChanceAttached = true;
        QG_AdUtility::OnRewardedAdWatched.Attach(this, &MiniGameManager::OnRewardedAdWatched);
        Popup::WatchRewardedButtonClicked.Attach(this, &MiniGameManager::OnRewardedPressed);
        Popup::NoThanksClicked.Attach(this, &MiniGameManager::OnNoThanksPressed);
    }
    // Read on every call, even when the handlers are already attached.
    _useSkipFailScreen = GameConfig::UseSkipFailScreen();
}

void MiniGameManager::DetachSecondChance() {
    // The ad and popup events belong to no instance. A handler left attached would let this
    // minigame react to buttons and videos of a later one.
    if (!_secondChanceAttached) return;
    _secondChanceAttached = false;
    QG_AdUtility::OnRewardedAdWatched.Detach(this, &MiniGameManager::OnRewardedAdWatched);
    Popup::WatchRewardedButtonClicked.Detach(this, &MiniGameManager::OnRewardedPressed);
    Popup::NoThanksClicked.Detach(this, &MiniGameManager::OnNoThanksPressed);
}

void MiniGameManager::OpenRewardedPopup() {
    auto* ui = GameManager::UIManager();
    if (!ui) return; // alone under the test harness: nobody shows a popup
    // This flag also decides how OnRewardedAdWatched and OnNoThanksPressed read the answer, so
    // popup and handlers must change together.
    ui->ChangeToPopup(_useSkipFailScreen ? Managers::UIManager::PopupTypes::HellRewardedOptionPopup
                                         : Managers::UIManager::PopupTypes::HeavenRewardedOptionPopup);
}

void MiniGameManager::OnRewardedPressed() {
    std::string placement(Managers::NameOf(_gameType));
    // A show that did not start yields no outcome; waiting for one would
    // leave the level hanging, so it counts as a video not watched.
    if (!QG_AdUtility::ShowRewardedAd(placement))
        OnRewardedAdWatched(std::string(), placement, AdResult::NONE);
}

void MiniGameManager::OnRewardedAdWatched(std::string, std::string from, AdResult result) {
    // Videos of micro games carry a longer placement, the minigame kind's name plus their own, and
    // are passed over here.
    if (from != Managers::NameOf(_gameType)) return;
    bool rewarded = result == AdResult::REWARD;
    bool winByVideo = _useSkipFailScreen;
    // The other two pairs restart: a reward in retry mode grants another try, and a missing reward
    // in skip mode sends the player back to the level.
    if (rewarded == winByVideo) {
        // Skip mode, rewarded: the level counts as won; retry mode, not rewarded: lost.
        FinishMiniGame(rewarded, std::nullopt);
    } else {
        RestartMiniGame();
    }
}

void MiniGameManager::OnNoThanksPressed() {
    // In skip mode, declining the video means playing the level again; in retry mode it means
    // losing, after a short delay.
    if (_useSkipFailScreen) {
        RestartMiniGame();
        return;
    }
    auto* runner = CoroutineManager::Instance();
    StartRoutine(runner->RunDelayedCoroutine(
        NoThanksFailDelaySeconds, BindToCurrentPlay([this] { FinishMiniGame(false, std::nullopt); }),
        nullptr));
}

} // namespace GameMechBehaviours::MiniGames
