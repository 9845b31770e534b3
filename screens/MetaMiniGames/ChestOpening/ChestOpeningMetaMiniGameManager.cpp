/*
 * Runs one visit to the chest room, from dealing the chests to asking for its end. Open resets and
 * deals; after that, taps arrive through the shared ChestClicked event, spend a key and open a
 * chest until the keys or the closed chests run out. Depending on whether the extra keys were
 * used, the room then offers a video or starts a delayed end. Leaving by button and ending by
 * itself both go through OnNoThanksClicked, which raises ChestGameFinished; hiding the room is
 * left to Close.
 */
#include "screens/MetaMiniGames/ChestOpening/ChestOpeningMetaMiniGameManager.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/Managers/RewardedKeysManager.h"
#include "game/Utilities/Extensions.h"
#include "screens/Managers/UIManager.h"
#include "screens/MetaMiniGames/ChestOpening/ChestRoomAnalytics.h"

namespace GameMechBehaviours::MetaMiniGames::ChestOpening {

namespace {
using OverlayTypes = Managers::UIManager::OverlayTypes;
}

void ChestOpeningMetaMiniGameManager::Awake() {
    // The listeners hold a Ref and check it at the call, so a click after the room is gone does
    // nothing.
    engine::Ref<ChestOpeningMetaMiniGameManager> self(this);
    if (auto* b = _watchRewardedButton.Get())
        _watchClick = b->OnClick.AddListener([self] {
            if (auto* room = self.Get()) room->OnWatchRewardedClicked();
        });
    if (auto* b = _noThanksButton.Get())
        _noThanksClick = b->OnClick.AddListener([self] {
            if (auto* room = self.Get()) room->OnNoThanksClicked();
        });
    ChestBehaviour::ChestClicked.Attach(this, &ChestOpeningMetaMiniGameManager::OnChestClicked);
}

void ChestOpeningMetaMiniGameManager::OnDestroy() {
    ChestBehaviour::ChestClicked.Detach(this, &ChestOpeningMetaMiniGameManager::OnChestClicked);
    StopWaiting();
    engine::Tween::Cancel(_selfEnd.Id());
}

void ChestOpeningMetaMiniGameManager::Open() {
    ResetGame();
    FillRandom();
    GetGameObject()->SetActive(true);
    if (auto* ui = GameManager::UIManager(); ui && ui->IsOverlayOpen(OverlayTypes::KeySlotsRect3DOverlayUI))
        ui->CloseOverlay(OverlayTypes::KeySlotsRect3DOverlayUI);
}

void ChestOpeningMetaMiniGameManager::Close() {
    engine::Tween::Cancel(_selfEnd.Id());
    // A video outcome arriving after this must not refill the keys of a closed room.
    StopWaiting();
    GetGameObject()->SetActive(false);
    // The slots come back only where the game shows them at all.
    if (!GameConfig::CanShowKeySlotsOverlay()) return;
    if (auto* ui = GameManager::UIManager(); ui && !ui->IsOverlayOpen(OverlayTypes::KeySlotsRect3DOverlayUI))
        ui->OpenOverlay(OverlayTypes::KeySlotsRect3DOverlayUI);
}

void ChestOpeningMetaMiniGameManager::ResetGame() {
    engine::Tween::Cancel(_selfEnd.Id());
    _selfEnd = {};
    StopWaiting();
    _x3KeysAreUsed = false;
    SetShown(_watchRewardedButton, false);
    SetShown(_noThanksButton, false);
    for (auto& key : _keyBehaviours)
        if (auto* k = key.Get()) k->ResetKey();
    for (auto& chest : _chests)
        if (auto* c = chest.Get()) c->ResetChest();
}

void ChestOpeningMetaMiniGameManager::FillRandom() {
    // Dealing draws from a copy, so _chests stays whole for the ownership check, the resets and
    // the next deal.
    std::vector<engine::Ref<BaseChestBehaviour>> chests = _chests;
    for (auto& place : _chestParents) {
        if (chests.empty()) {
            engine::Log::Error("{0}: more chest stands than chests", GetGameObject()->Path());
            return;
        }
        auto chest = Utilities::Extensions::PickRandom(chests, true);
        auto* c = chest.Get();
        auto* parent = place.Get();
        if (!c || !parent) continue;
        c->GetTransform()->SetParent(parent, false);
        c->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
    }
}

KeyBehaviour* ChestOpeningMetaMiniGameManager::GetUsableKey() const {
    for (auto& key : _keyBehaviours)
        if (auto* k = key.Get(); k && !k->IsUsed()) return k;
    return nullptr;
}

bool ChestOpeningMetaMiniGameManager::AnyClosedChest() const {
    // Chests of another kind, such as the rewarded one, fail the cast and do not count, since no
    // key opens them.
    for (auto& chest : _chests)
        if (auto* c = dynamic_cast<ChestBehaviour*>(chest.Get()); c && !c->IsOpened()) return true;
    return false;
}

// Nothing is spent until the chest is known to be this room's and a key is free. With two keys and
// plenty of closed chests left, the first tap leaves one key usable and the method returns without
// showing buttons; the second tap spends the last key and shows the offer, or starts the delayed
// end when the extra keys were already used.
void ChestOpeningMetaMiniGameManager::OnChestClicked(ChestBehaviour* chest) {
    // Another room's chest, or this room is closed.
    if (!chest || !IsActiveAndEnabled() || IsEndingByItself()) return;
    bool ours = false;
    for (auto& c : _chests)
        ours = ours || c.Get() == chest;
    if (!ours) return;
    KeyBehaviour* key = GetUsableKey();
    if (!key) return;
    key->UseKey();
    chest->Open();
    // With every chest open, keys left over can open nothing: waiting for
    // the player would hold the game's time at 0.
    if (!AnyClosedChest()) {
        SetShown(_watchRewardedButton, false);
        SetShown(_noThanksButton, false);
        EndByItselfSoon();
        return;
    }
    if (GetUsableKey()) return;
    if (_x3KeysAreUsed) {
        EndByItselfSoon();
        return;
    }
    SetShown(_watchRewardedButton, true);
    SetShown(_noThanksButton, true);
}

void ChestOpeningMetaMiniGameManager::EndByItselfSoon() {
    // A running countdown is kept, so a repeated call neither restarts the delay nor raises the
    // end twice.
    if (_selfEnd.IsTweening()) return;
    engine::Ref<ChestOpeningMetaMiniGameManager> self(this);
    _selfEnd = engine::Tween::DelayedCall(self, SelfEndDelay, [self] {
                   if (auto* room = self.Get()) room->OnNoThanksClicked();
               }).SetIgnoreTimeScale(true);
}

void ChestOpeningMetaMiniGameManager::OnWatchRewardedClicked() {
    if (_x3KeysAreUsed || _waiting.IsValid()) return;
    auto parameters = ChestRoomEventParameters();
    parameters.Set("PrimaryMoneyEarned", Managers::RewardedKeysManager::SessionScoreOnlyNonRewarded());
    parameters.Set("SecondaryMoneyEarned",
                   Managers::RewardedKeysManager::SessionSecondaryScoreOnlyNonRewarded());
    // Sent before the availability check, so clicks that find no video are reported too; in that
    // case both buttons stay for another try.
    SendChestRoomEvent(MoreKeysEvent, parameters);
    if (!QG_AdUtility::HasRewardedVideo()) {
        if (auto* ui = GameManager::UIManager())
            ui->ShowFeedBackText(std::string(BaseChestBehaviour::NoVideoText));
        return;
    }
    SetShown(_watchRewardedButton, false);
    engine::Ref<ChestOpeningMetaMiniGameManager> self(this);
    // Attached before the show, so an outcome raised during ShowRewardedAd would still be
    // received.
    _waiting = QG_AdUtility::OnRewardedAdWatched.Attach(
        [self](std::string adUnit, std::string from, Tesselark::Quillgate::AdResult result) {
            if (auto* room = self.Get()) room->OnRewardedAdWatched(adUnit, from, result);
        });
    // A show that did not start is an error outcome: the offer is gone, the
    // player leaves with no thanks.
    if (!QG_AdUtility::ShowRewardedAd(MoreKeysPlacement)) {
        engine::Log::Warning("{0}: the rewarded video for {1} did not start", GetGameObject()->Path(),
                             MoreKeysPlacement);
        StopWaiting();
        SetShown(_noThanksButton, true);
    }
}

void ChestOpeningMetaMiniGameManager::OnRewardedAdWatched(std::string, std::string from,
                                                          Tesselark::Quillgate::AdResult result) {
    // Other placements raise the same event, so an outcome of theirs leaves the wait running.
    if (from != MoreKeysPlacement) return;
    StopWaiting();
    // Without a reward the watch button stays hidden and the no thanks button stays shown, so the
    // player can still leave.
    if (result != Tesselark::Quillgate::AdResult::REWARD) return;
    SetShown(_noThanksButton, false);
    // From here on, running out of keys leads to the delayed end instead of a second offer.
    _x3KeysAreUsed = true;
    for (auto& key : _keyBehaviours)
        if (auto* k = key.Get()) k->ResetKey();
}

void ChestOpeningMetaMiniGameManager::OnNoThanksClicked() {
    engine::Tween::Cancel(_selfEnd.Id());
    _selfEnd = {};
    ChestGameFinished.Raise();
}

void ChestOpeningMetaMiniGameManager::StopWaiting() {
    QG_AdUtility::OnRewardedAdWatched.Detach(_waiting);
    // Cleared because IsWaitingForVideo and the guard in OnWatchRewardedClicked test this handle.
    _waiting = {};
}

void ChestOpeningMetaMiniGameManager::SetShown(const engine::Ref<engine::ui::Button>& button, bool shown) {
    if (auto* b = button.Get()) b->GetGameObject()->SetActive(shown);
}

} // namespace GameMechBehaviours::MetaMiniGames::ChestOpening
