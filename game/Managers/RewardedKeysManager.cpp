/*
 * Drives a level's key from the bubble to the chest room. Once the front micro game is over, a due
 * key opens the bubble overlay; a pop puts the key into the slots, and the key count's update
 * event either opens the room or adds to the per-level counter that IsKeyDue reads. The room steps
 * through Closed, Opening, Open and Closing, and OpenChestGame and CloseChestGame ignore requests
 * made in the wrong state. CheckKeysAndDo ties this to the end of a play and may hold its callback
 * until RewardedGameClosed. Initialize must run first, since it sets the instance and attaches the
 * handlers.
 */
#include "game/Managers/RewardedKeysManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics3d/Physics.h"
#include "engine/render/Camera.h"
#include "engine/store/Store.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/Level/LevelIDs.h"
#include "game/Managers/GameDataManager.h"
#include "game/Managers/LevelManager.h"
#include "game/Managers/MiniGameSystemManager.h"
#include "game/MiniGames/MiniGameManager.h"
#include "game/Utilities/SaturatingMath.h"
#include "screens/Managers/UIManager.h"
#include "screens/MetaMiniGames/ChestOpening/BaseChestBehaviour.h"
#include "screens/MetaMiniGames/ChestOpening/ChestOpeningMetaMiniGameManager.h"
#include "screens/Overlays/Floating3DItemOverlayUIElements/Floating3DRewardedKeyBubbleUIElement.h"
#include "screens/Overlays/Floating3DRewardedKeyBubbleOverlayUI.h"
#include "screens/Overlays/KeySlotsRect3DOverlayUI.h"
#include "services/QG_AnalyticsUtility.h"

namespace Managers {

namespace {
using OverlayTypes = UI::Overlays::Enums::OverlayTypes;
using MiniGame = GameMechBehaviours::MiniGames::MiniGameManager;
using GameMechBehaviours::MetaMiniGames::ChestOpening::BaseChestBehaviour;
namespace el = UI::Overlays::Floating3DItemOverlayUIElements;

UI::Overlays::KeySlotsRect3DOverlayUI* KeySlots() {
    auto* ui = GameManager::UIManager();
    return ui ? ui->GetOverlayUI<UI::Overlays::KeySlotsRect3DOverlayUI>(OverlayTypes::KeySlotsRect3DOverlayUI)
              : nullptr;
}

UI::Overlays::Floating3DRewardedKeyBubbleOverlayUI* KeyBubbleOverlay() {
    auto* ui = GameManager::UIManager();
    return ui ? ui->GetOverlayUI<UI::Overlays::Floating3DRewardedKeyBubbleOverlayUI>(
                    OverlayTypes::Floating3DRewardedKeyOverlayUI)
              : nullptr;
}

// Delayed calls use this to drop work for a minigame that has been replaced. An empty Ref gives
// false, so callers that accept "no minigame" must test for that themselves.
bool IsCurrent(const engine::Ref<MiniGame>& miniGame) {
    MiniGame* m = miniGame.Get();
    return m && !m->IsDestroying() && MiniGameSystemManager::CurrentMiniGameManager() == m;
}
} // namespace

int RewardedKeysManager::CollectedKeyCountOnThisLevel() {
    return engine::Store::GetInt(THISLEVELCOLLECTEDKEYCOUNT, 0);
}

bool RewardedKeysManager::IsThisLevelCollected() {
    return CollectedKeyCountOnThisLevel() > 0;
}

bool RewardedKeysManager::ThisLevelKeysAreEnabled() {
    auto* session = LevelManager::Session();
    return session && session->IsKeyUsingLevel();
}

RewardedKeysManager::ChestRoom* RewardedKeysManager::ChestOpeningMetaMiniGameManager() {
    auto* keys = Instance();
    return keys ? keys->_currentChestOpeningMetaMiniGameManager.Get() : nullptr;
}

// A key is due when the level uses keys, the running minigame does not handle key collection
// itself, and the saved counter is still 0. Having no current minigame does not rule a key out.
bool RewardedKeysManager::IsKeyDue() {
    if (!ThisLevelKeysAreEnabled()) return false;
    MiniGame* current = MiniGameSystemManager::CurrentMiniGameManager();
    if (current && current->HasOwnKeyCollectionImplementation()) return false;
    return !IsThisLevelCollected();
}

// The guard keeps a second call from attaching the handlers twice, which would count one key
// update as two. Without a chest room in the scene the rest still works, but no finish event is
// attached.
void RewardedKeysManager::Initialize() {
    if (_initialized) return;
    _initialized = true;
    _instance = this;
    el::Floating3DRewardedKeyBubbleUIElement::Popped.Attach(this,
                                                            &RewardedKeysManager::OnRewardedKeyBubblePopped);
    MiniGameSystemManager::MiniGameInGameKeyCollected.Attach(
        this, &RewardedKeysManager::OnMiniGameInGameKeyCollected);
    GameDataManager::KeyCountUpdated.Attach(this, &RewardedKeysManager::OnKeyCountUpdated);
    LevelManager::LevelSessionStarted.Attach(this, &RewardedKeysManager::OnLevelSessionStarted);
    LevelManager::FrontMicroGameFinished.Attach(this,
                                                &RewardedKeysManager::OnFrontMicroGameFinishedOrNeverOpened);
    LevelManager::LevelSessionCompleted.Attach(this, &RewardedKeysManager::OnLevelSessionCompleted);
    BaseChestBehaviour::ChestOpened.Attach(this, &RewardedKeysManager::OnChestOpened);
    if (auto* room = _heavenchestOpeningMetaMiniGameManager.Get())
        room->ChestGameFinished.Attach(this, &RewardedKeysManager::OnChestGameFinished);
}

void RewardedKeysManager::Start() {
    if (!GameConfig::CanShowKeySlotsOverlay()) return;
    if (auto* ui = GameManager::UIManager()) ui->OpenOverlay(OverlayTypes::KeySlotsRect3DOverlayUI);
}

// Closes a leftover bubble overlay when no key is due. Otherwise the opening is delayed, and every
// condition is checked again then, because the minigame or the counter may have changed in
// between.
void RewardedKeysManager::OnFrontMicroGameFinishedOrNeverOpened() {
    auto* ui = GameManager::UIManager();
    if (!IsKeyDue()) {
        if (ui && ui->IsOverlayOpen(OverlayTypes::Floating3DRewardedKeyOverlayUI))
            ui->CloseOverlay(OverlayTypes::Floating3DRewardedKeyOverlayUI);
        return;
    }
    engine::Ref<RewardedKeysManager> self(this);
    engine::Ref<MiniGame> miniGame(MiniGameSystemManager::CurrentMiniGameManager());
    // One physics step later, so the level has laid itself out under the bubble.
    engine::Tween::DelayedCall(self, engine::Time::FixedDeltaTime(), [self, miniGame] {
        // An empty Ref passes only while there is still no current minigame; a filled one must
        // still be the current one. A bubble asked for by one minigame therefore does not open
        // over the next.
        bool sameGame =
            miniGame.Get() ? IsCurrent(miniGame) : !MiniGameSystemManager::CurrentMiniGameManager();
        if (!self.Get() || !sameGame) return;
        if (!IsKeyDue()) return;
        // Reset comes before the open check, so an overlay that is already open also gets a fresh
        // bubble.
        if (auto* overlay = KeyBubbleOverlay()) overlay->ResetBubble();
        if (auto* ui = GameManager::UIManager();
            ui && !ui->IsOverlayOpen(OverlayTypes::Floating3DRewardedKeyOverlayUI))
            ui->OpenOverlay(OverlayTypes::Floating3DRewardedKeyOverlayUI);
    });
}

// The cast yields null for other floating items, and then no key is placed. The key object is
// handed to the slots before it is hidden, and BubblePopped is raised in either case.
void RewardedKeysManager::OnRewardedKeyBubblePopped(el::Floating3DItemOverlayUIElement* element) {
    auto* bubble = dynamic_cast<el::Floating3DRewardedKeyBubbleUIElement*>(element);
    engine::GameObject* key = bubble ? bubble->KeyObject() : nullptr;
    if (auto* slots = KeySlots(); slots && key) slots->PlaceKey(GameDataManager::KeyCount(), key, [] {});
    if (key) key->SetActive(false);
    BubblePopped.Raise();
}

// Counterpart of the bubble pop for minigames that collect the key themselves: there is no key
// object, so the slots get a screen point, without its z, and a rotation.
void RewardedKeysManager::OnMiniGameInGameKeyCollected(engine::Vector3 screenPosition,
                                                       engine::Quaternion rotation) {
    if (auto* slots = KeySlots())
        slots->PlaceKey(GameDataManager::KeyCount(), engine::Vector2(screenPosition.x, screenPosition.y),
                        rotation, [] {});
    BubblePopped.Raise();
}

// The event carries no amount, so each update that does not open the room adds one to the level's
// counter. Going from one saved key to two with the room closed moves the counter from 0 to 1, and
// IsKeyDue turns false.
void RewardedKeysManager::OnKeyCountUpdated() {
    // At or above three: a damaged, larger saved count must still open the room.
    if (GameDataManager::KeyCount() >= KeysForChestRoom && _roomState == RoomState::Closed) {
        OpenChestGame();
        return;
    }
    engine::Store::SetInt(THISLEVELCOLLECTEDKEYCOUNT, CollectedKeyCountOnThisLevel() + 1);
}

// Both early returns come before anything is changed, so a refused call leaves the time scale, the
// room state and the minigame alone.
void RewardedKeysManager::OpenChestGame() {
    if (_roomState != RoomState::Closed) return;
    ChestRoom* room = _heavenchestOpeningMetaMiniGameManager.Get();
    if (!room) {
        engine::Log::Error("RewardedKeysManager: no chest room in the scene; the keys stay saved");
        return;
    }
    _roomState = RoomState::Opening;
    // Remembered now, because another minigame may be current by the time the room switches in. It
    // may be null.
    _coveredMiniGame = MiniGameSystemManager::CurrentMiniGameManager();
    RewardedGameOpening.Raise();
    engine::Time::SetTimeScale(0);

    engine::Ref<RewardedKeysManager> self(this);
    _transformSyncWrapper.Cancel(false);
    // Runs on unscaled time, since the time scale is already 0 here. The wrapper keeps the handle
    // so that CloseChestGame and OnDestroy can cancel it.
    auto sync = engine::Tween::DelayedCall(self, engine::Time::FixedDeltaTime(),
                                           [] {
                                               engine::Physics::SyncTransforms();
                                               engine::Physics2D::SyncTransforms();
                                           })
                    .SetIgnoreTimeScale(true)
                    .SetRepeat(0)
                    .SetOnCompleteOnRepeat(true);
    _transformSyncWrapper = Utilities::TweenWrapper(sync, GetGameObject());

    if (auto* ui = GameManager::UIManager())
        ui->ShowTransition(UIManager::TransitionParticleTypes::HeavenParticles);

    // The switch happens half a second into the transition, also on unscaled time; a scaled delay
    // would not advance while the game is stopped.
    engine::Tween::DelayedCall(self, ChestRoomSwitchSeconds, [self] {
        auto* keys = self.Get();
        if (!keys) return;
        ChestRoom* room = keys->_heavenchestOpeningMetaMiniGameManager.Get();
        if (!room) return;
        // A minigame that went away meanwhile has nothing left to hide.
        if (IsCurrent(keys->_coveredMiniGame))
            ShowMiniGame(keys->_coveredMiniGame.Get(), false);
        else
            keys->_coveredMiniGame.Reset();
        keys->_currentChestOpeningMetaMiniGameManager = room;
        room->Open();
        // Set before the events are raised, so a listener that closes the room at once is not
        // turned away by CloseChestGame.
        keys->_roomState = RoomState::Open;
        RewardedGameOpened.Raise();
        ChestMiniGameOpening.Raise(room);
    }).SetIgnoreTimeScale(true);
}

// Adds up money from chests that were not opened as rewarded, primary and secondary apart. The
// totals are static and CloseChestGame does not clear them: rooms paying 100 and then 50 report
// 100 and then 150.
void RewardedKeysManager::OnChestOpened(int amount, bool isRewarded, bool gainPrimaryScore) {
    if (isRewarded) return;
    if (gainPrimaryScore)
        _sessionScoreOnlyNonRewarded += amount;
    else
        _sessionSecondaryScoreOnlyNonRewarded += amount;
}

void RewardedKeysManager::OnChestGameFinished() {
    CloseChestGame();
}

void RewardedKeysManager::CloseChestGame() {
    // Only an open room closes: a second leave, or one raised while it opens, changes nothing.
    if (_roomState != RoomState::Open) return;
    _roomState = RoomState::Closing;
    _transformSyncWrapper.Cancel(false);
    // Time must restart before the delayed call below, which runs on scaled time and would
    // otherwise never fire.
    engine::Time::SetTimeScale(1);

    QG_AnalyticsUtility::Parameters parameters;
    // Without a session the event is still sent, just without the level's index and tag.
    if (auto* session = LevelManager::Session()) {
        parameters.Set("LevelIndex", Utilities::LevelNumberOf(session->CurrentLevelIndex()));
        parameters.Set("LevelTag",
                       std::string(GameMechBehaviours::Level::Enums::NameOf(session->CurrentLevelID())));
    }
    parameters.Set("TotalPrimaryMoney", _sessionScoreOnlyNonRewarded);
    parameters.Set("TotalSecondaryMoney", _sessionSecondaryScoreOnlyNonRewarded);
    QG_AnalyticsUtility::SendEventWithParameters(ChestRoomCloseEvent, parameters, true, true);

    if (auto* ui = GameManager::UIManager())
        ui->ShowTransition(UIManager::TransitionParticleTypes::HeavenParticles);

    engine::Ref<RewardedKeysManager> self(this);
    engine::Tween::DelayedCall(self, ChestRoomSwitchSeconds, [self] {
        auto* keys = self.Get();
        if (!keys) return;
        // The minigame comes back only if it is still the current one. It is shown before the room
        // closes.
        if (IsCurrent(keys->_coveredMiniGame)) ShowMiniGame(keys->_coveredMiniGame.Get(), true);
        keys->_coveredMiniGame.Reset();
        if (auto* room = keys->_currentChestOpeningMetaMiniGameManager.Get()) room->Close();
        // Closed is set before the event, so listeners already see a room that can be opened
        // again.
        keys->_roomState = RoomState::Closed;
        RewardedGameClosed.Raise();
    });
}

// Switches the camera's whole object but only the canvas's enabled flag; the minigame object
// itself stays active. Either part may be absent.
void RewardedKeysManager::ShowMiniGame(MiniGame* miniGame, bool shown) {
    if (!miniGame) return;
    if (auto* camera = miniGame->MiniGameCamera()) camera->GetGameObject()->SetActive(shown);
    if (auto* canvas = miniGame->MiniGameCanvas()) canvas->SetEnabled(shown);
}

// Unlike the opening after the front micro game, this acts at once, needs a current minigame and
// does not reset the bubble.
void RewardedKeysManager::ReopenKeyLayer() {
    if (!MiniGameSystemManager::CurrentMiniGameManager() || !IsKeyDue()) return;
    if (auto* ui = GameManager::UIManager();
        ui && !ui->IsOverlayOpen(OverlayTypes::Floating3DRewardedKeyOverlayUI))
        ui->OpenOverlay(OverlayTypes::Floating3DRewardedKeyOverlayUI);
}

// Pops a due bubble so the level's key is not lost, then continues. With nothing to pop, onChecked
// runs at once. With two keys saved, this pop brings the third, so the callback waits for the room
// it opens. The run helper captures by reference and may only be called before this method
// returns.
void RewardedKeysManager::CheckKeysAndDo(std::function<void()> onChecked) {
    auto run = [&onChecked] {
        if (onChecked) onChecked();
    };
    RewardedKeysManager* keys = Instance();
    if (!keys || !IsKeyDue()) return run();
    auto* overlay = KeyBubbleOverlay();
    if (!overlay) return run();
    if (GameDataManager::KeyCount() == KeysForChestRoom - 1) {
        engine::Ref<MiniGame> miniGame(MiniGameSystemManager::CurrentMiniGameManager());
        // The handler must detach itself, so its subscription lives in shared storage that is
        // filled after the handler is made. Attaching precedes the pop so that no closing can be
        // missed.
        auto held = std::make_shared<engine::Subscription>();
        *held = RewardedGameClosed.Attach([held, miniGame, onChecked] {
            RewardedGameClosed.Detach(*held);
            engine::Tween::DelayedCall(HeldFinishSeconds, [miniGame, onChecked] {
                // A finish held for a minigame that is gone belongs to no one.
                if (miniGame.Get() && !IsCurrent(miniGame)) return;
                if (onChecked) onChecked();
            });
        });
        // A room state other than Closed right after the pop proves that the key opened the room.
        // If the bubble had already popped or the room stayed shut, the handler is removed and the
        // play goes on now, so onChecked does not run twice.
        if (overlay->PopIfNotPopped() && keys->_roomState != RoomState::Closed) return;
        RewardedGameClosed.Detach(*held);
        return run();
    }
    overlay->PopIfNotPopped();
    run();
}

// Clears the counter so that the next level can owe a key again.
void RewardedKeysManager::OnLevelSessionCompleted(LevelCompletionParameters) {
    engine::Store::SetInt(THISLEVELCOLLECTEDKEYCOUNT, 0);
}

void RewardedKeysManager::OnDestroy() {
    _transformSyncWrapper.Cancel(false);
    if (auto* room = _heavenchestOpeningMetaMiniGameManager.Get())
        room->ChestGameFinished.Detach(this, &RewardedKeysManager::OnChestGameFinished);
    // Clears the instance only if it is this one, so a manager that has since taken its place
    // stays registered.
    if (_instance.Get() == this) _instance.Reset();
}

} // namespace Managers
