#pragma once
// The level-complete popup: a reward-progress bar that fills one step per
// opening, one more for an x2 video ("DoubleRewardPercentage"); when it is
// full the bar hides and the item offer shows. The game registers it and
// never opens it. Its parameter is a boolean (true for a won level); any
// other value, and false, use the same bar template.
//
// The fill is not stored here: it leaves with RewardFillPercentageChanged
// (0 to 1) once the popup has closed, 0 after the item offer.
#include "ads/QG_AdUtility.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/Config/GameConfig.h"
#include "screens/Popups/ItemAcquiredPopupUI.h"
#include "screens/Popups/LevelCompletePopupVariantUI.h"
#include "screens/Popups/PopupUI.h"

#include <any>
#include <string>
#include <string_view>

namespace UI::Popups {

class LevelCompletePopupUI : public PopupUI {
public:
    static constexpr std::string_view DoublePlacement = "DoubleRewardPercentage";
    static constexpr std::string_view DoubleButtonEvent = "UI_Button_Rewarded_x2";
    static constexpr float FillSeconds = 1.0f;

    static inline engine::Event<> NextLevelClicked;
    static inline engine::Event<> OnLevelCompletePopUpOpen;
    static inline engine::Event<> OnLevelCompletePopUpClose;
    static inline engine::Event<> NoThanksClicked;
    static inline engine::Event<> WatchRewardedButtonClicked;
    static inline engine::Event<float> RewardFillPercentageChanged;
    static inline engine::Event<GameConfig::RewardedItem> RewardedObjectClaimed;
    static inline engine::Event<> RewardedObjectNotClaimed;

    LevelCompletePopupVariantUI* CurrentPopupObject() const { return _currentPopupObject.Get(); }
    ItemAcquiredPopupUI* ItemAcquiredPopup() const { return _itemAcquiredPopupUI.Get(); }
    int CurrentAmount() const { return _currentAmount; }
    int RequiredAmount() const { return _requiredAmount; }

    void CheckFilledPercentage();

    // The bar's and the item offer's events.
    void OnDoubleButtonClicked();
    void OnNoThanksClicked();
    void OnBarDisableFinish();
    void OnGetRewardButtonClicked();
    void OnItemNoThanksClicked();
    void OnItemPopupClosed();
    void OnRewardedAdWatched(std::string adUnit, std::string placement, QG_AdUtility::AdResult result);

    // ---- Scene data ----
    engine::Template _defaultPrefab;
    engine::Ref<ItemAcquiredPopupUI> _itemAcquiredPopupUI;

protected:
    void OnBeforeOpen(const std::any& parameters) override;
    void OnAfterOpen(const std::any& parameters) override;
    void OnBeforeClose() override;
    void OnAfterClose() override;

private:
    LevelCompletePopupVariantUI* InstantiateBar();
    void FillOneStep(bool closeAfterwards);
    void CloseThisPopup();
    void DetachHandlers();

    engine::Ref<LevelCompletePopupVariantUI> _currentPopupObject;
    int _currentAmount = 0;
    int _requiredAmount = 1;
};

} // namespace UI::Popups
