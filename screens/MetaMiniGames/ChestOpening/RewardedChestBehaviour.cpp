/*
 * Opens a chest in return for a watched video. OnClicked blocks further taps, reports the click
 * and attaches to the shared ad event before starting the show; OnRewardedAdWatched then either
 * pays out through the base class's animation or lifts the block. A wait must not outlive its
 * show, so StopWaiting runs on an outcome, a failed start and destruction.
 */
#include "screens/MetaMiniGames/ChestOpening/RewardedChestBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "screens/Managers/UIManager.h"
#include "screens/MetaMiniGames/ChestOpening/ChestRoomAnalytics.h"

namespace GameMechBehaviours::MetaMiniGames::ChestOpening {

void RewardedChestBehaviour::OnClicked() {
    if (_clickBlock) return;
    _clickBlock = true;
    auto parameters = ChestRoomEventParameters();
    SendChestRoomEvent(ClickEvent, parameters);
    if (!QG_AdUtility::HasRewardedVideo()) {
        if (auto* ui = GameManager::UIManager()) ui->ShowFeedBackText(std::string(NoVideoText));
        _clickBlock = false;
        return;
    }
    StopWaiting();
    engine::Ref<RewardedChestBehaviour> self(this);
    _waiting = QG_AdUtility::OnRewardedAdWatched.Attach(
        [self](std::string adUnit, std::string from, Tesselark::Quillgate::AdResult result) {
            if (auto* chest = self.Get()) chest->OnRewardedAdWatched(adUnit, from, result);
        });
    // A show that did not start brings no outcome: the chest must not wait for one.
    if (!QG_AdUtility::ShowRewardedAd(Placement)) {
        engine::Log::Warning("{0}: the rewarded video for {1} did not start", GetGameObject()->Path(),
                             Placement);
        StopWaiting();
        _clickBlock = false;
    }
}

void RewardedChestBehaviour::OnRewardedAdWatched(std::string, std::string from,
                                                 Tesselark::Quillgate::AdResult result) {
    // The room's own offer of more keys raises the same event; its outcome must not open this
    // chest.
    if (from != Placement) return;
    StopWaiting();
    if (result != Tesselark::Quillgate::AdResult::REWARD) {
        // A reward leaves the block set, since the chest is then opening; this path frees it for
        // another try.
        _clickBlock = false;
        return;
    }
    SetMoneyAmount(
        engine::Random::RangeInclusive(GameConfig::MegaChestMinScore(), GameConfig::MegaChestMaxScore()));
    PlayOpenAnimation();
}

void RewardedChestBehaviour::StopWaiting() {
    QG_AdUtility::OnRewardedAdWatched.Detach(_waiting);
    _waiting = {};
}

void RewardedChestBehaviour::OnDestroy() {
    StopWaiting();
    // This override replaces the base one, so the detector's handler is detached through this
    // call.
    BaseChestBehaviour::OnDestroy();
}

} // namespace GameMechBehaviours::MetaMiniGames::ChestOpening
