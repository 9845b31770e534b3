/*
 * Runs one visit to the wheel, from free spins to the mega spin and closing. The activation hooks
 * choose the level, subscribe to its events and bring in the free wheel; after that, clicks and
 * wheel events drive everything. _currentIsRewarded tells the shared handlers which wheel is in
 * play, and _animInProgress makes them ignore taps during movement. A null _currentLevel means
 * there is no usable set-up, so the hook that sets it must run before the others.
 */
#include "screens/MicroGames/WheelOfFortune/WheelOfFortuneManager.h"

#include "ads/QG_AdUtility.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/tween/Tween.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/Haptics/VibrationManager.h"
#include "game/Managers/GameDataManager.h"
#include "game/Managers/MiniGameSystemManager.h"
#include "game/Managers/RewardedObjectManager.h"
#include "screens/MicroGames/WheelOfFortune/Slice.h"

namespace MiniGame::WheelOfFortune_Minigame::WheelOfFortune_Scripts {

namespace {

// Collects the ids of locked items in ascending order. A missing manager gives an empty list,
// which the caller treats like having nothing locked.
std::vector<int> LockedItems(Managers::MiniGameTypes type) {
    std::vector<int> locked;
    auto* items = GameManager::RewardedObjectManager();
    if (!items) return locked;
    for (int id = 0; id < items->GetItemCount(type); ++id)
        if (items->GetItemData(type, id) == Managers::ItemStatus::Lock) locked.push_back(id);
    return locked;
}

} // namespace

bool WheelOfFortuneManager::CheckMicroGameCanBeOpened(bool, MiniGameTypes, bool, bool, bool, int,
                                                      bool restarded) {
    // Only the restart flag decides; the item, type and prize arguments have no say.
    return !restarded;
}

void WheelOfFortuneManager::OnJustBeforeMicroGameActivated() {
    std::vector<int> locked = LockedItems(_miniGameType);
    _currentLevel = _fortuneLevels.empty() ? nullptr : _fortuneLevels.front().Get();
    WheelOfFortuneLevelManager* level = _currentLevel.Get();
    // Both wheels are required here, which is why later code uses them without a null check once
    // it has a level. Buttons may be absent and are tested at each use.
    if (!level || !level->SoftWheel.Get() || !level->RewardedWheel.Get()) {
        engine::Log::Error("{0}: no wheel set-up; the wheel closes at once", TypeName());
        // Clearing the level is the signal OnJustAfterMicroGameActivated reads to close the game.
        _currentLevel = nullptr;
        return;
    }
    level->GetGameObject()->SetActive(true);
    Subscribe();
    level->SoftWheel->HideAtOnce();
    level->RewardedWheel->HideAtOnce();
    // Leaves before the random pick, which would otherwise index an empty list; the mega wheel
    // then keeps its own slices.
    if (locked.empty()) return;
    _itemToChange = locked[size_t(engine::Random::Range(0, int(locked.size())))];
    PutItemOnMegaWheel();
}

void WheelOfFortuneManager::PutItemOnMegaWheel() {
    auto* mg = Managers::MiniGameSystemManager::CurrentMiniGameManager();
    RewardedWheel* mega = _currentLevel->RewardedWheel.Get();
    if (!mg) return;
    // Entry i of the minigame's lists shows item i + 1 (item 0 is the default).
    size_t index = size_t(_itemToChange - 1);
    // Item 3 uses entry 2. An item 0 would wrap the unsigned index to its largest value, so the
    // range checks below refuse it and the error at the end is logged.
    if (mg->RewardedObjectsShowIs2D) {
        if (index < mg->RewardedObjectSprites().size() && mg->RewardedObjectSprites()[index]) {
            mega->SetRewObject(mg->RewardedObjectSprites()[index]);
            return;
        }
    } else if (mg->RewardedObjectsShowIs3D) {
        // The display object is the minigame's own; the wheel builds a copy from its template.
        if (index < mg->RewardedGameObjects().size())
            if (engine::GameObject* shown = mg->RewardedGameObjects()[index].Get())
                if (engine::Template display = engine::Template::Find(DisplayTemplatePrefix + shown->Name)) {
                    mega->SetRewObject(display);
                    return;
                }
    } else {
        return; // shown neither way: the mega wheel keeps its money
    }
    // Reached when the list is too short, the sprite or object is null, or no template has the
    // object's name.
    engine::Log::Error("{0}: {1} has nothing to show item {2}; the mega wheel pays money", TypeName(),
                       Managers::NameOf(_miniGameType), _itemToChange);
}

// Both spin buttons and both wheels lead to the same click handler, which tells them apart by
// phase and not by sender. Each Listen also stores an undo that holds the event by reference, so
// the undos have to run while the buttons, wheels and slices still exist.
void WheelOfFortuneManager::Subscribe() {
    WheelOfFortuneLevelManager* level = _currentLevel.Get();
    for (Wheel3DButton* b : {level->TurnButton.Get(), level->RewardedButton.Get()})
        if (b) Listen(b->OnTurnClicked, [this] { OnTurnButtonClicked(); });
    if (Wheel3DButton* b = level->NoThanksButton.Get())
        Listen(b->OnTurnClicked, [this] { OnNoThanksClicked(); });
    for (Wheel* wheel :
         {static_cast<Wheel*>(level->SoftWheel.Get()), static_cast<Wheel*>(level->RewardedWheel.Get())}) {
        Listen(wheel->OnTurnClicked, [this] { OnTurnButtonClicked(); });
        Listen(wheel->OnTurnComplete, [this] { OnTurnComplete(); });
        for (const engine::Ref<Slice>& slice : wheel->Slices)
            if (Slice* s = slice.Get()) Listen(s->SliceGot, [this](int prize) { OnSliceGot(prize); });
    }
}

void WheelOfFortuneManager::OnJustAfterMicroGameActivated() {
    WheelOfFortuneLevelManager* level = _currentLevel.Get();
    if (!level) {
        // Closed on the next frame, once the opening has finished.
        engine::Tween::DelayedCall(GetGameObject(), 0, [this] {
            DeActivateMicroGame();
        }).SetIgnoreTimeScale();
        return;
    }
    // These two buttons belong to the mega wheel; OnTurnComplete activates them after the last
    // free spin.
    if (auto* b = level->NoThanksButton.Get()) b->GetGameObject()->SetActive(false);
    if (auto* b = level->RewardedButton.Get()) b->GetGameObject()->SetActive(false);
    // Set before the wheel starts to come in and cleared by its callback, so taps in between do
    // nothing.
    _animInProgress = true;
    _currentWheel = level->SoftWheel.Get();
    level->SoftWheel->SetRemainingText(GameConfig::WheelTurnChance(), GameConfig::WheelTurnChance());
    if (auto* b = level->TurnButton.Get()) b->Activate();
    level->SoftWheel->Activate([this] { _animInProgress = false; });
}

void WheelOfFortuneManager::OnTurnButtonClicked() {
    if (_animInProgress || !_currentLevel.Get()) return;
    // The buttons are off while a video is asked for or the wheel leaves; a
    // tap on the mega wheel itself must not ask for a second one.
    if (_currentIsRewarded && !_buttonsEnabled) return;
    Managers::VibrationManager::Vibrate(HapticPattern::SoftImpact);
    // A press on the mega wheel only asks for the video. The spin itself starts in
    // OnRewardedAdWatched.
    if (_currentIsRewarded) {
        OnRewardedPressed();
        return;
    }
    // Counted before the wheel turns, so OnTurnComplete already sees this spin. With three free
    // spins, the first press has before = 0 and shows 2 left; the third has before = 2 and shows
    // 0.
    int before = _freeSpinCounter++;
    _animInProgress = true;
    _currentLevel->SoftWheel->SetRemainingText(GameConfig::WheelTurnChance() - before - 1,
                                               GameConfig::WheelTurnChance());
    if (Wheel* wheel = _currentWheel.Get()) wheel->RotateWheel();
    // Plays the click state also when the wheel itself was tapped. ButtonClicked raises no event,
    // so this does not come back here.
    if (auto* b = _currentLevel->TurnButton.Get()) b->ButtonClicked();
}

void WheelOfFortuneManager::OnTurnComplete() {
    WheelOfFortuneLevelManager* level = _currentLevel.Get();
    if (!level) return;
    if (_currentIsRewarded) {
        // _animInProgress stays set from the spin, so taps are ignored while the wheel leaves.
        level->RewardedWheel->Deactivate([this] { HandleMicroGameClosing(true); });
        return;
    }
    // With three free spins, counts 1 and 2 take this branch and wait for another press; count 3
    // goes on to the mega wheel.
    if (_freeSpinCounter != GameConfig::WheelTurnChance()) {
        // The press disabled the turn button; it takes the next free spin.
        if (auto* b = level->TurnButton.Get()) b->Enable();
        _animInProgress = false;
        return;
    }
    if (auto* b = level->TurnButton.Get()) b->Deactivate();
    // Both flags change only when the mega wheel has arrived. Until then _animInProgress is still
    // true from the last spin, so a tap during the swap is neither a free spin nor a video
    // request.
    level->SoftWheel->Deactivate([this] {
        // Read again because this callback can run later, when the level may be gone.
        WheelOfFortuneLevelManager* l = _currentLevel.Get();
        if (!l) return;
        if (auto* b = l->RewardedButton.Get()) b->Activate();
        if (auto* b = l->NoThanksButton.Get()) b->Activate();
        _currentWheel = l->RewardedWheel.Get();
        l->RewardedWheel->Activate([this] {
            _currentIsRewarded = true;
            _animInProgress = false;
        });
    });
    SendButtonEvent(LastSpinEvent);
}

void WheelOfFortuneManager::OnSliceGot(int prize) {
    // Any value but ItemPrize is an amount to credit. ItemPrize stands for the item drawn before
    // activation, the one PutItemOnMegaWheel put on the wheel.
    if (prize != Slice::ItemPrize) {
        Managers::GameDataManager::OnBonusGameScored(prize);
        return;
    }
    SelectItem(_itemToChange);
}

void WheelOfFortuneManager::OnRewardedAdWatched(std::string, std::string from, AdResult result) {
    // The buttons come back whatever the result, so a video without a reward leaves the player
    // free to try again or leave. A rewarded one turns them off again below, once the spin has
    // started.
    SetButtonsActive();
    if (result != AdResult::REWARD || from != Placement() || !_currentLevel.Get()) return;
    _animInProgress = true;
    if (auto* b = _currentLevel->RewardedButton.Get()) b->ButtonClicked();
    _currentLevel->RewardedWheel->RotateWheel();
    SetButtonsDeactive();
}

void WheelOfFortuneManager::OnNoThanksClicked() {
    // Turned off first, so that no button press can start a video while the wheel is leaving.
    SetButtonsDeactive();
    HandleNoThanksButtonEvent();
    Wheel* wheel = _currentWheel.Get();
    if (!wheel) {
        HandleMicroGameClosing(false);
        return;
    }
    wheel->Deactivate([this] { HandleMicroGameClosing(false); });
}

void WheelOfFortuneManager::OnJustBeforeMicroGameDeActivated() {
    for (auto& undo : _unsubscribe)
        undo();
    // Emptied so that a second closing does not detach the same subscriptions again.
    _unsubscribe.clear();
}

void WheelOfFortuneManager::SetButtonsEnabled(bool on) {
    // Kept apart from the buttons' own flags because a tap on the wheel passes through no button;
    // OnTurnButtonClicked checks this value instead. It is stored even when there is no level.
    _buttonsEnabled = on;
    WheelOfFortuneLevelManager* level = _currentLevel.Get();
    if (!level) return;
    for (Wheel3DButton* b :
         {level->TurnButton.Get(), level->NoThanksButton.Get(), level->RewardedButton.Get()})
        if (b) on ? b->Enable() : b->Disable();
}

} // namespace MiniGame::WheelOfFortune_Minigame::WheelOfFortune_Scripts
