#pragma once
// A rewarded-item popup: offers a minigame's bonus item (its item 2) for a
// rewarded video, with time stopped and the HUD's extras hidden. Not a
// screen of the screen manager: it shows and hides its own object. Nothing
// in the game calls ShowPopup; the two checks say whether an offer may show
// before or after a level of a kind.
//
// The placement is the kind's name followed by the popup type's name
// ("DrawEscapeMystery"). A paid-out video stores item 2 as Selected (any
// Selected item among 0..2 becomes Unlock first). HidePopup puts the time
// scale back to 1 and sends "GD_LevelComplete" with "ScreenName" = the type.
#include "ads/QG_AdUtility.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/Managers/MiniGameTypes.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace UI::Popups {

class RewardedPopupBase : public engine::Component {
public:
    enum class RewardedPopupType : int32_t { Sashimi = 0, Mystery = 1 };
    static std::string_view NameOf(RewardedPopupType type);

    static constexpr int OfferedItem = 2;

    engine::Event<> PopupOpened;
    engine::Event<> PopupClosed;

    void ShowPopup(Managers::MiniGameTypes type);
    void HidePopup();
    // Click actions of the two buttons.
    void OnRewardedPressed();
    void OnNoThanksClicked();
    void OnRewardedAdWatched(std::string unit, std::string placement, QG_AdUtility::AdResult result);

    virtual bool CheckFrontMicroGameCanBeOpened(Managers::MiniGameTypes type) = 0;
    virtual bool CheckEndMicroGameCanBeOpened(Managers::MiniGameTypes type) = 0;

    std::string Placement() const;
    bool IsShowing() const { return _showing; }
    Managers::MiniGameTypes MiniGameType() const { return _miniGameTypes; }

    // ---- Scene data ----
    RewardedPopupType _popupType = RewardedPopupType::Sashimi;
    engine::Ref<engine::ui::Button> _rewardedButton;
    engine::Ref<engine::ui::Button> _noThanksButton;

protected:
    virtual void HandleOpenPopup() = 0;
    virtual void HandleClosePopup(bool rewardedWatched) { (void)rewardedWatched, HidePopup(); }
    virtual void HandleRewardedButtonEvent() = 0;
    virtual void HandleNoThanksButtonEvent() = 0;

    void SetButtonsEnabled(bool enabled);

    Managers::MiniGameTypes _miniGameTypes{};

private:
    bool _showing = false;
    engine::Subscription _rewardedClick;
    engine::Subscription _noThanksClick;
};

} // namespace UI::Popups
