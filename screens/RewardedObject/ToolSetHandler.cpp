/*
 * Runs a minigame's tool set as the link between the strip of buttons, the stored item states and
 * the scene pieces. Initialize decides whether the set is on for this level, attaches to the ad
 * and money events and paints the stored state. A press on a button reaches this class through
 * ToolSetUi; a purchase or a rewarded video first updates the strip and, after a delay, ends in
 * SelectObject, which stores the choice, swaps the pieces and raises OnObjectChanged. The
 * references set in Initialize are shared by the later steps, so it has to run first.
 */
#include "screens/RewardedObject/ToolSetHandler.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/Managers/GameDataManager.h"
#include "game/Managers/LevelManager.h"
#include "game/Managers/RewardedObjectManager.h"
#include "game/MiniGames/MiniGameManager.h"
#include "screens/Managers/UIManager.h"
#include "screens/Popups/ButtonAnalytics.h"
#include "screens/Popups/RewardedOptionPopupVariantUI.h"

namespace GameMechBehaviours::RewardedObject {

// May run once per activation of the same handler: the enabled flag is worked out afresh each
// time, while _attached keeps a repeated call from attaching the events twice.
void ToolSetHandler::Initialize(MiniGames::MiniGameManager* minigame) {
    _rewardedObjectManager = GameManager::RewardedObjectManager();
    _miniGameManager = minigame;
    _isEnabled = true;
    auto* session = Managers::LevelManager::Session();
    // Without a session there is no game type to look up, so the set counts as disabled too.
    if (!session || !GameConfig::CanGameShowToolset(session->GameType())) _isEnabled = false;
    DeActivateInSpecifiedLevelIndex(0);
    // A disabled set stops here: this call attaches no events, leaves the strip alone and does not
    // touch the pieces.
    if (!_isEnabled) return;
    if (!_doNotChangeTools && !_attached) {
        _attached = true;
        QG_AdUtility::OnRewardedAdWatched.Attach(this, &ToolSetHandler::OnRewardedAdWatched);
        // The strip itself is the subscriber here, so the buttons lose their click actions once
        // the minigame's beginning is over. Detaching must name the same strip and method.
        if (minigame)
            if (auto* ui = _toolSetUi.Get())
                minigame->OnBeginningFinished.Attach(ui, &ToolSetUi::ClearAllListeners);
        Managers::LevelManager::NonMiniGameRelatedScoreUpdated.Attach(this,
                                                                      &ToolSetHandler::OnGameScoreUpdated);
    }
    if (!_doNotChangeTools) {
        if (auto* ui = _toolSetUi.Get()) {
            std::vector<std::shared_ptr<engine::Sprite>> icons;
            for (const RewardedObject& tool : _rewardedObjects)
                icons.push_back(tool.Icon);
            ui->Initialize(icons, std::to_string(_coinObjectPrice));
            // The comparison matches the one in OnCoinButtonPressed: at a price of 100, a score of
            // 100 shows the available tag and 99 the locked one.
            ui->SetPriceTagAvailable(Managers::GameDataManager::Score() >= _coinObjectPrice);
        }
    }
    // The stored tool shows from the start, not only at the first money change.
    CheckItemsStatus();
}

void ToolSetHandler::DeActivateInSpecifiedLevelIndex(int levelIndex) {
    auto* session = Managers::LevelManager::Session();
    if (session && session->CurrentLevelIndex() == levelIndex) _isEnabled = false;
}

// Builds the ad placement from the minigame kind's name followed by the rewarded button event, or
// from the event alone when there is no minigame. The result is used both to show the video and to
// recognise its callback, so it must not change in between.
std::string ToolSetHandler::RewardedPlacement() const {
    auto* mg = _miniGameManager.Get();
    return (mg ? std::string(Managers::NameOf(mg->GameType())) : std::string()) +
           std::string(RewardedButtonEvent);
}

// The arguments are ignored; the total is read again from GameDataManager, and the stored states
// are then painted over the strip and the pieces.
void ToolSetHandler::OnGameScoreUpdated(int, bool, UI::Panels::FeedbackType) {
    if (auto* ui = _toolSetUi.Get())
        ui->SetPriceTagAvailable(Managers::GameDataManager::Score() >= _coinObjectPrice);
    CheckItemsStatus();
}

void ToolSetHandler::ShowPieces(int index, bool shown) {
    if (index < 0 || size_t(index) >= _rewardedObjects.size()) {
        engine::Log::Error("ToolSetHandler: there is no tool {0}; its pieces are skipped", index);
        return;
    }
    for (auto& piece : _rewardedObjects[size_t(index)].ObjectPieces)
        if (auto* t = piece.Get()) t->GetGameObject()->SetActive(shown);
}

// Brings pieces and buttons in line with the stored states. With _doNotChangeTools set, storage is
// not consulted and tool 0 is the one that shows.
void ToolSetHandler::CheckItemsStatus() {
    if (_doNotChangeTools) {
        for (int i = 0; i < ToolSetUi::ToolCount; ++i)
            ShowPieces(i, i == 0);
        return;
    }
    auto* items = _rewardedObjectManager.Get();
    auto* mg = _miniGameManager.Get();
    if (!items || !mg) return;
    // When the set is disabled the strip is left out, but the pieces still follow the stored
    // choice.
    auto* ui = _isEnabled ? _toolSetUi.Get() : nullptr;
    for (int i = 0; i < ToolSetUi::ToolCount; ++i) {
        switch (items->GetItemData(mg->GameType(), i)) {
        case Managers::ItemStatus::Selected:
            if (ui) ui->SetSelected(i);
            ShowPieces(i, true);
            break;
        case Managers::ItemStatus::Unlock:
            if (ui) ui->SetUnlocked(i);
            ShowPieces(i, false);
            break;
        case Managers::ItemStatus::Lock:
            if (ui) ui->SetLocked(i);
            ShowPieces(i, false);
            break;
        }
    }
}

// Adds to the tool's pieces instead of replacing them, and a null icon keeps the current one. New
// pieces keep their active state until the next ShowPieces for that tool, and an icon reaches the
// button only when Initialize hands the icons over, so register before it.
void ToolSetHandler::RegisterItemManually(const std::vector<engine::Ref<engine::Transform>>& transforms,
                                          int index, std::shared_ptr<engine::Sprite> icon) {
    if (index < 0 || size_t(index) >= _rewardedObjects.size()) {
        engine::Log::Error("ToolSetHandler: there is no tool {0} to add pieces to", index);
        return;
    }
    RewardedObject& tool = _rewardedObjects[size_t(index)];
    tool.ObjectPieces.insert(tool.ObjectPieces.end(), transforms.begin(), transforms.end());
    if (icon) tool.Icon = std::move(icon);
}

void ToolSetHandler::RegisterItemManually(engine::Ref<engine::Transform> transform, int index,
                                          std::shared_ptr<engine::Sprite> icon) {
    RegisterItemManually(std::vector<engine::Ref<engine::Transform>>{transform}, index, std::move(icon));
}

void ToolSetHandler::SendButtonEvent(std::string_view name) const {
    UI::Popups::SendLevelButtonEvent(name);
}

// Delays the choice by SelectDelaySeconds, leaving the button animation triggered just before it
// time to play. The handler is looked up again when the delay ends, so nothing happens if it is
// gone by then.
void ToolSetHandler::SelectLater(int index) {
    engine::Ref<ToolSetHandler> self(this);
    engine::Tween::DelayedCall(engine::Ref<engine::Object>(GetGameObject()), SelectDelaySeconds,
                               [self, index] {
                                   if (auto* h = self.Get()) h->SelectObject(index);
                               });
}

void ToolSetHandler::OnCoinButtonPressed() {
    // The balance is checked at the press itself, before any money is taken, because the button's
    // action is present whether or not the player can pay.
    if (Managers::GameDataManager::Score() < _coinObjectPrice) return;
    SendButtonEvent(BuyButtonEvent);
    Managers::GameDataManager::OnBoughtItem(_coinObjectPrice);
    if (auto* ui = _toolSetUi.Get()) {
        ui->SetUnlocked(1);
        ui->SetSelected(1);
        ui->BuyAnim();
    }
    SelectLater(1);
}

void ToolSetHandler::OnRewardedButtonPressed() {
    SendButtonEvent(RewardedButtonEvent);
    if (!QG_AdUtility::HasRewardedVideo()) {
        if (auto* ui = GameManager::UIManager())
            ui->ShowFeedBackText(std::string(UI::Popups::RewardedOptionPopupVariantUI::NoVideoText));
        return;
    }
    QG_AdUtility::ShowRewardedPrivate(RewardedPlacement());
}

// The ad event is shared by the whole game, so the result must be REWARD and the placement must be
// this set's own; other videos change nothing here.
void ToolSetHandler::OnRewardedAdWatched(std::string, std::string placement, QG_AdUtility::AdResult result) {
    if (result != QG_AdUtility::AdResult::REWARD || placement != RewardedPlacement()) return;
    if (auto* ui = _toolSetUi.Get()) {
        ui->SetUnlocked(2);
        ui->SetSelected(2);
        ui->RewardedAnim();
    }
    SelectLater(2);
}

// The strip's SelectButtonEvent calls SelectObject itself, so the direct call is only for a
// handler without a strip; doing both would raise OnObjectChanged twice.
void ToolSetHandler::OnSelectButtonPressed(int index) {
    if (auto* ui = _toolSetUi.Get())
        ui->SelectButtonEvent(index);
    else
        SelectObject(index);
}

// Makes the tool the one stored as Selected. If tool 0 was Selected and 2 is chosen, 0 becomes
// Unlock, 2 becomes Selected and only the pieces of 2 stay shown. Without a manager or minigame
// nothing is stored, but the pieces still change and the event is still raised.
void ToolSetHandler::SelectObject(int index) {
    auto* items = _rewardedObjectManager.Get();
    auto* mg = _miniGameManager.Get();
    if (index < 0 || index >= ToolSetUi::ToolCount) {
        engine::Log::Error("ToolSetHandler: there is no tool {0} to choose", index);
        return;
    }
    if (items && mg) {
        for (int i = 0; i < ToolSetUi::ToolCount; ++i)
            if (items->GetItemData(mg->GameType(), i) == Managers::ItemStatus::Selected)
                items->SetItemData(mg->GameType(), i, Managers::ItemStatus::Unlock);
        items->SetItemData(mg->GameType(), index, Managers::ItemStatus::Selected);
    }
    for (int i = 0; i < ToolSetUi::ToolCount; ++i)
        ShowPieces(i, i == index);
    OnObjectChanged.Raise();
}

void ToolSetHandler::OnMiniGameDeActivated() {
    if (!_isEnabled) return;
    if (auto* ui = _toolSetUi.Get()) ui->OnBeforeClose();
    if (auto* mg = _miniGameManager.Get())
        if (auto* ui = _toolSetUi.Get()) mg->OnBeginningFinished.Detach(ui, &ToolSetUi::ClearAllListeners);
    QG_AdUtility::OnRewardedAdWatched.Detach(this, &ToolSetHandler::OnRewardedAdWatched);
    Managers::LevelManager::NonMiniGameRelatedScoreUpdated.Detach(this, &ToolSetHandler::OnGameScoreUpdated);
    // Lets the next Initialize attach again; left set, a reactivated tool set would get no ad or
    // money events.
    _attached = false;
}

// Covers a handler destroyed without being deactivated: both events outlive it and must not keep
// it as a subscriber.
void ToolSetHandler::OnDestroy() {
    QG_AdUtility::OnRewardedAdWatched.Detach(this, &ToolSetHandler::OnRewardedAdWatched);
    Managers::LevelManager::NonMiniGameRelatedScoreUpdated.Detach(this, &ToolSetHandler::OnGameScoreUpdated);
}

} // namespace GameMechBehaviours::RewardedObject
