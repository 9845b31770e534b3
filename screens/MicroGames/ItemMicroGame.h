#pragma once
// What the three item micro games share: one locked item of the minigame is
// drawn and shown with its picture and name, the rewarded and no-thanks
// buttons are bound while the micro game is up, the animator plays "Start",
// then "Open" for a granted item or "Close" for a skipped one, and the
// closing clip's "Finish" event hands the level back.
//
// The offered item is one whose status is Lock; it may open only where the
// minigame shows its items the way this micro game draws them (2D or 3D).
#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/MiniGames/MicroGameManager.h"
#include "game/Relays/AnimEventTriggerDetector.h"

#include <string>
#include <vector>

class ItemMicroGame : public GameMechBehaviours::MiniGames::MicroGameManager {
public:
    static constexpr float CanvasPlaneDistance = 0.35f;
    static constexpr const char* FinishEvent = "Finish";

    bool HideRestartButton() const override { return true; }
    bool HasOwnKeyCollectionImplementation() const override { return false; }
    bool HasOwnRestartSystem() const override { return false; }
    void OnJustBeforeMicroGameActivated() override;
    void OnJustAfterMicroGameActivated() override;
    void OnJustBeforeMicroGameDeActivated() override;
    void OnJustAfterMicroGameDeActivated() override {}
    void HandleRewardedButtonEvent() override { SendButtonEvent(RewardedButtonEventName()); }
    void HandleNoThanksButtonEvent() override { SendButtonEvent(NoThanksButtonEventName()); }
    void SetButtonsActive() override { SetButtonsInteractable(true); }
    void SetButtonsDeactive() override { SetButtonsInteractable(false); }
    void HandleMicroGameClosing(bool rewarded) override;
    bool CheckMicroGameCanBeOpened(bool hasRewardedObjects, MiniGameTypes miniType, bool frontMicroGame,
                                   bool is2D, bool is3D, int prize, bool restarded) override;
    void OnRewardedAdWatched(std::string unitId, std::string from, AdResult result) override;

    int ItemToChange() const { return _itemToChange; }

    // ---- Scene data ----
    engine::Ref<engine::Animator> _animator;
    engine::Ref<Utilities::AnimEventTriggerDetector> _animEventTrigger;
    engine::Ref<engine::ui::Button> _rewardedButton;
    engine::Ref<engine::ui::Button> _noThanksButton;
    engine::Ref<engine::ui::Image> _changeableShowRewardedObjectImage;
    engine::Ref<engine::ui::Text> _changeableShowRewardedObjectName;

protected:
    virtual std::string RewardedButtonEventName() const = 0;
    virtual std::string NoThanksButtonEventName() const = 0;
    // The item ids of the minigame kind whose status is Lock, ascending.
    static std::vector<int> LockedItems(MiniGameTypes miniType);
    // The shared part of the opening test: not restarted, items to offer, drawn the right way.
    bool MayOfferItems(bool hasRewardedObjects, bool is2D, bool is3D, bool restarded) const;
    void OnAnimEventOccured(const std::string& key);

    int _itemToChange = 0;

private:
    void SetButtonsInteractable(bool on);
    void ShowItem();

    engine::Subscription _rewardedClick, _noThanksClick;
    bool _bound = false;
};
