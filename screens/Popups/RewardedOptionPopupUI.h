#pragma once
// The fail popup: the second-chance popup (retry mode) and the skip popup
// (skip mode) are both this host, each with its own content template. Every
// opening instantiates the template (the parameters' template when given,
// else _defaultPrefab), stretches it over the popup and listens to its two
// buttons; every closing destroys it.
//
// The content's rewarded button becomes the static WatchRewardedButtonClicked
// (the running minigame asks for the video inside that raise), its other
// button NoThanksClicked; the host then closes the popup. It closes only
// itself: when a handler of the raise has already closed it, or replaced it
// with another popup (a show that did not start reloads or fails the level
// at once), the host leaves the screens as that handler left them.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "screens/Popups/PopupUI.h"
#include "screens/Popups/RewardedOptionPopupVariantUI.h"

#include <any>
#include <string_view>

namespace UI::Popups {

class RewardedOptionPopupUI : public PopupUI {
public:
    static constexpr std::string_view NoVideoText = RewardedOptionPopupVariantUI::NoVideoText;

    static inline engine::Event<> WatchRewardedButtonClicked;
    static inline engine::Event<> NoThanksClicked;

    // The content of the current showing; null while closed.
    RewardedOptionPopupVariantUI* CurrentPopupObject() const { return _currentPopupObject.Get(); }

    // The player's answer, acted on at once whatever the buttons' state (the
    // autoplay and the test harness answer through these).
    void OnRewardedButtonClicked();
    void OnNoThanksButtonClicked();

    void OnCurrentPopupRetryButtonClicked();
    void OnCurrentPopupNoThanksButtonClicked();

    // ---- Scene data ----
    engine::Template _defaultPrefab;

protected:
    void OnBeforeOpen(const std::any& parameters) override;
    void OnAfterOpen(const std::any&) override {}
    void OnBeforeClose() override;
    void OnAfterClose() override;

private:
    RewardedOptionPopupVariantUI* InstantiateContent(const engine::Template& content);
    void CloseAfterAnswer(engine::Ref<RewardedOptionPopupVariantUI> answered);

    engine::Ref<RewardedOptionPopupVariantUI> _currentPopupObject;
};

} // namespace UI::Popups
