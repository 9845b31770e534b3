#pragma once
// The shop's buttons over the game: per side a main entry button, a second
// entry button, a highlight that shows for 1.5 s, and the back button inside
// the room. It decides what shows and what takes clicks, fires the buttons'
// animator triggers, sends the entry and exit events, tries an interstitial
// on entering and on leaving, and raises ShopOpening and ShopClosing for
// whoever opens and closes the rooms. A side counts as opened before once
// its entry button has shown: the first showing plays "FirstTimeHeaven" or
// "FirstTimeHell" and saves that flag; later ones play "Open".
// Every path is behind the side's gate (ShopGates).
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/Utilities/TweenWrapper.h"

#include <string_view>
#include <vector>

namespace ShopMeta {

class ShopMetaButtonsController : public engine::Component {
public:
    static constexpr std::string_view OpenTrigger = "Open";
    static constexpr std::string_view CloseTrigger = "Close";
    static constexpr std::string_view FirstTimeHeavenTrigger = "FirstTimeHeaven";
    static constexpr std::string_view FirstTimeHellTrigger = "FirstTimeHell";
    static constexpr std::string_view EnableTrigger = "Enable";
    static constexpr std::string_view DisableTrigger = "Disable";
    // The highlight hides this long after it showed, on the game's scaled time.
    static constexpr float HighlightSeconds = 1.5f;

    engine::Event<> ShopOpening;
    engine::Event<> ShopClosing;

    void Initialize();
    void Close();
    void ShowShopButtons(bool forceOpen);
    void ShowHeavenButtons(bool forceOpen);
    void ShowHellButtons(bool forceOpen);
    void ShowFirstTimeHeavenButtons();
    void ShowFirstTimeHellButtons();
    void MakeHeavenButtonsClickable();
    void MakeHellButtonsClickable();
    void MakeHeavenButtonsUnclickable();
    void MakeHellButtonsUnclickable();
    void ButtonsUnclickable();
    void ButtonsClickable(bool heaven, bool hell);
    void Show3secButtons(bool forceHeaven, bool forceHell);
    void Hide3secButtons(bool forceHeaven, bool forceHell);
    void HideShopButtons(bool forceHeaven, bool forceHell);
    void HideHeavenButtons(bool forceHeaven);
    void HideHellButtons(bool forceHell);
    void OpenHeavenBackButton();
    void OpenHellBackButton();
    void OnHeavenShopClick();
    void OnHellShopClick();
    void OpenHeavenShopMeta();
    void OpenHellShopMeta();
    void ReturnFromHeavenShopMeta();
    void ReturnFromHellShopMeta();

    bool HeavenButtonClickable() const { return _heavenButtonClickable; }
    bool HellButtonClickable() const { return _hellButtonClickable; }
    bool HeavenBackButtonClickable() const { return _heavenBackButtonClickable; }
    bool HellBackButtonClickable() const { return _hellBackButtonClickable; }

    // ---- Scene data ----
    engine::Ref<engine::ui::Button> _heavenShopUIButton;
    engine::Ref<engine::ui::Button> _hellShopUIButton;
    engine::Ref<engine::GameObject> _heavenShopButtonObject;
    engine::Ref<engine::ui::Button> _heavenShopButton;
    engine::Ref<engine::GameObject> _hellShopButtonObject;
    engine::Ref<engine::ui::Button> _hellShopButton;
    engine::Ref<engine::GameObject> _heavenShopBackButtonObject;
    engine::Ref<engine::ui::Button> _heavenShopBackButton;
    engine::Ref<engine::GameObject> _hellShopBackButtonObject;
    engine::Ref<engine::ui::Button> _hellShopBackButton;
    engine::Ref<engine::GameObject> _3secHeavenShopButtonObject;
    engine::Ref<engine::ui::Button> _3secHeavenShopButton;
    engine::Ref<engine::GameObject> _3secHellShopButtonObject;
    engine::Ref<engine::ui::Button> _3secHellShopButton;

private:
    struct Click {
        engine::Ref<engine::ui::Button> Button;
        engine::Subscription Subscription;
    };
    void Listen(engine::Ref<engine::ui::Button>& button, void (ShopMetaButtonsController::*handler)());
    void SetEntryButtonsClickable(bool heaven, bool clickable);
    void SendButtonEvent(std::string_view name, bool heaven);
    static void Fire(engine::Ref<engine::Animator>& animator, std::string_view trigger);

    bool _heavenButtonClickable = false;
    bool _hellButtonClickable = false;
    bool _heavenBackButtonClickable = false;
    bool _hellBackButtonClickable = false;
    engine::Ref<engine::Animator> _heavenShopButtonAnimator;
    engine::Ref<engine::Animator> _hellShopButtonAnimator;
    engine::Ref<engine::Animator> _heavenShopBackButtonAnimator;
    engine::Ref<engine::Animator> _hellShopBackButtonAnimator;
    engine::Ref<engine::Animator> _3secHeavenShopButtonAnimator;
    engine::Ref<engine::Animator> _3secHellShopButtonAnimator;
    Utilities::TweenWrapper _3secTweenWrapper;
    std::vector<Click> _clicks;
};

} // namespace ShopMeta
