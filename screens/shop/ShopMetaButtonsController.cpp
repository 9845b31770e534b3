/*
 * Runs the heaven and hell entry buttons, their short-lived highlight buttons and the back
 * buttons. Show calls make a side clickable and start its animation; an accepted click hides both
 * sides, raises ShopOpening and asks for an ad, and a back button reverses this with ShopClosing.
 * The clickable flags also record which side is showing, so the show, highlight and hide tests
 * depend on the order in which those flags change. Initialize must run before the buttons react,
 * and Close removes its listeners.
 */
#include "screens/shop/ShopMetaButtonsController.h"

#include "ads/QG_AdUtility.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/GameManager.h"
#include "game/Managers/GameDataManager.h"
#include "screens/Managers/UIManager.h"
#include "screens/Panels/GamePanelUI.h"
#include "screens/shop/ShopAnalytics.h"
#include "screens/shop/ShopGates.h"

namespace ShopMeta {

namespace {

using Managers::GameDataManager;

// Null for an unset object or one without an animator; Fire then skips it, so a scene may leave a
// button out.
engine::Animator* AnimatorOf(engine::Ref<engine::GameObject>& object) {
    auto* go = object.Get();
    return go ? go->GetComponent<engine::Animator>() : nullptr;
}

bool ChestRoomOpen() {
    auto* ui = GameManager::UIManager();
    auto* hud =
        ui ? ui->GetPanelUI<UI::Panels::GamePanelUI>(Managers::UIManager::PanelTypes::GamePanel) : nullptr;
    return hud && hud->ChestroomOpen;
}

void SetButtonEnabled(engine::Ref<engine::ui::Button>& button, bool enabled) {
    if (auto* b = button.Get()) b->SetEnabled(enabled);
}

} // namespace

void ShopMetaButtonsController::Fire(engine::Ref<engine::Animator>& animator, std::string_view trigger) {
    if (auto* a = animator.Get()) a->SetTrigger(trigger);
}

void ShopMetaButtonsController::Listen(engine::Ref<engine::ui::Button>& button,
                                       void (ShopMetaButtonsController::*handler)()) {
    auto* b = button.Get();
    if (!b) return;
    // The listener holds a bare this pointer, so Close has to run before the controller goes away.
    // The subscription is kept with its button because removal needs both.
    _clicks.push_back({button, b->OnClick.AddListener([this, handler] { (this->*handler)(); })});
}

void ShopMetaButtonsController::Initialize() {
    // Drops listeners from an earlier Initialize; otherwise one click would run its handler twice.
    Close();
    _heavenShopButtonAnimator = AnimatorOf(_heavenShopButtonObject);
    _hellShopButtonAnimator = AnimatorOf(_hellShopButtonObject);
    _heavenShopBackButtonAnimator = AnimatorOf(_heavenShopBackButtonObject);
    _hellShopBackButtonAnimator = AnimatorOf(_hellShopBackButtonObject);
    _3secHeavenShopButtonAnimator = AnimatorOf(_3secHeavenShopButtonObject);
    _3secHellShopButtonAnimator = AnimatorOf(_3secHellShopButtonObject);
    Listen(_heavenShopUIButton, &ShopMetaButtonsController::OnHeavenShopClick);
    Listen(_3secHeavenShopButton, &ShopMetaButtonsController::OnHeavenShopClick);
    Listen(_heavenShopButton, &ShopMetaButtonsController::OnHeavenShopClick);
    Listen(_hellShopUIButton, &ShopMetaButtonsController::OnHellShopClick);
    Listen(_3secHellShopButton, &ShopMetaButtonsController::OnHellShopClick);
    Listen(_hellShopButton, &ShopMetaButtonsController::OnHellShopClick);
    Listen(_heavenShopBackButton, &ShopMetaButtonsController::ReturnFromHeavenShopMeta);
    Listen(_hellShopBackButton, &ShopMetaButtonsController::ReturnFromHellShopMeta);
    // Nothing takes clicks before it has shown.
    SetEntryButtonsClickable(true, false);
    SetEntryButtonsClickable(false, false);
    SetButtonEnabled(_heavenShopBackButton, false);
    SetButtonEnabled(_hellShopBackButton, false);
}

void ShopMetaButtonsController::Close() {
    for (Click& click : _clicks)
        if (auto* b = click.Button.Get()) b->OnClick.RemoveListener(click.Subscription);
    _clicks.clear();
}

void ShopMetaButtonsController::ShowShopButtons(bool forceOpen) {
    ShowHeavenButtons(forceOpen);
    ShowHellButtons(forceOpen);
}

void ShopMetaButtonsController::ShowHeavenButtons(bool forceOpen) {
    if (!ShopGates::HeavenMayShow()) return;
    bool openedBefore = GameDataManager::HeavenShopOpenedBefore();
    // A side never opened before needs forceOpen to appear, and a side already clickable is left
    // alone so its open animation does not start again.
    if ((!openedBefore && !forceOpen) || _heavenButtonClickable) return;
    if (openedBefore) {
        // Must come before the side turns clickable: an unforced highlight goes just to sides that
        // are not clickable yet. It can also light the hell side if that one qualifies.
        Show3secButtons(false, false);
        MakeHeavenButtonsClickable();
        Fire(_heavenShopButtonAnimator, OpenTrigger);
        return;
    }
    // ShowFirstTimeHeavenButtons gives up once the opened-before flag is set, so HeavenShopOpened
    // has to follow it. The side is clickable by then, which is why the highlight below is forced.
    ShowFirstTimeHeavenButtons();
    GameDataManager::HeavenShopOpened();
    Show3secButtons(true, false);
}

void ShopMetaButtonsController::ShowHellButtons(bool forceOpen) {
    if (!ShopGates::HellMayShow()) return;
    bool openedBefore = GameDataManager::HellShopOpenedBefore();
    if ((!openedBefore && !forceOpen) || _hellButtonClickable) return;
    if (openedBefore) {
        // Same order as on the heaven side: highlight first, then clickable.
        Show3secButtons(false, false);
        MakeHellButtonsClickable();
        Fire(_hellShopButtonAnimator, OpenTrigger);
        return;
    }
    ShowFirstTimeHellButtons();
    GameDataManager::HellShopOpened();
    Show3secButtons(false, true);
}

void ShopMetaButtonsController::ShowFirstTimeHeavenButtons() {
    if (GameDataManager::HeavenShopOpenedBefore() || _heavenButtonClickable) return;
    MakeHeavenButtonsClickable();
    Fire(_heavenShopButtonAnimator, FirstTimeHeavenTrigger);
}

void ShopMetaButtonsController::ShowFirstTimeHellButtons() {
    if (GameDataManager::HellShopOpenedBefore() || _hellButtonClickable) return;
    MakeHellButtonsClickable();
    Fire(_hellShopButtonAnimator, FirstTimeHellTrigger);
}

void ShopMetaButtonsController::SetEntryButtonsClickable(bool heaven, bool clickable) {
    if (heaven) {
        SetButtonEnabled(_heavenShopUIButton, clickable);
        SetButtonEnabled(_heavenShopButton, clickable);
        SetButtonEnabled(_3secHeavenShopButton, clickable);
        // Set together with the three buttons; the click handlers and the show and hide tests read
        // this flag, not the buttons.
        _heavenButtonClickable = clickable;
    } else {
        SetButtonEnabled(_hellShopUIButton, clickable);
        SetButtonEnabled(_hellShopButton, clickable);
        SetButtonEnabled(_3secHellShopButton, clickable);
        _hellButtonClickable = clickable;
    }
}

void ShopMetaButtonsController::MakeHeavenButtonsClickable() {
    SetEntryButtonsClickable(true, true);
}
void ShopMetaButtonsController::MakeHellButtonsClickable() {
    SetEntryButtonsClickable(false, true);
}
void ShopMetaButtonsController::MakeHeavenButtonsUnclickable() {
    SetEntryButtonsClickable(true, false);
}
void ShopMetaButtonsController::MakeHellButtonsUnclickable() {
    SetEntryButtonsClickable(false, false);
}

void ShopMetaButtonsController::ButtonsUnclickable() {
    MakeHeavenButtonsUnclickable();
    MakeHellButtonsUnclickable();
}

void ShopMetaButtonsController::ButtonsClickable(bool heaven, bool hell) {
    // A side not yet showing goes through the show path first for its open animation. The call is
    // unforced, so a side never opened before gets no first-time animation here.
    if (heaven && !_heavenButtonClickable) ShowHeavenButtons(false);
    if (hell && !_hellButtonClickable) ShowHellButtons(false);
    if (heaven) MakeHeavenButtonsClickable();
    if (hell) MakeHellButtonsClickable();
}

void ShopMetaButtonsController::Show3secButtons(bool forceHeaven, bool forceHell) {
    bool heaven = forceHeaven || (ShopGates::HeavenMayShow() && GameDataManager::HeavenShopOpenedBefore() &&
                                  !_heavenButtonClickable);
    bool hell = forceHell || (ShopGates::HellMayShow() && GameDataManager::HellShopOpenedBefore() &&
                              !_hellButtonClickable);
    if (heaven) Fire(_3secHeavenShopButtonAnimator, EnableTrigger);
    if (hell) Fire(_3secHellShopButtonAnimator, EnableTrigger);
    if (!heaven && !hell) return;
    // Both sides share one timer, so a new highlight replaces the hide still waiting. If heaven
    // and then hell open for the first time in one ShowShopButtons call, just the hell timer is
    // left; its Hide3secButtons(false, true) still closes the heaven highlight as long as heaven,
    // now marked opened, is still clickable.
    _3secTweenWrapper.Cancel(false);
    engine::TweenHandle hide = engine::Tween::DelayedCall(
        engine::Ref<engine::Object>(GetGameObject()), HighlightSeconds,
        [this, forceHeaven, forceHell] { Hide3secButtons(forceHeaven, forceHell); });
    _3secTweenWrapper = Utilities::TweenWrapper(hide, GetGameObject());
}

void ShopMetaButtonsController::Hide3secButtons(bool forceHeaven, bool forceHell) {
    _3secTweenWrapper.Cancel(false);
    // The clickable test is the reverse of the one in Show3secButtons: the highlight leaves once
    // the entry buttons have taken over.
    if (forceHeaven ||
        (ShopGates::HeavenMayShow() && GameDataManager::HeavenShopOpenedBefore() && _heavenButtonClickable))
        Fire(_3secHeavenShopButtonAnimator, DisableTrigger);
    if (forceHell ||
        (ShopGates::HellMayShow() && GameDataManager::HellShopOpenedBefore() && _hellButtonClickable))
        Fire(_3secHellShopButtonAnimator, DisableTrigger);
}

void ShopMetaButtonsController::HideShopButtons(bool forceHeaven, bool forceHell) {
    HideHeavenButtons(forceHeaven);
    HideHellButtons(forceHell);
    Hide3secButtons(forceHeaven, forceHell);
}

void ShopMetaButtonsController::HideHeavenButtons(bool forceHeaven) {
    if (!forceHeaven &&
        !(ShopGates::HeavenMayShow() && GameDataManager::HeavenShopOpenedBefore() && _heavenButtonClickable))
        return;
    MakeHeavenButtonsUnclickable();
    Fire(_heavenShopButtonAnimator, CloseTrigger);
}

void ShopMetaButtonsController::HideHellButtons(bool forceHell) {
    if (!forceHell &&
        !(ShopGates::HellMayShow() && GameDataManager::HellShopOpenedBefore() && _hellButtonClickable))
        return;
    MakeHellButtonsUnclickable();
    Fire(_hellShopButtonAnimator, CloseTrigger);
}

void ShopMetaButtonsController::OpenHeavenBackButton() {
    Fire(_heavenShopBackButtonAnimator, EnableTrigger);
    SetButtonEnabled(_heavenShopBackButton, true);
    // ReturnFromHeavenShopMeta refuses to run until this is set, and clears it again near its end.
    _heavenBackButtonClickable = true;
}

void ShopMetaButtonsController::OpenHellBackButton() {
    Fire(_hellShopBackButtonAnimator, EnableTrigger);
    SetButtonEnabled(_hellShopBackButton, true);
    _hellBackButtonClickable = true;
}

void ShopMetaButtonsController::SendButtonEvent(std::string_view name, bool heaven) {
    // Entering or leaving concerns no card, so a dash stands where an item number would be: 250
    // money gives "- 250".
    Analytics::SendWithFunnel(name, heaven, std::nullopt,
                              "- " + std::to_string(Analytics::SessionMoney(heaven)));
}

void ShopMetaButtonsController::OnHeavenShopClick() {
    // Tested before the event is sent, so a refused click sends no analytics.
    if (!_heavenButtonClickable || ChestRoomOpen()) return;
    SendButtonEvent("UI_Button_Meta_Enter", true);
    OpenHeavenShopMeta();
}

void ShopMetaButtonsController::OnHellShopClick() {
    if (!_hellButtonClickable || ChestRoomOpen()) return;
    SendButtonEvent("UI_Button_Meta_Enter", false);
    OpenHellShopMeta();
}

void ShopMetaButtonsController::OpenHeavenShopMeta() {
    if (!ShopGates::HeavenMayShow()) return;
    // The opened-before flags serve as force: HideHeavenButtons and HideHellButtons clear the
    // clickable flags, so the unforced test in Hide3secButtons would fail and leave the highlight
    // up.
    HideShopButtons(GameDataManager::HeavenShopOpenedBefore(), GameDataManager::HellShopOpenedBefore());
    // Covers a side never opened before, which HideShopButtons skips, so listeners of ShopOpening
    // find both sides closed to clicks.
    ButtonsUnclickable();
    ShopOpening.Raise();
    QG_AdUtility::ShowInterstitialAd("");
}

void ShopMetaButtonsController::OpenHellShopMeta() {
    if (!ShopGates::HellMayShow()) return;
    HideShopButtons(GameDataManager::HeavenShopOpenedBefore(), GameDataManager::HellShopOpenedBefore());
    ButtonsUnclickable();
    ShopOpening.Raise();
    QG_AdUtility::ShowInterstitialAd("");
}

void ShopMetaButtonsController::ReturnFromHeavenShopMeta() {
    if (!ShopGates::HeavenMayShow() || !_heavenBackButtonClickable) return;
    SendButtonEvent("UI_Button_Meta_Back", true);
    // Forced, so coming back from heaven also brings up the hell entry for its first time if its
    // gate is open.
    ShowHeavenButtons(true);
    ShowHellButtons(true);
    // The hell flag is read after ShowHellButtons, which may just have set it; read earlier, a
    // first-time hell side would be passed as false.
    ButtonsClickable(true, GameDataManager::HellShopOpenedBefore());
    ShopClosing.Raise();
    Fire(_heavenShopBackButtonAnimator, DisableTrigger);
    SetButtonEnabled(_heavenShopBackButton, false);
    // A further press now stops at the first test until OpenHeavenBackButton runs again.
    _heavenBackButtonClickable = false;
    QG_AdUtility::ShowInterstitialAd("");
}

void ShopMetaButtonsController::ReturnFromHellShopMeta() {
    if (!ShopGates::HellMayShow() || !_hellBackButtonClickable) return;
    SendButtonEvent("UI_Button_Meta_Back", false);
    ShowHeavenButtons(true);
    ShowHellButtons(true);
    // Here hell is certain and heaven depends on its flag, read after ShowHeavenButtons may have
    // set it.
    ButtonsClickable(GameDataManager::HeavenShopOpenedBefore(), true);
    ShopClosing.Raise();
    Fire(_hellShopBackButtonAnimator, DisableTrigger);
    SetButtonEnabled(_hellShopBackButton, false);
    _hellBackButtonClickable = false;
    QG_AdUtility::ShowInterstitialAd("");
}

} // namespace ShopMeta
